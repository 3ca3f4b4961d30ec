#include "LUDO/Script/Playing/NativeShareManager.h"

#include "engine/Log.h"
#include "engine/platform/DeviceServices.h"

namespace LudoClassic {

void NativeShareManager::ShareText(const std::string& message, const std::string& subject) {
    if (message.empty()) {
        engine::Log::Warning("NativeShareManager", "ShareText || nothing to share");
        return;
    }
    // Where no sheet opens, the log shows what a friend would have received.
    engine::Log::Info("NativeShareManager", std::string("ShareText || ") + kChooserTitle + ": " + message);
    engine::platform::DeviceServices::Current().ShareText(message, subject);
}

}  // namespace LudoClassic
