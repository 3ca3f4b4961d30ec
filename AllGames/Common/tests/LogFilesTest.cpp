// The testers' log files of both games and the Ludo canvas scaling rule.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Common/Logging/LogText.h"
#include "Common/tests/LocalizationFixture.h"
#include "Kalvex/Scripts/Socket/CustomLogSaver.h"
#include "LUDO/Script/Utilites/CanvasSetting.h"
#include "LUDO/Script/Utilites/LudoClassic_Log_Saver.h"
#include "TempFolder.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/platform/HeadlessDeviceServices.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"

namespace GameCommon::testing {
namespace {

namespace fs = std::filesystem;

// Each field is distinct and the small ones have one digit, so a swapped field or a missing
// leading zero shows: second 3 must print as 03 and millisecond 7 as 007.
constexpr LocalTime kMorning{2026, 12, 24, 9, 5, 3, 7};

// Reads in binary so that the bytes compare exactly. A file that cannot be opened gives the same
// empty text as an empty file.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The persistent data folder pointed at a fresh folder for the test.
class ScopedDataFolder {
public:
    // The folder member is built before this body runs, so its path already exists here. A saver
    // must be made after this object, or it would not see the variable.
    ScopedDataFolder() { setenv("MGP_PERSISTENT_DATA_DIR", folder.Path().c_str(), 1); }
    ~ScopedDataFolder() { unsetenv("MGP_PERSISTENT_DATA_DIR"); }
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

    // Counts just the names that start with a log prefix of either game, so other entries in the
    // folder do not disturb the file counts.
    std::vector<fs::path> Files() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            if (entry.path().filename().string().starts_with("HosvelLogs") ||
                entry.path().filename().string().starts_with("Fruit"))
                files.push_back(entry.path());
        }
        return files;
    }

    engine::testing::TempFolder folder;
};

TEST(LogText, WritesTheFormatsOfTheLogFiles) {
    // Day, month, two-digit year, then the time: 24 12 26 09 05 03. The stamp has no milliseconds,
    // so two runs within one second share it.
    EXPECT_EQ(LogText::FileStamp(kMorning), "241226090503");
    EXPECT_EQ(LogText::BlockTime(kMorning), "09:05:03.007");
    EXPECT_EQ(LogText::Block(kMorning, engine::LogLevel::Warning, "Seat || moved"),
              "## 09:05:03.007 Warning\nSeat || moved\n\n");
    EXPECT_EQ(LogText::ClockLine(kMorning), "24/12/26 | 09:05:03");
    // The month comes first here, while ClockLine above puts the day first. Day 24 cannot be a
    // month, so mixing up the two orders would fail.
    EXPECT_EQ(LogText::GeneralDateTime(kMorning), "12/24/2026 09:05:03");
    const std::pair<engine::LogLevel, const char*> names[] = {{engine::LogLevel::Info, "Log"},
                                                              {engine::LogLevel::Warning, "Warning"},
                                                              {engine::LogLevel::Error, "Error"},
                                                              {engine::LogLevel::Exception, "Exception"}};
    for (const auto& [level, name] : names)
        EXPECT_EQ(LogText::TypeName(level), name);
}

class LudoLogSaverTest : public ::testing::Test {
protected:
    // The clock can be replaced after AddComponent because this saver reads it for its file name
    // only later, once the runtime has run for a while. The lambda copies the time, so each saver
    // keeps its own.
    LudoClassic::LudoClassic_Log_Saver& MakeSaver(LocalTime at = kMorning) {
        auto& saver = runtime.CreateObject("LogSaver").AddComponent<LudoClassic::LudoClassic_Log_Saver>();
        saver.clock = [at] { return at; };
        return saver;
    }

    // Members are destroyed in reverse order, so the runtime goes first and the data folder last.
    // Keep this order, so that the folder and the launch data outlast the runtime.
    ScopedDataFolder data;
    ScopedLaunch launch;
    engine::Runtime runtime;
};

TEST_F(LudoLogSaverTest, MakesItsStampedFileAFifthOfASecondInAndWritesBlocks) {
    auto& saver = MakeSaver();
    // 0.1 s is short of the fifth of a second and no file may exist yet; the next run brings the
    // total to 0.25 s, just past it.
    runtime.Run(0.1);
    EXPECT_TRUE(data.Files().empty());
    runtime.Run(0.15);
    ASSERT_EQ(data.Files().size(), 1u);
    // The name is the base name with its own ".txt", then the stamp, then a second ".txt".
    EXPECT_EQ(saver._filePath().filename(), "HosvelLogs.txt241226090503.txt");
    EXPECT_EQ(saver._filePath(), data.Files().front());

    engine::Log::Warning("Seat", "moved");
    const std::string text = ReadAll(saver._filePath());
    // The saver logs its own path as the first block, so a fresh file is not empty. Info messages
    // carry the type name "Log".
    EXPECT_NE(text.find("## 09:05:03.007 Log\nLudoClassic_Log_Saver || File path "), std::string::npos) << text;
    EXPECT_NE(text.find("\n\n## 09:05:03.007 Warning\nSeat || moved\n\n"), std::string::npos) << text;
}

TEST_F(LudoLogSaverTest, RunsInDifferentSecondsKeepTwoFilesTheSameSecondReplaces) {
    auto& first = MakeSaver();
    runtime.Run(0.25);
    engine::Log::Info("First", "run");
    // The first saver is destroyed before the next one starts, so that the later savers' messages
    // do not also land in its file.
    first.Object().Destroy();

    LocalTime later = kMorning;
    later.second += 1;
    auto& second = MakeSaver(later);
    runtime.Run(0.25);
    second.Object().Destroy();
    EXPECT_EQ(data.Files().size(), 2u);

    // Back at kMorning, this saver gets the first one's stamp, 241226090503. The count stays at 2
    // and "First || run" is gone, which shows the old file was replaced and not appended to.
    auto& again = MakeSaver();
    runtime.Run(0.25);
    EXPECT_EQ(data.Files().size(), 2u);
    EXPECT_EQ(ReadAll(again._filePath()).find("First || run"), std::string::npos);
}

// Eight threads write 300 numbered messages each, and the file is then parsed strictly block by
// block. A lost block lowers the final count, a torn one breaks the line pattern and a doubled one
// fails the set insert.
TEST_F(LudoLogSaverTest, ConcurrentAppendsLoseAndTearNoBlock) {
    auto& saver = MakeSaver();
    runtime.Run(0.25);
    constexpr int kThreads = 8;
    constexpr int kMessages = 300;
    const std::string filler(200, 'x');  // long blocks make a torn write likelier to show
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Half the threads log through the engine, half hand their messages to the saver directly.
        threads.emplace_back([t, &filler, &saver] {
            for (int m = 0; m < kMessages; ++m) {
                // The number makes each message of a thread unique, and the filler at the end
                // shows whether the message arrived whole.
                const std::string step = std::to_string(m) + " " + filler;
                if (t % 2 == 0) {
                    engine::Log::Info("Thread" + std::to_string(t), step);
                } else {
                    saver.OnLogMessageReceived("Thread" + std::to_string(t) + " || " + step, "",
                                               engine::LogLevel::Info);
                }
            }
        });
    }
    // All writers must have finished before the file is read, or blocks still on their way would
    // count as lost.
    for (auto& thread : threads)
        thread.join();

    std::istringstream file(ReadAll(saver._filePath()));
    std::set<std::string> seen;
    std::string header;
    std::string message;
    std::string blank;
    // A block is exactly three lines: header, message and blank. This holds because no message
    // here contains a line break; one that did would shift every later block.
    while (std::getline(file, header)) {
        ASSERT_TRUE(std::getline(file, message));
        ASSERT_TRUE(std::getline(file, blank));
        ASSERT_EQ(header, "## 09:05:03.007 Log");
        ASSERT_EQ(blank, "");
        // The saver's own file path block passes the pattern checks too but is left out of the
        // count.
        if (message.starts_with("Thread")) {
            ASSERT_TRUE(message.ends_with(" " + filler)) << message.substr(0, 40);
            // Cutting the filler and the space before it leaves a key such as "Thread3 || 17". The
            // insert reports false if that key was already there.
            EXPECT_TRUE(seen.insert(message.substr(0, message.size() - filler.size() - 1)).second)
                << "twice: " << message;
        }
    }
    // 8 threads times 300 messages make 2400 different keys.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kMessages));
}

TEST_F(LudoLogSaverTest, ExportWritesWhatWasLogged) {
    auto& saver = MakeSaver();
    runtime.Run(0.25);
    engine::Log::Warning("Dice", "rolled 6");
    // Logged from another thread, and joined at once so that its block is in the file before the
    // text is read below.
    std::thread([] { engine::Log::Error("Socket", "closed"); }).join();
    const std::string logged = ReadAll(saver._filePath());

    saver.ExportLogFile();
    const std::string exported = ReadAll(saver._filePath());
    // Only the beginning is compared, so the export may add text after the logged blocks.
    EXPECT_EQ(exported.substr(0, logged.size()), logged) << "the export holds every block logged, in order";
    EXPECT_NE(exported.find("## 09:05:03.007 Error\nSocket || closed\n\n"), std::string::npos);
    EXPECT_EQ(saver._allMessages.size(), 3u);  // the file path, the dice and the socket

    // Logging goes on after an export, and a second export must include the newer message.
    engine::Log::Info("Turn", "next");
    saver.ExportLogFile();
    EXPECT_NE(ReadAll(saver._filePath()).find("Turn || next"), std::string::npos);
}

TEST_F(LudoLogSaverTest, AccessTokenNeverReachesTheFile) {
    const std::string token = "eyJ1c2VyIjoiYWxpY2UifQ.1767225600.c2lnbmF0dXJl";
    launch.manager.sdkConfig.data.accessToken = token;
    auto& saver = MakeSaver();
    runtime.Run(0.25);
    engine::Log::Info("SocketConnection", "auth {\"token\":\"" + token + "\"}");
    // The token is logged from a second thread as well, so messages from both the main thread and
    // others must be masked, in the appended blocks and after the export.
    std::thread([&] { engine::Log::Error("Config", "bad " + token); }).join();
    saver.ExportLogFile();
    const std::string text = ReadAll(saver._filePath());
    EXPECT_EQ(text.find(token), std::string::npos);
    // Only the token itself gives way to ***; the quotes and the JSON around it stay.
    EXPECT_NE(text.find("auth {\"token\":\"***\"}"), std::string::npos) << text;
}

TEST_F(LudoLogSaverTest, EscapedSpellingsOfTheTokenNeverReachTheFile) {
    // A host may hand any text as the token; JSON writers escape some of it.
    const std::string token = "a/b\"c";
    launch.manager.sdkConfig.data.accessToken = token;
    auto& saver = MakeSaver();
    runtime.Run(0.25);
    engine::Log::Info("Config", R"(read {"accessToken":"a\/b\"c"})");
    engine::Log::Info("Config", R"(read {"accessToken":"a\u002Fb\u0022c"})");
    const std::string text = ReadAll(saver._filePath());
    EXPECT_EQ(text.find("a\\/b"), std::string::npos) << text;
    EXPECT_EQ(text.find("a\\u002Fb"), std::string::npos) << text;
    EXPECT_NE(text.find(R"(read {"accessToken":"***"})"), std::string::npos) << text;
}

TEST_F(LudoLogSaverTest, ShowsTheClockAndTheTableId) {
    auto& saver = MakeSaver();
    saver.timeText = &runtime.CreateObject("Time").AddComponent<engine::ui::Text>();
    saver.tableIdText = &runtime.CreateObject("Table").AddComponent<engine::ui::Text>();
    runtime.Step();
    EXPECT_EQ(saver.timeText->GetText(), "24/12/26 | 09:05:03");
    LudoClassic::LudoClassic_Log_Saver::showTableIdAct.Invoke("650f1c2a");
    EXPECT_EQ(saver.tableIdText->GetText(), "#650f1c2a");
    // showTableIdAct is static and outlives each saver, so a handler left behind would call into a
    // destroyed object and leak into later tests.
    saver.Object().Destroy();
    EXPECT_TRUE(LudoClassic::LudoClassic_Log_Saver::showTableIdAct.Empty());
}

TEST_F(LudoLogSaverTest, StopsWritingWhenDestroyed) {
    auto& saver = MakeSaver();
    runtime.Run(0.25);
    // The path is copied first because the saver must not be used once it is destroyed.
    const fs::path path = saver._filePath();
    saver.Object().Destroy();
    runtime.Step();
    std::thread([] { engine::Log::Info("After", "the end"); }).join();
    EXPECT_EQ(ReadAll(path).find("After || the end"), std::string::npos);
}

class FruitLogSaverTest : public ::testing::Test {
protected:
    Kalvex::CustomLogSaver& MakeSaver(const std::string& excludedId = "") {
        engine::SceneObject& object = runtime.CreateObject("LogSaver");
        // Unlike the Ludo saver, this one has its file name as soon as it is active, without the
        // runtime running. The fields and the clock must therefore be set while the object is
        // inactive.
        object.SetActive(false);
        auto& saver = object.AddComponent<Kalvex::CustomLogSaver>();
        saver.logFileName = "FruitLogs";
        saver.deviceId = "device-under-test";
        saver.excludedDeviceId = excludedId;
        saver.clock = [] { return kMorning; };
        object.SetActive(true);
        return saver;
    }

    ScopedDataFolder data;
    ScopedLaunch launch;
    engine::Runtime runtime;
};

TEST_F(FruitLogSaverTest, WritesOneLinePerMainThreadMessageWhileEnabled) {
    auto& saver = MakeSaver();
    EXPECT_EQ(saver.filename, (data.folder.Path() / "FruitLogs241226090503.txt.text").string());
    engine::Log::Warning("Spawner", "batch 3");
    std::thread([] { engine::Log::Info("Worker", "off the main thread"); }).join();
    saver.SetEnabled(false);
    engine::Log::Info("Spawner", "while disabled");
    saver.SetEnabled(true);
    engine::Log::Info("Spawner", "back");
    // The exact comparison shows three things at once: the worker thread's line is absent, the
    // line logged while disabled is absent, and enabling again continues the same file, since
    // "batch 3" is still there.
    EXPECT_EQ(ReadAll(saver.filename),
              "[12/24/2026 09:05:03]Spawner || batch 3\n[12/24/2026 09:05:03]Spawner || back\n");
}

TEST_F(FruitLogSaverTest, ExcludedTestDeviceWritesNothing) {
    auto& saver = MakeSaver("device-under-test");
    engine::Log::Info("Spawner", "batch 1");
    EXPECT_TRUE(saver.IsExcludedDevice());
    EXPECT_EQ(ReadAll(saver.filename), "");
    // With the id cleared, only the model can match, which shows that either one is enough to
    // exclude the device.
    saver.excludedDeviceId.clear();
    saver.deviceModel = "Pixel 7";
    saver.excludedDeviceModel = "Pixel 7";
    EXPECT_TRUE(saver.IsExcludedDevice());
}

TEST_F(FruitLogSaverTest, AccessTokenNeverReachesTheFile) {
    launch.manager.sdkConfig.data.accessToken = "fruit-secret-token";
    auto& saver = MakeSaver();
    engine::Log::Info("SocketMaster", "auth fruit-secret-token");
    const std::string text = ReadAll(saver.filename);
    EXPECT_EQ(text.find("fruit-secret-token"), std::string::npos);
    EXPECT_NE(text.find("auth ***"), std::string::npos);
}

// A match of 0 follows the width and 1 the height. The border is height / width = 16 / 9, about
// 1.78: 1920 / 1200 = 1.6 is squatter and gives 1, while 2400 / 1080 = 2.22 gives 0.
TEST(CanvasSetting, MatchesTheHeightOnlyOnScreensSquatterThanSixteenByNine) {
    struct Case {
        int width;
        int height;
        float match;
    };
    const Case cases[] = {
        {1080, 1920, 0.0f},  // exactly 16:9 matches the width
        {1536, 2048, 1.0f},  // 4:3 tablet
        {1080, 2400, 0.0f},  // 20:9 phone
        {1440, 2560, 0.0f},  // 16:9 again
        {1200, 1920, 1.0f},  // 16:10
        {1920, 1080, 1.0f},  // landscape
    };
    engine::platform::HeadlessDeviceServices device;
    // Only a pointer to the local device is registered, so it is reset at the end before the
    // device goes out of scope.
    engine::platform::DeviceServices::SetCurrent(&device);
    engine::Runtime runtime;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(LudoClassic::CanvasSetting::MatchFor({c.width, c.height}), c.match);
        device.SetScreenSize({c.width, c.height});
        engine::SceneObject& canvas = runtime.CreateObject("Canvas");
        auto& scaler = canvas.AddComponent<engine::ui::CanvasScaler>();
        // 0.5 is neither expected result, so the check below passes only if CanvasSetting wrote
        // the value.
        scaler.SetMatchWidthOrHeight(0.5f);
        canvas.AddComponent<LudoClassic::CanvasSetting>();
        runtime.Step();
        EXPECT_EQ(scaler.MatchWidthOrHeight(), c.match);
        canvas.Destroy();
    }
    engine::platform::DeviceServices::SetCurrent(nullptr);
}

}  // namespace
}  // namespace GameCommon::testing
