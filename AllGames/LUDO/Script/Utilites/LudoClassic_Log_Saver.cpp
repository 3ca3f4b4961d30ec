/*
 * Copies each engine log message into a stamped text file and into a queue, from which an export
 * can rewrite that file. Waking schedules LogFileSaver, which builds the shared sink and only then
 * registers the log listener; until that has run, messages are not collected and an export is
 * refused. Logging threads enter through the sink's Write, the button through its Export, and one
 * mutex keeps file and queue in step.
 */
#include "LUDO/Script/Utilites/LudoClassic_Log_Saver.h"

#include "Common/Logging/LogText.h"
#include "engine/DataFolders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

namespace {
constexpr std::string_view kLogName = "LudoClassic_Log_Saver";
}

LudoClassic_Log_Saver::LudoClassic_Log_Saver()
    : _newestThreadSafeMessages(std::make_shared<GameCommon::ThreadSafeQueue<std::string>>()) {}

// Repeats the clean-up of OnDestroyed, because the static callback list holds a lambda that
// captures this object.
LudoClassic_Log_Saver::~LudoClassic_Log_Saver() {
    StopListening();
    showTableIdAct.Remove(tableIdCallback_);
}

std::filesystem::path LudoClassic_Log_Saver::_folderName() const { return engine::DataFolders::Persistent(); }

std::filesystem::path LudoClassic_Log_Saver::_filePath() const { return _folderName() / _fileName; }

void LudoClassic_Log_Saver::OnWake() {
    CallAfter("LogFileSaver", kFileDelaySeconds, [this] { LogFileSaver(); });
    tableIdCallback_ = showTableIdAct.Add([this](const std::string& tableId) { ShowTableId(tableId); });
    if (_button != nullptr)
        _button->AddClickListener([this] { ExportLogFile(); });
}

void LudoClassic_Log_Saver::OnDestroyed() {
    StopListening();
    showTableIdAct.Remove(tableIdCallback_);
    tableIdCallback_ = 0;
}

void LudoClassic_Log_Saver::LogFileSaver() {
    StopListening();
    // Must come before the sink is made, since the sink takes its path from this name.
    _fileName += GameCommon::LogText::FileStamp(clock()) + ".txt";
    std::error_code ec;
    std::filesystem::create_directories(_folderName(), ec);
    sink_ = std::make_shared<Sink>(_filePath(), _newestThreadSafeMessages, clock);
    sink_->file.Recreate();
    listener_ = engine::Log::AddThreadedListener(
        [sink = sink_](const engine::LogMessage& message) { sink->Write(message.level, message.text); });
    // Logged after the listener is registered, so this line also lands in the new file.
    engine::Log::Info(kLogName, "File path " + _filePath().string());
}

void LudoClassic_Log_Saver::OnLogMessageReceived(std::string_view logString, std::string_view /*stackTrace*/,
                                                 engine::LogLevel type) {
    if (sink_)
        sink_->Write(type, logString);
}

LudoClassic_Log_Saver::Sink::Sink(std::filesystem::path path,
                                  std::shared_ptr<GameCommon::ThreadSafeQueue<std::string>> messages,
                                  GameCommon::LocalTimeSource source)
    : file(std::move(path), GameCommon::LogFileWriter::LaunchSecret()),
      queue(std::move(messages)),
      clock(std::move(source)) {}

void LudoClassic_Log_Saver::Sink::Write(engine::LogLevel level, std::string_view message) {
    std::string block = GameCommon::LogText::Block(clock(), level, message);
    std::lock_guard lock(order);
    file.Append(block);
    // Kept without its closing blank line: the export writes a line feed after each.
    block.pop_back();
    queue->Push(std::move(block));
}

void LudoClassic_Log_Saver::Sink::Export(std::vector<std::string>& messages) {
    // Held across both steps: a block written between them would be wiped from the file by the
    // rewrite and wait in the queue for the next export.
    std::lock_guard lock(order);
    queue->DrainInto(messages);
    file.Rewrite(messages);
}

// The export rewrites the file from every block logged since it was made, so
// what a tester exports is exactly what the game logged.
void LudoClassic_Log_Saver::ExportLogFile() {
    if (!sink_) {
        engine::Log::Warning(kLogName, "No log file to export yet");
        return;
    }
    // `_allMessages` is kept between exports. If the first writes 5 blocks, the message below
    // becomes the sixth and the next export writes at least 6.
    sink_->Export(_allMessages);
    // Logged only after Export has released the mutex; logging under it would re-enter Write on
    // the same thread and deadlock.
    engine::Log::Info(kLogName,
                      "Exported " + std::to_string(_allMessages.size()) + " messages to " + _filePath().string());
}

void LudoClassic_Log_Saver::OnUpdate() {
    if (timeText != nullptr)
        timeText->SetText(GameCommon::LogText::ClockLine(clock()));
}

void LudoClassic_Log_Saver::ShowTableId(const std::string& tableId) {
    if (tableIdText != nullptr)
        tableIdText->SetText("#" + tableId);
}

void LudoClassic_Log_Saver::StopListening() {
    // Zero means no listener, so repeated calls do nothing.
    if (listener_ != 0) {
        engine::Log::RemoveListener(listener_);
        listener_ = 0;
    }
}

}  // namespace LudoClassic
