/*
 * Checks where UI rects end up on the screen and what reaches the renderer. Anchors, pivot,
 * offsets, canvas scaling and the Transform all feed the same screen rect, so the tests change one
 * input and read the result through another. Expected numbers assume a 1920 by 1080 screen with
 * the origin at the bottom left, while At turns an offset from the centre into a screen point. The
 * later tests compare the rebuild count before and after a change to tell cheap updates from those
 * that redo the geometry.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using uitest::At;

namespace {
class RectTransformTest : public testing_support::EngineTest {};

// Compares with a tolerance of 0.001 per value, since rotation and scaling leave rounding errors.
// The text names the table case in a failure.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* what = "") {
  EXPECT_NEAR(r.X, x, 1e-3f) << what;
  EXPECT_NEAR(r.Y, y, 1e-3f) << what;
  EXPECT_NEAR(r.Width, w, 1e-3f) << what;
  EXPECT_NEAR(r.Height, h, 1e-3f) << what;
}
}  // namespace

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRect) {
  auto& canvas = uitest::MakeCanvas();
  auto& panel = uitest::MakeRect("Panel", canvas, {0, 0}, {400, 200});
  // The panel is centred, so its left edge is 960 - 200 = 760 and its bottom 540 - 100 = 440. The
  // cases below build on these edges.
  ExpectRect(panel.ScreenRect(), 760, 440, 400, 200, "centred panel");

  auto& r = uitest::MakeRect("R", panel);
  struct Case {
    const char* name;
    Vec2 amin, amax, pivot, pos, size;
    Rect screen;
  };
  // For the top-left case the anchor is the panel corner (760, 640). Adding (10, -5) puts the
  // pivot at (770, 635), and as the pivot is the rect's own top left, its bottom is 635 - 20 =
  // 615. Where anchors are apart, the size is added to the span between them: 400 - 20 = 380.
  // Where they coincide, it is the size itself, as with the height of 30.
  const Case cases[] = {
      {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20}, {935, 530, 50, 20}},
      {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {10, -5}, {50, 20}, {770, 615, 50, 20}},
      {"bottom-right, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 20}, {1100, 450, 50, 20}},
      {"stretched, inset 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {770, 450, 380, 180}},
      {"stretched across, fixed height at the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 30}, {760, 440, 400, 30}},
  };
  // Each case sets all the placement values, so nothing carries over from the one before.
  for (const Case& c : cases) {
    r.SetAnchors(c.amin, c.amax);
    r.SetPivot(c.pivot);
    r.SetSizeDelta(c.size);
    r.SetAnchoredPosition(c.pos);
    ExpectRect(r.ScreenRect(), c.screen.X, c.screen.Y, c.screen.Width, c.screen.Height, c.name);
  }
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsAreTheSameRectSeenDifferently) {
  auto& canvas = uitest::MakeCanvas();
  auto& panel = uitest::MakeRect("Panel", canvas, {0, 0}, {400, 200});
  auto& r = uitest::MakeRect("R", panel);
  r.SetAnchors({0, 0}, {1, 1});
  r.SetOffsetMin({10, 20});
  r.SetOffsetMax({-30, -40});
  // The lower offset counts from the panel's corner (760, 440) and the upper one from (1160, 640),
  // giving 770, 460 and 1130, 600 as the edges.
  ExpectRect(r.ScreenRect(), 770, 460, 360, 140);
  EXPECT_EQ(r.OffsetMin(), (Vec2{10, 20}));
  EXPECT_EQ(r.OffsetMax(), (Vec2{-30, -40}));

  r.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 15, 60);
  EXPECT_NEAR(r.ScreenRect().XMax(), 1160 - 15, 1e-3f);
  EXPECT_NEAR(r.ScreenRect().Width, 60, 1e-3f);
  // Takes the finished height, not an amount added to the span between the anchors.
  r.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50);
  EXPECT_NEAR(r.Size().y, 50, 1e-3f);
}

TEST_F(RectTransformTest, StretchedRectsFollowTheScreenAndTheScaler) {
  auto& canvas = uitest::MakeCanvas();
  auto& bar = uitest::MakeRect("Bar", canvas);
  bar.SetAnchors({0, 1}, {1, 1});
  bar.SetPivot({0.5f, 1});
  bar.SetSizeDelta({0, 80});
  bar.SetAnchoredPosition({0, 0});
  ExpectRect(bar.ScreenRect(), 0, 1000, 1920, 80);

  Screen::SetSize(1280, 720);
  // The bar hangs from the top edge, so its bottom moves to 720 - 80 = 640 and its width follows
  // the screen with no call on the bar itself.
  ExpectRect(bar.ScreenRect(), 0, 640, 1280, 80, "a smaller screen");

  canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution({640, 360});
  // Both ratios agree, 1280 / 640 and 720 / 360. The bar stays 80 units high but covers 160
  // pixels, so it starts at 720 - 160 = 560.
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.f);
  EXPECT_EQ(canvas.CanvasSize(), (Vec2{640, 360}));
  ExpectRect(bar.ScreenRect(), 0, 560, 1280, 160, "scaled by 2");

  Screen::SetSize(1280, 1440);
  // Width now asks for 2 and height for 1440 / 360 = 4; a match of 1 follows the height alone.
  canvas.SetMatchWidthOrHeight(1);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 4.f) << "matching the height";
}

TEST_F(RectTransformTest, TheTransformMirrorsTheRectBothWays) {
  auto& canvas = uitest::MakeCanvas();
  auto& panel = uitest::MakeRect("Panel", canvas, {100, 50}, {400, 200});
  EXPECT_EQ(canvas.GetTransform().Position(), (Vec3{960, 540, 0}));
  EXPECT_EQ(panel.GetTransform().Position(), (Vec3{1060, 590, 0})) << "a UI object's world position is its screen point";

  auto& item = uitest::MakeRect("Item", panel);
  item.SetAnchors({0, 0}, {0, 0});
  item.SetAnchoredPosition({30, 40});
  // The local position is measured from the panel's pivot at its centre, the anchored one from its
  // bottom-left corner at (-200, -100). So (30, 40) becomes (-170, -60).
  EXPECT_EQ(item.GetTransform().LocalPosition(), (Vec3{-170, -60, 0}));

  // Writing the Transform moves the rect: a local-x slide lands as anchored x.
  Vec3 lp = item.GetTransform().LocalPosition();
  lp.x += 25;
  item.GetTransform().SetLocalPosition(lp);
  EXPECT_EQ(item.AnchoredPosition(), (Vec2{55, 40}));
  item.GetTransform().SetPosition({900, 500, 0});
  EXPECT_NEAR(item.ScreenCenter().x, 900, 1e-3f);
  EXPECT_NEAR(item.ScreenCenter().y, 500, 1e-3f);

  // Resizing the parent keeps the anchored position; the Transform follows on refresh.
  Vec2 anchored = item.AnchoredPosition();
  panel.SetSizeDelta({600, 200});
  EXPECT_EQ(item.AnchoredPosition(), anchored);
  UISystem::Refresh();
  EXPECT_EQ(item.AnchoredPosition(), anchored);
  // The panel's left edge now lies 300 from its pivot instead of 200, so the same anchored x gives
  // a local x that is 100 smaller.
  EXPECT_NEAR(item.GetTransform().LocalPosition().x, anchored.x - 300, 1e-3f);
}

TEST_F(RectTransformTest, RotationAndScaleComeFromTheTransform) {
  auto& canvas = uitest::MakeCanvas();
  auto& diamond = uitest::MakeImage("Diamond", canvas, {}, {100, 100});
  diamond.GetTransform().SetLocalEulerAngles({0, 0, 45});
  // Half the diagonal of the square is about 70.7, so a point 65 above the centre is inside once
  // it is turned. The point (45, 45) would be inside the unturned square, but its 45 + 45 = 90
  // exceeds 70.7.
  EXPECT_EQ(EventSystem::Current().ObjectAt(At({0, 65})), &diamond.GetSceneObject()) << "the rotated tip";
  EXPECT_EQ(EventSystem::Current().ObjectAt(At({45, 45})), nullptr) << "the corner of the unrotated square";
  // The screen rect of a rotated object is the upright box around its corners, so it is wider than
  // the object.
  ExpectRect(diamond.GetRectTransform().ScreenRect(), 960 - 70.7107f, 540 - 70.7107f, 141.4214f, 141.4214f);

  diamond.GetTransform().SetLocalEulerAngles({0, 0, 0});
  diamond.GetTransform().SetLocalScale({2, 0.5f, 1});
  ExpectRect(diamond.GetRectTransform().ScreenRect(), 860, 515, 200, 50);
  diamond.GetTransform().SetLocalScale({0, 0, 1});
  EXPECT_EQ(EventSystem::Current().ObjectAt(At({})), nullptr) << "scaled to nothing, nothing is hit";
  Vec2 local;
  // A zero scale cannot be inverted, so there is no local point to give and the call reports
  // failure.
  EXPECT_FALSE(diamond.GetRectTransform().ScreenPointToLocal(At({}), local));
}

TEST_F(RectTransformTest, TheRefreshDoesWorkOnlyWhenSomethingChanged) {
  auto& canvas = uitest::MakeCanvas();
  auto& img = uitest::MakeImage("I", canvas);
  // Does the work left over from building the scene, so the count taken next is a steady baseline.
  UISystem::Refresh();
  long long before = UISystem::RebuildCount();
  UISystem::Refresh();
  EventSystem::Current().ObjectAt(At({}));
  EXPECT_EQ(UISystem::RebuildCount(), before);
  img.SetColor({1, 0, 0, 1});
  EXPECT_EQ(UISystem::DrawList()[0].FinalColor, (Color{1, 0, 0, 1})) << "colours are read as they are";
  EXPECT_EQ(UISystem::RebuildCount(), before);
  img.GetTransform().SetLocalScale({2, 2, 2});
  // DrawList brings the geometry up to date by itself, with no Refresh call before it. Doubling
  // the 100 unit image puts its lower-left corner at -100, -100 from the centre.
  EXPECT_EQ(UISystem::DrawList()[0].Corners[0], At({-100, -100}));
  EXPECT_EQ(UISystem::RebuildCount(), before + 1);
  Frames(3);
  EXPECT_EQ(UISystem::RebuildCount(), before + 1) << "still frames do not rebuild";
  img.GetSceneObject().SetActive(false);
  EXPECT_TRUE(UISystem::DrawList().empty());
}

TEST_F(RectTransformTest, TheDrawListCarriesWhatTheRendererNeeds) {
  auto& canvas = uitest::MakeCanvas();
  auto& panel = uitest::MakeImage("Panel", canvas, {}, {400, 400});
  panel.SetColor({0.5f, 0.5f, 0.5f, 0.8f});
  auto& group = panel.GetSceneObject().AddComponent<CanvasGroup>();
  group.SetAlpha(0.5f);
  auto& icon = uitest::MakeImage("Icon", panel, {}, {50, 50});
  icon.SetSprite("Icons/Star");
  icon.SetFillAmount(1.7f);
  auto& hidden = uitest::MakeImage("Hidden", panel);
  hidden.GetSceneObject().SetActive(false);

  auto& draws = UISystem::DrawList();
  // Asserted, not merely expected, because the lines below index both entries. The parent is drawn
  // before its child, and the inactive image has no entry.
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].Source, &panel);
  EXPECT_EQ(draws[1].Source, &icon);
  // The group's 0.5 multiplies the panel's own 0.8 to 0.4. The icon gets the group's 0.5 but not
  // the panel's colour alpha, which stays with the panel.
  EXPECT_FLOAT_EQ(draws[0].FinalColor.a, 0.4f);
  EXPECT_FLOAT_EQ(draws[1].FinalColor.a, 0.5f);
  EXPECT_FLOAT_EQ(icon.EffectiveColor().a, 0.5f);
  EXPECT_EQ(static_cast<const Image*>(draws[1].Source)->Sprite(), "Icons/Star");
  EXPECT_FLOAT_EQ(icon.FillAmount(), 1.f) << "fill is clamped";
  icon.SetFillAmount(-3);
  EXPECT_FLOAT_EQ(icon.FillAmount(), 0.f);
  // Corner 2 is the upper right, opposite corner 0 at the lower left.
  EXPECT_EQ(draws[1].Corners[2], At({25, 25}));
}

TEST_F(RectTransformTest, NestedGroupsMultiplyTheirAlphaAsItChanges) {
  auto& canvas = uitest::MakeCanvas();
  auto& outer = uitest::MakeRect("Outer", canvas, {}, {400, 400});
  auto& inner = uitest::MakeRect("Inner", outer, {}, {300, 300});
  auto& own = uitest::MakeRect("Own", inner, {}, {200, 200});
  auto& a = uitest::MakeImage("A", inner);
  auto& b = uitest::MakeImage("B", own);
  auto& g1 = outer.GetSceneObject().AddComponent<CanvasGroup>();
  auto& g2 = inner.GetSceneObject().AddComponent<CanvasGroup>();
  auto& g3 = own.GetSceneObject().AddComponent<CanvasGroup>();
  g1.SetAlpha(0.5f);
  g2.SetAlpha(0.5f);
  g3.SetAlpha(0.8f);
  // Cuts this group off from both groups above it, so B shows 0.8 and not 0.8 * 0.5 * 0.5 = 0.2.
  g3.SetIgnoreParentGroups(true);
  auto alphaOf = [](const Graphic& g) {
    for (auto& d : UISystem::DrawList())
      if (d.Source == &g) return d.FinalColor.a;
    // Means the graphic is not in the list; a real alpha is never negative, so the two cannot be
    // mixed up.
    return -1.f;
  };
  EXPECT_FLOAT_EQ(alphaOf(a), 0.25f);
  EXPECT_FLOAT_EQ(alphaOf(b), 0.8f) << "a group that ignores the ones above";
  // Read after alphaOf has fetched the list, so the rebuild for the new scene is already counted.
  long long rebuilds = UISystem::RebuildCount();
  g1.SetAlpha(1);  // a fade step
  // The outer group no longer dims, which leaves the inner group's 0.5.
  EXPECT_FLOAT_EQ(alphaOf(a), 0.5f);
  EXPECT_EQ(UISystem::RebuildCount(), rebuilds) << "fading needs no rebuild";
  EXPECT_FLOAT_EQ(a.EffectiveColor().a, 0.5f);
  g1.SetAlpha(7);
  EXPECT_FLOAT_EQ(g1.Alpha(), 1) << "alpha is clamped";
}
