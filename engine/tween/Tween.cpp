/*
 * Advances tweens each frame and offers the handles that configure them. The manager passes frame
 * time to Goto, which turns total time into a loop number and a position within it; Evaluate then
 * applies an eased value or, in a sequence, moves the children along its timeline. Nested tweens
 * are driven by their sequence and dropped from the manager's list. Callbacks may kill any tween,
 * so active is checked again after they run. Handles share the core, and their setters do nothing
 * once it is inactive.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenCore.h"

namespace engine {
namespace tween_detail {

// Exceptions from user callbacks end here as log entries, so one bad callback does not stop the
// tween or the rest of the frame's pass.
void Call(const std::function<void()>& fn, const char* what) {
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Exception(std::string("Tween ") + what + " callback threw: " + e.what());
  } catch (...) {
    Log::Exception(std::string("Tween ") + what + " callback threw");
  }
}

// ---- one tween ----

void TweenCore::Evaluate(float pos, int loopIndex, bool) {
  if (!TargetAlive()) {
    Kill(false);
    return;
  }
  // A tween without length counts as being at its end, which also avoids dividing by zero.
  float t = duration > 0 ? pos / duration : 1.f;
  // Odd Yoyo loops mirror the time before easing, so the way back retraces the same curve: a
  // quarter into loop 1 reads t = 0.75.
  if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) t = 1 - t;
  int inc = loopType == LoopType::Incremental ? loopIndex : 0;
  Apply(EaseValue(ease, t, overshoot), inc);
}

// Moves to an absolute time counted over all loops, excluding the delay. A silent move applies
// values but runs no callbacks, and leaves started unset so that onStart still fires on the first
// audible move.
void TweenCore::Goto(double t, bool silent) {
  if (!active) return;
  if (!startupDone) {
    startupDone = true;
    if (!TargetAlive()) {
      Kill(false);
      return;
    }
    Startup();
    if (!active) return;
  }
  if (!started && !silent) {
    started = true;
    Call(onStart, "start");
    if (!active) return;
  }
  int prevLoops = completedLoops;
  bool wasComplete = complete;
  // Written this way round so that NaN becomes 0 as well as negative times.
  if (!(t > 0)) t = 0;
  double total = FullDuration();
  if (loops >= 0 && t >= total) {
    t = total;
    complete = true;
    completedLoops = loops;
    position = duration;
  } else {
    complete = false;
    if (duration > 0) {
      double loopStart = static_cast<double>(completedLoops) * duration;
      // Most steps stay inside the current loop: no division then.
      if (t < loopStart || t >= loopStart + duration) {
        // With a duration of 2, t = 5 gives 2 completed loops, a loop start of 4 and a position of
        // 1.
        completedLoops = static_cast<int>(std::floor(t / duration));
        loopStart = static_cast<double>(completedLoops) * duration;
      }
      position = static_cast<float>(t - loopStart);
    } else {
      completedLoops = 0;
      position = 0;
    }
  }
  elapsed = t;
  // At the end completedLoops equals loops, one past the last index. Three loops of 2 seconds
  // finish as loop 2 at position 2, not as the start of a loop 3.
  int loopIndex = complete ? std::max(0, loops - 1) : completedLoops;
  Evaluate(position, loopIndex, silent);
  if (!active || silent) return;
  Call(onUpdate, "update");
  // Runs once per loop finished in this move, so a long frame that crosses three loop ends calls
  // it three times; moving backwards calls it for none.
  for (int i = prevLoops; i < completedLoops && active; ++i) Call(onStepComplete, "step");
  if (complete && !wasComplete && active) Call(onComplete, "complete");
}

void TweenCore::Kill(bool callbacks) {
  if (!active) return;
  // Cleared before Killed and onKill, so a Kill made from inside either returns at once.
  active = false;
  playing = false;
  Killed();
  if (callbacks) Call(onKill, "kill");
}

// Skips any remaining delay and jumps to the end with callbacks. The tween stays active; killing
// it is left to the caller.
void TweenCore::Complete() {
  if (!active) return;
  delayComplete = true;
  if (loops < 0) loops = completedLoops + 1;  // an endless tween ends with its current loop
  Goto(FullDuration(), false);
}

void TweenCore::Restart() {
  if (!active) return;
  elapsedDelay = 0;
  delayComplete = false;
  // A tween that has not started is not rewound, since Goto would run Startup before the delay had
  // passed. The resets below still matter after it, because going to 0 marks a zero-length tween
  // complete.
  if (startupDone) Goto(0, true);
  complete = false;
  completedLoops = 0;
  elapsed = 0;
  playing = true;
}

// ---- sequences ----

bool SequenceCore::HasTarget(const void* key) const {
  // A sequence also answers for its live children, so killing by a child's target kills the whole
  // sequence.
  if (TweenCore::HasTarget(key)) return true;
  for (auto& i : items)
    if (i.tween->active && i.tween->HasTarget(key)) return true;
  return false;
}

bool SequenceCore::Add(const std::shared_ptr<TweenCore>& t, float at) {
  if (!t || !t->active || t->nested || t.get() == this) {
    Log::Warning("[Tween] A sequence can only take a live tween that is in no other sequence");
    return false;
  }
  if (startupDone) {
    Log::Warning("[Tween] A sequence cannot change once it has started");
    return false;
  }
  if (t->loops < 0) {
    Log::Warning("[Tween] An endless tween inside a sequence plays one loop");
    t->loops = 1;
  }
  // From here the manager skips this tween and drops it from its list; the sequence's shared
  // pointer keeps it alive.
  t->nested = true;
  t->delayComplete = true;
  // The child's delay becomes part of its place: added at 1 with delay 0.5 and length 2, it starts
  // at 1.5 and the sequence lasts at least 3.5.
  float start = std::max(0.f, at + t->delay);
  float length = static_cast<float>(t->FullDuration());
  items.push_back({t, start, length});
  lastStart = start;
  duration = std::max(duration, start + length);
  return true;
}

float SequenceCore::LoopStart(int loop) const {
  return loopType == LoopType::Yoyo && loop % 2 == 1 ? duration : 0.f;
}
float SequenceCore::LoopEnd(int loop) const { return loopType == LoopType::Yoyo && loop % 2 == 1 ? 0.f : duration; }

// Carries the children and callbacks from one timeline position to another. A negative from means
// before the start, so that callbacks at 0 are included.
void SequenceCore::Move(float from, float to, bool silent) {
  if (to >= from) {
    for (auto& it : items) {
      TweenCore& c = *it.tween;
      if (!c.active || to < it.start) continue;
      // Finished children are not applied again, so they do not overwrite a later child that
      // drives the same value.
      if (c.complete && c.elapsed >= it.length) continue;
      c.Goto(std::min(to - it.start, it.length), silent);
    }
    if (!silent) {
      // Going forward runs callbacks after from and up to to, so one exactly at a frame boundary
      // runs once. They run in the order added, not by time. The copy keeps the loop valid if a
      // callback alters the list.
      auto cbs = callbacks;
      for (auto& cb : cbs)
        if ((from < cb.at || (from < 0 && cb.at <= 0)) && cb.at <= to && active) Call(cb.fn, "sequence");
    }
  } else {
    // Rewinds in reverse order, so where children share a target the earliest one added writes
    // last and its value stands.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      TweenCore& c = *it->tween;
      if (!c.active || !c.startupDone) continue;
      if (c.elapsed <= 0 && !c.complete) continue;
      c.Goto(std::clamp(to - it->start, 0.f, it->length), silent);
    }
    if (!silent) {
      auto cbs = callbacks;
      for (auto cb = cbs.rbegin(); cb != cbs.rend(); ++cb)
        if (to <= cb->at && cb->at < from && active) Call(cb->fn, "sequence");
    }
  }
}

void SequenceCore::Evaluate(float pos, int loopIndex, bool silent) {
  if (!TargetAlive()) {
    Kill(false);
    return;
  }
  float s = loopType == LoopType::Yoyo && loopIndex % 2 == 1 ? duration - pos : pos;
  // The sequence's own ease bends the whole timeline, on top of the ease each child has.
  if (ease != Ease::Linear && duration > 0) s = duration * EaseValue(ease, s / duration, overshoot);
  if (_lastS < 0 || loopIndex == _lastLoop) {
    Move(_lastS, s, silent);
  } else if (loopIndex < _lastLoop) {
    // Back to an earlier loop (a restart): rewind everything, then play forward.
    Move(_lastS, 0, true);
    Move(-1, s, silent);
  } else {
    // Finishes the loop that was under way, so its remaining children reach their ends and its
    // callbacks run.
    Move(_lastS, LoopEnd(_lastLoop), silent);
    // Loops skipped over in one step are not replayed beyond the last two.
    int first = std::max(_lastLoop + 1, loopIndex - 1);
    // From loop 2 to loop 9, first is 8: loop 8 plays in full, loop 9 up to s, and 3 to 7 are
    // skipped.
    for (int k = first; k <= loopIndex && active; ++k) {
      // Other loop types jump back to the start unseen, then play from -1 so callbacks at 0 run in
      // each loop played. Yoyo needs no jump, as each loop begins where the last ended.
      if (loopType != LoopType::Yoyo) Move(duration, 0, true);
      Move(loopType != LoopType::Yoyo ? -1.f : LoopStart(k), k < loopIndex ? LoopEnd(k) : s, silent);
    }
  }
  // A silent move back to the start (a restart) leaves the timeline before its start,
  // so callbacks placed at 0 run again.
  _lastS = silent && s == 0 ? -1.f : s;
  _lastLoop = loopIndex;
}

void SequenceCore::Killed() {
  // Children end silently: their own onKill callbacks do not run.
  for (auto& it : items) it.tween->Kill(false);
}

// ---- the manager ----

TweenManager& TweenManager::Get() {
  // Never deleted, so the hooks that capture this stay valid and code running at exit can still
  // reach it.
  static TweenManager* m = new TweenManager();
  return *m;
}

void TweenManager::EnsureHooks() {
  if (_hooked) return;
  _hooked = true;
  World::Get().AddHook(FramePhase::AfterUpdate, [this](float dt) { Update(dt, Time::UnscaledDeltaTime()); });
  World::Get().AddResetListener([this] { Clear(); });
}

void TweenManager::Add(const std::shared_ptr<TweenCore>& t) {
  EnsureHooks();
  _list.push_back(t);
}

// Callback errors are already caught in Call, so this handles those thrown while starting or
// applying a tween. Automatic killing comes after Goto, which puts onKill after onComplete.
void TweenManager::Advance(TweenCore* t, float dt) {
  try {
    t->Goto(t->elapsed + dt, false);
  } catch (const std::exception& e) {
    Log::Exception(std::string("Tween failed and was killed: ") + e.what());
    t->Kill(false);
  }
  if (t->active && t->complete && t->autoKill) t->Kill(true);
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
  // The list only grows during the pass (callbacks may add tweens), and a killed
  // tween stays in it until the end, so the raw pointers below stay valid.
  size_t n = _list.size();
  std::vector<TweenCore*> starting;
  std::vector<float> startDt;
  bool changed = false;
  for (size_t i = 0; i < n; ++i) {
    TweenCore* t = _list[i].get();
    if (!t->active || t->nested) {
      changed = true;
      continue;
    }
    if (!t->playing) continue;
    if (!t->TargetAlive()) {
      t->Kill(false);
      changed = true;
      continue;
    }
    float dt = t->unscaled ? unscaledDt : scaledDt;
    if (!t->delayComplete) {
      t->elapsedDelay += dt;
      if (t->elapsedDelay < t->delay) continue;
      // Time beyond the delay is not lost: with a delay of 1, going from 0.9 by a frame of 0.3
      // starts the tween 0.2 in.
      dt = t->elapsedDelay - t->delay;
      t->delayComplete = true;
    }
    if (!t->startupDone) {
      starting.push_back(t);
      startDt.push_back(dt);
      continue;
    }
    Advance(t, dt);
    changed = changed || !t->active;
  }
  // Tweens starting now apply after the running ones, so the later start wins.
  for (size_t k = 0; k < starting.size(); ++k)
    if (starting[k]->active) Advance(starting[k], startDt[k]);
  // An ordinary frame leaves the list untouched and allocates nothing. A tween killed by a
  // callback after its turn in the loop is noticed and dropped on the next pass.
  if (!changed && starting.empty() && _list.size() == n) return;
  // Keep the order of start: the running ones, then those that started now, then
  // those made during this pass.
  for (TweenCore* t : starting) t->justStarted = true;
  std::vector<std::shared_ptr<TweenCore>> next;
  next.reserve(_list.size());
  std::vector<std::shared_ptr<TweenCore>> started;
  auto live = [](const std::shared_ptr<TweenCore>& t) { return t->active && !t->nested; };
  for (size_t i = 0; i < n; ++i) {
    if (!live(_list[i])) continue;
    if (_list[i]->justStarted) {
      _list[i]->justStarted = false;
      started.push_back(std::move(_list[i]));
    } else {
      next.push_back(std::move(_list[i]));
    }
  }
  // Started ones in the order they started (their order in the list).
  for (auto& t : started) next.push_back(std::move(t));
  for (size_t i = n; i < _list.size(); ++i)
    if (live(_list[i])) next.push_back(std::move(_list[i]));
  // The dropped tweens are destroyed with the old list when next goes out of scope, by which time
  // _list is complete again.
  _list.swap(next);
}

int TweenManager::KillTarget(const void* key, bool complete) {
  int n = 0;
  // Works on a copy because callbacks may add tweens to _list while this runs; its shared pointers
  // also keep each tween alive. Completing before killing runs onComplete ahead of onKill, and a
  // sequence counts as one.
  auto list = _list;
  for (auto& t : list) {
    if (!t->active || t->nested || !t->HasTarget(key)) continue;
    if (complete) t->Complete();
    t->Kill(true);
    ++n;
  }
  return n;
}

int TweenManager::KillId(const std::string& id, bool complete) {
  int n = 0;
  auto list = _list;
  for (auto& t : list) {
    if (!t->active || t->nested || t->id != id) continue;
    if (complete) t->Complete();
    t->Kill(true);
    ++n;
  }
  return n;
}

int TweenManager::KillAll(bool complete) {
  int n = 0;
  auto list = _list;
  for (auto& t : list) {
    if (!t->active || t->nested) continue;
    if (complete) t->Complete();
    t->Kill(true);
    ++n;
  }
  return n;
}

bool TweenManager::IsTweening(const void* key) const {
  for (auto& t : _list)
    if (t->active && !t->nested && t->HasTarget(key)) return true;
  return false;
}

int TweenManager::ActiveCount() const {
  int n = 0;
  for (auto& t : _list)
    if (t->active && !t->nested) ++n;
  return n;
}

// Drops everything without callbacks and puts the default ease back, so a world reset starts
// afresh.
void TweenManager::Clear() {
  for (auto& t : _list) t->Kill(false);
  _list.clear();
  defaultEase = Ease::OutQuad;
}

}  // namespace tween_detail

using tween_detail::TweenCore;

// ---- handles ----

bool Tween::IsActive() const { return _core && _core->active; }
bool Tween::IsPlaying() const { return IsActive() && _core->playing; }
bool Tween::IsComplete() const { return _core && _core->complete; }
float Tween::Duration(bool includeLoops) const {
  if (!_core) return 0;
  if (!includeLoops) return _core->duration;
  // Endless tweens report -1, as they have no total length.
  return _core->loops < 0 ? -1.f : static_cast<float>(_core->FullDuration());
}
float Tween::Elapsed(bool includeLoops) const {
  if (!_core) return 0;
  return includeLoops ? static_cast<float>(_core->elapsed) : _core->position;
}
int Tween::CompletedLoops() const { return _core ? _core->completedLoops : 0; }

Tween& Tween::SetDelay(float s) {
  // A nested tween's delay is its place on the timeline, fixed when it was added.
  if (IsActive() && !_core->nested && !_core->delayComplete) _core->delay = std::isfinite(s) ? std::max(0.f, s) : 0.f;
  return *this;
}
Tween& Tween::SetEase(Ease e, float overshoot) {
  if (IsActive()) {
    _core->ease = e;
    _core->overshoot = overshoot;
  }
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (IsActive() && !_core->nested) {
    // Any negative count means endless, and 0 is raised to one loop.
    _core->loops = loops < 0 ? -1 : std::max(loops, 1);
    _core->loopType = type;
  }
  return *this;
}
Tween& Tween::SetSnapping(bool snap) {
  if (IsActive()) _core->snapping = snap;
  return *this;
}
Tween& Tween::SetRelative(bool relative) {
  if (IsActive()) _core->relative = relative;
  return *this;
}
Tween& Tween::From() {
  if (!IsActive()) return *this;
  // The ends must be swapped before the first Goto, because Startup runs only once.
  if (!_core->CanFrom() || _core->startupDone) {
    Log::Warning("[Tween] From works only on a value tween that has not started");
    return *this;
  }
  if (!_core->TargetAlive()) return *this;
  _core->MakeFrom();
  return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
  if (IsActive()) _core->unscaled = unscaledTime;
  return *this;
}
Tween& Tween::SetLink(const SceneObject& obj) {
  if (IsActive()) _core->linkLife = obj.LifeToken();
  return *this;
}
Tween& Tween::SetLink(const Component& c) {
  if (IsActive()) _core->linkLife = c.LifeToken();
  return *this;
}
Tween& Tween::SetTarget(const void* key) {
  if (IsActive()) _core->target = key;
  return *this;
}
Tween& Tween::SetId(std::string id) {
  if (IsActive()) _core->id = std::move(id);
  return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
  if (IsActive()) _core->autoKill = autoKill;
  return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
  if (IsActive()) _core->onStart = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (IsActive()) _core->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (IsActive()) _core->onStepComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (IsActive()) _core->onComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
  if (IsActive()) _core->onKill = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  // A nested tween cannot be ended through its own handle; its sequence controls when it finishes.
  if (!IsActive() || _core->nested) return;
  if (complete) _core->Complete();
  _core->Kill(true);
}
void Tween::Complete() {
  if (!IsActive() || _core->nested) return;
  _core->Complete();
  // Checked again because a callback run by Complete may already have killed it. With autoKill off
  // it stays active and can be restarted.
  if (_core->active && _core->autoKill) _core->Kill(true);
}
void Tween::Pause() {
  if (IsActive()) _core->playing = false;
}
void Tween::Play() {
  if (IsActive()) _core->playing = true;
}
void Tween::Restart() {
  if (IsActive() && !_core->nested) _core->Restart();
}

// Null for an empty or dead handle or a plain tween, which turns the building calls below into
// no-ops.
tween_detail::SequenceCore* Sequence::Seq() const {
  return IsActive() && _core->IsSequence() ? static_cast<tween_detail::SequenceCore*>(_core.get()) : nullptr;
}

Sequence& Sequence::Append(const Tween& t) {
  if (auto* s = Seq()) s->Add(t.Core(), s->duration);
  return *this;
}
Sequence& Sequence::Join(const Tween& t) {
  if (auto* s = Seq()) {
    float at = s->lastStart;
    float keep = s->lastStart;
    // Add moves lastStart to the joined tween's start, delay included. Restoring it lets several
    // joins line up with the same appended tween: after one at 2, a join delayed by 0.5 starts at
    // 2.5 and the next still counts from 2.
    if (s->Add(t.Core(), at)) s->lastStart = keep;
  }
  return *this;
}
Sequence& Sequence::Insert(float at, const Tween& t) {
  if (auto* s = Seq()) {
    float keep = s->lastStart;
    // An insert does not move the join point either, so a following Join still pairs with the last
    // appended tween.
    if (s->Add(t.Core(), std::isfinite(at) ? std::max(0.f, at) : 0.f)) s->lastStart = keep;
  }
  return *this;
}
// Only lengthens the timeline, so the next Append starts after the gap. Zero, negative and
// non-finite lengths are ignored.
Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* s = Seq())
    if (!s->startupDone && std::isfinite(seconds) && seconds > 0) s->duration += seconds;
  return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (auto* s = Seq())
    if (!s->startupDone) s->callbacks.push_back({s->duration, std::move(fn)});
  return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  if (auto* s = Seq())
    if (!s->startupDone) {
      at = std::isfinite(at) ? std::max(0.f, at) : 0.f;
      s->callbacks.push_back({at, std::move(fn)});
      // Stretches the sequence to reach a callback placed past its end; otherwise the timeline
      // would stop before it.
      s->duration = std::max(s->duration, at);
    }
  return *this;
}

}  // namespace engine
