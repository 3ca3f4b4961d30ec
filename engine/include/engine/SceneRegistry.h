#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/Scene.h"

namespace engine {

// Scene builders by name.
class SceneRegistry {
public:
    // Registering a name again replaces its builder.
    void Register(std::string name, SceneBuilder builder);
    bool Contains(std::string_view name) const;
    // The builder of `name`, or null when there is none.
    const SceneBuilder* Find(std::string_view name) const;

private:
    std::map<std::string, SceneBuilder, std::less<>> builders_;
};

}  // namespace engine
