/*
 * Tests the stored device identifier, the desktop device services and the choice of the current
 * services object. The fixture gives each of its tests a settings file of its own, and persistence
 * is shown by opening a second StoredSettings on the same path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/StoredSettings.h"
#include "engine/platform/DeviceIdentifier.h"
#include "engine/platform/HeadlessDeviceServices.h"
#include "engine/sdl/DesktopDeviceServices.h"
#include "engine/sdl/SdlSystem.h"

namespace engine::sdl {
namespace {

class DeviceServicesTest : public ::testing::Test {
protected:
    // The test name keeps tests of one run apart. The seed can repeat between runs, so a file left
    // by an earlier run is removed first.
    DeviceServicesTest()
        : file_(std::filesystem::temp_directory_path() /
                ("device-services-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove(file_);
    }
    // Runs after the test body's locals are gone, so no StoredSettings of the test is still open
    // on the file.
    ~DeviceServicesTest() override { std::filesystem::remove(file_); }

    std::filesystem::path file_;
};

TEST_F(DeviceServicesTest, IdentifierIsMadeOnceAndKeptAcrossRuns) {
    std::string first;
    {
        // The inner scope ends this object before the file is reopened, so the second one can know
        // the identifier only from disk.
        StoredSettings settings(file_);
        first = platform::DeviceIdentifier::GetOrCreate(settings);
        EXPECT_TRUE(platform::DeviceIdentifier::IsWellFormed(first));
        EXPECT_EQ(platform::DeviceIdentifier::GetOrCreate(settings), first);
    }
    StoredSettings reopened(file_);
    EXPECT_EQ(platform::DeviceIdentifier::GetOrCreate(reopened), first);
    StoredSettings elsewhere(file_.string() + "-other");
    EXPECT_NE(platform::DeviceIdentifier::GetOrCreate(elsewhere), first);
    // The fixture removes only file_, so this second file is cleared by hand.
    std::filesystem::remove(file_.string() + "-other");
}

TEST_F(DeviceServicesTest, MalformedStoredIdentifierIsReplaced) {
    StoredSettings settings(file_);
    for (const char* bad : {"", "not-an-id", "ABCDEF0123456789ABCDEF0123456789"}) {
        settings.SetString(platform::DeviceIdentifier::kSettingsKey, bad);
        const std::string id = platform::DeviceIdentifier::GetOrCreate(settings);
        EXPECT_TRUE(platform::DeviceIdentifier::IsWellFormed(id)) << bad;
        // The replacement must also be written back, or each later call would make another
        // identifier.
        EXPECT_EQ(settings.GetString(platform::DeviceIdentifier::kSettingsKey), id);
    }
}

TEST_F(DeviceServicesTest, DesktopClipboardOrientationAndKeepAwake) {
    SdlSystem system;
    StoredSettings settings(file_);
    DesktopDeviceServices device(settings, nullptr, {1080, 1920});
    device.SetClipboardText("AB12CD");
    EXPECT_EQ(device.ClipboardText(), "AB12CD");
    device.ShareText("Join my table: 7731", "");
    // On the desktop, sharing leaves the text on the clipboard in place of the earlier one.
    EXPECT_EQ(device.ClipboardText(), "Join my table: 7731");
    EXPECT_EQ(device.Orientation(), platform::ScreenOrientation::Portrait);
    device.SetOrientation(platform::ScreenOrientation::Landscape);
    // Turning to landscape swaps the sides of the 1080 x 1920 screen given above.
    EXPECT_EQ(device.ScreenSize(), (render::PixelSize{1920, 1080}));
    device.SetKeepAwake(true);
    EXPECT_TRUE(device.KeepAwake());
    EXPECT_EQ(device.DeviceUniqueIdentifier(), platform::DeviceIdentifier::GetOrCreate(settings));
}

TEST(HeadlessDeviceServices, StandsInUntilTheAppInstallsItsOwn) {
    platform::HeadlessDeviceServices mine;
    platform::DeviceServices::SetCurrent(&mine);
    platform::DeviceServices::Current().Vibrate();
    EXPECT_EQ(mine.VibrationCount(), 1);
    EXPECT_EQ(platform::DeviceServices::Current().DeviceUniqueIdentifier(), mine.DeviceUniqueIdentifier());
    // mine is a local, so it must be uninstalled before the test returns; Current() then still
    // yields a services object, just not this one.
    platform::DeviceServices::SetCurrent(nullptr);
    EXPECT_NE(&platform::DeviceServices::Current(), &mine);
}

}  // namespace
}  // namespace engine::sdl
