#pragma once
// The Ludo scene's sounds, made by the synthesiser rather than read from
// files: short, bright effects that read well through a phone speaker, and a
// soft music loop that stays under them. Each clip is made once per process
// and shared, since clips never change.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace LudoClassic {

class LudoSoundClips {
public:
    using Clip = std::shared_ptr<engine::audio::AudioClip>;

    // As many emoji sounds as the emoji panel offers emoji.
    static constexpr int kEmojiCount = 8;

    static Clip Music();
    static Clip TokenMove();
    static Clip Turn();
    // The turn timer's warning: a tick that loops seamlessly.
    static Clip Timer();
    static Clip Kill();
    static Clip Win();
    static Clip Lose();
    static Clip TokenEnterHome();
    static Clip TokenEnterSafeZone();
    static Clip DiceRoll();
    static const std::vector<Clip>& Emoji();
};

}  // namespace LudoClassic
