#pragma once

// The metrics records. They share one key set; only the type of the server
// reply time `srpt` differs: a text in what the client sends, a 64-bit
// number in what the server answers.

#include <cstdint>
#include <string>

#include "wire/Record.h"

namespace LudoClassic {

template <class ServerReplyTime>
struct MetricsRecord {
    std::string uuid;
    std::string ctst;
    std::string srct;
    ServerReplyTime srpt{};
    std::string crst;
    std::string userId;
    std::int32_t apkVersion = 0;
    std::string tableId;
    WIRE_RECORD(MetricsRecord, uuid, ctst, srct, srpt, crst, userId, apkVersion, tableId)
};

// Sent with "LEAVE_TABLE", "RECONNECTION", "DICE_ANIMATION_STARTED" and "SCORE_CHECK".
using Metrics = MetricsRecord<std::string>;
using MetricsReconnect = MetricsRecord<std::string>;
using MetricsDiceAnimation = MetricsRecord<std::string>;
using ScoreViewMetrics = MetricsRecord<std::string>;

// Returned with the "LEAVE_TABLE" answer.
using MetricsLeave = MetricsRecord<std::int64_t>;

// Returned with "JOIN_TABLE".
struct JoinTableMetrics {
    std::int64_t srpt = 0;
    std::string tableId;
    std::string userId;
    WIRE_RECORD(JoinTableMetrics, srpt, tableId, userId)
};

}  // namespace LudoClassic
