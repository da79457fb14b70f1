/*
 * Builds small trees of rects under a canvas, runs the layout and compares the resulting edges and
 * sizes with numbers worked out by hand. Most cases force a rebuild of one root, while the last
 * lets ordinary frames pick up the changes. A custom row written against the layout group base is
 * measured alongside the stock groups: its Calculate methods report the sizes it needs, and its
 * Set methods place the children. Positions are read from screen rects relative to the parent, so
 * the figures match layout units while the canvas is unscaled.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// A row that gives every child exactly its minimum width, as game layouts do by
// deriving from the layout group base.
class MinWidthRow : public Cloneable<MinWidthRow, LayoutGroup> {
 public:
  // A bare field, so assigning it asks for no layout by itself; set it before the rebuild that
  // should use it.
  float RowSpacing = 0;
  void CalculateLayoutInputHorizontal() override {
    LayoutGroup::CalculateLayoutInputHorizontal();
    float total = _padding.Horizontal();
    for (RectTransform* c : RectChildren()) total += LayoutUtility::GetMinWidth(*c);
    // Gaps lie between children, one fewer than there are children. The empty check matters
    // because size() is unsigned and 0 - 1 would wrap to a huge count.
    if (!RectChildren().empty()) total += RowSpacing * static_cast<float>(RectChildren().size() - 1);
    // The same total serves as minimum and preferred width, with nothing flexible, so a parent has
    // no reason to give the row more. The last argument is the axis, 0 for horizontal.
    SetLayoutInputForAxis(total, total, 0, 0);
  }
  void CalculateLayoutInputVertical() override {
    // The tallest child decides, with the padding added to each candidate. Without children the
    // row reports 0, padding left out.
    float h = 0;
    for (RectTransform* c : RectChildren()) h = std::max(h, LayoutUtility::GetMinHeight(*c) + _padding.Vertical());
    SetLayoutInputForAxis(h, h, 0, 1);
  }
  void SetLayoutHorizontal() override {
    // Starts after the left padding and moves on by a width and a gap: 5, then 5 + 40 + 10 = 55.
    // The row's own width is not consulted, so children may run past a narrow row.
    float pos = _padding.Left;
    for (RectTransform* c : RectChildren()) {
      float w = LayoutUtility::GetMinWidth(*c);
      SetChildAlongAxis(*c, 0, pos, w);
      pos += w + RowSpacing;
    }
  }
  void SetLayoutVertical() override {
    float inner = GetRectTransform().Size().y - _padding.Vertical();
    for (RectTransform* c : RectChildren()) {
      // A child fills the inner height within its own bounds. std::clamp needs the lower bound not
      // to exceed the upper one, so the preferred height must not come back smaller than the
      // minimum.
      float h = std::clamp(inner, LayoutUtility::GetMinHeight(*c), LayoutUtility::GetPreferredHeight(*c));
      SetChildAlongAxis(*c, 1, GetStartOffset(1, h), h);
    }
  }
};

class LayoutTest : public testing_support::EngineTest {
 protected:
  Canvas* canvas = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    canvas = &uitest::MakeCanvas();
  }
  // A default of -1 leaves a width unset, so a child given just minW settles at that minimum. The
  // 10 by 10 start size differs from the expected widths, which shows that the layout did set
  // them.
  RectTransform& Child(RectTransform& parent, const char* name, float minW, float prefW = -1, float flexW = -1) {
    auto& r = uitest::MakeRect(name, parent, {}, {10, 10});
    auto& e = r.GetSceneObject().AddComponent<LayoutElement>();
    e.SetMinWidth(minW);
    e.SetPreferredWidth(prefW);
    e.SetFlexibleWidth(flexW);
    e.SetMinHeight(30);
    return r;
  }
  // Left edge and width of a child inside its parent; top edge and height.
  static float X(const RectTransform& r) { return r.ScreenRect().X - r.ParentRect()->ScreenRect().X; }
  static float W(const RectTransform& r) { return r.ScreenRect().Width; }
  // Screen y grows upwards, so the distance from the top is the parent's upper edge minus the
  // child's.
  static float Top(const RectTransform& r) { return r.ParentRect()->ScreenRect().YMax() - r.ScreenRect().YMax(); }
  static float H(const RectTransform& r) { return r.ScreenRect().Height; }
};

}  // namespace

// The preferred widths of 120 and 300 must have no influence, though the row has room for them.
// The minimum is 5 + 40 + 10 + 60 = 115.
TEST_F(LayoutTest, ARowOfMinimumWidthsPlacesChildrenAt5And55) {
  auto& row = uitest::MakeRect("Row", *canvas, {}, {500, 60});
  auto& layout = row.GetSceneObject().AddComponent<MinWidthRow>();
  layout.SetPadding({5, 0, 0, 0});
  layout.RowSpacing = 10;
  auto& a = Child(row, "A", 40, 120);
  auto& b = Child(row, "B", 60, 300);
  LayoutRebuilder::ForceRebuild(row);
  EXPECT_FLOAT_EQ(X(a), 5);
  EXPECT_FLOAT_EQ(W(a), 40);
  EXPECT_FLOAT_EQ(X(b), 55);
  EXPECT_FLOAT_EQ(W(b), 60);
  EXPECT_FLOAT_EQ(layout.MinWidth(), 115);
}

TEST_F(LayoutTest, AHorizontalGroupWithMinimumWidthsPlacesThemAt5And55) {
  auto& row = uitest::MakeRect("Row", *canvas, {}, {500, 60});
  auto& layout = row.GetSceneObject().AddComponent<HorizontalLayoutGroup>();
  layout.SetPadding({5, 5, 0, 0});
  layout.SetSpacing(10);
  // With expansion on, the 380 units left of 500 would be shared out and the children would
  // outgrow their minimum. The total of 120 includes the right padding of 5.
  layout.SetChildForceExpandWidth(false);
  auto& a = Child(row, "A", 40);
  auto& b = Child(row, "B", 60);
  LayoutRebuilder::ForceRebuild(row);
  EXPECT_FLOAT_EQ(X(a), 5);
  EXPECT_FLOAT_EQ(W(a), 40);
  EXPECT_FLOAT_EQ(X(b), 55);
  EXPECT_FLOAT_EQ(W(b), 60);
  EXPECT_FLOAT_EQ(layout.MinWidth(), 120);
}

// At width 150 the row is 50 of the 100 units from minimum to preferred, so each child gets half
// of its own range: 40 + 30 = 70 and 60 + 20 = 80. At 280 the spare 80 splits into 20 and 60.
TEST_F(LayoutTest, HorizontalSizesGrowFromMinimumToPreferredThenShareTheRest) {
  struct Case {
    float width;
    float wa, wb;
  };
  // A: min 40 pref 100 flex 1; B: min 60 pref 100 flex 3; spacing 0, no padding.
  const Case cases[] = {
      {100, 40, 60},    // at the total minimum
      {150, 70, 80},    // halfway from minimum (100) to preferred (200)
      {200, 100, 100},  // at the total preferred
      {280, 120, 160},  // 80 left over: 1 : 3
  };
  auto& row = uitest::MakeRect("Row", *canvas, {}, {100, 60});
  auto& layout = row.GetSceneObject().AddComponent<HorizontalLayoutGroup>();
  layout.SetChildForceExpandWidth(false);
  auto& a = Child(row, "A", 40, 100, 1);
  auto& b = Child(row, "B", 60, 100, 3);
  for (const Case& c : cases) {
    // The same row is resized for each case, so the widths set by the previous layout must not
    // feed into the next.
    row.SetSizeDelta({c.width, 60});
    LayoutRebuilder::ForceRebuild(row);
    EXPECT_FLOAT_EQ(W(a), c.wa) << "width " << c.width;
    EXPECT_FLOAT_EQ(W(b), c.wb) << "width " << c.width;
    EXPECT_FLOAT_EQ(X(b), c.wa) << "width " << c.width;
  }
}

TEST_F(LayoutTest, AlignmentPlacesABlockThatLeavesRoom) {
  auto& row = uitest::MakeRect("Row", *canvas, {}, {300, 100});
  auto& layout = row.GetSceneObject().AddComponent<HorizontalLayoutGroup>();
  // With control and expansion off on both axes the group moves children and leaves their sizes
  // alone.
  layout.SetChildControlWidth(false);
  layout.SetChildControlHeight(false);
  layout.SetChildForceExpandWidth(false);
  layout.SetChildForceExpandHeight(false);
  auto& a = uitest::MakeRect("A", row, {}, {50, 20});
  auto& b = uitest::MakeRect("B", row, {}, {50, 40});
  struct Case {
    TextAnchor anchor;
    float xa, topA, topB;
  };
  // Across, the block is 100 wide and leaves 200, so the centre starts at 100 and the right at
  // 200. Vertically each child is aligned by itself: (100 - 20) / 2 = 40 for A and (100 - 40) / 2
  // = 30 for B.
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 0, 0},
      {TextAnchor::MiddleCenter, 100, 40, 30},
      {TextAnchor::LowerRight, 200, 80, 60},
  };
  for (const Case& c : cases) {
    layout.SetChildAlignment(c.anchor);
    LayoutRebuilder::ForceRebuild(row);
    EXPECT_FLOAT_EQ(X(a), c.xa);
    EXPECT_FLOAT_EQ(X(b), c.xa + 50);
    EXPECT_FLOAT_EQ(Top(a), c.topA);
    EXPECT_FLOAT_EQ(Top(b), c.topB);
    EXPECT_FLOAT_EQ(W(a), 50) << "sizes are the children's own";
  }
}

TEST_F(LayoutTest, AColumnStacksDownwardsAndSkipsWhatTakesNoPart) {
  auto& column = uitest::MakeRect("Column", *canvas, {}, {200, 400});
  auto& layout = column.GetSceneObject().AddComponent<VerticalLayoutGroup>();
  layout.SetPadding({0, 0, 10, 0});
  layout.SetSpacing(5);
  layout.SetChildForceExpandHeight(false);
  auto make = [&](const char* name, float h) {
    auto& r = uitest::MakeRect(name, column);
    auto& e = r.GetSceneObject().AddComponent<LayoutElement>();
    e.SetMinHeight(h);
    // The lambda's return type is deduced, and a plain return would yield a copy of the
    // RectTransform. The wrapper converts back to a reference to the one in the scene.
    return std::ref(r);
  };
  RectTransform& a = make("A", 50);
  RectTransform& hidden = make("Hidden", 70);
  RectTransform& ignored = make("Ignored", 70);
  RectTransform& b = make("B", 30);
  // Two ways to drop out: an inactive object, and an active one that opts out of the layout.
  // Neither may use up height or a gap, so B starts at 10 + 50 + 5 = 65.
  hidden.GetSceneObject().SetActive(false);
  ignored.GetSceneObject().GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  LayoutRebuilder::ForceRebuild(column);
  EXPECT_FLOAT_EQ(Top(a), 10);
  EXPECT_FLOAT_EQ(H(a), 50);
  EXPECT_FLOAT_EQ(Top(b), 65);
  EXPECT_FLOAT_EQ(W(b), 200) << "force-expand width fills the column";
  EXPECT_FLOAT_EQ(layout.MinHeight(), 10 + 50 + 5 + 30);
}

TEST_F(LayoutTest, AGridFillsRowsOfAsManyCellsAsFit) {
  auto& grid = uitest::MakeRect("Grid", *canvas, {}, {330, 400});
  auto& layout = grid.GetSceneObject().AddComponent<GridLayoutGroup>();
  layout.SetCellSize({100, 50});
  layout.SetSpacing({10, 5});
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&uitest::MakeRect("Cell", grid));
  LayoutRebuilder::ForceRebuild(grid);
  // Three columns need 3 * 100 + 2 * 10 = 320 of the 330 available, and a fourth would need 430.
  // Rows are 50 + 5 = 55 apart.
  const float xs[] = {0, 110, 220, 0, 110};
  const float tops[] = {0, 0, 0, 55, 55};
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(X(*cells[i]), xs[i]) << i;
    EXPECT_FLOAT_EQ(Top(*cells[i]), tops[i]) << i;
    EXPECT_FLOAT_EQ(W(*cells[i]), 100);
  }
  layout.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  // With two columns, cell 2 opens the second row and cell 4 the third, at 2 * 55 = 110.
  layout.SetConstraintCount(2);
  LayoutRebuilder::ForceRebuild(grid);
  EXPECT_FLOAT_EQ(X(*cells[2]), 0);
  EXPECT_FLOAT_EQ(Top(*cells[4]), 110);
}

TEST_F(LayoutTest, AFitterGrowsAListWithItsTextItems) {
  auto& content = uitest::MakeRect("Content", *canvas, {}, {300, 0});
  auto& layout = content.GetSceneObject().AddComponent<VerticalLayoutGroup>();
  layout.SetChildForceExpandHeight(false);
  // The content starts with no height. The fitter takes the preferred height the group adds up
  // from its texts, where the line break makes the middle item count twice.
  content.GetSceneObject().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 0; i < 3; ++i) {
    auto& t = uitest::MakeRect("Line", content).GetSceneObject().AddComponent<Text>();
    t.SetFontSize(20);
    t.SetText(i == 1 ? "two\nlines" : "one");
  }
  LayoutRebuilder::ForceRebuild(content);
  EXPECT_FLOAT_EQ(content.Size().y, 24 + 48 + 24) << "line height is 1.2 font sizes";
}

TEST_F(LayoutTest, LayoutFollowsChangesOnItsOwnEachFrame) {
  auto& row = uitest::MakeRect("Row", *canvas, {}, {500, 60});
  auto& layout = row.GetSceneObject().AddComponent<HorizontalLayoutGroup>();
  layout.SetChildForceExpandWidth(false);
  auto& a = Child(row, "A", 40);
  Frames(1);
  EXPECT_FLOAT_EQ(X(a), 0);
  auto& b = Child(row, "B", 60);
  // Sibling order is layout order, so the newer B moves to the left edge and pushes A to 60.
  b.GetTransform().SetAsFirstSibling();
  Frames(1);
  EXPECT_FLOAT_EQ(X(b), 0);
  EXPECT_FLOAT_EQ(X(a), 60);
  a.GetSceneObject().GetComponent<LayoutElement>()->SetMinWidth(80);
  // Both changes meet in one frame. Reversing puts A first again, and B starts at 80, which is A's
  // new width and not the old 40.
  layout.SetReverseArrangement(true);
  Frames(1);
  EXPECT_FLOAT_EQ(X(a), 0);
  EXPECT_FLOAT_EQ(X(b), 80);
}
