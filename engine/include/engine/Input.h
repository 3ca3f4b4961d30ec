#pragma once

#include <deque>
#include <vector>

#include "engine/Touch.h"
#include "engine/Vec2.h"

namespace engine {

// Touch input as data. The platform back end (or a test) reports finger and
// mouse events as they happen; at the start of each frame the runtime turns
// them into that frame's touches with their phases.
//
// Each frame a finger shows at most one change of phase: a finger pressed and
// lifted between two frames is seen as Began in one frame and Ended in the
// next, so no tap is lost. The mouse is finger kMouseFingerId. With multi-touch
// off only the first finger down is tracked until it lifts.
class Input {
public:
    static constexpr int kMouseFingerId = 0;

    void FingerDown(int fingerId, Vec2 position);
    void FingerMove(int fingerId, Vec2 position);
    void FingerUp(int fingerId, Vec2 position);
    void FingerCancel(int fingerId);

    void MouseDown(Vec2 position) { FingerDown(kMouseFingerId, position); }
    void MouseMove(Vec2 position) { FingerMove(kMouseFingerId, position); }
    void MouseUp(Vec2 position) { FingerUp(kMouseFingerId, position); }

    bool MultiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

    const std::vector<Touch>& Touches() const { return touches_; }
    std::size_t TouchCount() const { return touches_.size(); }
    const Touch* FindTouch(int fingerId) const;

    // Called by the runtime once a frame.
    void BeginFrame();

private:
    enum class EventKind { Down, Move, Up, Cancel };
    struct Event {
        EventKind kind;
        int fingerId;
        Vec2 position;
    };

    Touch* Find(int fingerId);
    // Applies one event; returns false when it must wait for the next frame.
    bool Apply(const Event& e, std::vector<int>& changedThisFrame);
    bool Accepts(int fingerId) const;

    std::deque<Event> pending_;
    std::vector<Touch> touches_;
    bool multiTouch_ = true;
};

}  // namespace engine
