#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace engine::test {

// Writes every hook it receives, with its object's name, into a shared journal.
class HookRecorder : public Component {
public:
    explicit HookRecorder(std::vector<std::string>& journal) : journal_(journal) {}

protected:
    void OnWake() override { Note("wake"); }
    void OnEnabled() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnDisabled() override { Note("disable"); }
    void OnDestroyed() override { Note("destroy"); }

private:
    void Note(const char* hook) { journal_.push_back(Object().Name() + "." + hook); }
    std::vector<std::string>& journal_;
};

}  // namespace engine::test
