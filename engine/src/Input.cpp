/*
 * Queues raw finger events and turns them into a list of touches, one step per BeginFrame. A
 * finger may begin or end only once per frame, and events that would break this wait in order for
 * the next one. So down, up, down within one frame shows as Began, then Ended, then Began over
 * three frames, and a quick tap is not lost.
 */
#include "engine/Input.h"

#include <algorithm>

namespace engine {

void Input::FingerDown(int fingerId, Vec2 position) { pending_.push_back({EventKind::Down, fingerId, position}); }
void Input::FingerMove(int fingerId, Vec2 position) { pending_.push_back({EventKind::Move, fingerId, position}); }
void Input::FingerUp(int fingerId, Vec2 position) { pending_.push_back({EventKind::Up, fingerId, position}); }
void Input::FingerCancel(int fingerId) { pending_.push_back({EventKind::Cancel, fingerId, {}}); }

// The pointer refers into touches_, so it must not be kept across BeginFrame.
const Touch* Input::FindTouch(int fingerId) const {
    for (const Touch& t : touches_) {
        if (t.fingerId == fingerId)
            return &t;
    }
    return nullptr;
}

Touch* Input::Find(int fingerId) { return const_cast<Touch*>(static_cast<const Input*>(this)->FindTouch(fingerId)); }

// Without multi-touch, the first touch blocks other fingers. That includes the frame in which it
// ends, since it stays listed until the next BeginFrame.
bool Input::Accepts(int fingerId) const {
    if (multiTouch_ || touches_.empty())
        return true;
    return touches_.front().fingerId == fingerId;
}

void Input::BeginFrame() {
    // Ended touches were visible for one full frame and go now, before new events are applied.
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = {};
    }
    std::vector<int> changed;   // fingers that began, ended or were cancelled this frame
    std::vector<int> deferred;  // fingers whose later events wait for the next frame
    std::deque<Event> later;
    while (!pending_.empty()) {
        const Event e = pending_.front();
        pending_.pop_front();
        const bool waiting = std::find(deferred.begin(), deferred.end(), e.fingerId) != deferred.end();
        // Once one event of a finger waits, its later ones wait too; otherwise a move could
        // overtake the lift before it. Other fingers carry on.
        if (waiting || !Apply(e, changed)) {
            if (!waiting)
                deferred.push_back(e.fingerId);
            later.push_back(e);
        }
    }
    pending_ = std::move(later);
}

// Returns true when the event is used up, whether applied or dropped, and false when it must be
// offered again next frame.
bool Input::Apply(const Event& e, std::vector<int>& changed) {
    Touch* t = Find(e.fingerId);
    const bool changedAlready = std::find(changed.begin(), changed.end(), e.fingerId) != changed.end();
    switch (e.kind) {
        case EventKind::Down:
            if (t != nullptr)
                return !changedAlready;  // a stray repeat is dropped; after a lift, wait
            if (changedAlready)
                return false;  // lifted this frame; the new press shows next frame
            if (!Accepts(e.fingerId))
                return true;  // a second finger without multi-touch: ignored
            touches_.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
            changed.push_back(e.fingerId);
            return true;
        case EventKind::Move:
            // This also covers a finger refused at its press: it stays ignored until it presses
            // again.
            if (t == nullptr)
                return true;  // a finger we do not track
            if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
                return false;
            // Moves add up within a frame: from 10 to 12 to 15 gives a delta of 5.
            t->delta = t->delta + (e.position - t->position);
            t->position = e.position;
            // A new touch stays Began even if it moves in the same frame, so its start is not
            // hidden.
            if (t->phase != TouchPhase::Began)
                t->phase = TouchPhase::Moved;
            return true;
        case EventKind::Up:
        case EventKind::Cancel:
            if (t == nullptr)
                return true;
            if (changedAlready)
                return false;  // pressed this frame: the lift shows next frame
            // A cancel carries no position, so the touch keeps its last one.
            if (e.kind == EventKind::Up) {
                t->delta = t->delta + (e.position - t->position);
                t->position = e.position;
            }
            t->phase = e.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            changed.push_back(e.fingerId);
            return true;
    }
    return true;
}

}  // namespace engine
