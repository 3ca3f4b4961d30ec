#pragma once
// The names the Ludo scene builder's parts (LudoScene*.cpp, LudoHudWidgets)
// are written in, stated once: each part brings them in with
// `using namespace LudoScenePrelude;` inside its own unnamed namespace.

#include "LUDO/Script/Playing/LudoSceneBuilder.h"
#include "Scripts/Screens/ScreenBuilder.h"
#include "engine/render/ArtKit.h"
#include "engine/render/Colors.h"

namespace LudoClassic::LudoScenePrelude {

namespace render = engine::render;
using MGPSDK::ScreenBuilder;
using render::ArtKit;
using render::FromBytes;
using render::ShapeStyle;

inline constexpr auto Pixels = &LudoSceneBuilder::Pixels;
inline constexpr auto Hidden = &LudoSceneBuilder::Hidden;

}  // namespace LudoClassic::LudoScenePrelude
