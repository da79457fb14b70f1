/*
 * Drives toggles, sliders, scroll views and text through small widget trees built under one
 * canvas, with made-up clicks, taps and drags sent to the shared EventSystem. Each tree is wired
 * by hand: the graphics come first, then the behaviour component is added to the outer object and
 * told which child is its checkmark, fill, handle or content. Results are read back as widget
 * values, as positions in the layout, or as the values a listener collected. Where a result needs
 * time to pass, the test runs frames before it looks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using uitest::At;

namespace {
class WidgetsTest : public testing_support::EngineTest {
 protected:
  EventSystem& es = EventSystem::Current();
  Canvas* canvas = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    canvas = &uitest::MakeCanvas();
  }
  // The Toggle sits on the background image and the checkmark becomes that object's first child,
  // which the copy test relies on when it compares against child 0. A null group leaves the toggle
  // on its own.
  Toggle& MakeToggle(const char* name, Vec2 pos, ToggleGroup* group = nullptr) {
    auto& bg = uitest::MakeImage(name, *canvas, pos, {60, 60});
    auto& check = uitest::MakeImage("Check", bg, {}, {40, 40});
    auto& t = bg.GetSceneObject().AddComponent<Toggle>();
    t.SetCheckmark(&check);
    t.SetGroup(group);
    return t;
  }
};
}  // namespace

TEST_F(WidgetsTest, ATapFlipsAToggleAndShowsItsCheckmark) {
  auto& t = MakeToggle("Sound", {});
  std::vector<bool> changes;
  t.OnValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  EXPECT_FALSE(t.IsOn());
  EXPECT_FLOAT_EQ(t.Checkmark()->EffectiveColor().a, 0);
  es.Click(t);
  EXPECT_TRUE(t.IsOn());
  EXPECT_FLOAT_EQ(t.Checkmark()->EffectiveColor().a, 1);
  es.Click(t);
  // Turns the toggle on without adding to the list, which must stay at true, false from the two
  // clicks. It also gives the click on the disabled toggle an on state that must survive.
  t.SetIsOnWithoutNotify(true);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  t.SetInteractable(false);
  es.Click(t);
  EXPECT_TRUE(t.IsOn());
}

TEST_F(WidgetsTest, AToggleGroupKeepsOneOn) {
  auto& group = uitest::MakeRect("Group", *canvas).GetSceneObject().AddComponent<ToggleGroup>();
  auto& a = MakeToggle("A", {-100, 0}, &group);
  auto& b = MakeToggle("B", {100, 0}, &group);
  a.SetIsOn(true);
  // Nothing touches A here; it goes off only because B came on in the same group.
  es.Click(b);
  EXPECT_FALSE(a.IsOn());
  EXPECT_TRUE(b.IsOn());
  es.Click(b);
  EXPECT_TRUE(b.IsOn()) << "the one that is on cannot be switched off";
  group.SetAllowSwitchOff(true);
  es.Click(b);
  EXPECT_FALSE(b.IsOn());
  EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(WidgetsTest, ASliderFollowsThePressAndTheDrag) {
  auto& track = uitest::MakeImage("Slider", *canvas, {}, {200, 20});
  auto& fillArea = uitest::MakeRect("FillArea", track);
  // Anchors at the parent's corners with a zero size delta make the area exactly as large as the
  // track. The fill has a zero size delta too, so its width comes from its anchors alone.
  fillArea.SetAnchors({0, 0}, {1, 1});
  fillArea.SetSizeDelta({0, 0});
  auto& fill = uitest::MakeImage("Fill", fillArea);
  fill.GetRectTransform().SetSizeDelta({0, 0});
  auto& slider = track.GetSceneObject().AddComponent<Slider>();
  slider.SetFillRect(&fill.GetRectTransform());
  slider.SetMinValue(0);
  slider.SetMaxValue(10);
  std::vector<float> values;
  slider.OnValueChanged.AddListener([&](float v) { values.push_back(v); });

  // The 200 wide track runs from -100 to 100, so a tap at 50 is 150 / 200 = 0.75 of the way. On a
  // range of 0 to 10 that gives 7.5, and the fill is 0.75 * 200 = 150 wide.
  es.Tap(At({50, 0}));
  EXPECT_FLOAT_EQ(slider.Value(), 7.5f);
  EXPECT_FLOAT_EQ(fill.GetRectTransform().ScreenRect().Width, 150);
  es.Drag(At({-100, 0}), At({-300, 0}), 4);
  EXPECT_FLOAT_EQ(slider.Value(), 0) << "dragging past the end stops at the minimum";
  slider.SetWholeNumbers(true);
  slider.SetValue(3.6f);
  EXPECT_FLOAT_EQ(slider.Value(), 4);
  slider.SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider.Value(), 0) << "not a number falls back to the minimum";
  // The listener was added after the range was set, so the first value it heard is the one from
  // the tap.
  EXPECT_FLOAT_EQ(values.front(), 7.5f);
}

TEST_F(WidgetsTest, AScrollViewScrollsByDragAndByItsScrollbar) {
  auto& view = uitest::MakeImage("View", *canvas, {}, {400, 100});
  auto& content = uitest::MakeRect("Content", view, {}, {1200, 100});
  // With anchors and pivot on the left edge, the content's x is its left edge measured from the
  // view's left edge. It runs from 0 at the start to 400 - 1200 = -800 at the far end, so half way
  // is -400.
  content.SetAnchors({0, 0.5f}, {0, 0.5f});
  content.SetPivot({0, 0.5f});
  content.SetAnchoredPosition({0, 0});
  auto& scroll = view.GetSceneObject().AddComponent<ScrollRect>();
  scroll.SetContent(&content);
  scroll.SetVertical(false);
  scroll.SetMovementType(ScrollMovement::Clamped);
  // Without inertia the content stops where the drag stops, so the positions below can be exact.
  scroll.SetInertia(false);
  auto& barArea = uitest::MakeImage("Bar", *canvas, {0, -100}, {400, 20});
  auto& handleArea = uitest::MakeRect("Sliding", barArea);
  handleArea.SetAnchors({0, 0}, {1, 1});
  handleArea.SetSizeDelta({0, 0});
  auto& handle = uitest::MakeImage("Handle", handleArea);
  handle.GetRectTransform().SetSizeDelta({0, 0});
  auto& bar = barArea.GetSceneObject().AddComponent<Scrollbar>();
  bar.SetHandleRect(&handle.GetRectTransform());
  scroll.SetHorizontalScrollbar(&bar);

  EXPECT_FLOAT_EQ(scroll.HorizontalNormalizedPosition(), 0);
  scroll.SetHorizontalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(content.AnchoredPosition().x, -400);
  // The bar is compared after a frame has run. Its size is the visible share of the content, 400 /
  // 1200 = 1/3.
  Frames(1);
  EXPECT_FLOAT_EQ(bar.Value(), 0.5f);
  EXPECT_NEAR(bar.Size(), 1.f / 3, 1e-5f);

  es.Drag(At({0, 0}), At({-100, 0}), 5);
  EXPECT_FLOAT_EQ(content.AnchoredPosition().x, -500);
  // From -500 this drag asks for -1400, and the clamp holds the content at -800.
  es.Drag(At({0, 0}), At({-900, 0}), 5);
  EXPECT_FLOAT_EQ(content.AnchoredPosition().x, -800) << "clamped at the right end";
  EXPECT_FLOAT_EQ(scroll.HorizontalNormalizedPosition(), 1);

  // A quarter of the 800 hidden units is 200, and the content is expected there at once, with no
  // frame in between.
  bar.SetValue(0.25f);
  EXPECT_FLOAT_EQ(content.AnchoredPosition().x, -200) << "moving the bar moves the content";
  std::vector<Vec2> changes;
  scroll.OnValueChanged.AddListener([&](Vec2 v) { changes.push_back(v); });
  scroll.SetHorizontalNormalizedPosition(0);
  Frames(1);
  // Only the last reported value matters, so the number of notifications is left open.
  ASSERT_FALSE(changes.empty());
  EXPECT_FLOAT_EQ(changes.back().x, 0);
}

TEST_F(WidgetsTest, AnElasticScrollViewSpringsBackAfterOverscroll) {
  auto& view = uitest::MakeImage("View", *canvas, {}, {400, 100});
  auto& content = uitest::MakeRect("Content", view, {}, {1200, 100});
  content.SetAnchors({0, 0.5f}, {0, 0.5f});
  content.SetPivot({0, 0.5f});
  content.SetAnchoredPosition({0, 0});
  auto& scroll = view.GetSceneObject().AddComponent<ScrollRect>();
  scroll.SetContent(&content);
  scroll.SetVertical(false);
  // The movement type is not set, so this rests on the default being elastic. The content is
  // already at its left end, which makes the whole pull to the right overscroll.
  es.Drag(At({0, 0}), At({200, 0}), 5);
  float stretched = content.AnchoredPosition().x;
  EXPECT_GT(stretched, 0);
  EXPECT_LT(stretched, 200) << "pulling past the end gives less than the pull";
  Seconds(1);
  EXPECT_NEAR(content.AnchoredPosition().x, 0, 0.5f);
}

TEST_F(WidgetsTest, TextKeepsItsTagsAndReadsPlain) {
  auto& t = uitest::MakeRect("Log", *canvas).GetSceneObject().AddComponent<Text>();
  // The size tag closes before the colour tag opened inside it, and the text has two bare < signs
  // that start no tag. The parser must accept the first and keep the others as text.
  t.SetText("<size=30><color=#bd8f64>[9:5]</size></color><color=\"red\">falhou</color> <i>a < b</i> <3");
  EXPECT_EQ(t.GetText(), "<size=30><color=#bd8f64>[9:5]</size></color><color=\"red\">falhou</color> <i>a < b</i> <3");
  EXPECT_EQ(t.PlainText(), "[9:5]falhou a < b <3");
  auto runs = t.Runs();
  ASSERT_GE(runs.size(), 3u);
  EXPECT_EQ(runs[0].Text, "[9:5]");
  EXPECT_FLOAT_EQ(runs[0].Size, 30);
  ASSERT_TRUE(runs[0].Color.has_value());
  // Two hex digits make one channel: bd is 189, and 189 / 255 is about 0.741.
  EXPECT_NEAR(runs[0].Color->r, 0xbd / 255.f, 1e-6f);
  EXPECT_EQ(runs[1].Text, "falhou");
  EXPECT_EQ(*runs[1].Color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(runs[2].Text, " ");
  EXPECT_FALSE(runs[2].Color.has_value());
  EXPECT_TRUE(runs[3].Italic);
  t.SetRichText(false);
  EXPECT_EQ(t.PlainText(), t.GetText());
  EXPECT_EQ(*Text::ParseColor("grey"), (Color{0.5f, 0.5f, 0.5f, 1}));
  // Five hex digits make no colour, so the result is empty and not a guess.
  EXPECT_FALSE(Text::ParseColor("#12345").has_value());
}

TEST_F(WidgetsTest, ACopyOfAWidgetPointsAtItsOwnParts) {
  auto& original = MakeToggle("Switch", {});
  int originalChanges = 0;
  original.OnValueChanged.AddListener([&](bool) { ++originalChanges; });
  auto& copyObj = Instantiate(original.GetSceneObject(), &canvas->GetTransform());
  auto* copy = copyObj.GetComponent<Toggle>();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->Checkmark(), original.Checkmark());
  // The reference to the checkmark must be redirected to the copy's own child; a plain copy of the
  // pointer would make the copy switch the original's graphic.
  EXPECT_EQ(&copy->Checkmark()->GetSceneObject(), &copyObj.GetTransform().GetChild(0).GetSceneObject());
  EXPECT_EQ(copy->TargetGraphic(), copyObj.GetComponent<Graphic>());
  EXPECT_EQ(copy->OnValueChanged.ListenerCount(), 0) << "listeners stay with the original";
  // Moves the copy clear of the 60 wide original at the centre, so the click can reach only one of
  // them.
  copy->GetSceneObject().GetComponent<RectTransform>()->SetAnchoredPosition({300, 0});
  es.Click(*copy);
  EXPECT_TRUE(copy->IsOn());
  EXPECT_FALSE(original.IsOn());
  EXPECT_EQ(originalChanges, 0);
}
