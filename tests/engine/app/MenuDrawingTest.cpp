// The menus' drawing and keyboard driving, headless: sliced and tiled images, the
// caret of a focused field, and Tab / arrows / Enter moving through the buttons.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/InputBridge.h"
#include "engine/app/UiPainter.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class MenuDrawingTest : public testing_support::EngineTest {
 protected:
  DrawList2D Paint() {
    DrawList2D list;
    UiPainter::Paint(list);
    return list;
  }
  // The quads' x edges of the first command, sorted and unique.
  static std::vector<float> XEdges(const DrawList2D& l) {
    std::vector<float> xs;
    for (auto& v : l.Vertices()) xs.push_back(std::round(v.Position.x * 10) / 10);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    return xs;
  }
};

TEST_F(MenuDrawingTest, ASlicedImageKeepsItsBorderAndStretchesTheMiddle) {
  auto& canvas = uitest::MakeCanvas();
  auto& img = uitest::MakeImage("Panel", canvas, {0, 0}, {400, 100});
  img.SetSprite("UISprite");
  img.SetType(ImageType::Sliced);
  Frames(1);
  DrawList2D l = Paint();
  ASSERT_EQ(l.Commands().size(), 1u);
  EXPECT_EQ(l.Commands()[0].IndexCount, 9u * 6u);  // nine parts
  // Corners stay 10 pixels wide at scale 1: edges at 760, 770, 1150, 1160.
  EXPECT_EQ(XEdges(l), (std::vector<float>{760, 770, 1150, 1160}));

  // A box narrower than both borders: they shrink and meet, nothing is drawn inside out.
  img.GetRectTransform().SetSizeDelta({12, 100});
  Frames(1);
  l = Paint();
  EXPECT_EQ(XEdges(l), (std::vector<float>{954, 960, 966}));
}

TEST_F(MenuDrawingTest, ATiledImageRepeatsTheSpriteAtItsSizeAndCutsTheLastTile) {
  auto& canvas = uitest::MakeCanvas();
  auto& img = uitest::MakeImage("Floor", canvas, {0, 0}, {80, 32});
  img.SetSprite("UISprite");  // 32 x 32
  img.SetType(ImageType::Tiled);
  Frames(1);
  DrawList2D l = Paint();
  ASSERT_EQ(l.Commands().size(), 1u);
  EXPECT_EQ(l.Commands()[0].IndexCount, 3u * 6u);  // 32 + 32 + 16
  EXPECT_EQ(XEdges(l), (std::vector<float>{920, 952, 984, 1000}));
}

TEST_F(MenuDrawingTest, AFocusedFieldShowsABlinkingCaretAfterTheTypedText) {
  if (!FontAtlas::Default()) GTEST_SKIP() << "DejaVu Sans is not installed";
  UiPainter::InstallTextMeasurer();
  auto& canvas = uitest::MakeCanvas();
  auto& back = uitest::MakeImage("Field", canvas, {0, 0}, {400, 60});
  auto& field = back.GetSceneObject().AddComponent<InputField>();
  auto& label = uitest::MakeRect("Text", back, {0, 0}, {400, 60}).GetSceneObject().AddComponent<Text>();
  label.SetAlignment(TextAnchor::MiddleLeft);
  label.SetFontSize(30);
  field.SetTextComponent(&label);
  field.SetContentType(InputContentType::Password);
  field.SetText("abc");
  Frames(1);
  auto count = [this] {
    DrawList2D l = Paint();
    size_t quads = 0;
    for (auto& c : l.Commands()) quads += c.IndexCount / 6;
    return quads;
  };
  const size_t unfocused = count();  // the field, three '*'
  field.ActivateInputField();
  field.SetCaretPosition(3);
  Frames(1);
  // The caret blinks: half a second on, half off.
  std::vector<size_t> seen;
  for (int i = 0; i < 60; ++i) {
    seen.push_back(count());
    Frames(1);
  }
  EXPECT_NE(std::find(seen.begin(), seen.end(), unfocused + 1), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), unfocused), seen.end());
  EXPECT_EQ(label.GetText(), "***");  // masked
  Text::SetMeasurer({});
}

TEST_F(MenuDrawingTest, TabArrowsAndEnterDriveTheButtonsACoveredOneIsSkipped) {
  auto& canvas = uitest::MakeCanvas();
  auto& first = uitest::MakeButton("First", canvas, {0, 200});
  auto& second = uitest::MakeButton("Second", canvas, {0, 0});
  auto& third = uitest::MakeButton("Third", canvas, {0, -200});
  auto& disabled = uitest::MakeButton("Disabled", canvas, {200, -200});
  disabled.SetInteractable(false);
  int pressed = 0;
  second.OnClick.AddListener([&] { ++pressed; });
  Frames(1);
  InputBridge bridge;
  auto key = [&](const char* name, InputEventType type = InputEventType::KeyDown) {
    InputEvent e;
    e.Type = type;
    e.Control = name;
    bridge.Feed(e);
  };
  auto& ui = EventSystem::Current();
  key("tab");
  EXPECT_EQ(ui.CurrentSelected(), &first.GetSceneObject());
  key("downArrow");
  EXPECT_EQ(ui.CurrentSelected(), &second.GetSceneObject());
  key("enter");
  EXPECT_EQ(pressed, 1);
  key("tab");
  EXPECT_EQ(ui.CurrentSelected(), &third.GetSceneObject());
  key("tab");  // the disabled one is skipped: round to the top
  EXPECT_EQ(ui.CurrentSelected(), &first.GetSceneObject());
  key("leftShift");
  key("tab");
  key("leftShift", InputEventType::KeyUp);
  EXPECT_EQ(ui.CurrentSelected(), &third.GetSceneObject());

  // A popup over the second button: it can no longer be reached.
  auto& cover = uitest::MakeImage("Popup", canvas, {0, 0}, {300, 150});
  (void)cover;
  Frames(1);
  key("upArrow");
  EXPECT_EQ(ui.CurrentSelected(), &first.GetSceneObject());
}

}  // namespace
