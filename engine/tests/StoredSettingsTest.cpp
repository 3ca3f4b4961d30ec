#include "engine/StoredSettings.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/AtomicFile.h"
#include "engine/DataFolders.h"
#include "engine/Runtime.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("engine-settings-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        file = folder / "settings";
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    fs::path file;
};

TEST_F(Settings, KeepTextsAndIntegersAcrossARestart) {
    {
        StoredSettings s(file);
        s.SetString("isSound", "Off");
        s.SetString("odd", "tab\there\nnew line \\ back");
        s.SetInt("HighScore", -42);
        s.SetInt("FTUECount", 3);
        s.DeleteKey("FTUECount");
    }
    StoredSettings again(file);
    EXPECT_EQ(again.GetString("isSound"), "Off");
    EXPECT_EQ(again.GetString("odd"), "tab\there\nnew line \\ back");
    EXPECT_EQ(again.GetInt("HighScore"), -42);
    EXPECT_FALSE(again.HasKey("FTUECount"));
    EXPECT_EQ(again.GetInt("FTUECount", 7), 7);
}

TEST_F(Settings, AKeyReadAsTheOtherTypeGivesTheFallback) {
    StoredSettings s(file);
    s.SetString("name", "12");
    s.SetInt("count", 5);
    EXPECT_EQ(s.GetInt("name", -1), -1);
    EXPECT_EQ(s.GetString("count", "none"), "none");
    EXPECT_TRUE(s.HasKey("count"));
}

TEST_F(Settings, ACrashDuringAWriteLeavesTheOldFileIntact) {
    {
        StoredSettings s(file);
        s.SetString("playerOwnId", "seat-7");
    }
    const std::string before = AtomicFile::Read(file).value();

    // The child writes a large file and dies abruptly after its first chunk,
    // as a killed process would: no destructors, no cleanup.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string big(10 * AtomicFile::kChunkSize, 'x');
        AtomicFile::Write(file, big, [](std::size_t) { ::_exit(3); });
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 3) << "the child did not crash mid-write";
    EXPECT_TRUE(fs::exists(AtomicFile::TemporaryPathFor(file)));  // the torn half

    EXPECT_EQ(AtomicFile::Read(file).value(), before);
    StoredSettings after(file);
    EXPECT_EQ(after.GetString("playerOwnId"), "seat-7");
    after.SetInt("HighScore", 9);  // the next write replaces the torn temporary file
    after.Flush();
    EXPECT_EQ(StoredSettings(file).GetInt("HighScore"), 9);
}

TEST_F(Settings, UnreadableLinesAreSkippedAndTheRestKept) {
    fs::create_directories(folder);
    std::ofstream(file) << "mgp-settings 1\n"
                        << "s\tgood\tyes\n"
                        << "i\tbadnumber\t12abc\n"
                        << "q\tunknown\ttype\n"
                        << "s\tbadescape\t\\q\n"
                        << "garbage line\n"
                        << "i\tscore\t77\n";
    StoredSettings s(file);
    EXPECT_EQ(s.GetString("good"), "yes");
    EXPECT_EQ(s.GetInt("score"), 77);
    EXPECT_FALSE(s.HasKey("badnumber"));
    EXPECT_FALSE(s.HasKey("unknown"));
    EXPECT_FALSE(s.HasKey("badescape"));
}

TEST_F(Settings, AFailedWriteKeepsTheValuesInMemoryAndSaysSo) {
    fs::create_directories(folder);
    fs::create_directories(file);  // a folder where the file should be: rename fails
    StoredSettings s(file);
    s.SetString("isMusic", "On");
    s.Flush();
    EXPECT_FALSE(s.LastSaveSucceeded());
    EXPECT_EQ(s.GetString("isMusic"), "On");
    EXPECT_FALSE(fs::exists(AtomicFile::TemporaryPathFor(file)));
}

// What the file holds now, as a fresh start would read it.
std::string OnDisk(const fs::path& file) { return StoredSettings(file).GetString("isSound", "absent"); }

// Each write syncs the disk; a frame that stores several values must pay for
// one write at its end, not one per value, and nothing may be lost on the way.
TEST_F(Settings, TheRuntimeWritesAFramesChangesOnceWhenTheFrameEnds) {
    Runtime runtime;
    runtime.SetSettingsFile(file);
    StoredSettings& s = runtime.GetSettings();
    s.SetString("isSound", "Off");
    s.SetString("isMusic", "Off");
    s.SetInt("HighScore", 12);
    EXPECT_EQ(OnDisk(file), "absent");
    EXPECT_TRUE(s.HasUnsavedChanges());
    runtime.Step();
    EXPECT_FALSE(s.HasUnsavedChanges());
    const StoredSettings written(file);
    EXPECT_EQ(written.GetString("isSound"), "Off");
    EXPECT_EQ(written.GetString("isMusic"), "Off");
    EXPECT_EQ(written.GetInt("HighScore"), 12);
    EXPECT_FALSE(fs::exists(AtomicFile::TemporaryPathFor(file)));
}

TEST_F(Settings, PauseAndTheRuntimesEndWriteWhatIsPending) {
    struct Case {
        const char* name;
        void (*finish)(std::optional<Runtime>&);
    };
    const Case cases[] = {
        {"pause", [](std::optional<Runtime>& r) { r->SetAppPaused(true); }},
        {"focus lost", [](std::optional<Runtime>& r) { r->SetAppFocused(false); }},
        {"destruction", [](std::optional<Runtime>& r) { r.reset(); }},
        {"another file", [](std::optional<Runtime>& r) { r->SetSettingsFile("elsewhere-unused"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        std::optional<Runtime> runtime(std::in_place);
        runtime->SetSettingsFile(file);
        runtime->GetSettings().SetString("isSound", "On");
        EXPECT_EQ(OnDisk(file), "absent");
        c.finish(runtime);
        EXPECT_EQ(OnDisk(file), "On");
    }
}

TEST_F(Settings, TheRuntimeKeepsThemInThePersistentDataFolderByDefault) {
    const char* previous = std::getenv("MGP_PERSISTENT_DATA_DIR");
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("MGP_PERSISTENT_DATA_DIR", folder.c_str(), 1);
    {
        Runtime runtime;
        EXPECT_EQ(DataFolders::Persistent(), folder);
        runtime.GetSettings().SetString("isVibrate", "On");
    }
    if (previous != nullptr) {
        ::setenv("MGP_PERSISTENT_DATA_DIR", saved.c_str(), 1);
    } else {
        ::unsetenv("MGP_PERSISTENT_DATA_DIR");
    }
    EXPECT_EQ(StoredSettings(folder / "settings").GetString("isVibrate"), "On");
}

}  // namespace
}  // namespace engine
