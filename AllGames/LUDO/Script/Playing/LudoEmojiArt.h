#pragma once
// The emoji faces of the Ludo emoji panel, drawn with the art kit: round
// glossy faces with their eyes and mouths, in the order of the emoji numbers.

#include <cstddef>

#include "engine/render/Image.h"

namespace LudoClassic {

class LudoEmojiArt {
public:
    enum class Face : int { Smile = 0, Laugh, Wink, StarStruck, Cool, Wow, Sad, Angry };
    static constexpr std::size_t kFaces = 8;

    // The face of `face`, `size` pixels wide and high.
    static engine::render::Image Draw(Face face, int size);
};

}  // namespace LudoClassic
