#pragma once
// The variants the server plays are the game's own (one enumeration for both ends).

#include "ModelCLass/LudoVariant.h"

namespace ludo_server {

using LudoClassic::LudoVariant;
using LudoClassic::ParseVariant;
using LudoClassic::UsesDice;
using LudoClassic::VariantName;

}  // namespace ludo_server
