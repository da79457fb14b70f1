// The UI runtime: it knows the live canvases and layout controllers, brings layout
// and geometry up to date when anything in the UI changed, and answers hit tests and
// the renderer's questions. Nothing here draws.
//
// Changes are noticed through two counters. Geometry: the transforms of UI objects
// bump it on every write (Transform::SetChangeWatch), and rects, canvases, masks and
// components being enabled or disabled bump it too. Layout: texts and layout settings
// bump it. Refresh runs layout when either moved and rebuilds the geometry when the
// geometry counter (or the screen size) moved; otherwise it does nothing, so asking is
// cheap. Colours, tints, sprites, fills and canvas-group alpha are read live by the
// draw list and need no rebuild.
//
// Draw order: canvases by sorting order, then by creation; inside a canvas, the
// hierarchy depth-first (a later sibling draws over an earlier one). A nested canvas
// with its own sorting is a layer of its own. Hit tests go the other way: topmost first.
#pragma once
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vec.h"
#include "engine/ui/EventData.h"

namespace engine {

class Canvas;
class Component;
class Graphic;
class RectTransform;

// One graphic as the renderer draws it.
struct UIDrawItem {
  const Graphic* Source = nullptr;
  Vec2 Corners[4];    // screen points: bottom-left, top-left, top-right, bottom-right
  Color FinalColor;   // colour x state tint, alpha x the canvas groups above
  bool Clipped = false;
  Rect Clip;          // screen rect from the RectMask2D components above, when Clipped
  int SortingOrder = 0;
};

class UISystem {
 public:
  // Runs layout, then recomputes world rects, clip rects and the draw and hit lists,
  // when something changed since the last refresh.
  static void Refresh();
  static void MarkDirty();        // geometry changed
  static void MarkLayoutDirty();  // layout sizes may have changed
  static unsigned long long* ChangeCounter();

  // The graphics in draw order (back to front), their colours as of now; refreshed first.
  static const std::vector<UIDrawItem>& DrawList();
  // The topmost raycast target under a screen point; refreshed first.
  static UIRaycastHit Raycast(Vec2 screenPoint);
  // Every raycast target under the point, topmost first.
  static std::vector<UIRaycastHit> RaycastAll(Vec2 screenPoint);

  // Live root canvases, back to front.
  static std::vector<Canvas*> RootCanvases();

  // Registration by the components themselves.
  static void AddCanvas(Canvas& c);
  static void RemoveCanvas(Canvas& c);
  static void AddLayoutController(Component& c);
  static void RemoveLayoutController(Component& c);

  // Runs the layout of the controllers under root (all of them when root is null).
  static void RunLayout(RectTransform* root);

  // Hooks the UI into the frame (once per process) and into engine resets.
  static void EnsureHooks();
  // How many refreshes did real work (tests of the caching, benchmarks).
  static long long RebuildCount();
};

}  // namespace engine
