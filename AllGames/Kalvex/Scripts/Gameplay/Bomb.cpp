#include "Gameplay/Bomb.h"

#include "engine/audio/AudioSource.h"

namespace Kalvex {

void Bomb::StopFuse() {
    if (fuse != nullptr)
        fuse->Stop();
}

}  // namespace Kalvex
