// Drives a runtime with arbitrary sequences of scene changes (create, destroy,
// reparent, (de)activate, remove components, load scenes) mixed with frames,
// routines, tweens and calls. Under AddressSanitizer this catches any use of
// an object, component or coroutine frame after it is gone.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace {

// Component under test: its routines move, deactivate and may destroy the very object that carries
// them, so a coroutine can resume around its own object's end.
class Busy : public engine::Component {
public:
    // Alternates timed and next-frame waits, so both ways of resuming are exercised. With 3 steps
    // it waits 0.03 s, a frame, then 0.03 s again before going on to Hop; with 0 it goes there at
    // once.
    engine::Routine Wander(int steps) {
        for (int i = 0; i < steps; ++i) {
            Object().transform.localPosition.x += 1.0f;
            if (i % 2 == 0) {
                co_await engine::WaitSeconds{0.03};
            } else {
                co_await engine::NextFrame{};
            }
        }
        co_await Hop();
        if (selfDestruct_)
            Object().Destroy();
    }
    // The position adds up over all routines on the object: from 0, two steps reach only 2.0 and
    // keep this waiting until something else moves the object further.
    engine::Routine Hop() {
        co_await engine::WaitUntil{[this] { return Object().transform.localPosition.x > 2.0f; }};
        Object().SetActive(false);
    }
    bool selfDestruct_ = false;

protected:
    void OnUpdate() override { Object().transform.rotation += 1.0f; }
    // The name must match the one the repeating call is started under in Apply.
    void OnDisabled() override { CancelCall("tick"); }
};

class Fuzz {
public:
    Fuzz() {
        runtime_.RegisterScene("A", [](engine::Scene& scene) {
            engine::SceneObject& root = scene.CreateObject("a");
            root.AddComponent<Busy>();
            root.CreateChild("a1").AddComponent<Busy>();
        });
    }

    // Each operation takes three bytes: opcode and two arguments. One or two bytes left over are
    // ignored, so 7 bytes give two operations. A last frame always runs, even for empty input.
    void Run(const std::uint8_t* data, std::size_t size) {
        for (std::size_t i = 0; i + 2 < size; i += 3)
            Apply(data[i] % 12, data[i + 1], data[i + 2]);
        Prune();
        runtime_.Step();
    }

private:
    // Wraps any byte onto the tracked objects: 7 with three objects gives index 1. Pruning can
    // shift the indices, so the same byte may later mean another object. Null when none is left.
    engine::SceneObject* Pick(std::uint8_t n) {
        Prune();
        if (objects_.empty())
            return nullptr;
        return objects_[n % objects_.size()];
    }
    // Destroyed objects are still readable until the frame ends; forget them before it does.
    void Prune() {
        std::erase_if(objects_, [](engine::SceneObject* o) { return o->IsDestroyed(); });
    }

    void Apply(int op, std::uint8_t a, std::uint8_t b) {
        engine::SceneObject* x = Pick(a);
        engine::SceneObject* y = Pick(b);
        switch (op) {
            case 0: {
                engine::SceneObject& o = runtime_.CreateObject("root");
                o.AddComponent<Busy>().selfDestruct_ = (b & 1) != 0;
                // The list does not own its objects; the runtime does.
                objects_.push_back(&o);
                break;
            }
            case 1:
                if (x != nullptr) {
                    engine::SceneObject& c = x->CreateChild("child");
                    c.AddComponent<Busy>();
                    objects_.push_back(&c);
                }
                break;
            case 2:
                if (x != nullptr)
                    x->Destroy();
                break;
            case 3:
                if (x != nullptr)
                    x->SetActive(!x->ActiveSelf());
                break;
            case 4:
                // x and y may be the same object, or y may sit below x, so self-parenting and
                // cycles are requested too.
                if (x != nullptr)
                    x->SetParent((b & 1) != 0 ? y : nullptr, (b & 2) != 0);
                break;
            case 5:
                Prune();
                runtime_.Step();
                break;
            case 6:
                if (x != nullptr) {
                    if (Busy* busy = x->GetComponent<Busy>())
                        busy->StartRoutine(busy->Wander(b % 8));
                }
                break;
            case 7:
                if (x != nullptr) {
                    // The duration runs from 0 to 0.08 s and the loops from 1 to 3; b = 10 gives a
                    // zero-length tween with two loops.
                    runtime_.GetTweens()
                        .Scale(*x, {2, 2, 2}, (b % 5) * 0.02)
                        .SetLoops(b % 3 + 1, engine::LoopMode::Yoyo)
                        .OnComplete([this, a] {
                            // Picks afresh instead of capturing x, which may be destroyed by the
                            // time the tween completes.
                            if (auto* o = Pick(a))
                                o->SetActive(true);
                        });
                }
                break;
            case 8:
                if (x != nullptr) {
                    if (Busy* busy = x->GetComponent<Busy>()) {
                        // Holds a bare component pointer, so the call must not outlive the
                        // component.
                        busy->CallRepeating("tick", 0.0, 0.02,
                                            [busy] { busy->Object().transform.localScale.y += 0.1f; });
                    }
                }
                break;
            case 9:
                if (x != nullptr) {
                    if (Busy* busy = x->GetComponent<Busy>())
                        x->RemoveComponent(*busy);
                }
                break;
            case 10:
                if ((b & 1) != 0) {
                    // Objects the scene builds are never added to objects_, so later operations
                    // cannot pick them.
                    runtime_.LoadScene("A");
                } else if (x != nullptr) {
                    x->SurviveSceneLoads();
                }
                break;
            case 11:
                if (x != nullptr)
                    x->SetSiblingIndex(b);
                break;
            default:
                break;
        }
    }

    engine::Runtime runtime_;
    std::vector<engine::SceneObject*> objects_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A new runtime for each input keeps objects and pending work from carrying over, so a failing
    // input can be replayed alone.
    Fuzz fuzz;
    fuzz.Run(data, size);
    return 0;
}
