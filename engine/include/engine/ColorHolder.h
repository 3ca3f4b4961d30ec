#pragma once

#include "engine/Color.h"

namespace engine {

// Something with a colour that fade and colour tweens can drive (images, texts).
class ColorHolder {
public:
    virtual ~ColorHolder() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

}  // namespace engine
