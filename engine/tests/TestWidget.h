#pragma once

#include "engine/ColorHolder.h"
#include "engine/Component.h"
#include "engine/FillHolder.h"

namespace engine::test {

// The least a widget needs for fade, colour and fill tweens.
class TestWidget : public Component, public ColorHolder, public FillHolder {
public:
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    float GetFill() const override { return fill; }
    void SetFill(float f) override { fill = f; }

    Color color;
    float fill = 1.0f;
};

}  // namespace engine::test
