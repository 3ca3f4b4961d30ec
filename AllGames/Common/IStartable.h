#pragma once
// The scene start-up interface of both games. Each game's scene manager
// calls CustomStart() once on every component that implements it, inactive
// ones included, when its scene starts: the scene's own order of start-up, in
// place of the engine's per-component start hooks, so that handlers which
// other components read (the language handler first of all) are ready before
// anything else runs.

namespace engine {
class Runtime;
}

namespace GameCommon {

class IStartable {
public:
    virtual ~IStartable() = default;
    virtual void CustomStart() = 0;

    // Calls CustomStart() on every live component of the runtime's scenes that
    // implements the interface, inactive ones included, in hierarchy order. A
    // component destroyed by an earlier one's start-up is skipped.
    static void CustomStartAll(engine::Runtime& runtime);
};

}  // namespace GameCommon
