#pragma once

namespace engine {

// How drawn pixels combine with what is already on screen: alpha blending for
// sprites, text and most effects, additive for glows (the blade's trail, sparks),
// which brighten what they cross.
enum class BlendMode { Alpha, Additive };

}  // namespace engine
