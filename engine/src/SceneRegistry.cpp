/*
 * Maps scene names to builders; registering a name again replaces its builder, and pointers from
 * Find lead into the map itself.
 */
#include "engine/SceneRegistry.h"

#include <utility>

namespace engine {

void SceneRegistry::Register(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneRegistry::Contains(std::string_view name) const { return builders_.find(name) != builders_.end(); }

const SceneBuilder* SceneRegistry::Find(std::string_view name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
}

}  // namespace engine
