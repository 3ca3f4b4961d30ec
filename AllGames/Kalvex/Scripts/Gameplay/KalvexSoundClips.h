#pragma once
// The fruit game's sounds, made by the synthesiser rather than read from
// files: a clip for every named effect, a few blade swishes and juice
// splatters to pick from, the count-down tick and a lively music loop that
// stays under the effects. Each clip is made once per process and shared,
// since clips never change.

#include <memory>
#include <vector>

#include "Utility/SoundEffects.h"
#include "engine/audio/AudioClip.h"

namespace Kalvex {

class KalvexSoundClips {
public:
    using Clip = std::shared_ptr<engine::audio::AudioClip>;

    static constexpr int kEffectCount = 11;
    static constexpr int kBladeSoundCount = 3;
    static constexpr int kSplatterCount = 3;

    // One clip per SoundEffects value, at the position of its value.
    static const std::vector<Clip>& Effects();
    static const std::vector<Clip>& BladeSounds();
    static const std::vector<Clip>& SplatterSounds();
    static Clip Music();
};

}  // namespace Kalvex
