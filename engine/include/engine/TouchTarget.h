#pragma once

namespace engine {

// Implemented by components that can catch touches (an image with its
// accepts-touch flag). An object is hit when one of its active components says
// yes and the touch lies inside the object's rectangle.
class TouchTarget {
public:
    virtual ~TouchTarget() = default;
    virtual bool AcceptsTouches() const = 0;
};

}  // namespace engine
