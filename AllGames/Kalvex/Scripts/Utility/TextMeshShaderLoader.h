#pragma once
// Fixes, once when it starts, the font material of its text widget: the
// material's shader is re-bound by name to the program's own.

#include "engine/Component.h"
#include "engine/render/MaterialSlot.h"

namespace Kalvex {

class TextMeshShaderLoader : public engine::Component {
protected:
    void OnStart() override;
};

}  // namespace Kalvex
