/*
 * Stamps each log message with the device's clock and appends it to a file named when the
 * component wakes. Waking creates the writer, enabling subscribes Log to the main thread's
 * messages, and disabling or destroying ends that subscription.
 */
#include "Kalvex/Scripts/Socket/CustomLogSaver.h"

#include "Common/Logging/LogText.h"
#include "engine/DataFolders.h"
#include "engine/platform/DeviceServices.h"

namespace Kalvex {

void CustomLogSaver::OnWake() {
    if (deviceId.empty())
        deviceId = engine::platform::DeviceServices::Current().DeviceUniqueIdentifier();
    logFileName += GameCommon::LogText::FileStamp(clock()) + ".txt";
    filename = engine::DataFolders::Persistent().string() + "/" + logFileName + ".text";
    file_ = std::make_unique<GameCommon::LogFileWriter>(filename, GameCommon::LogFileWriter::LaunchSecret());
    file_->Remove();
    engine::Log::Info("CustomLogSaver", "log path " + filename);
}

void CustomLogSaver::OnEnabled() {
    // A nonzero id means the subscription exists, so enabling twice does not write every message
    // twice.
    if (listener_ == 0) {
        listener_ = engine::Log::AddMainThreadListener(
            [this](const engine::LogMessage& message) { Log(message.text, {}, message.level); });
    }
}

void CustomLogSaver::OnDisabled() {
    if (listener_ != 0) {
        engine::Log::RemoveListener(listener_);
        listener_ = 0;
    }
}

bool CustomLogSaver::IsExcludedDevice() const {
    // An unset deviceModel is empty too; without the emptiness tests it would match an unset
    // exclusion and silence every device.
    return (!excludedDeviceModel.empty() && deviceModel == excludedDeviceModel) ||
           (!excludedDeviceId.empty() && deviceId == excludedDeviceId);
}

void CustomLogSaver::Log(std::string_view LogMsg, std::string_view /*logStack*/, engine::LogLevel /*log*/) {
    // Before waking there is no writer, so an early call writes nothing.
    if (!file_ || IsExcludedDevice())
        return;
    std::string line = "[" + GameCommon::LogText::GeneralDateTime(clock()) + "]";
    line.append(LogMsg);
    line += '\n';
    file_->Append(line);
}

}  // namespace Kalvex
