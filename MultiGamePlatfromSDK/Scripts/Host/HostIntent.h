#pragma once
// The result Intent the module hands back to the host: string extras by name.

#include <map>
#include <string>

namespace MGPSDK {

struct HostIntent {
    std::map<std::string, std::string, std::less<>> extras;

    void PutExtra(std::string name, std::string value) { extras.insert_or_assign(std::move(name), std::move(value)); }
};

}  // namespace MGPSDK
