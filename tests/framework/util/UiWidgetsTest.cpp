/*
 * Exercises two UI components inside a headless engine: a horizontal layout that sizes and places
 * its children, and a toggle that swaps sprites and raises events. The fixture makes a canvas for
 * each test, and its helpers hang rectangles and layout children below it. The layout tests set
 * everything up first, call UISystem::Refresh once and only then read positions, since the numbers
 * they check are those of the laid-out rectangles. The toggle test goes through the event system's
 * click instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/util/BetterHorizontalLayout.h"
#include "framework/util/taToggle.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class UiWidgetsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    canvas = &SceneObject::Create("Canvas").AddComponent<Canvas>();
  }
  RectTransform& Rect(const std::string& name, Component& parent, Vec2 size) {
    auto& r = SceneObject::Create(name, &parent.GetTransform()).AddComponent<RectTransform>();
    r.SetSizeDelta(size);
    return r;
  }
  LayoutElement& Child(Component& row, float minW, float prefW, float minH = 10, float prefH = 20) {
    // The 1 by 1 size is only a starting value; the layout under test replaces it, as the widths
    // of 40 and 60 checked below show.
    auto& e = Rect("child", row, {1, 1}).GetSceneObject().AddComponent<LayoutElement>();
    e.SetMinWidth(minW);
    e.SetPreferredWidth(prefW);
    e.SetMinHeight(minH);
    e.SetPreferredHeight(prefH);
    return e;
  }
  // Left edge and width of a laid-out child, from the row's left edge.
  static std::pair<float, float> Placed(const LayoutElement& e) {
    const auto& r = *e.GetSceneObject().GetComponent<RectTransform>();
    float width = r.Size().x;
    // The anchored position locates the pivot, so the pivot's share of the width comes off to
    // reach the left edge: with a pivot of 0.5, a child 40 wide at 25 starts at 5.
    return {r.AnchoredPosition().x - width * r.Pivot().x, width};
  }
  Canvas* canvas = nullptr;
};

TEST_F(UiWidgetsTest, BetterHorizontalLayoutGivesEachChildItsMinimumWidth) {
  auto& row = Rect("Row", *canvas, {400, 50});
  auto& layout = row.GetSceneObject().AddComponent<taLayout::BetterHorizontalLayout>();
  layout.SetPadding({5, 0, 0, 0});
  layout.SetSpacing(10);
  auto& a = Child(layout, 40, 100);
  auto& b = Child(layout, 60, 300);
  UISystem::Refresh();
  EXPECT_EQ(Placed(a), std::make_pair(5.f, 40.f));
  // Padding 5, first child 40 and spacing 10 put the second child at 55. The row is 400 wide, yet
  // neither child grows past its minimum.
  EXPECT_EQ(Placed(b), std::make_pair(55.f, 60.f));
  EXPECT_EQ(layout.MinWidth(), 5.f + 40 + 10 + 60);
  EXPECT_EQ(layout.PreferredWidth(), 5.f + 100 + 10 + 300);
  EXPECT_EQ(layout.FlexibleWidth(), 2.f);  // every child forced flexible
}

TEST_F(UiWidgetsTest, BetterHorizontalLayoutHeightsAndAlignment) {
  auto& row = Rect("Row", *canvas, {400, 50});
  auto& layout = row.GetSceneObject().AddComponent<taLayout::BetterHorizontalLayout>();
  layout.SetPadding({0, 0, 4, 6});
  layout.set_childForceExpandHeight(false);
  layout.set_childForceExpandWidth(false);
  layout.SetChildAlignment(TextAnchor::MiddleCenter);
  auto& a = Child(layout, 40, 40, 10, 20);
  auto& b = Child(layout, 60, 60, 45, 50);
  UISystem::Refresh();
  auto height = [](const LayoutElement& e) { return e.GetSceneObject().GetComponent<RectTransform>()->Size().y; };
  EXPECT_EQ(height(a), 20.f);  // row 50 - padding 10, down to the preferred 20
  // The room is 50 - 10 = 40, so a minimum of 45 wins over it and the child overflows the padded
  // area.
  EXPECT_EQ(height(b), 45.f);  // up to the minimum 45
  // Not flexible and wider than needed: the block of 100 is centred in 400.
  EXPECT_EQ(Placed(a).first, 150.f);
  // The block starts at (400 - 100) / 2 = 150 and the first child takes 40 of it; no spacing was
  // set, so the second follows directly at 190.
  EXPECT_EQ(Placed(b).first, 190.f);
  // The tallest child decides, plus the vertical padding of 10: 45 + 10 for the minimum, 50 + 10
  // for the preferred height.
  EXPECT_EQ(layout.MinHeight(), 55.f);
  EXPECT_EQ(layout.PreferredHeight(), 60.f);
}

TEST_F(UiWidgetsTest, TaToggleInitialiseShowsTheStateAndAClickFlipsIt) {
  auto& rect = Rect("Sound", *canvas, {80, 80});
  auto& image = rect.GetSceneObject().AddComponent<Image>();
  auto& toggle = rect.GetSceneObject().AddComponent<taToggle>();
  toggle._target = &image;
  toggle._onStateSprite = "sound_on";
  toggle._offStateSprite = "sound_off";
  std::vector<std::string> raised;
  toggle._onToggleOn.AddListener([&] { raised.push_back("on"); });
  toggle._onToggleOff.AddListener([&] { raised.push_back("off"); });

  toggle.Initialize(true);
  EXPECT_EQ(image.Sprite(), "sound_on");
  // Initialize shows the state without raising either event; listeners hear only of later changes.
  EXPECT_TRUE(raised.empty());

  ASSERT_TRUE(EventSystem::Current().Click(toggle));
  EXPECT_EQ(raised, std::vector<std::string>{"off"});
  EXPECT_EQ(image.Sprite(), "sound_off");
  EXPECT_FALSE(toggle.State());
  EventSystem::Current().Click(toggle);
  EXPECT_EQ(raised, (std::vector<std::string>{"off", "on"}));
  EXPECT_EQ(image.Sprite(), "sound_on");
}

}  // namespace
