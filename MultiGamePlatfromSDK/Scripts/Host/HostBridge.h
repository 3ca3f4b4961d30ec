#pragma once
// The module's one contact with the host application: the string extras of the
// Intent that launched it, and the result it returns when it finishes. On a
// phone this is the Activity; on the desktop, DesktopHostBridge.

#include <string>
#include <string_view>

#include "Scripts/Host/HostIntent.h"

namespace MGPSDK {

class HostBridge {
public:
    // The result code of a module that ends normally (the host platform's "OK").
    static constexpr int kResultOk = -1;

    virtual ~HostBridge() = default;

    virtual bool HasExtra(std::string_view name) const = 0;
    virtual std::string GetStringExtra(std::string_view name) const = 0;

    virtual void SetResult(int resultCode, const HostIntent& intent) = 0;
    // Ends the module; the host receives the result set last.
    virtual void Finish() = 0;
};

}  // namespace MGPSDK
