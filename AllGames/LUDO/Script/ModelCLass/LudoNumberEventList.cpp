/*
 * Translates between events and their wire names using two arrays generated from the same list, so
 * one index fits both.
 */
#include "ModelCLass/LudoNumberEventList.h"

#include <cstddef>

namespace LudoClassic {

namespace {

// Indexed by the member's value; the names are the members' own spellings.
constexpr std::array<std::string_view, kAllLudoNumberEvents.size()> kEventNames = {
#define LUDO_EVENT_NAME(name, value) #name,
    LUDO_NUMBER_EVENT_LIST(LUDO_EVENT_NAME)
#undef LUDO_EVENT_NAME
};

}  // namespace

std::string_view EventName(LudoNumberEventList event) {
    // A negative value becomes a huge unsigned index, so one comparison rejects both -1 and 22.
    const auto index = static_cast<std::size_t>(event);
    return index < kEventNames.size() ? kEventNames[index] : std::string_view{};
}

std::optional<LudoNumberEventList> EventFromName(std::string_view name) {
    for (std::size_t i = 0; i < kEventNames.size(); ++i) {
        if (kEventNames[i] == name)
            return kAllLudoNumberEvents[i];
    }
    return std::nullopt;
}

}  // namespace LudoClassic
