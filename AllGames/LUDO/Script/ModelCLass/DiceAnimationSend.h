#pragma once

// "DICE_ANIMATION_STARTED" request: the local player tapped the dice. Its
// `data` is free and therefore never written, so the text is the `metrics`
// object alone.

#include "ModelCLass/Metrics.h"
#include "wire/Free.h"
#include "wire/Record.h"

namespace LudoClassic {

struct DiceAnimationSend {
    MetricsDiceAnimation metrics;
    wire::Free data;
    WIRE_RECORD(DiceAnimationSend, metrics, data)
};

}  // namespace LudoClassic
