/*
 * Exercises settings that must survive restarts, a crash, competing writers, damaged lines and
 * failed writes. A StoredSettings reads its file when made and writes pending changes when
 * destroyed, so a second instance on the same path stands for a fresh start. The process tests
 * fork children and use the chunk callback of AtomicFile::Write to stop a write half-way. The last
 * tests go through a Runtime and check at which moments it writes what is pending.
 */
#include "engine/StoredSettings.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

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
        // The process id and the test name keep parallel runs and neighbouring tests out of each
        // other's files.
        folder = fs::temp_directory_path() / ("engine-settings-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left. The folder is not created
        // again, so a test that does not make it relies on the first save to do so.
        fs::remove_all(folder);
        file = folder / "settings";
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    fs::path file;
};

TEST_F(Settings, KeepTextsAndIntegersAcrossARestart) {
    {
        // The inner scope matters: its end destroys s, which writes the file before the second
        // instance reads it.
        StoredSettings s(file);
        s.SetString("isSound", "Off");
        // Tab, line break and backslash are the characters the line format itself uses, so they
        // come back unchanged only if they are escaped on writing.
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
    // The text "12" is not converted, although it would parse as a number. HasKey, in contrast,
    // does not look at the type.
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
        // Ten chunks make sure that the write is far from complete when the callback first runs.
        const std::string big(10 * AtomicFile::kChunkSize, 'x');
        // The callback leaves with 3, a code the normal path cannot give, so the parent can tell a
        // crash in mid-write from a write that ran through.
        AtomicFile::Write(file, big, [](std::size_t) { ::_exit(3); });
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 3) << "the child did not crash mid-write";
    // The temporary name depends on the id of the writing process, which is why the parent passes
    // the child's id to find it.
    EXPECT_TRUE(fs::exists(AtomicFile::TemporaryPathFor(file, child)));  // the torn half

    EXPECT_EQ(AtomicFile::Read(file).value(), before);
    StoredSettings after(file);
    EXPECT_EQ(after.GetString("playerOwnId"), "seat-7");
    after.SetInt("HighScore", 9);  // the torn half is never read
    // Needed because after is still alive when the next instance reads the file; without it the
    // value would still be in memory alone.
    after.Flush();
    EXPECT_TRUE(after.LastSaveSucceeded());
    EXPECT_EQ(StoredSettings(file).GetInt("HighScore"), 9);
}

// Two module instances on one machine share their settings file. One of them
// saves while the other is half-way through a save: both saves succeed, and
// the file holds the whole of the one renamed last, never a mix.
TEST_F(Settings, TwoProcessesSavingAtOnceEachWriteTheFileWhole) {
    fs::create_directories(folder);
    // The first pipe carries the slow writer's message that it is half-way, the second the
    // parent's permission to go on. Blocking reads on them fix the order of events without any
    // sleeping.
    int halfway[2];
    int carryOn[2];
    ASSERT_EQ(::pipe(halfway), 0);
    ASSERT_EQ(::pipe(carryOn), 0);
    const std::string slow(10 * AtomicFile::kChunkSize, 'a');
    const std::string quick = "b";

    const pid_t slowWriter = ::fork();
    ASSERT_GE(slowWriter, 0);
    if (slowWriter == 0) {
        bool paused = false;
        const bool ok = AtomicFile::Write(file, slow, [&](std::size_t) {
            // exchange returns the old value, so the callback pauses after the first chunk and
            // passes straight through for the later ones.
            if (std::exchange(paused, true))
                return;
            char signal = 'h';
            char go = 0;
            if (::write(halfway[1], &signal, 1) != 1 || ::read(carryOn[0], &go, 1) != 1)
                ::_exit(4);
        });
        ::_exit(ok ? 0 : 1);
    }
    char signal = 0;
    // Blocks until the slow writer has one chunk in its temporary file, so the quick save is
    // certain to fall into the middle of the slow one.
    ASSERT_EQ(::read(halfway[0], &signal, 1), 1);

    const pid_t quickWriter = ::fork();
    ASSERT_GE(quickWriter, 0);
    if (quickWriter == 0)
        ::_exit(AtomicFile::Write(file, quick) ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(quickWriter, &status, 0), quickWriter);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the quick save failed";
    // The quick text is in place although the other save is still open, since the unfinished data
    // sits in a file of its own until the rename.
    EXPECT_EQ(AtomicFile::Read(file).value_or(""), quick);

    const char go = 'g';
    // Releases the slow writer, whose rename now comes last. The file must then hold its ten
    // chunks and nothing of the quick text.
    ASSERT_EQ(::write(carryOn[1], &go, 1), 1);
    ASSERT_EQ(::waitpid(slowWriter, &status, 0), slowWriter);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the interrupted save failed";
    const std::string final = AtomicFile::Read(file).value_or("");
    EXPECT_TRUE(final == slow) << "the file holds " << final.size() << " bytes, not the " << slow.size() << " saved";
    for (const int fd : {halfway[0], halfway[1], carryOn[0], carryOn[1]})
        ::close(fd);
}

TEST_F(Settings, UnreadableLinesAreSkippedAndTheRestKept) {
    fs::create_directories(folder);
    // After the header, a line holds a type letter, a key and a value parted by tabs. The bad ones
    // fail in different ways: a number with letters behind it, an unknown type, an unknown escape
    // and a line without tabs. The valid score at the end shows that reading goes on past them.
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
    // The failure is reported through this flag, the value stays readable, and the temporary file
    // is removed again.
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
    // Read through a separate instance, so it shows the disk and not the runtime's memory: three
    // changes have been made and none is written yet.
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
        // Takes the optional and not the Runtime, so that the destruction case can end the runtime
        // through reset().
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
        // Without this, the "On" written by the previous case would still be there and the next
        // case would pass without writing.
        fs::remove_all(folder);
        std::optional<Runtime> runtime(std::in_place);
        runtime->SetSettingsFile(file);
        runtime->GetSettings().SetString("isSound", "On");
        EXPECT_EQ(OnDisk(file), "absent");
        c.finish(runtime);
        // Except in the destruction case the runtime is still alive here, so the value must have
        // been written by the event itself. Changing to another file writes the pending values to
        // the old one first.
        EXPECT_EQ(OnDisk(file), "On");
    }
}

TEST_F(Settings, TheRuntimeKeepsThemInThePersistentDataFolderByDefault) {
    const char* previous = std::getenv("MGP_PERSISTENT_DATA_DIR");
    // Copied into a string because a later setenv may invalidate the pointer that getenv returned.
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("MGP_PERSISTENT_DATA_DIR", folder.c_str(), 1);
    {
        Runtime runtime;
        EXPECT_EQ(DataFolders::Persistent(), folder);
        runtime.GetSettings().SetString("isVibrate", "On");
    }
    // The environment belongs to the whole process, so later tests would otherwise see this
    // folder. A variable that was not set is removed again and not left empty.
    if (previous != nullptr) {
        ::setenv("MGP_PERSISTENT_DATA_DIR", saved.c_str(), 1);
    } else {
        ::unsetenv("MGP_PERSISTENT_DATA_DIR");
    }
    EXPECT_EQ(StoredSettings(folder / "settings").GetString("isVibrate"), "On");
}

}  // namespace
}  // namespace engine
