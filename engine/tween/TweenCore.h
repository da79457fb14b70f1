// Inside the tween engine: the running tween, the value tweens, sequences and the
// manager that advances them. Game code uses Tween.h and Tweens.h.
#pragma once
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::tween_detail {

using Life = std::shared_ptr<Object::Life>;
inline bool Alive(const Life& l) { return !l || (l->target && !l->destroyed); }

void Call(const std::function<void()>& fn, const char* what);

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Settings.
  float delay = 0, duration = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  float overshoot = DefaultOvershoot;
  bool unscaled = false, autoKill = true, relative = false, snapping = false;
  const void* target = nullptr;
  Life targetLife, linkLife;
  std::string id;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // State.
  bool active = true, playing = true, nested = false;
  bool startupDone = false, delayComplete = false, complete = false, started = false;
  bool justStarted = false;  // manager bookkeeping during one update
  float elapsedDelay = 0;
  double elapsed = 0;  // since the delay ended, loops included
  float position = 0;  // inside the current loop
  int completedLoops = 0;

  double FullDuration() const {
    return loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(duration) * loops;
  }
  bool TargetAlive() const { return Alive(targetLife) && Alive(linkLife); }
  virtual bool HasTarget(const void* key) const { return key && target == key; }
  virtual bool CanFrom() const { return false; }
  virtual void MakeFrom() {}
  virtual bool IsSequence() const { return false; }

  // Moves the playhead to time t (after the delay) and applies the value. Silent
  // moves (rewinds inside sequences) run no callbacks.
  void Goto(double t, bool silent);
  void Kill(bool callbacks);
  void Complete();
  void Restart();

 protected:
  virtual void Startup() {}
  // Applies the value for an eased time and the number of loops to add (incremental).
  virtual void Apply(float eased, int increments) = 0;
  virtual void Evaluate(float pos, int loopIndex, bool silent);
  virtual void Killed() {}
};

// Rounds to whole numbers.
inline float Snap(float v) { return std::round(v); }
inline Vec2 Snap(Vec2 v) { return {std::round(v.x), std::round(v.y)}; }
inline Vec3 Snap(Vec3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
inline Vec4 Snap(Vec4 v) { return {std::round(v.x), std::round(v.y), std::round(v.z), std::round(v.w)}; }
inline Color Snap(Color c) { return c; }

template <class T>
class ValueTween : public TweenCore {
 public:
  std::function<T()> getter;
  std::function<void(const T&)> setter;
  T endValue{};
  T startValue{}, changeValue{};
  bool fromApplied = false;

  bool CanFrom() const override { return true; }
  void MakeFrom() override {
    T current = getter();
    startValue = relative ? current + endValue : endValue;
    changeValue = current - startValue;
    fromApplied = true;
    startupDone = true;
    setter(snapping ? Snap(startValue) : startValue);
  }

 protected:
  void Startup() override {
    if (fromApplied) return;
    startValue = getter();
    T end = relative ? startValue + endValue : endValue;
    changeValue = end - startValue;
  }
  void Apply(float e, int inc) override {
    T v = startValue + changeValue * (e + static_cast<float>(inc));
    setter(snapping ? Snap(v) : v);
  }
};

class SequenceCore : public TweenCore {
 public:
  struct Item {
    std::shared_ptr<TweenCore> tween;
    float start;
    float length;
  };
  struct Callback {
    float at;
    std::function<void()> fn;
  };
  std::vector<Item> items;
  std::vector<Callback> callbacks;
  float lastStart = 0;  // where the last appended tween starts (for Join)

  bool IsSequence() const override { return true; }
  bool HasTarget(const void* key) const override;
  bool Add(const std::shared_ptr<TweenCore>& t, float at);

 protected:
  void Apply(float, int) override {}
  void Evaluate(float pos, int loopIndex, bool silent) override;
  void Killed() override;

 private:
  void Move(float from, float to, bool silent);
  float LoopStart(int loop) const;
  float LoopEnd(int loop) const;
  float _lastS = -1;
  int _lastLoop = 0;
};

class TweenManager {
 public:
  static TweenManager& Get();
  void Add(const std::shared_ptr<TweenCore>& t);
  void Update(float scaledDt, float unscaledDt);
  // Kills (or completes and kills) the running tweens with the key, or all of them.
  int KillTarget(const void* key, bool complete);
  int KillId(const std::string& id, bool complete);
  int KillAll(bool complete);
  bool IsTweening(const void* key) const;
  int ActiveCount() const;
  void Clear();
  Ease defaultEase = Ease::OutQuad;

 private:
  void EnsureHooks();
  void Advance(TweenCore* t, float dt);
  std::vector<std::shared_ptr<TweenCore>> _list;
  bool _hooked = false;
};

}  // namespace engine::tween_detail
