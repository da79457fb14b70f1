/*
 * Makes tweens and registers them with the shared TweenManager, which advances them from then on.
 * Most values go through Value, which wraps a getter and a setter in a ValueTween; Euler angles,
 * quaternions, punches and typed text have tween classes of their own, because their steps are not
 * plain start-plus-change arithmetic. Setup stores the duration, the default ease, the address
 * used as lookup key and the life token, and Start hands the tween over. Setters hold raw
 * pointers, so the life token is what tells a tween that its object is gone. The Kill and
 * IsTweening functions turn their argument into the same key the makers stored.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenCore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace tween_detail {
namespace {

// Negative, NaN and infinite durations become 0, so later code has only to test for zero before
// dividing by the duration.
float Seconds(float d) { return std::isfinite(d) && d > 0 ? d : 0.f; }

// Signed turn in (-180, 180]. From 350 to 10 the difference is -340, which wraps to +20; from 10
// to 350 it is 340, which wraps to -20. An exact half turn always comes out as +180.
float DeltaAngle(float from, float to) {
  float d = std::fmod(to - from, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

// The default ease is copied here, so a later SetDefaultEase leaves tweens already made as they
// are. A null target means no key lookup finds the tween, and a null life counts as alive.
void Setup(TweenCore& c, float duration, const void* target, Life life) {
  c.duration = Seconds(duration);
  c.target = target;
  c.targetLife = std::move(life);
  c.ease = TweenManager::Get().defaultEase;
}

// The manager gets the tween before the caller chains any settings; those still apply, since the
// handle shares the same core.
Tween Start(const std::shared_ptr<TweenCore>& c) {
  TweenManager::Get().Add(c);
  return Tween(c);
}

// Callers name T explicitly, because it cannot be deduced from a lambda passed for a
// std::function. The getter is not called here: the start value is read when the tween first runs,
// or in MakeFrom, so a delayed tween starts from wherever the value is by then.
template <class T>
Tween Value(std::function<T()> get, std::function<void(const T&)> set, T end, float duration, const void* target,
            Life life) {
  auto c = std::make_shared<ValueTween<T>>();
  Setup(*c, duration, target, std::move(life));
  c->getter = std::move(get);
  c->setter = std::move(set);
  c->endValue = end;
  return Start(c);
}

// Euler angles, each axis the short way round or by the full difference.
class EulerTween : public TweenCore {
 public:
  std::function<Vec3()> getter;
  std::function<void(const Vec3&)> setter;
  Vec3 endValue, startValue, changeValue;
  RotateMode mode = RotateMode::Fast;

 protected:
  // The start is read once and later steps are computed from it, never from angles read back, so a
  // turn can pass 360 without being wrapped on the way. Relative is tested first: the given angles
  // are then the turn itself, and a relative 720 turns twice even in Fast mode.
  void Startup() override {
    startValue = getter();
    if (relative) {
      changeValue = endValue;
    } else if (mode == RotateMode::Fast) {
      changeValue = {DeltaAngle(startValue.x, endValue.x), DeltaAngle(startValue.y, endValue.y),
                     DeltaAngle(startValue.z, endValue.z)};
    } else {
      changeValue = endValue - startValue;
    }
  }
  // Each added loop contributes one whole change. With a change of 90, e = 0.5 and inc = 2, the
  // angle is start + 225.
  void Apply(float e, int inc) override { setter(startValue + changeValue * (e + static_cast<float>(inc))); }
};

// Turns along the arc between two rotations instead of axis by axis. The rotation is worked out
// afresh from the stored start at each step, so rounding does not build up.
class QuatTween : public TweenCore {
 public:
  std::function<Quat()> getter;
  std::function<void(const Quat&)> setter;
  Quat endValue, startValue, target;

 protected:
  void Startup() override {
    startValue = getter();
    // A relative end is composed on the right of the start rotation; quaternion products depend on
    // the order, so swapping the two turns about different axes.
    target = relative ? startValue * endValue : endValue;
  }
  // Unclamped, so an ease that goes past 1 carries the rotation beyond the target before it
  // returns.
  void Apply(float e, int) override { setter(Quat::SlerpUnclamped(startValue, target, e)); }
};

// Swings around the start value and settles back on it: keyframes of decaying size,
// alternating in direction, each swing a little longer than the last.
class PunchTween : public TweenCore {
 public:
  enum class Kind { Position, Scale, Rotation };
  Transform* transform = nullptr;
  Kind kind = Kind::Scale;
  Vec3 punch;
  int vibrato = 10;
  float elasticity = 1;

 protected:
  // Builds the keyframes once, when the punch starts. With vibrato 10, duration 0.5 and elasticity
  // 1 there are 5 keys: punch times 1, -0.8, 0.6, -0.4 and 0. Their segments take 1/15 to 5/15 of
  // the time, so they end at about 0.07, 0.2, 0.4, 0.67 and 1.
  void Startup() override {
    base = kind == Kind::Position ? transform->LocalPosition() : transform->LocalScale();
    baseRotation = transform->LocalRotation();
    // At least two keys, one out and one back, however short the punch or low the vibrato; the
    // Evaluate lookup and the ends[n - 1] write rely on a non-empty list.
    int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    float e = std::clamp(elasticity, 0.f, 1.f);
    keys.assign(n, Vec3{});
    ends.assign(n, 0.f);
    float total = 0;
    for (int i = 0; i < n; ++i) total += static_cast<float>(i + 1);
    float acc = 0;
    for (int i = 0; i < n; ++i) {
      acc += static_cast<float>(i + 1) / total;
      ends[i] = acc;
      // Falls evenly from 1 at the first key towards 0. Elasticity scales only the odd keys, those
      // on the far side of the start value; at 0 they return just to the start.
      float decay = static_cast<float>(n - i) / static_cast<float>(n);
      if (i == n - 1)
        keys[i] = {};
      else if (i == 0)
        keys[i] = punch;
      else if (i % 2 == 1)
        keys[i] = punch * (-e * decay);
      else
        keys[i] = punch * decay;
    }
    // Summed fractions may miss 1 by a rounding error, which would leave the last segment slightly
    // short or long.
    ends[n - 1] = 1;
  }
  // Replaces Evaluate rather than Apply because the ease shapes each swing, not the punch as a
  // whole.
  void Evaluate(float pos, int loopIndex, bool) override {
    // Must come before any use of transform, a raw pointer that does not keep the object alive.
    // The kill runs no callbacks.
    if (!TargetAlive()) {
      Kill(false);
      return;
    }
    // A zero-length punch goes straight to its end, which is the start value.
    float t = duration > 0 ? pos / duration : 1.f;
    // Odd yoyo loops play the swings backwards, small ones first. Both ends are the start value,
    // so the loops join without a jump.
    if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) t = 1 - t;
    t = std::clamp(t, 0.f, 1.f);
    // Finds the segment holding t. With the five keys above, t = 0.3 lies between 0.2 and 0.4, so
    // k = 2 and u = 0.5: halfway in time from -0.8 to 0.6 of the punch.
    size_t k = 0;
    while (k + 1 < ends.size() && t > ends[k]) ++k;
    float segStart = k == 0 ? 0.f : ends[k - 1];
    float segLen = ends[k] - segStart;
    float u = segLen > 0 ? (t - segStart) / segLen : 1.f;
    Vec3 from = k == 0 ? Vec3{} : keys[k - 1];
    Vec3 offset = from + (keys[k] - from) * EaseValue(ease, u, overshoot);
    // Lands exactly on the start value, even if the ease returns something slightly off 1 at its
    // end.
    if (t >= 1) offset = {};
    switch (kind) {
      case Kind::Position: transform->SetLocalPosition(base + offset); break;
      case Kind::Scale: transform->SetLocalScale(base + offset); break;
      // A zero offset restores the stored rotation itself instead of a product that could carry
      // rounding. Otherwise the offset is taken as Euler angles on top of the start rotation.
      case Kind::Rotation: transform->SetLocalRotation(offset == Vec3{} ? baseRotation : baseRotation * Quat::Euler(offset)); break;
    }
  }
  void Apply(float, int) override {}

 private:
  Vec3 base;
  Quat baseRotation;
  std::vector<Vec3> keys;
  std::vector<float> ends;
};

// Bytes in a UTF-8 character, from its lead byte: 0xC3 gives 2, 0xE2 gives 3. A stray continuation
// or invalid byte counts as 1, so scanning loops always move forward.
size_t CodePointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// Typing: the first characters of the new text, then what is left of the old one.
class TextTween : public TweenCore {
 public:
  engine::Text* text = nullptr;
  std::string endValue;
  bool rich = true;

 protected:
  // Keeps the old text, since Apply rebuilds the whole string from both texts at each step and can
  // therefore also run backwards. Only visible characters are counted, so tags take up no typing
  // time.
  void Startup() override {
    startValue = text->GetText();
    visible = Utf8Length(rich ? engine::Text::StripTags(endValue) : endValue);
  }
  // With "abcd" typed over "wxyz", e = 0.5 gives count 2 and the text "abyz".
  void Apply(float e, int) override {
    // Clamped because an ease may leave 0..1, and converting a negative float to size_t is
    // undefined.
    size_t count = static_cast<size_t>(std::clamp(std::round(e * static_cast<float>(visible)), 0.f, static_cast<float>(visible)));
    std::string out;
    size_t i = 0, shown = 0;
    while (i < endValue.size() && shown < count) {
      // A length of 0 means no tag starts here, so a lone "<" is typed like any other character.
      // Tags are copied whole without raising shown.
      if (size_t n = rich ? engine::Text::TagLengthAt(endValue, i) : 0) {
        out.append(endValue, i, n);
        i += n;
        continue;
      }
      // A character cut off at the end of the string must not push i past the end.
      size_t len = std::min(CodePointLength(static_cast<unsigned char>(endValue[i])), endValue.size() - i);
      out.append(endValue, i, len);
      i += len;
      ++shown;
    }
    // Tags right after the typed part (closing ones) are written with it.
    while (rich && i < endValue.size())
      if (size_t n = engine::Text::TagLengthAt(endValue, i)) {
        out.append(endValue, i, n);
        i += n;
      } else {
        break;
      }
    size_t j = 0;
    for (size_t skipped = 0; j < startValue.size() && skipped < count; ++skipped)
      j += CodePointLength(static_cast<unsigned char>(startValue[j]));
    // A broken last character can carry j beyond the end, where append would throw; the test
    // covers that as well as old text that is used up.
    if (j < startValue.size()) out.append(startValue, j, std::string::npos);
    text->SetText(std::move(out));
  }

 private:
  std::string startValue;
  size_t visible = 0;
};

Tween Punch(Transform& t, PunchTween::Kind kind, Vec3 punch, float duration, int vibrato, float elasticity) {
  auto c = std::make_shared<PunchTween>();
  Setup(*c, duration, &t, t.GetSceneObject().LifeToken());
  c->transform = &t;
  c->kind = kind;
  c->punch = punch;
  // A negative vibrato becomes 0, which still gives the two-key punch.
  c->vibrato = std::max(vibrato, 0);
  // NaN would pass through the clamp in Startup and spoil the keys, so it is replaced here.
  c->elasticity = std::isfinite(elasticity) ? elasticity : 1.f;
  return Start(c);
}

Tween Euler(Transform& t, Vec3 euler, float duration, RotateMode mode, bool local) {
  auto c = std::make_shared<EulerTween>();
  Setup(*c, duration, &t, t.GetSceneObject().LifeToken());
  Transform* tp = &t;
  if (local) {
    c->getter = [tp] { return tp->LocalEulerAngles(); };
    c->setter = [tp](const Vec3& e) { tp->SetLocalEulerAngles(e); };
  } else {
    c->getter = [tp] { return tp->EulerAngles(); };
    c->setter = [tp](const Vec3& e) { tp->SetEulerAngles(e); };
  }
  c->endValue = euler;
  c->mode = mode;
  return Start(c);
}

Tween Rotation(Transform& t, Quat q, float duration, bool local) {
  auto c = std::make_shared<QuatTween>();
  Setup(*c, duration, &t, t.GetSceneObject().LifeToken());
  Transform* tp = &t;
  if (local) {
    c->getter = [tp] { return tp->LocalRotation(); };
    c->setter = [tp](const Quat& r) { tp->SetLocalRotation(r); };
  } else {
    c->getter = [tp] { return tp->Rotation(); };
    c->setter = [tp](const Quat& r) { tp->SetRotation(r); };
  }
  // Slerp needs unit quaternions, and the caller's may not be one.
  c->endValue = q.Normalized();
  return Start(c);
}

template <int Axis>
Tween MoveAxis(Transform& t, float end, float duration, bool snapping, bool local) {
  Transform* tp = &t;
  auto get = [tp, local] { return (local ? tp->LocalPosition() : tp->Position())[Axis]; };
  // Reads the full position afresh at each step and replaces one axis, so tweens on X and Y of the
  // same transform can run together without undoing each other.
  auto set = [tp, local](const float& v) {
    Vec3 p = local ? tp->LocalPosition() : tp->Position();
    p[Axis] = v;
    local ? tp->SetLocalPosition(p) : tp->SetPosition(p);
  };
  Tween tw = Value<float>(get, set, end, duration, &t, t.GetSceneObject().LifeToken());
  tw.SetSnapping(snapping);
  return tw;
}

}  // namespace
}  // namespace tween_detail

using namespace tween_detail;

// These tweens have no key and no life token: Kill finds them by object only after SetTarget, and
// they end with an object only after SetLink. Whatever the getter and setter capture must outlive
// the tween otherwise.
Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return Value<float>(std::move(get), [set](const float& v) { set(v); }, end, duration, nullptr, nullptr);
}
Tween Tweens::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
  return Value<Vec2>(std::move(get), [set](const Vec2& v) { set(v); }, end, duration, nullptr, nullptr);
}
Tween Tweens::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
  return Value<Vec3>(std::move(get), [set](const Vec3& v) { set(v); }, end, duration, nullptr, nullptr);
}
Tween Tweens::To(std::function<Vec4()> get, std::function<void(Vec4)> set, Vec4 end, float duration) {
  return Value<Vec4>(std::move(get), [set](const Vec4& v) { set(v); }, end, duration, nullptr, nullptr);
}
Tween Tweens::To(std::function<engine::Color()> get, std::function<void(engine::Color)> set, engine::Color end,
                 float duration) {
  return Value<engine::Color>(std::move(get), [set](const engine::Color& v) { set(v); }, end, duration, nullptr, nullptr);
}

// The number lives in a shared float owned by both closures. The setter writes it back so that the
// getter returns the current value, not the first one, when the start is read again.
Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
  auto value = std::make_shared<float>(from);
  return Value<float>([value] { return *value; },
                      [value, onValue](const float& v) {
                        *value = v;
                        // An empty onValue is allowed; the stored number still moves.
                        if (onValue) onValue(v);
                      },
                      to, duration, nullptr, nullptr);
}

// Returning the Sequence as a Tween copies just the shared core pointer, and Sequence adds no data
// of its own, so the handle still controls the whole sequence.
Tween Tweens::DelayedCall(float delay, std::function<void()> fn, bool unscaledTime) {
  Sequence s = NewSequence();
  s.AppendInterval(delay).AppendCallback(std::move(fn)).SetUpdate(unscaledTime);
  return s;
}

Tween Tweens::Move(Transform& t, Vec3 end, float duration, bool snapping) {
  Transform* tp = &t;
  Tween tw = Value<Vec3>([tp] { return tp->Position(); }, [tp](const Vec3& v) { tp->SetPosition(v); }, end, duration, &t,
                         t.GetSceneObject().LifeToken());
  // Applied through the handle after the start, but in time, as the tween has not stepped yet.
  tw.SetSnapping(snapping);
  return tw;
}
Tween Tweens::MoveX(Transform& t, float end, float d, bool s) { return MoveAxis<0>(t, end, d, s, false); }
Tween Tweens::MoveY(Transform& t, float end, float d, bool s) { return MoveAxis<1>(t, end, d, s, false); }
Tween Tweens::MoveZ(Transform& t, float end, float d, bool s) { return MoveAxis<2>(t, end, d, s, false); }
Tween Tweens::LocalMove(Transform& t, Vec3 end, float duration, bool snapping) {
  Transform* tp = &t;
  Tween tw = Value<Vec3>([tp] { return tp->LocalPosition(); }, [tp](const Vec3& v) { tp->SetLocalPosition(v); }, end,
                         duration, &t, t.GetSceneObject().LifeToken());
  tw.SetSnapping(snapping);
  return tw;
}
Tween Tweens::LocalMoveX(Transform& t, float end, float d, bool s) { return MoveAxis<0>(t, end, d, s, true); }
Tween Tweens::LocalMoveY(Transform& t, float end, float d, bool s) { return MoveAxis<1>(t, end, d, s, true); }
Tween Tweens::LocalMoveZ(Transform& t, float end, float d, bool s) { return MoveAxis<2>(t, end, d, s, true); }

Tween Tweens::Rotate(Transform& t, Vec3 euler, float d, RotateMode m) { return Euler(t, euler, d, m, false); }
Tween Tweens::LocalRotate(Transform& t, Vec3 euler, float d, RotateMode m) { return Euler(t, euler, d, m, true); }
Tween Tweens::RotateQuaternion(Transform& t, Quat end, float d) { return Rotation(t, end, d, false); }
Tween Tweens::LocalRotateQuaternion(Transform& t, Quat end, float d) { return Rotation(t, end, d, true); }

Tween Tweens::Scale(Transform& t, Vec3 end, float duration) {
  Transform* tp = &t;
  return Value<Vec3>([tp] { return tp->LocalScale(); }, [tp](const Vec3& v) { tp->SetLocalScale(v); }, end, duration,
                     &t, t.GetSceneObject().LifeToken());
}
Tween Tweens::Scale(Transform& t, float end, float duration) { return Scale(t, Vec3{end, end, end}, duration); }

Tween Tweens::PunchPosition(Transform& t, Vec3 p, float d, int v, float e) {
  return Punch(t, PunchTween::Kind::Position, p, d, v, e);
}
Tween Tweens::PunchScale(Transform& t, Vec3 p, float d, int v, float e) { return Punch(t, PunchTween::Kind::Scale, p, d, v, e); }
Tween Tweens::PunchRotation(Transform& t, Vec3 p, float d, int v, float e) {
  return Punch(t, PunchTween::Kind::Rotation, p, d, v, e);
}

// The key is the rect's Transform, not the rect, so Kill finds the tween through either one. The
// life token is the rect's own.
Tween Tweens::AnchorPos(RectTransform& r, Vec2 end, float duration, bool snapping) {
  RectTransform* rp = &r;
  Tween tw = Value<Vec2>([rp] { return rp->AnchoredPosition(); }, [rp](const Vec2& v) { rp->SetAnchoredPosition(v); }, end,
                         duration, &r.GetTransform(), r.LifeToken());
  tw.SetSnapping(snapping);
  return tw;
}
// Keeps the y of the moment, so it can run beside AnchorPosY.
Tween Tweens::AnchorPosX(RectTransform& r, float end, float duration, bool snapping) {
  RectTransform* rp = &r;
  Tween tw = Value<float>([rp] { return rp->AnchoredPosition().x; },
                          [rp](const float& v) { rp->SetAnchoredPosition({v, rp->AnchoredPosition().y}); }, end, duration,
                          &r.GetTransform(), r.LifeToken());
  tw.SetSnapping(snapping);
  return tw;
}
Tween Tweens::AnchorPosY(RectTransform& r, float end, float duration, bool snapping) {
  RectTransform* rp = &r;
  Tween tw = Value<float>([rp] { return rp->AnchoredPosition().y; },
                          [rp](const float& v) { rp->SetAnchoredPosition({rp->AnchoredPosition().x, v}); }, end, duration,
                          &r.GetTransform(), r.LifeToken());
  tw.SetSnapping(snapping);
  return tw;
}
Tween Tweens::SizeDelta(RectTransform& r, Vec2 end, float duration, bool snapping) {
  RectTransform* rp = &r;
  Tween tw = Value<Vec2>([rp] { return rp->SizeDelta(); }, [rp](const Vec2& v) { rp->SetSizeDelta(v); }, end, duration,
                         &r.GetTransform(), r.LifeToken());
  tw.SetSnapping(snapping);
  return tw;
}

// Keyed by the widget itself: Kill on its transform looks for another address and does not stop
// this tween.
Tween Tweens::ColorTo(Graphic& g, engine::Color end, float duration) {
  Graphic* gp = &g;
  return Value<engine::Color>([gp] { return gp->Color(); }, [gp](const engine::Color& c) { gp->SetColor(c); }, end, duration,
                              &g, g.LifeToken());
}
Tween Tweens::Fade(Graphic& g, float alpha, float duration) {
  Graphic* gp = &g;
  return Value<float>([gp] { return gp->Alpha(); }, [gp](const float& a) { gp->SetAlpha(a); }, alpha, duration, &g,
                      g.LifeToken());
}
Tween Tweens::Fade(CanvasGroup& g, float alpha, float duration) {
  CanvasGroup* gp = &g;
  return Value<float>([gp] { return gp->Alpha(); }, [gp](const float& a) { gp->SetAlpha(a); }, alpha, duration, &g,
                      g.LifeToken());
}
Tween Tweens::FillAmount(Image& i, float end, float duration) {
  Image* ip = &i;
  return Value<float>([ip] { return ip->FillAmount(); }, [ip](const float& f) { ip->SetFillAmount(f); }, end, duration, &i,
                      i.LifeToken());
}
Tween Tweens::TypeText(engine::Text& t, std::string end, float duration, bool richText) {
  auto c = std::make_shared<TextTween>();
  Setup(*c, duration, &t, t.LifeToken());
  c->text = &t;
  c->endValue = std::move(end);
  c->rich = richText;
  return Start(c);
}
Tween Tweens::Padding(RectMask2D& m, Vec4 end, float duration) {
  RectMask2D* mp = &m;
  return Value<Vec4>([mp] { return mp->Padding(); }, [mp](const Vec4& p) { mp->SetPadding(p); }, end, duration, &m,
                     m.LifeToken());
}

// Skips Setup, so a sequence is Linear whatever the default ease, and has no key or life token of
// its own; SetLink ties it to an object.
Sequence Tweens::NewSequence() {
  auto c = std::make_shared<SequenceCore>();
  c->ease = Ease::Linear;
  TweenManager::Get().Add(c);
  return Sequence(c);
}

// The overloads must resolve to the address the makers stored: rects and scene objects go to their
// Transform, other components use their own address.
int Tweens::Kill(const Transform& t, bool complete) { return TweenManager::Get().KillTarget(&t, complete); }
int Tweens::Kill(const RectTransform& r, bool complete) { return Kill(r.GetTransform(), complete); }
int Tweens::Kill(const SceneObject& o, bool complete) { return Kill(o.GetTransform(), complete); }
int Tweens::Kill(const Component& c, bool complete) { return TweenManager::Get().KillTarget(&c, complete); }
int Tweens::Kill(const void* key, bool complete) { return TweenManager::Get().KillTarget(key, complete); }
int Tweens::KillById(const std::string& id, bool complete) { return TweenManager::Get().KillId(id, complete); }
int Tweens::KillAll(bool complete) { return TweenManager::Get().KillAll(complete); }
bool Tweens::IsTweening(const Transform& t) { return TweenManager::Get().IsTweening(&t); }
bool Tweens::IsTweening(const RectTransform& r) { return IsTweening(r.GetTransform()); }
bool Tweens::IsTweening(const Component& c) { return TweenManager::Get().IsTweening(&c); }
int Tweens::ActiveCount() { return TweenManager::Get().ActiveCount(); }
Ease Tweens::DefaultEase() { return TweenManager::Get().defaultEase; }
// Affects tweens made from now on, except sequences.
void Tweens::SetDefaultEase(Ease e) { TweenManager::Get().defaultEase = e; }

}  // namespace engine
