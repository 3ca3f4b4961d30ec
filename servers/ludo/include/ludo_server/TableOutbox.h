#pragma once
// Where a table's pushes go. The table names users and itself; the front knows
// which connection, if any, each of them has.

#include <string>
#include <string_view>

#include "ModelCLass/LudoNumberEventList.h"

namespace ludo_server {

class TableOutbox {
public:
    virtual ~TableOutbox() = default;
    // `text` is the push's single argument: {"data": <message object>}.
    // Pushes travel under their catalogue name only, so no push can be misspelt.
    using Event = LudoClassic::LudoNumberEventList;
    virtual void ToUser(std::string_view userId, Event event, const std::string& text) = 0;
    virtual void ToTable(std::string_view tableId, Event event, const std::string& text) = 0;
};

}  // namespace ludo_server
