#pragma once
// A copy of the engine's diagnostic log in a text file on the device, for
// testers, with an on-screen clock and the current table id. Optional: nothing
// depends on it.
//
// The file is "HosvelLogs.txt" + a twelve-digit time stamp + ".txt" in the
// persistent data folder, made 0.2 s after the component wakes; from then on
// every message of the engine's log, from any thread, is appended as one block
//   ## 09:05:03.007 Warning
//   <message>
//   <blank line>
// and kept for the export, which rewrites the file from what was collected.
//
// Threading: the log delivers messages on the thread that logged them; the
// file and the export queue serialise them (see GameCommon::LogFileWriter), and
// they live in a shared state that outlives the component, so a message still
// on its way when the component goes is written safely. Everything else runs
// on the main thread.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Common/CallbackList.h"
#include "Common/Logging/LocalTime.h"
#include "Common/Logging/LogFileWriter.h"
#include "Common/Logging/ThreadSafeQueue.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/LogMessage.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace LudoClassic {

class LudoClassic_Log_Saver : public engine::Component {
public:
    static constexpr std::string_view kBaseFileName = "HosvelLogs.txt";
    static constexpr double kFileDelaySeconds = 0.2;

    // Called with the table id when the server seats the player.
    static inline GameCommon::CallbackList<const std::string&> showTableIdAct;

    LudoClassic_Log_Saver();
    ~LudoClassic_Log_Saver() override;

    engine::ui::Text* timeText = nullptr;
    engine::ui::Text* tableIdText = nullptr;
    std::string _fileName{kBaseFileName};
    // Blocks waiting for the export; filled from any thread.
    std::shared_ptr<GameCommon::ThreadSafeQueue<std::string>> _newestThreadSafeMessages;
    std::vector<std::string> _allMessages;
    // The log panel's export control, wired in the scene.
    engine::ui::Button* _button = nullptr;

    // The device's clock; a test puts its own before the component wakes.
    GameCommon::LocalTimeSource clock = GameCommon::LocalTime::Now;

    std::filesystem::path _folderName() const;
    std::filesystem::path _filePath() const;

    void LogFileSaver();
    void OnLogMessageReceived(std::string_view logString, std::string_view stackTrace, engine::LogLevel type);
    void ExportLogFile();
    void ShowTableId(const std::string& tableId);

protected:
    void OnWake() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    // What the log's threads reach: the file and the export queue.
    struct Sink {
        Sink(std::filesystem::path path, std::shared_ptr<GameCommon::ThreadSafeQueue<std::string>> queue,
             GameCommon::LocalTimeSource clock);
        void Write(engine::LogLevel level, std::string_view message);
        // Drains the queue into `messages` and rewrites the file from them, with
        // no block slipping in between.
        void Export(std::vector<std::string>& messages);

        std::mutex order;  // a block reaches the file and the queue together
        GameCommon::LogFileWriter file;
        std::shared_ptr<GameCommon::ThreadSafeQueue<std::string>> queue;
        GameCommon::LocalTimeSource clock;
    };

    void StopListening();

    std::shared_ptr<Sink> sink_;
    engine::Log::ListenerId listener_ = 0;
    GameCommon::CallbackList<const std::string&>::Id tableIdCallback_ = 0;
};

}  // namespace LudoClassic
