#pragma once

// The keys of the metrics object that some requests carry. The metrics
// records (Metrics.h) name their fields after these very texts.

#include <string_view>

namespace LudoClassic {

struct MetricsKeys {
    static constexpr std::string_view RAMDOM_USERID_KEY = "uuid";
    static constexpr std::string_view CURRENT_TIMESTAMP_KEY = "ctst";
    static constexpr std::string_view CURRENT_TIMESTAMP_CURRENT_TIMESTAMP_SERVER_KEY = "srct";
    static constexpr std::string_view CURRENT_TIMESTAMP_SERVER_REPLY_KEY = "srpt";
    static constexpr std::string_view CURRENT_TIMESTAMP_CLIENT_ACKNOWLEDGEMENT_KEY = "crst";
    static constexpr std::string_view USER_ID_KEY = "userId";
    static constexpr std::string_view APK_VERSION_KEY = "apkVersion";
    static constexpr std::string_view TABLE_ID_KEY = "tableId";
};

}  // namespace LudoClassic
