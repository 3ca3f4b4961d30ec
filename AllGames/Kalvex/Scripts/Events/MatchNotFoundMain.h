/*
 * Carries the notice in two texts, alert and frAlert, and whether the table was private, as the
 * "data" of an EventMessage.
 */
#pragma once

// "MATCH_NOT_FOUND": no opponent was found.

#include <string>

#include "Events/EventMessage.h"
#include "wire/Record.h"

namespace Kalvex {

struct MatchNotFoundData {
    std::string alert;
    std::string frAlert;
    bool isPrivateTable = false;
    WIRE_RECORD(MatchNotFoundData, alert, frAlert, isPrivateTable)
};

using MatchNotFoundMain = EventMessage<MatchNotFoundData>;

}  // namespace Kalvex
