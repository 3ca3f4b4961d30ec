#pragma once
// Builds the Ludo scene of one variant on the virtual clock, without a bundle
// (the scene's defaults), and keeps what the builder made.

#include <functional>
#include <string>

#include "AllGames/LUDO/Script/Playing/LudoSceneBuilder.h"
#include "engine/Runtime.h"

namespace LudoClassic::testing {

class LudoSceneFixture {
public:
    // `beforeStart` sees the built scene before it starts (the scene's
    // GameManager starts every IStartable when the load ends).
    explicit LudoSceneFixture(const std::string& gameModeName,
                              std::function<void(LudoSceneParts&)> beforeStart = nullptr) {
        runtime_.RegisterScene("LudoScene", [this, gameModeName, beforeStart](engine::Scene& scene) {
            parts_ = LudoSceneBuilder::Build(scene, LudoSceneData::Defaults("LudoScene", gameModeName));
            if (beforeStart)
                beforeStart(parts_);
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
