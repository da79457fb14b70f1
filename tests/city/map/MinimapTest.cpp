// The minimap and GPS arrow on their own: where a world point lands on the picture,
// icons that follow, hide and drop with their objects, the picture drawn from a layout,
// and the arrow's sprite for a bearing.
#include <gtest/gtest.h>

#include <cmath>

#include "city/map/GpsArrow.h"
#include "city/map/Minimap.h"
#include "city/map/MinimapPicture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "framework/injection/Container.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Game::Minimap::MinimapController;
using Game::Minimap::MinimapLayout;
using Game::Minimap::MinimapPicture;
using Game::Minimap::MinimapPoint;
using Game::Minimap::UIGPSController;

// Checks the minimap in layers: the controller with its icons in a small hand-built UI tree, the
// picture and window painted from a layout, and the arrow's arithmetic as static calls. SetUp
// nests frame, zoom and map, hangs an inactive icon template under the map, and assigns the
// controller's fields before the first frame. The rider is created last, and the two frames give
// it time to register. The icon tests then change world objects and read the icons back, usually
// after a frame.
class MinimapTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    taJect::Container::Initialize();
    auto& frame = engine::SceneObject::Create("Minimap");
    frame.AddComponent<engine::RectTransform>().SetSizeDelta({300, 300});
    auto& zoom = engine::SceneObject::Create("Zoom", &frame.GetTransform()).AddComponent<engine::RectTransform>();
    auto& mapObject = engine::SceneObject::Create("Map", &zoom.GetTransform());
    mapObject.AddComponent<engine::RectTransform>();
    auto& map = mapObject.AddComponent<engine::Image>();
    auto& templ = engine::SceneObject::Create("Template", &mapObject.GetTransform());
    templ.AddComponent<engine::RectTransform>();
    templ.AddComponent<engine::Image>();
    templ.SetActive(false);
    controller = &frame.AddComponent<MinimapController>();
    controller->_zoomRect = &zoom;
    controller->_mapRaw = &map;
    controller->_minimapPointTemplate = &templ;
    player = &engine::SceneObject::Create("Rider").AddComponent<Game::Minimap::MinimapPlayer>();
    Frames(2);
  }
  MinimapPoint& Point(const std::string& name, Vec3 at) {
    auto& o = engine::SceneObject::Create(name);
    o.GetTransform().SetPosition(at);
    auto& p = o.AddComponent<MinimapPoint>();
    p._icon = "Circle";
    return p;
  }
  static Vec2 Placed(engine::SceneObject& icon) { return icon.GetComponent<engine::RectTransform>()->AnchoredPosition(); }

  MinimapController* controller = nullptr;
  Game::Minimap::MinimapPlayer* player = nullptr;
};

TEST_F(MinimapTest, AWorldPointLandsOnThePictureByTheMapScale) {
  EXPECT_TRUE(controller->Initialized()) << "the rider's marker registered itself";
  struct Case {
    Vec2 world, map;
  };
  // A world extent of 2937.805 by 2981.304 maps to 320 by 320, with the world origin at 0, 0 and
  // each axis scaled by itself: -1468.9025 is minus half the width, so -160, and 1490.652 is half
  // the depth, so 160.
  for (auto c : {Case{{2937.805f, 2981.304f}, {320, 320}}, Case{{0, 0}, {0, 0}},
                 Case{{-1468.9025f, 1490.652f}, {-160, 160}}}) {
    Vec2 got = controller->MapPoint(c.world);
    EXPECT_NEAR(got.x, c.map.x, 1e-3f) << c.world.x;
    EXPECT_NEAR(got.y, c.map.y, 1e-3f) << c.world.y;
  }
  // An icon sits at its map point; the picture slides so the rider stays in the middle.
  auto& point = Point("Pickup", {293.7805f, 0, 596.2608f});
  Frames(1);
  ASSERT_NE(controller->IconOf(point), nullptr);
  EXPECT_NEAR(Placed(*controller->IconOf(point)).x, 32, 1e-3f);
  EXPECT_NEAR(Placed(*controller->IconOf(point)).y, 64, 1e-3f);
  player->GetTransform().SetPosition({293.7805f, 0, 298.1304f});
  Frames(1);
  Vec2 map = controller->_mapRaw->GetSceneObject().GetComponent<engine::RectTransform>()->AnchoredPosition();
  // The rider stands at a tenth of both extents, map point 32, 32, and the picture moves by the
  // opposite amount to bring that point to the middle.
  EXPECT_NEAR(map.x, -32, 1e-3f);
  EXPECT_NEAR(map.y, -32, 1e-3f);
  EXPECT_FLOAT_EQ(controller->ZoomLevel(), 17) << "a rider without a bike is slow";
}

TEST_F(MinimapTest, IconsHideWithTheirObjectsAndDropOncePerFrameWhenDestroyed) {
  auto& a = Point("A", {10, 0, 10});
  auto& b = Point("B", {20, 0, 20});
  auto& c = Point("C", {30, 0, 30});
  Frames(1);
  ASSERT_EQ(controller->PointCount(), 3u);
  EXPECT_EQ(controller->HasPoint(a), true);

  // Inactive: the icon hides and stays recorded; active again: it shows the next frame.
  c.GetSceneObject().SetActive(false);
  Frames(1);
  EXPECT_FALSE(controller->IconOf(c)->ActiveSelf());
  c.GetSceneObject().SetActive(true);
  Frames(1);
  EXPECT_TRUE(controller->IconOf(c)->ActiveSelf());

  // Two objects destroyed: their icons go, one per frame, and the others stay.
  engine::SceneObject* iconA = controller->IconOf(a);
  engine::Ref<engine::SceneObject> iconARef(iconA);
  engine::Destroy(a.GetSceneObject());
  engine::Destroy(b.GetSceneObject());
  Frames(1);
  // Three points, two of them destroyed: the count goes to 2 after one frame and to 1 after the
  // next, so for a frame it still includes a destroyed object.
  EXPECT_EQ(controller->PointCount(), 2u);
  Frames(1);
  EXPECT_EQ(controller->PointCount(), 1u);
  EXPECT_FALSE(iconARef) << "a dropped point's icon is destroyed, not left on the map";
  EXPECT_TRUE(controller->HasPoint(c));

  // Removed by its owner: gone at once, and moving it does not bring it back.
  c.Remove();
  EXPECT_EQ(controller->PointCount(), 0u);
  c.UpdatePointPosition();
  EXPECT_EQ(controller->PointCount(), 0u);
  c.Add();
  EXPECT_EQ(controller->PointCount(), 1u);
}

TEST_F(MinimapTest, APointStartedInactiveShowsOnceMovedThere) {
  auto& o = engine::SceneObject::Create("Marker");
  o.SetActive(false);
  auto& p = o.AddComponent<MinimapPoint>();
  Frames(1);
  EXPECT_EQ(controller->PointCount(), 0u);
  o.SetActive(true);
  o.GetTransform().SetPosition({100, 0, 0});
  p.UpdatePointPosition();
  Frames(1);
  ASSERT_TRUE(controller->HasPoint(p));
  EXPECT_TRUE(controller->IconOf(p)->ActiveSelf());
}

TEST_F(MinimapTest, ThePictureIsDrawnFromTheLayoutWithItsOrigin) {
  MinimapLayout layout;
  // The ground encloses the other shapes, so its corner at -100, -100 becomes the origin and its
  // 200 by 400 metres the real size.
  layout.Shapes.push_back({MinimapLayout::Kind::Ground, {-100, -100}, {100, 300}});
  layout.Shapes.push_back({MinimapLayout::Kind::Road, {-5, -100}, {5, 300}});
  layout.Shapes.push_back({MinimapLayout::Kind::Block, {20, 20}, {60, 60}});
  layout.Shapes.push_back({MinimapLayout::Kind::Water, {-100, 250}, {-40, 300}});
  Game::Scriptables::MinimapInfo set;  // the default scale
  auto info = MinimapPicture::Render(layout, "Minimap/Test", set, 0);
  EXPECT_EQ(info.Map, "Minimap/Test");
  EXPECT_EQ(info.MapOrigin, (Vec2{-100, -100}));
  EXPECT_NEAR(info.MapRealWorldSize.x, 200, 1e-3f);
  EXPECT_NEAR(info.MapRealWorldSize.y, 400, 1e-3f);
  EXPECT_NEAR(info.MapSize.x / info.MapRealWorldSize.x, 320 / 2937.805f, 1e-5f) << "the set's scale is kept";
  EXPECT_EQ(info.MaxZoom, set.MaxZoom);
  auto texture = engine::Textures::Find("Minimap/Test");
  ASSERT_NE(texture, nullptr);
  // Turns world metres into pixels by taking off the origin first: world -70, 280 lies 30 and 380
  // metres into the picture, then the scale is applied.
  auto at = [&](float x, float z) {
    const float s = MinimapPicture::kPixelsPerMetre;
    return texture->GetPixel(static_cast<int>((x + 100) * s), static_cast<int>((z + 100) * s));
  };
  auto near = [](engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
  };
  // The first three samples lie on the ground as well, so finding road, block and water there
  // shows that they are painted over it. The fourth point has ground alone.
  EXPECT_TRUE(near(at(0, 100), MinimapPicture::ColorOf(MinimapLayout::Kind::Road)));
  EXPECT_TRUE(near(at(40, 40), MinimapPicture::ColorOf(MinimapLayout::Kind::Block)));
  EXPECT_TRUE(near(at(-70, 280), MinimapPicture::ColorOf(MinimapLayout::Kind::Water)));
  EXPECT_TRUE(near(at(-50, 0), MinimapPicture::ColorOf(MinimapLayout::Kind::Ground)));
  // Once the renderer has it, the picture's pixels can go; read again, they are the same.
  ASSERT_TRUE(texture->CanRelease());
  // A copy, not a reference, since the texture's own buffer is about to be released.
  const std::vector<std::uint8_t> drawn = texture->Pixels();
  texture->ReleasePixels();
  EXPECT_EQ(texture->Pixels(), drawn);
  EXPECT_TRUE(near(at(40, 40), MinimapPicture::ColorOf(MinimapLayout::Kind::Block)));
  // An empty layout leaves the set's own picture.
  EXPECT_EQ(MinimapPicture::Render({}, "Minimap/None", set).Map, set.Map);
  EXPECT_TRUE(LogContains("[Minimap] The level has no layout to draw the map from"));
  engine::Textures::Remove("Minimap/Test");
}

// The minimap's window: the same pixels as the whole picture where it lies, the same
// extent in the info, and it moves (painted again) once the player nears its edge.
TEST_F(MinimapTest, TheWindowShowsTheWholePicturesPixelsAroundThePlayer) {
  MinimapLayout layout;
  layout.Shapes.push_back({MinimapLayout::Kind::Ground, {-1500, -1500}, {1500, 1500}});
  // Fifteen roads, 12 m wide and 200 m apart, put edges across the whole width, so a window
  // shifted sideways would show samples that differ.
  for (float x = -1400; x <= 1400; x += 200) layout.Shapes.push_back({MinimapLayout::Kind::Road, {x - 6, -1500}, {x + 6, 1500}});
  layout.Shapes.push_back({MinimapLayout::Kind::Block, {310, 410}, {380, 470}});
  layout.Shapes.push_back({MinimapLayout::Kind::Water, {-1500, 1100}, {1500, 1500}});
  Game::Scriptables::MinimapInfo set;
  const auto whole = MinimapPicture::Render(layout, "Minimap/WholeTest", set);
  Game::Scriptables::MinimapInfo info = set;
  auto window = Game::Minimap::MinimapWindow::Render(layout, "Minimap/WindowTest", info);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(info.Map, "Minimap/WindowTest");
  EXPECT_EQ(info.MapOrigin, whole.MapOrigin);
  EXPECT_EQ(info.MapRealWorldSize, whole.MapRealWorldSize);
  EXPECT_EQ(info.MapSize, whole.MapSize);
  auto picture = engine::Textures::Find("Minimap/WholeTest");
  auto background = engine::Textures::Find("Minimap/WindowTest");
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->Width() * background->Height(), 1) << "the whole picture's name is its background only";

  // Compares the current window with the same region of the whole picture, sampling each third
  // pixel both ways. An ASSERT in here leaves just the lambda, not the test.
  auto check = [&](const char* where) {
    auto part = engine::Textures::Find(window->TextureName());
    ASSERT_NE(part, nullptr) << where;
    EXPECT_EQ(part->Width(), Game::Minimap::MinimapWindow::kPixels) << where;
    // Min01 is a fraction of the whole picture. It is rounded because fraction times width can
    // land just below a whole number, and truncating would then shift the comparison by one pixel.
    const int x0 = static_cast<int>(std::lround(window->Min01().x * static_cast<float>(picture->Width())));
    const int y0 = static_cast<int>(std::lround(window->Min01().y * static_cast<float>(picture->Height())));
    int differ = 0;
    for (int y = 0; y < part->Height(); y += 3)
      for (int x = 0; x < part->Width(); x += 3)
        if (part->GetPixel(x, y) != picture->GetPixel(x0 + x, y0 + y)) ++differ;
    EXPECT_EQ(differ, 0) << where;
  };
  check("at the start");
  const engine::Vec2 start = window->Min01();
  // The return value tells whether the window moved. Small steps around its centre leave it where
  // it is, so it is not painted again for them.
  EXPECT_FALSE(window->Follow({0, 0})) << "the centre of the window";
  EXPECT_FALSE(window->Follow({100, -100})) << "well inside";
  EXPECT_TRUE(window->Follow({700, 500})) << "near the edge";
  EXPECT_GT(window->Min01().x, start.x);
  EXPECT_GT(window->Min01().y, start.y);
  check("after a move");
  // At the corner of the level the window stops at the picture's edge.
  EXPECT_TRUE(window->Follow({1500, 1500}));
  // A window centred on 1500, 1500 would reach beyond the ground, so its far edge is held at 1.
  EXPECT_NEAR(window->Max01().x, 1, 1e-6f);
  EXPECT_NEAR(window->Max01().y, 1, 1e-6f);
  check("in the corner");
  // An empty layout gives no window, logged.
  Game::Scriptables::MinimapInfo untouched = set;
  EXPECT_EQ(Game::Minimap::MinimapWindow::Render({}, "Minimap/NoWindow", untouched), nullptr);
  EXPECT_EQ(untouched.Map, set.Map);
  for (const char* name : {"Minimap/WholeTest", "Minimap/WindowTest", "Minimap/WindowTest/Window"})
    engine::Textures::Remove(name);
}

// With 60 sprites each step is 6 degrees. The expected values are the quotient cut towards zero,
// then wrapped into 0 to 59: -7 / 6 is -1.17, cut to -1, wrapped to 59. Sprite 0 therefore serves
// everything between -6 and 6, and 725 / 6 is cut to 120, two full rings, so 0. Rounding down
// instead would send -7 to 58 and -3 to 59.
TEST(GpsArrow, TheSpriteIndexFollowsTheBearingAndWrapsRoundTheRing) {
  struct Case {
    float bearing;
    int index;
  };
  for (auto c : {Case{0, 0}, Case{-3, 0}, Case{5.9f, 0}, Case{6, 1}, Case{-6, 59}, Case{-7, 59}, Case{179, 29},
                 Case{180, 30}, Case{-180, 30}, Case{-179, 31}, Case{90, 15}, Case{-90, 45}, Case{360, 0},
                 Case{725, 0}}) {
    EXPECT_EQ(UIGPSController::SpriteIndex(c.bearing, 60), c.index) << c.bearing;
  }
  // NaN and a count of 0 need an answer of their own, as neither gives a usable quotient or
  // remainder.
  EXPECT_EQ(UIGPSController::SpriteIndex(std::nanf(""), 60), 0);
  EXPECT_EQ(UIGPSController::SpriteIndex(30, 0), 0) << "no sprites";
}

// The result is in signed degrees, right positive and left negative, the same form that
// SpriteIndex takes. Height counts neither in the view nor in the target.
TEST(GpsArrow, TheBearingIsMeasuredLevelAndClockwiseFromTheView) {
  const Vec3 eye{0, 2, 0};
  EXPECT_NEAR(UIGPSController::Bearing(eye, Vec3::Forward(), {0, 0, 50}), 0, 1e-3f);
  EXPECT_NEAR(UIGPSController::Bearing(eye, Vec3::Forward(), {50, 0, 0}), 90, 1e-3f) << "right is clockwise";
  EXPECT_NEAR(UIGPSController::Bearing(eye, Vec3::Forward(), {-50, 0, 0}), -90, 1e-3f);
  // A view tilted down does not turn the arrow.
  Vec3 pitched = Vec3{0, -0.4f, 1}.Normalized();
  EXPECT_NEAR(UIGPSController::Bearing(eye, pitched, {0, 30, 80}), 0, 1e-3f);
  // Eye and target coincide, so there is no direction to measure; the result must still be an
  // ordinary number.
  EXPECT_TRUE(std::isfinite(UIGPSController::Bearing(eye, Vec3::Forward(), {0, 2, 0}))) << "on the target";
}

}  // namespace
