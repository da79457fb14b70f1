/*
 * Lays out the canvases, flattens them into a list of draw items and a list of hit areas, and
 * answers draw and raycast queries from these. Queries call Refresh first, which compares change
 * counters with the values last built and does nothing when they match. Otherwise layout runs, and
 * BuildGeometry walks each root canvas with Visit, handing transforms, clips and group settings
 * down in a Context. All of it shares one State, with no locking.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// One raycast target as of the last build. The pointers are raw, so entries are good only until
// the hierarchy changes; queries refresh first and hand out Refs.
struct HitEntry {
  Graphic* graphic;
  SceneObject* object;
  Affine2 inverse;
  Rect local;
  Rect bounds;
  Rect clip;
  bool clipped;
  int depth;
};

// The graphics that sort together: a root canvas, or a nested canvas with its own sorting. groupOf
// runs parallel to draws, and hits keeps the same order as draws but may skip some.
struct Layer {
  int order = 0;
  long long serial = 0;
  std::vector<UIDrawItem> draws;
  std::vector<int> groupOf;
  std::vector<HitEntry> hits;
};

struct GroupNode {
  CanvasGroup* group;
  int parent;
};

// What a node passes to its children. It is copied at each level, so changes made for one branch
// do not reach its siblings.
struct Context {
  Affine2 m;
  Vec2 size;
  Vec2 pivot;
  bool interactable = true;
  bool blocks = true;
  bool clipped = false;
  Rect clip;
  int layer = 0;
  int group = -1;
};

struct State {
  // counter tracks changes to geometry and layoutCounter changes that matter only to layout; the
  // built values record what the last refresh covered.
  unsigned long long counter = 1;
  unsigned long long builtCounter = 0;
  unsigned long long layoutCounter = 1;
  unsigned long long builtLayout = 0;
  unsigned long long builtScreen = 0;
  bool refreshing = false;
  bool hooked = false;
  long long rebuilds = 0;
  std::vector<Canvas*> canvases;
  std::vector<Component*> controllers;
  std::vector<Layer> layers;
  // Only the first layerCount layers are in use. The rest are kept so that their vectors can be
  // reused by the next build.
  size_t layerCount = 0;
  std::vector<int> order;  // layer indices back to front
  std::vector<UIDrawItem> drawList;
  std::vector<int> drawGroups;  // per draw item: its nearest canvas group, or -1
  std::vector<GroupNode> groups;
  std::vector<float> groupAlpha;
  std::vector<int> layerGroups;  // scratch: groups of the layer being built
};

State& S() {
  static State s;
  return s;
}

Rect Bounds(const Vec2 c[4]) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

void Corners(const Affine2& m, const Rect& r, Vec2 out[4]) {
  out[0] = m.Apply({r.XMin(), r.YMin()});
  out[1] = m.Apply({r.XMin(), r.YMax()});
  out[2] = m.Apply({r.XMax(), r.YMax()});
  out[3] = m.Apply({r.XMax(), r.YMin()});
}

size_t NewLayer(int order, long long serial) {
  State& s = S();
  // Growing the vector can move all layers, so a Layer reference must not be held across this
  // call; Context stores an index for that reason.
  if (s.layerCount == s.layers.size()) s.layers.emplace_back();
  Layer& l = s.layers[s.layerCount];
  l.order = order;
  l.serial = serial;
  l.draws.clear();
  l.hits.clear();
  l.groupOf.clear();
  return s.layerCount++;
}

void Visit(RectTransform& rt, const Context& parent, bool root) {
  State& s = S();
  const RectTransform::Attached& at = rt.AttachedComponents();
  Context ctx = parent;
  if (root) {
    rt.WriteTransform();
    Canvas& c = *at.canvas;
    float sf = c.ScaleFactor();
    // The canvas origin lies at the screen centre, and the scale factor turns canvas units into
    // pixels.
    ctx.m = {sf, 0, 0, sf, Screen::Width() * 0.5f, Screen::Height() * 0.5f};
    ctx.size = c.CanvasSize();
    ctx.pivot = {0.5f, 0.5f};
  } else {
    // Also fills ctx.size, which the local rect below and the children depend on.
    Affine2 local = rt.LocalMatrixIn(parent.size, parent.pivot, ctx.size);
    ctx.m = parent.m * local;
    ctx.pivot = rt.Pivot();
    // A nested canvas with its own sorting gets a new layer but still inherits the clip and group
    // settings of its parent.
    if (at.canvas && at.canvas->OverrideSorting())
      ctx.layer = static_cast<int>(NewLayer(at.canvas->SortingOrder(), at.canvas->InstanceId()));
  }
  // The pivot is the local origin: a 200 x 100 rect with pivot (0.5, 0) spans -100..100 by 0..100.
  Rect localRect{-ctx.pivot.x * ctx.size.x, -ctx.pivot.y * ctx.size.y, ctx.size.x, ctx.size.y};
  if (CanvasGroup* g = at.group) {
    // A parent is always added before its children, so its index is smaller; DrawList depends on
    // this order.
    s.groups.push_back({g, g->IgnoreParentGroups() ? -1 : ctx.group});
    ctx.group = static_cast<int>(s.groups.size()) - 1;
    if (g->IgnoreParentGroups()) {
      ctx.interactable = g->Interactable();
      ctx.blocks = g->BlocksRaycasts();
    } else {
      ctx.interactable = ctx.interactable && g->Interactable();
      ctx.blocks = ctx.blocks && g->BlocksRaycasts();
    }
  }
  // Comes after the group step, so a group on the same object counts too.
  if (Selectable* sel = at.selectable) sel->SetGroupsAllowInteraction(ctx.interactable);
  if (RectMask2D* mask = at.mask) {
    Vec4 p = mask->Padding();
    // Padding moves the edges inwards in the order left, bottom, right, top: -50..50 with x = 10
    // and z = 20 becomes -40..30. Too much padding leaves an empty rect, not a negative one.
    Rect padded = Rect::MinMax(localRect.XMin() + p.x, localRect.YMin() + p.y, localRect.XMax() - p.z, localRect.YMax() - p.w);
    padded.Width = std::max(padded.Width, 0.f);
    padded.Height = std::max(padded.Height, 0.f);
    Vec2 c[4];
    Corners(ctx.m, padded, c);
    // The clip is an axis-aligned rect in screen space, so a rotated mask clips to its bounding
    // box. Nested masks intersect, and the mask's own graphic is clipped as well.
    Rect r = Bounds(c);
    ctx.clip = ctx.clipped ? Rect::Intersect(ctx.clip, r) : r;
    ctx.clipped = true;
  }
  if (Graphic* g = at.graphic) {
    Layer& layer = s.layers[ctx.layer];
    UIDrawItem item;
    item.Source = g;
    Corners(ctx.m, localRect, item.Corners);
    item.Clipped = ctx.clipped;
    item.Clip = ctx.clip;
    item.SortingOrder = layer.order;
    // A graphic that takes no hits is still drawn. The depth of 0 is a placeholder until the
    // layers have been sorted.
    if (g->RaycastTarget() && ctx.blocks && localRect.Width > 0 && localRect.Height > 0) {
      HitEntry h{g, &rt.GetSceneObject(), ctx.m.Inverse(), localRect, Bounds(item.Corners), ctx.clip, ctx.clipped, 0};
      layer.hits.push_back(h);
    }
    layer.draws.push_back(item);
    layer.groupOf.push_back(ctx.group);
  }
  for (auto& ch : rt.GetSceneObject().Children()) {
    if (!ch->ActiveSelf() || ch->IsBuilding()) continue;
    RectTransform* crt = RectTransform::Of(*ch);
    if (!crt || !crt->Enabled()) continue;
    // Children come after their parent and in sibling order, so later ones are drawn on top.
    Visit(*crt, ctx, false);
  }
}

void BuildGeometry() {
  State& s = S();
  s.layerCount = 0;
  s.groups.clear();
  std::vector<Canvas*> roots = UISystem::RootCanvases();
  for (Canvas* c : roots) {
    Context ctx;
    ctx.layer = static_cast<int>(NewLayer(c->SortingOrder(), c->InstanceId()));
    Visit(c->GetRectTransform(), ctx, true);
  }
  s.order.resize(s.layerCount);
  for (size_t i = 0; i < s.layerCount; ++i) s.order[i] = static_cast<int>(i);
  // Equal sorting orders fall back to the canvas instance id, which keeps the result the same from
  // build to build.
  std::stable_sort(s.order.begin(), s.order.end(), [&](int a, int b) {
    const Layer &la = s.layers[a], &lb = s.layers[b];
    return la.order != lb.order ? la.order < lb.order : la.serial < lb.serial;
  });
  s.drawList.clear();
  s.drawGroups.clear();
  for (int li : s.order) {
    Layer& l = s.layers[li];
    int base = static_cast<int>(s.drawList.size());
    // Hit entries were made in draw order within the layer; give them global depths.
    size_t hi = 0;
    for (size_t di = 0; di < l.draws.size(); ++di) {
      // Since hits follow the order of draws, one cursor is enough to match them. A depth is the
      // item's index in the whole draw list: the third item of a layer starting at 10 gets 12.
      if (hi < l.hits.size() && l.hits[hi].graphic == l.draws[di].Source) l.hits[hi++].depth = base + static_cast<int>(di);
      s.drawList.push_back(l.draws[di]);
      s.drawGroups.push_back(l.groupOf[di]);
    }
  }
}

bool Hits(const HitEntry& h, Vec2 p) {
  // The bounding box rejects most points cheaply; the last test, in local space, is exact for
  // rotated rects.
  if (!h.bounds.Contains(p)) return false;
  if (h.clipped && !h.clip.Contains(p)) return false;
  return h.local.Contains(h.inverse.Apply(p));
}

int Depth(Component* c) {
  int d = 0;
  for (SceneObject* o = c->GetSceneObject().Parent(); o; o = o->Parent()) ++d;
  return d;
}

template <class F>
void Guarded(Component* c, const char* what, F&& f) {
  // A std::exception from one component is logged and the pass carries on with the others.
  try {
    f();
  } catch (const std::exception& e) {
    Log::Exception(std::string("Layout ") + what + " failed: " + e.what(), c->Name());
  }
}

}  // namespace

Affine2 RectTransform::LocalMatrixIn(Vec2 parentSize, Vec2 parentPivot, Vec2& size) {
  Sync();
  // The size is the anchored share of the parent plus sizeDelta: in a parent 400 wide, anchors
  // 0.25 to 0.75 and a delta of 20 give 220.
  size = {parentSize.x * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x, parentSize.y * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
  Vec2 a{_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x, _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
  // The anchor point in the parent's local space, whose origin is the parent's pivot. With centred
  // pivots and the anchors above it is -200 + 400 * 0.5 = 0.
  Vec2 ref{-parentPivot.x * parentSize.x + parentSize.x * a.x, -parentPivot.y * parentSize.y + parentSize.y * a.y};
  Vec2 p = ref + _anchored;
  Transform& t = GetTransform();
  Vec3 lp{p.x, p.y, _z};
  // Written only when it differs, so a rebuild does not touch transforms that are already in
  // place.
  if (t.LocalPosition() != lp) t.SetLocalPosition(lp);
  _mirror = lp;
  Quat q = t.LocalRotation();
  Vec3 s = t.LocalScale();
  if (q == Quat::Identity()) return {s.x, 0, 0, s.y, p.x, p.y};
  // Only x and y of the rotated axes are kept, so a turn of 60 degrees about the y axis shows the
  // rect at half its width.
  Vec3 ex = q * Vec3{1, 0, 0}, ey = q * Vec3{0, 1, 0};
  return {ex.x * s.x, ex.y * s.x, ey.x * s.y, ey.y * s.y, p.x, p.y};
}

// Whoever holds this address can increment the counter directly, with the same effect as
// MarkDirty. It stays valid because the State is static.
unsigned long long* UISystem::ChangeCounter() { return &S().counter; }
void UISystem::MarkDirty() { ++S().counter; }
void UISystem::MarkLayoutDirty() { ++S().layoutCounter; }
long long UISystem::RebuildCount() { return S().rebuilds; }

void UISystem::EnsureHooks() {
  State& s = S();
  // The hooks are installed once; the reset listener clears the registrations but not this flag.
  if (s.hooked) return;
  s.hooked = true;
  World::Get().AddHook(FramePhase::UIEvents, [](float) { EventSystem::Current().ProcessFrame(); });
  World::Get().AddResetListener([] {
    EventSystem::Current().Reset();
    State& st = S();
    st.canvases.clear();
    st.controllers.clear();
    st.layerCount = 0;
    st.drawList.clear();
    ++st.counter;
  });
}

void UISystem::AddCanvas(Canvas& c) {
  auto& v = S().canvases;
  if (std::find(v.begin(), v.end(), &c) == v.end()) v.push_back(&c);
  MarkDirty();
}
// The list holds raw pointers, so a canvas has to be removed before it is destroyed.
void UISystem::RemoveCanvas(Canvas& c) {
  std::erase(S().canvases, &c);
  MarkDirty();
}
void UISystem::AddLayoutController(Component& c) {
  auto& v = S().controllers;
  if (std::find(v.begin(), v.end(), &c) == v.end()) v.push_back(&c);
  MarkDirty();
}
void UISystem::RemoveLayoutController(Component& c) {
  std::erase(S().controllers, &c);
  MarkDirty();
}

std::vector<Canvas*> UISystem::RootCanvases() {
  std::vector<Canvas*> roots;
  for (Canvas* c : S().canvases)
    if (c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
    return a->SortingOrder() != b->SortingOrder() ? a->SortingOrder() < b->SortingOrder() : a->InstanceId() < b->InstanceId();
  });
  return roots;
}

void UISystem::RunLayout(RectTransform* root) {
  struct Item {
    Component* c;
    int depth;
    bool self;
  };
  std::vector<Item> items;
  for (Component* c : S().controllers) {
    if (!c->IsActiveAndEnabled()) continue;
    if (root && !c->GetTransform().IsChildOf(root->GetTransform())) continue;
    items.push_back({c, Depth(c), dynamic_cast<ILayoutSelfController*>(c) != nullptr});
  }
  if (items.empty()) return;
  auto childrenFirst = [](const Item& a, const Item& b) { return a.depth > b.depth; };
  // At equal depth, controllers that size themselves go first, so that others on the same object
  // see the new size.
  auto parentsFirst = [](const Item& a, const Item& b) { return a.depth != b.depth ? a.depth < b.depth : a.self > b.self; };
  // The horizontal axis is finished before the vertical one starts, because heights can depend on
  // widths, as for wrapped text. Within an axis, inputs are gathered from children to parents,
  // then sizes are set from parents to children.
  for (int axis = 0; axis < 2; ++axis) {
    std::stable_sort(items.begin(), items.end(), childrenFirst);
    for (Item& it : items)
      if (auto* e = dynamic_cast<ILayoutElement*>(it.c))
        Guarded(it.c, "input", [&] { axis == 0 ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical(); });
    std::stable_sort(items.begin(), items.end(), parentsFirst);
    for (Item& it : items)
      if (auto* ctl = dynamic_cast<ILayoutController*>(it.c))
        Guarded(it.c, "pass", [&] { axis == 0 ? ctl->SetLayoutHorizontal() : ctl->SetLayoutVertical(); });
  }
}

void UISystem::Refresh() {
  State& s = S();
  // Layout code may call back into a query; it then gets the previous lists instead of starting a
  // nested refresh.
  if (s.refreshing) return;
  EnsureHooks();
  bool geometry = s.counter != s.builtCounter || Screen::Version() != s.builtScreen;
  if (!geometry && s.layoutCounter == s.builtLayout) return;
  s.refreshing = true;
  RunLayout(nullptr);
  // Taken after the pass, so layout changes made by the pass itself do not trigger another one.
  s.builtLayout = s.layoutCounter;
  // Tested again because layout may have moved rects. If only layout was dirty and nothing moved,
  // the old geometry is kept.
  if (s.counter != s.builtCounter || Screen::Version() != s.builtScreen) {
    BuildGeometry();
    ++s.rebuilds;
  }
  s.builtCounter = s.counter;
  s.builtScreen = Screen::Version();
  s.refreshing = false;
}

const std::vector<UIDrawItem>& UISystem::DrawList() {
  Refresh();
  State& s = S();
  // Colours and alphas are computed on each call, so fading a group or tinting a graphic needs no
  // rebuild. One forward pass suffices as parents precede children: 0.5 inside 0.5 gives 0.25.
  s.groupAlpha.resize(s.groups.size());
  for (size_t i = 0; i < s.groups.size(); ++i) {
    const GroupNode& n = s.groups[i];
    s.groupAlpha[i] = n.group->Alpha() * (n.parent >= 0 ? s.groupAlpha[n.parent] : 1.f);
  }
  for (size_t i = 0; i < s.drawList.size(); ++i) {
    UIDrawItem& item = s.drawList[i];
    Color c = item.Source->Color(), t = item.Source->Tint();
    float a = s.drawGroups[i] >= 0 ? s.groupAlpha[s.drawGroups[i]] : 1.f;
    item.FinalColor = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * a};
  }
  return s.drawList;
}

UIRaycastHit UISystem::Raycast(Vec2 p) {
  Refresh();
  State& s = S();
  // Walks layers and hits from front to back, so the first match is the topmost graphic.
  for (auto li = s.order.rbegin(); li != s.order.rend(); ++li) {
    const Layer& l = s.layers[*li];
    for (auto h = l.hits.rbegin(); h != l.hits.rend(); ++h)
      if (Hits(*h, p)) return {Ref<SceneObject>(h->object), Ref<Component>(h->graphic), h->depth};
  }
  return {};
}

std::vector<UIRaycastHit> UISystem::RaycastAll(Vec2 p) {
  Refresh();
  std::vector<UIRaycastHit> out;
  State& s = S();
  // Same walk as Raycast without stopping, so results are ordered from the topmost down.
  for (auto li = s.order.rbegin(); li != s.order.rend(); ++li) {
    const Layer& l = s.layers[*li];
    for (auto h = l.hits.rbegin(); h != l.hits.rend(); ++h)
      if (Hits(*h, p)) out.push_back({Ref<SceneObject>(h->object), Ref<Component>(h->graphic), h->depth});
  }
  return out;
}

}  // namespace engine
