#pragma once

#include <string>

namespace GameCommon {

// A named text of a scene bundle, as the scene hands it to a component.
struct TextAsset {
    std::string name;
    std::string text;
};

}  // namespace GameCommon
