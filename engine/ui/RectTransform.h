// The rectangle of a UI object, laid out in its parent's rectangle.
//
// Anchors (0..1 of the parent's size, per axis) fix a reference area in the parent;
// with equal anchors it is a point. The rect's size is the anchor area's size plus
// SizeDelta; AnchoredPosition places the pivot (0..1 of the own size) relative to the
// anchor point picked by the pivot. Scale and rotation about z come from the object's
// Transform, so a UI object's Transform always reads its pose too: a root canvas
// places its Transform at the screen centre with its scale factor, and every UI
// object's local position mirrors its anchored position. Writing the Transform
// directly (a tween of local or world position) moves the rect the same way.
//
// Units are canvas units; screen points are pixels from the bottom-left corner.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask2D;
class Selectable;

// A 2D affine map: x' = A x + C y + Tx, y' = B x + D y + Ty.
struct Affine2 {
  float A = 1, B = 0, C = 0, D = 1, Tx = 0, Ty = 0;
  Vec2 Apply(Vec2 p) const { return {A * p.x + C * p.y + Tx, B * p.x + D * p.y + Ty}; }
  Affine2 operator*(const Affine2& o) const {
    return {A * o.A + C * o.B, B * o.A + D * o.B, A * o.C + C * o.D, B * o.C + D * o.D, A * o.Tx + C * o.Ty + Tx,
            B * o.Tx + D * o.Ty + Ty};
  }
  // The inverse map; a degenerate map (zero scale) inverts to one that sends every
  // point far away, so nothing hits a rect scaled to nothing.
  Affine2 Inverse() const;
};

class RectTransform final : public Cloneable<RectTransform> {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  Vec2 AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vec2 v);
  Vec2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 Pivot() const { return _pivot; }
  void SetPivot(Vec2 v);
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 v);
  Vec3 AnchoredPosition3D() const;
  void SetAnchoredPosition3D(Vec3 v);
  Vec2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vec2 v);
  // Lower-left and upper-right corners relative to the anchors' corners.
  Vec2 OffsetMin() const;
  void SetOffsetMin(Vec2 v);
  Vec2 OffsetMax() const;
  void SetOffsetMax(Vec2 v);
  // Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one edge of the parent, inset from it, with a size along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The rect in its own space: the pivot is the origin.
  Rect GetRect() const;
  Vec2 Size() const;

  // Screen space. Corners: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec2 out[4]) const;
  Rect ScreenRect() const;  // the bounding box of the corners
  Vec2 ScreenCenter() const;
  bool ContainsScreenPoint(Vec2 screenPoint) const;
  // A screen point in this rect's space (pivot at the origin); false when the rect is
  // scaled to nothing.
  bool ScreenPointToLocal(Vec2 screenPoint, Vec2& local) const;
  Vec2 LocalToScreen(Vec2 local) const;
  Affine2 WorldMatrix() const;

  RectTransform* ParentRect() const;
  // The nearest enabled canvas on this object or above; the root one of its tree.
  Canvas* GetCanvas() const;
  Canvas* RootCanvas() const;
  bool IsCanvasRoot() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;

  // UI bookkeeping: the UI components of this object register here.
  struct Attached {
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    RectMask2D* mask = nullptr;
    Canvas* canvas = nullptr;
    Selectable* selectable = nullptr;
  };
  Attached& AttachedComponents() { return _attached.value; }
  const Attached& AttachedComponents() const { return _attached.value; }
  // Writes the local position this rect wants onto its Transform (a root canvas: its
  // screen placement). The refresh pass and every setter call it.
  void WriteTransform();
  // For the refresh pass: the map from this rect's space to its parent's, given the
  // parent's size and pivot; writes the Transform too and returns the size.
  Affine2 LocalMatrixIn(Vec2 parentSize, Vec2 parentPivot, Vec2& size);
  // Finds the RectTransform of an object quickly (nullptr when it has none).
  static RectTransform* Of(const SceneObject& o);
  // The object's RectTransform, added when it has none.
  static RectTransform& Ensure(SceneObject& o);

 private:
  void Sync() const;  // takes over a Transform position written from outside
  Vec2 AnchorReference() const;
  Vec2 LocalPosition2D() const { return AnchorReference() + _anchored; }
  void Changed();

  Vec2 _anchorMin{0.5f, 0.5f}, _anchorMax{0.5f, 0.5f}, _pivot{0.5f, 0.5f};
  Vec2 _sizeDelta{100, 100};
  mutable Vec2 _anchored{};
  mutable float _z = 0;
  mutable Vec3 _mirror{1e30f, 1e30f, 1e30f};  // the local position last written to the Transform
  Uncopied<Attached> _attached;
};

}  // namespace engine
