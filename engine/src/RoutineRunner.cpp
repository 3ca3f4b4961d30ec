/*
 * Runs coroutines on behalf of components. A routine takes its first step inside Start, and
 * ResumeDue then steps each one whose wait is over. An entry with an empty handle is dead; it
 * stays in place until depth_ returns to zero, so indices hold during a pass while references may
 * not. Nested routines are linked both ways: the inner entry names its parent, which is stepped
 * when the inner one ends, and the outer promise names its child, which is stopped when the outer
 * one finishes.
 */
#include "engine/RoutineRunner.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/RoutineWaits.h"
#include "engine/Time.h"

namespace engine {

namespace detail {
double TimeNow(const Time& time, bool real) { return real ? time.RealNow() : time.Now(); }
}  // namespace detail

namespace {

// Waits end a hair early rather than a frame late when the clock lands on them exactly.
constexpr double kDueTolerance = 1e-6;

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

RoutineRunner::RoutineRunner(const Time& time) : time_(time) {}

RoutineRunner::~RoutineRunner() {
    // Destroys the frames directly, without Finish: nested routines have entries of their own
    // here, and no errors are logged.
    for (Entry& e : entries_) {
        if (e.handle)
            e.handle.destroy();
    }
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    return StartInner(owner, std::move(routine), 0);
}

RoutineHandle RoutineRunner::StartInner(Component& owner, Routine routine, std::uint64_t parent) {
    // Takes the coroutine frame over from the Routine; from here on the entry is responsible for
    // destroying it.
    Routine::Handle h = routine.Release();
    if (!h)
        return {};
    const std::uint64_t id = nextId_++;
    Routine::promise_type& promise = h.promise();
    // The promise must be filled in before the first step, because awaiting another routine reads
    // runner, owner and id from it.
    promise.time = &time_;
    promise.runner = this;
    promise.owner = &owner;
    promise.id = id;
    entries_.push_back(Entry{id, &owner, h, false, false, parent});
    ++depth_;
    const bool alive = StepEntry(entries_.size() - 1);
    --depth_;
    if (depth_ == 0)
        Compact();
    // A routine that ends without ever waiting gives an empty handle.
    return alive ? RoutineHandle{id} : RoutineHandle{};
}

void RoutineRunner::Stop(RoutineHandle handle) {
    // Handles carry ids, not indices, so one that outlives its routine finds nothing or a cleared
    // entry, and the call has no effect.
    const std::size_t index = IndexOf(handle.id);
    if (index == entries_.size() || !entries_[index].handle)
        return;
    if (entries_[index].running) {
        entries_[index].stopRequested = true;  // destroyed once it reaches its next wait
        return;
    }
    entries_[index].parent = 0;  // stopped, not ended: the outer routine is not woken
    Finish(index);
}

void RoutineRunner::StopAllOf(const Component& owner) {
    // Stop never adds entries, so the references stay valid.
    for (Entry& e : entries_) {
        if (e.owner == &owner && e.handle)
            Stop({e.id});
    }
}

void RoutineRunner::StopAll() {
    for (Entry& e : entries_) {
        if (e.handle)
            Stop({e.id});
    }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    const Entry* e = Find(handle.id);
    return e != nullptr && e->handle && !e->stopRequested;
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle && !e.stopRequested; }));
}

void RoutineRunner::ResumeDue() {
    ++depth_;
    // Indices stay valid: entries are only appended until the outermost pass compacts.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].handle && !entries_[i].running && IsDue(entries_[i]))
            StepEntry(i);
    }
    --depth_;
    if (depth_ == 0)
        Compact();
}

bool RoutineRunner::IsDue(const Entry& e) const {
    const RoutineWait& wait = e.handle.promise().wait;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::ScaledUntil:
            // With until at 2.0, a clock reading of 1.9999995 already counts as due.
            return time_.Now() + kDueTolerance >= wait.until;
        case RoutineWait::Kind::RealUntil:
            return time_.RealNow() + kDueTolerance >= wait.until;
        case RoutineWait::Kind::Condition:
            return !wait.condition || wait.condition();
    }
    return true;
}

// Runs the routine to its next wait and returns whether it is still alive. A stop requested while
// it ran takes effect here, after resume returns.
bool RoutineRunner::StepEntry(std::size_t index) {
    Routine::Handle h = entries_[index].handle;
    entries_[index].running = true;
    h.resume();
    Entry& e = entries_[index];  // the vector may have grown while the routine ran
    e.running = false;
    if (!h.done() && !e.stopRequested)
        return true;
    // A stopped routine does not step its parent from here. If the parent is still alive, its own
    // condition wait lets it go on in a later pass.
    const std::uint64_t parent = e.stopRequested ? 0 : e.parent;
    Finish(index);
    // An outer routine waiting on this one carries on at once, not a frame later.
    const std::size_t outer = IndexOf(parent);
    // The outer routine is still running when the inner one ends within its very first step. It
    // must not be resumed then; await_suspend returns false instead and it simply continues.
    if (outer != entries_.size() && entries_[outer].handle && !entries_[outer].running &&
        !entries_[outer].stopRequested) {
        StepEntry(outer);
    }
    return false;
}

void RoutineRunner::Finish(std::size_t index) {
    // The handle is cleared first, so anything that looks at this entry during the cleanup finds
    // it already ended.
    Routine::Handle h = std::exchange(entries_[index].handle, {});
    if (h.promise().error) {
        Log::Write(LogLevel::Exception, "Routine", "ended by an error: " + Describe(h.promise().error));
    }
    // The promise lives inside the coroutine frame, so the child id has to be read before destroy.
    const std::uint64_t inner = h.promise().child;
    h.destroy();
    // Has no effect if the child has already ended.
    if (inner != 0)
        Stop({inner});
}

// Zero stands for no routine. A failed search returns entries_.size(), which callers must check
// before indexing.
std::size_t RoutineRunner::IndexOf(std::uint64_t id) const {
    if (id != 0) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].id == id)
                return i;
        }
    }
    return entries_.size();
}

bool RoutineCall::await_suspend(Routine::Handle h) {
    Routine::promise_type& outer = h.promise();
    RoutineRunner* runner = outer.runner;
    const RoutineHandle inner = runner->StartInner(*outer.owner, std::move(routine), outer.id);
    // Nothing is left to wait for, and returning false resumes the outer routine at once.
    if (!inner)
        return false;
    outer.child = inner.id;
    // Normally the end of the inner routine steps the outer one directly. This condition covers an
    // inner routine that was stopped, so that the outer one does not wait forever.
    outer.wait = {RoutineWait::Kind::Condition, 0.0, [runner, inner] { return !runner->IsRunning(inner); }};
    return true;
}

// Shifts the entries, so it may only run at depth zero, when no pass holds an index.
void RoutineRunner::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

RoutineRunner::Entry* RoutineRunner::Find(std::uint64_t id) {
    const std::size_t index = IndexOf(id);
    return index == entries_.size() ? nullptr : &entries_[index];
}

// The pointer is good only until entries are added or compacted.
const RoutineRunner::Entry* RoutineRunner::Find(std::uint64_t id) const {
    const std::size_t index = IndexOf(id);
    return index == entries_.size() ? nullptr : &entries_[index];
}

}  // namespace engine
