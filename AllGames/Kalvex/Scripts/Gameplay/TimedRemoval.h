#pragma once
// Destroys its object a set time after it starts: the short-lived things of
// play (a miss marker, an explosion ray, a struck bomb) go by themselves, and
// since the wait lives on the object, nothing is left pointing at it.

#include "engine/Component.h"

namespace Kalvex {

class TimedRemoval : public engine::Component {
public:
    explicit TimedRemoval(double seconds) : seconds_(seconds) {}

    double Seconds() const { return seconds_; }

protected:
    void OnStart() override;

private:
    double seconds_;
};

}  // namespace Kalvex
