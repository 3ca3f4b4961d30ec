#pragma once

// A field of the free type: any JSON value, carried and never interpreted.
// The reader keeps whatever the peer sent; the writer leaves such a field out
// of the record entirely, because its content belongs to the peer alone.

#include <nlohmann/json.hpp>

namespace wire {

struct Free {
    nlohmann::json value;

    friend bool operator==(const Free&, const Free&) = default;
};

}  // namespace wire
