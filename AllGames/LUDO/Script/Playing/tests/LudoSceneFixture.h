#pragma once
// Builds the Ludo scene of one variant on the virtual clock, without a bundle
// (the scene's defaults), and keeps what the builder made.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "LUDO/Script/Playing/LudoSceneBuilder.h"
#include "engine/Runtime.h"

namespace LudoClassic::testing {

class LudoSceneFixture {
public:
    // `beforeStart` sees the built scene before it starts (the scene's
    // GameManager starts every IStartable when the load ends).
    explicit LudoSceneFixture(const std::string& gameModeName,
                              std::function<void(LudoSceneParts&)> beforeStart = nullptr) {
        // Settings of the test's own, never the developer's.
        runtime_.SetSettingsFile(settingsFile_.path);
        runtime_.RegisterScene("LudoScene", [this, gameModeName, beforeStart](engine::Scene& scene) {
            parts_ = LudoSceneBuilder::Build(scene, LudoSceneData::Defaults("LudoScene", gameModeName));
            if (beforeStart)
                beforeStart(parts_);
        });
        runtime_.LoadScene("LudoScene");
        runtime_.Step();
    }

    LudoSceneFixture(const LudoSceneFixture&) = delete;
    LudoSceneFixture& operator=(const LudoSceneFixture&) = delete;

    engine::Runtime& Runtime() { return runtime_; }
    LudoSceneParts& Parts() { return parts_; }

private:
    // Removed after the runtime, which writes the settings as it goes.
    struct SettingsFile {
        std::filesystem::path path;
        ~SettingsFile() {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
    };
    SettingsFile settingsFile_{std::filesystem::temp_directory_path() /
                               ("ludo-scene-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".settings")};
    engine::Runtime runtime_{engine::ClockMode::Virtual};
    LudoSceneParts parts_;
};

}  // namespace LudoClassic::testing
