#pragma once
// Builds the Ludo scene of one variant on the virtual clock, without a bundle
// (the scene's defaults), and keeps what the builder made.

#include <string>

#include "AllGames/LUDO/Script/Playing/LudoSceneBuilder.h"
#include "engine/Runtime.h"

namespace LudoClassic::testing {

class LudoSceneFixture {
public:
    explicit LudoSceneFixture(const std::string& gameModeName) {
        runtime_.RegisterScene("LudoScene", [this, gameModeName](engine::Scene& scene) {
            parts_ = LudoSceneBuilder::Build(scene, LudoSceneData::Defaults("LudoScene", gameModeName));
        });
        runtime_.LoadScene("LudoScene");
        runtime_.Step();
    }

    engine::Runtime& Runtime() { return runtime_; }
    LudoSceneParts& Parts() { return parts_; }

private:
    engine::Runtime runtime_{engine::ClockMode::Virtual};
    LudoSceneParts parts_;
};

}  // namespace LudoClassic::testing
