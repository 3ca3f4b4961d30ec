#pragma once
// Hides its object a set time after it is shown (a flash of text, a marker):
// every showing starts the wait anew, and hiding it first cancels the wait.

#include "engine/Component.h"

namespace Kalvex {

class ObjectDisable : public engine::Component {
public:
    // Seconds the object stays shown.
    double disappearTime = 1.0;

    void ObjectDisableInTime();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace Kalvex
