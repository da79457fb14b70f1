// Tweens: values that move from where they are to an end value over a duration,
// advanced once a frame after Update and the routines. A Tween is a handle; the
// running tween lives in the engine, and the handle reads as inactive once it has
// been killed (on completion, unless auto-kill is off). Every call on an inactive
// handle does nothing.
//
// Timing: a tween waits its delay, then captures its start value and runs; with
// loops it repeats (restart from the start, yoyo back and forth, or incremental:
// each loop goes on from where the last ended); -1 loops is endless. Scaled time by
// default, unscaled (going on while the game is paused) with SetUpdate(true).
// When two tweens drive the same value, the one that started later wins while both
// run: tweens are advanced in the order they started.
//
// Lifetime: a tween made on a transform or a widget dies quietly (no callbacks) when
// that object is destroyed, and so does one linked to an object with SetLink. Link a
// tween whose callbacks reach into a component to that component.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"

namespace engine {

class Component;
class SceneObject;
namespace tween_detail {
class TweenCore;
class SequenceCore;
}

enum class LoopType { Restart, Yoyo, Incremental };
// Fast turns each Euler axis the short way round; FastBeyond360 turns by the full
// difference of the angles given (a turn of 720 degrees turns twice).
enum class RotateMode { Fast, FastBeyond360 };

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<tween_detail::TweenCore> core) : _core(std::move(core)) {}

  bool IsActive() const;  // not killed
  bool IsPlaying() const;
  bool IsComplete() const;
  float Duration(bool includeLoops = true) const;  // without the delay; -1 when endless
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const;
  explicit operator bool() const { return IsActive(); }

  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease, float overshoot = DefaultOvershoot);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Rounds the values to whole numbers as they are set.
  Tween& SetSnapping(bool snap = true);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // Swaps the ends: the value jumps to the given value now and tweens back to where
  // it was. Call it after SetRelative when both are wanted.
  Tween& From();
  Tween& SetUpdate(bool unscaledTime);
  Tween& SetLink(const SceneObject& obj);
  Tween& SetLink(const Component& c);
  // The key Tweens::Kill and Complete find it by.
  Tween& SetTarget(const void* key);
  Tween& SetId(std::string id);
  Tween& SetAutoKill(bool autoKill);
  Tween& OnStart(std::function<void()> fn);         // when it first starts (after the delay)
  Tween& OnUpdate(std::function<void()> fn);        // after each step
  Tween& OnStepComplete(std::function<void()> fn);  // at the end of each loop
  Tween& OnComplete(std::function<void()> fn);      // at the very end
  Tween& OnKill(std::function<void()> fn);          // when killed (also after completing)

  // Stops it where it is; with complete, jumps to the end first (OnComplete runs).
  void Kill(bool complete = false);
  // Jumps to the end (an endless tween: the end of its current loop) and completes.
  void Complete();
  void Pause();
  void Play();
  // Back to the start (and its delay), playing.
  void Restart();

  const std::shared_ptr<tween_detail::TweenCore>& Core() const { return _core; }

 protected:
  std::shared_ptr<tween_detail::TweenCore> _core;
};

// Tweens and callbacks placed on one timeline, played as one tween. Append puts a
// tween after everything so far, Join at the start of the last appended one, Insert
// at a time. A tween's own delay shifts it on the timeline. Build a sequence before
// it first runs; a tween given to a sequence belongs to it.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<tween_detail::TweenCore> core) : Tween(std::move(core)) {}

  Sequence& Append(const Tween& t);
  Sequence& Join(const Tween& t);
  Sequence& Insert(float at, const Tween& t);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float at, std::function<void()> fn);

  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
    Tween::SetLoops(loops, type);
    return *this;
  }
  Sequence& SetDelay(float s) {
    Tween::SetDelay(s);
    return *this;
  }
  Sequence& SetUpdate(bool unscaled) {
    Tween::SetUpdate(unscaled);
    return *this;
  }
  Sequence& SetLink(const SceneObject& o) {
    Tween::SetLink(o);
    return *this;
  }
  Sequence& SetLink(const Component& c) {
    Tween::SetLink(c);
    return *this;
  }
  Sequence& OnComplete(std::function<void()> fn) {
    Tween::OnComplete(std::move(fn));
    return *this;
  }

 private:
  tween_detail::SequenceCore* Seq() const;
};

}  // namespace engine
