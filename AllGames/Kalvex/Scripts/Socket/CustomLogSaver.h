#pragma once
// A copy of the main thread's log in a text file on the device, for testers.
// Optional: nothing depends on it.
//
// The file is the persistent data folder + "/" + logFileName + a twelve-digit
// time stamp + ".txt" + ".text", made when the component wakes; while the
// component is enabled every message logged on the main thread is appended as
// one line "[12/24/2026 09:05:03]<message>". Nothing is written on the
// excluded test device (its model name or unique identifier, both scene values).
// Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "Common/Logging/LocalTime.h"
#include "Common/Logging/LogFileWriter.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/LogMessage.h"

namespace Kalvex {

class CustomLogSaver : public engine::Component {
public:
    // Scene values: the file's base name, and the device whose messages are not
    // written (empty matches no device).
    std::string logFileName = "KalvexLogs";
    std::string excludedDeviceModel;
    std::string excludedDeviceId;
    // The device asked about; the platform's values unless the scene sets them.
    std::string deviceModel;
    std::string deviceId;

    // The full path of the file, set when the component wakes.
    std::string filename;

    // The device's clock; a test puts its own before the component wakes.
    GameCommon::LocalTimeSource clock = GameCommon::LocalTime::Now;

    void Log(std::string_view LogMsg, std::string_view logStack, engine::LogLevel log);
    bool IsExcludedDevice() const;

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override { OnDisabled(); }

private:
    std::unique_ptr<GameCommon::LogFileWriter> file_;
    engine::Log::ListenerId listener_ = 0;
};

}  // namespace Kalvex
