#pragma once
// The fruit game's shared hooks: the components announce and receive things
// through these lists instead of holding references to each other. Each
// handler is registered by its component while it is active (see Hook.h).

#include <cstdint>
#include <string>

#include "Utility/Hook.h"
#include "Utility/SoundEffects.h"
#include "engine/Color.h"
#include "engine/Vec2.h"

namespace engine {
class SceneObject;
}

namespace Kalvex {

struct AllAction {
    // A miss mark to set, at the given position (the lives left).
    static inline Hook<std::int32_t> WrongImageShow;
    // A combo picture at a position, for a combo of the given size.
    static inline Hook<engine::Vec2, std::int32_t> ComboSprites;
    // A juice splash where a fruit was cut: the fruit, its colour, the cut's angle in degrees.
    static inline Hook<engine::SceneObject&, engine::Color, float> SpawnSplash;
    static inline Hook<SoundEffects> PlaySoundEvent;
    // Every message text the server sent, as it arrived.
    static inline Hook<const std::string&> SocketResponseGetter;
    // An avatar address for the own slot (false) or the opponent's (true).
    static inline Hook<bool, const std::string&> SetProfileTexture;
    // Every message text for the server.
    static inline Hook<const std::string&> DataSendToServer;
    // Every play and interface component back to its state before a match.
    static inline Hook<> ResetAll;
    // The interface switches to its one-player layout.
    static inline Hook<> SoloUISet;
};

}  // namespace Kalvex
