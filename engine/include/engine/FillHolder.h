#pragma once

namespace engine {

// Something with a fill amount in [0, 1] that fill tweens can drive (a radial ring image).
class FillHolder {
public:
    virtual ~FillHolder() = default;
    virtual float GetFill() const = 0;
    virtual void SetFill(float fill) = 0;
};

}  // namespace engine
