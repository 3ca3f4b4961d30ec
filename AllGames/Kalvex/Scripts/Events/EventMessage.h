#pragma once

// The shape of almost every fruit-game message: the name under "EVENT" and
// the payload under "data". Each incoming message record is this template
// over its payload (JointableResponseMain is EventMessage<JointableData>).

#include <string>

#include "wire/Record.h"

namespace Kalvex {

template <class Payload>
struct EventMessage {
    std::string EVENT;
    Payload data;
    WIRE_RECORD(EventMessage, EVENT, data)
};

}  // namespace Kalvex
