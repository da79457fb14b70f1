/*
 * Runs coroutines in steps, with what they wait for kept in the promise. An awaited wait value is
 * turned into a RoutineWait and the body suspends; a later Step polls that wait, clears it and
 * resumes the body up to its next await. A nested routine is polled through its parent's wait, so
 * stepping the outermost routine drives the whole chain.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {
namespace {
struct FrameWait : RoutineWait {
  long long frame = Time::FrameCount();
  bool Ready() override { return Time::FrameCount() > frame; }
};
struct ScaledWait : RoutineWait {
  long long frame = Time::FrameCount();
  double end;
  explicit ScaledWait(float s) : end(Time::TimeAsDouble() + s) {}
  // The 1e-9 absorbs rounding in the clock: a reading of 0.9999999999999999 still ends a wait due
  // at 1.
  bool Ready() override { return Time::FrameCount() > frame && Time::TimeAsDouble() + 1e-9 >= end; }
};
struct RealWait : RoutineWait {
  long long frame = Time::FrameCount();
  double end;
  explicit RealWait(float s) : end(Time::RealtimeSinceStartup() + s) {}
  bool Ready() override { return Time::FrameCount() > frame && Time::RealtimeSinceStartup() + 1e-9 >= end; }
};
struct PredicateWait : RoutineWait {
  long long frame = Time::FrameCount();
  std::function<bool()> pred;
  bool expect;
  PredicateWait(std::function<bool()> p, bool e) : pred(std::move(p)), expect(e) {}
  // The frame test comes first, so the predicate is not called in the frame the wait was made. An
  // empty function counts as met for either value of expect.
  bool Ready() override { return Time::FrameCount() > frame && (pred ? pred() == expect : true); }
};
struct ChildWait : RoutineWait {
  std::shared_ptr<Routine> child;
  explicit ChildWait(std::shared_ptr<Routine> c) : child(std::move(c)) {}
  // Polling is what advances the child, so the parent resumes in the same Step that finishes it.
  bool Ready() override { return child->Step(); }
};
}  // namespace

std::unique_ptr<RoutineWait> NextFrame::MakeWait() const { return std::make_unique<FrameWait>(); }
std::unique_ptr<RoutineWait> WaitForSeconds::MakeWait() const { return std::make_unique<ScaledWait>(seconds); }
std::unique_ptr<RoutineWait> WaitForSecondsRealtime::MakeWait() const { return std::make_unique<RealWait>(seconds); }
std::unique_ptr<RoutineWait> WaitUntil::MakeWait() const { return std::make_unique<PredicateWait>(condition, true); }
std::unique_ptr<RoutineWait> WaitWhile::MakeWait() const { return std::make_unique<PredicateWait>(condition, false); }

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
  auto c = std::make_shared<Routine>(std::move(child));
  // If the child finishes here, await_ready is true and the parent goes on without suspending.
  c->Step();  // a nested routine starts at once
  return ChildAwaiter{c, this};
}

void Routine::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
  parent->wait = std::make_unique<ChildWait>(child);
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (_h) _h.destroy();
    _h = o._h;
    o._h = {};
  }
  return *this;
}

Routine::~Routine() {
  if (_h) _h.destroy();
}

bool Routine::Step() {
  if (!_h || _h.done()) return true;
  auto& p = _h.promise();
  if (p.wait && !p.wait->Ready()) return false;
  // Must come before resume: the body stores its next wait in this same slot, and a later reset
  // would drop it.
  p.wait.reset();
  _h.resume();
  return _h.done();
}

void Routine::RethrowIfFailed() const {
  if (_h && _h.promise().error) std::rethrow_exception(_h.promise().error);
}

}  // namespace engine
