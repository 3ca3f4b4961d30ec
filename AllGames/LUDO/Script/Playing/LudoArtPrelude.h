#pragma once
// The names the Ludo scene's drawings (LudoBoardArt, LudoHudArt) are written
// in, stated once: each drawing's source brings them in with
// `using namespace LudoArtPrelude;` inside its own unnamed namespace.

#include "engine/Color.h"
#include "engine/Vec2.h"
#include "engine/render/ArtKit.h"
#include "engine/render/Colors.h"
#include "engine/render/Image.h"
#include "engine/render/SignedDistance.h"

namespace LudoClassic::LudoArtPrelude {

namespace render = engine::render;
using engine::Color;
using engine::Vec2;
using render::ArtKit;
using render::FromBytes;
using render::Image;
using render::ShapeStyle;
using render::SignedDistance;
using render::WithAlpha;

inline constexpr auto Length = &SignedDistance::Length;

}  // namespace LudoClassic::LudoArtPrelude
