// One frame of a busy scene: 10,000 objects each with an updating component,
// 2,000 running tweens and 500 routines waiting on a timer.

#include <benchmark/benchmark.h>

#include "engine/Runtime.h"

namespace {

constexpr int kObjects = 10000;
constexpr int kTweens = 2000;
constexpr int kRoutines = 500;
constexpr int kObjectsPerParent = 50;  // a shallow hierarchy, like panels of widgets

class Spinner : public engine::Component {
public:
    // Each wait lasts an hour, so the routine stays parked on its timer while frames are measured,
    // and the endless loop means it never completes.
    engine::Routine Idle() {
        for (;;)
            co_await engine::WaitSeconds{3600.0};
    }

protected:
    void OnUpdate() override {
        // Scaling by the frame's Delta makes the turn 90 per second at any frame length: a Delta
        // of 0.01 adds 0.9.
        Object().transform.rotation += 90.0f * static_cast<float>(GetRuntime().GetTime().Delta());
    }
};

void BM_EngineFrame(benchmark::State& state) {
    engine::Runtime runtime;
    std::vector<engine::SceneObject*> objects;
    objects.reserve(kObjects);
    engine::SceneObject* parent = nullptr;
    for (int i = 0; i < kObjects; ++i) {
        // Objects 0, 50, 100 and so on become panels and the 49 after each are its children, which
        // gives 200 panels.
        if (i % kObjectsPerParent == 0) {
            parent = &runtime.CreateObject("panel");
            objects.push_back(parent);
        } else {
            objects.push_back(&parent->CreateChild("widget"));
        }
        objects.back()->AddComponent<Spinner>();
    }
    // The stride is 10000 / 2000 = 5, so tween i scales object 5i and the last one lands on 9995.
    // It is an integer division: with more tweens than objects it would be 0 and put them all on
    // object 0.
    for (int i = 0; i < kTweens; ++i) {
        runtime.GetTweens()
            .Scale(*objects[static_cast<std::size_t>(i * (kObjects / kTweens))], {2, 2, 2}, 1.0)
            .SetLoops(engine::TweenHandle::kInfiniteLoops, engine::LoopMode::Yoyo)
            .SetEase(engine::Ease::InOutSine);
    }
    for (int i = 0; i < kRoutines; ++i) {
        engine::SceneObject& host = *objects[static_cast<std::size_t>(i * (kObjects / kRoutines))];
        Spinner& s = *host.GetComponent<Spinner>();
        s.StartRoutine(s.Idle());
    }
    runtime.Step();  // starts every component

    for (auto _ : state)
        runtime.Step();

    state.counters["tweens"] = static_cast<double>(runtime.GetTweens().Count());
    state.counters["routines"] = static_cast<double>(runtime.GetRoutines().Count());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
