#pragma once
// A shader as the module sees it: a named way of drawing (alpha-blended
// sprites, additive particles, distance-field text). A material read from a
// bundle carries a stand-in that knows only the name; the running program's
// ShaderRegistry holds the real ones and re-binds materials to them by name.

#include <string>
#include <utility>

#include "engine/render/BlendMode.h"

namespace engine {

class Shader {
public:
    explicit Shader(std::string name, BlendMode blend = BlendMode::Alpha, bool registered = false)
        : name_(std::move(name)), blend_(blend), registered_(registered) {}

    const std::string& Name() const { return name_; }
    BlendMode Blend() const { return blend_; }
    // False for the stand-in of a material freshly read from a bundle.
    bool IsRegistered() const { return registered_; }

private:
    std::string name_;
    BlendMode blend_;
    bool registered_;
};

}  // namespace engine
