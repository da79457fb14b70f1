// Making and stopping tweens. Each maker starts a tween at once (it runs from the
// next tween step on) and returns its handle for settings and callbacks:
//
//   Tweens::LocalMoveX(panel.GetTransform(), 0, 0.5f).SetEase(Ease::OutCirc).SetSnapping();
//   Tweens::Fade(label, 0, 0.3f).SetDelay(0.2f).OnComplete([&] { ... });
//   Tweens::NewSequence().Append(Tweens::AnchorPosX(banner, 0, 0.3f)).AppendInterval(1)
//       .Append(Tweens::AnchorPosX(banner, -500, 0.1f));
//
// A tween made on a transform is found by Kill(transform) (a rect's tweens by its
// transform too); one made on a widget by Kill(widget). Kill also stops the sequences
// that hold a tween on the target.
#pragma once
#include <functional>
#include <string>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Component;
class Graphic;
class Image;
class RectMask2D;
class RectTransform;
class SceneObject;
class Text;
class Transform;

struct Tweens {
  // Any value through a getter and a setter.
  static Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
  static Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
  static Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
  static Tween To(std::function<Vec4()> get, std::function<void(Vec4)> set, Vec4 end, float duration);
  static Tween To(std::function<engine::Color()> get, std::function<void(engine::Color)> set, engine::Color end,
                  float duration);
  // A number from one value to another, handed to onValue each step.
  static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
  // Calls fn after delay seconds.
  static Tween DelayedCall(float delay, std::function<void()> fn, bool unscaledTime = false);

  // Transforms (world or local position, Euler or quaternion rotation, local scale).
  static Tween Move(Transform& t, Vec3 end, float duration, bool snapping = false);
  static Tween MoveX(Transform& t, float end, float duration, bool snapping = false);
  static Tween MoveY(Transform& t, float end, float duration, bool snapping = false);
  static Tween MoveZ(Transform& t, float end, float duration, bool snapping = false);
  static Tween LocalMove(Transform& t, Vec3 end, float duration, bool snapping = false);
  static Tween LocalMoveX(Transform& t, float end, float duration, bool snapping = false);
  static Tween LocalMoveY(Transform& t, float end, float duration, bool snapping = false);
  static Tween LocalMoveZ(Transform& t, float end, float duration, bool snapping = false);
  static Tween Rotate(Transform& t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform& t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
  static Tween RotateQuaternion(Transform& t, Quat end, float duration);
  static Tween LocalRotateQuaternion(Transform& t, Quat end, float duration);
  static Tween Scale(Transform& t, Vec3 end, float duration);
  static Tween Scale(Transform& t, float end, float duration);
  // Shakes by punch and settles back where it was: vibrato swings per second, each
  // swing back reaching elasticity (0..1) of the way.
  static Tween PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
  static Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
  static Tween PunchRotation(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

  // UI.
  static Tween AnchorPos(RectTransform& r, Vec2 end, float duration, bool snapping = false);
  static Tween AnchorPosX(RectTransform& r, float end, float duration, bool snapping = false);
  static Tween AnchorPosY(RectTransform& r, float end, float duration, bool snapping = false);
  static Tween SizeDelta(RectTransform& r, Vec2 end, float duration, bool snapping = false);
  static Tween ColorTo(Graphic& g, engine::Color end, float duration);
  static Tween Fade(Graphic& g, float alpha, float duration);
  static Tween Fade(CanvasGroup& g, float alpha, float duration);
  static Tween FillAmount(Image& i, float end, float duration);
  // Types the text in: its characters replace the old text's one by one. With rich
  // text, tags are written whole and do not count as characters.
  static Tween TypeText(engine::Text& t, std::string end, float duration, bool richText = true);
  static Tween Padding(RectMask2D& m, Vec4 end, float duration);

  static Sequence NewSequence();

  // Stopping by target. They return how many tweens they stopped.
  static int Kill(const Transform& t, bool complete = false);
  static int Kill(const RectTransform& r, bool complete = false);
  static int Kill(const SceneObject& o, bool complete = false);  // its transform's tweens
  static int Kill(const Component& c, bool complete = false);
  static int Kill(const void* key, bool complete = false);
  static int KillById(const std::string& id, bool complete = false);
  static int KillAll(bool complete = false);
  static int Complete(const Transform& t) { return Kill(t, true); }
  static int Complete(const RectTransform& r) { return Kill(r, true); }
  static int Complete(const Component& c) { return Kill(c, true); }
  static bool IsTweening(const Transform& t);
  static bool IsTweening(const RectTransform& r);
  static bool IsTweening(const Component& c);
  static int ActiveCount();

  static Ease DefaultEase();
  static void SetDefaultEase(Ease e);
};

}  // namespace engine
