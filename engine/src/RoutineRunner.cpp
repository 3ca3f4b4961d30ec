#include "engine/RoutineRunner.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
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
  for (Entry& e : entries_) {
    if (e.handle) e.handle.destroy();
  }
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  h.promise().time = &time_;
  const std::uint64_t id = nextId_++;
  entries_.push_back(Entry{id, &owner, h});
  ++depth_;
  const bool alive = StepEntry(entries_.size() - 1);
  --depth_;
  if (depth_ == 0) Compact();
  return alive ? RoutineHandle{id} : RoutineHandle{};
}

void RoutineRunner::Stop(RoutineHandle handle) {
  Entry* e = Find(handle.id);
  if (e == nullptr || !e->handle) return;
  if (e->running) {
    e->stopRequested = true;  // destroyed once it reaches its next wait
    return;
  }
  e->handle.destroy();
  e->handle = {};
}

void RoutineRunner::StopAllOf(const Component& owner) {
  for (Entry& e : entries_) {
    if (e.owner == &owner && e.handle) Stop({e.id});
  }
}

void RoutineRunner::StopAll() {
  for (Entry& e : entries_) {
    if (e.handle) Stop({e.id});
  }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
  const Entry* e = Find(handle.id);
  return e != nullptr && e->handle && !e->stopRequested;
}

std::size_t RoutineRunner::Count() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
    return e.handle && !e.stopRequested;
  }));
}

void RoutineRunner::ResumeDue() {
  ++depth_;
  // Indices stay valid: entries are only appended until the outermost pass compacts.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (entries_[i].handle && !entries_[i].running && IsDue(entries_[i])) StepEntry(i);
  }
  --depth_;
  if (depth_ == 0) Compact();
}

bool RoutineRunner::IsDue(const Entry& e) const {
  const RoutineWait& wait = e.handle.promise().wait;
  switch (wait.kind) {
    case RoutineWait::Kind::NextFrame: return true;
    case RoutineWait::Kind::ScaledUntil: return time_.Now() + kDueTolerance >= wait.until;
    case RoutineWait::Kind::RealUntil: return time_.RealNow() + kDueTolerance >= wait.until;
    case RoutineWait::Kind::Condition: return !wait.condition || wait.condition();
  }
  return true;
}

bool RoutineRunner::StepEntry(std::size_t index) {
  Routine::Handle h = entries_[index].handle;
  entries_[index].running = true;
  h.resume();
  Entry& e = entries_[index];  // the vector may have grown while the routine ran
  e.running = false;
  if (!h.done() && !e.stopRequested) return true;
  Finish(e);
  return false;
}

void RoutineRunner::Finish(Entry& e) {
  if (e.handle.promise().error) {
    Log::Write(LogLevel::Exception, "Routine", "ended by an error: " + Describe(e.handle.promise().error));
  }
  e.handle.destroy();
  e.handle = {};
}

void RoutineRunner::Compact() {
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

RoutineRunner::Entry* RoutineRunner::Find(std::uint64_t id) {
  if (id == 0) return nullptr;
  for (Entry& e : entries_) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

const RoutineRunner::Entry* RoutineRunner::Find(std::uint64_t id) const {
  return const_cast<RoutineRunner*>(this)->Find(id);
}

}  // namespace engine
