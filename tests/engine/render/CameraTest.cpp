// Camera maths as game code uses it: screen points of world positions, rays through
// screen points (picking, the map's drag), and which camera is the main one.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// The expected pixels below all follow from this size: the centre is {640, 360} and the aspect is
// 1280 / 720, about 1.778.
const Vec2 kScreen{1280, 720};

class CameraTest : public testing_support::EngineTest {
 protected:
  // The base fixture comes up first and goes down last, so the registry and the loaded scene live
  // inside its lifetime. The scene's builder is empty, which is why a test can begin with no main
  // camera at all.
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::Register(910, "Tests/Camera", "Camera", [](Scene&) {});
    SceneManager::LoadScene("Camera");
  }
  void TearDown() override {
    SceneManager::ClearRegistry();
    EngineTest::TearDown();
  }
  // The returned reference lives as long as its scene object; destroying that object ends it.
  Camera& Make(const Vec3& pos, const Vec3& euler, const std::string& tag = "MainCamera") {
    auto& o = SceneObject::Create("Camera");
    o.SetTag(tag);
    o.GetTransform().SetPosition(pos);
    o.GetTransform().SetEulerAngles(euler);
    return o.AddComponent<Camera>();
  }
};

// The same tolerance covers all three axes, although for screen points x and y are pixels and z is
// a depth in metres.
void ExpectNear(const Vec3& a, const Vec3& b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CameraTest, PointsAheadLandOnTheCentreAndTheFieldOfViewIsVertical) {
  Camera& c = Make({0, 0, 0}, {0, 0, 0});
  c.FieldOfView = 60;
  ExpectNear(c.WorldToScreenPoint({0, 0, 10}, kScreen), {640, 360, 10}, 1e-3f);
  // The top edge of the view is fov/2 above the axis; the right edge follows the aspect.
  float up = 10 * std::tan(30 * 3.14159265f / 180);
  // At depth 10 the half height is 10 x tan 30°, about 5.77 m, and that lands on y = 720.
  ExpectNear(c.WorldToScreenPoint({0, up, 10}, kScreen), {640, 720, 10}, 1e-2f);
  // The half width is 5.77 x 1.778, about 10.26 m, so the same angle is not used sideways.
  ExpectNear(c.WorldToScreenPoint({up * 1280.f / 720.f, 0, 10}, kScreen), {1280, 360, 10}, 1e-2f);
  // x right, y up on screen; behind the camera z is negative.
  EXPECT_GT(c.WorldToScreenPoint({1, 0, 10}, kScreen).x, 640);
  EXPECT_GT(c.WorldToScreenPoint({0, 1, 10}, kScreen).y, 360);
  EXPECT_LT(c.WorldToScreenPoint({0, 0, -5}, kScreen).z, 0);
}

TEST_F(CameraTest, RaysThroughScreenPointsComeBackToTheSamePoints) {
  struct Case {
    const char* name;
    Vec3 pos, euler;
    bool ortho;
    Rect viewport;
  };
  const Case cases[] = {
      {"level", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 1, 1}},
      {"turned and tilted", {3, 5, -2}, {25, 140, 0}, false, {0, 0, 1, 1}},
      {"rolled", {0, 2, 0}, {10, -30, 15}, false, {0, 0, 1, 1}},
      {"orthographic map", {10, 50, 10}, {90, 0, 0}, true, {0, 0, 1, 1}},
      {"right half of the screen", {1, 1, 1}, {5, 45, 0}, false, {0.5f, 0, 0.5f, 1}},
  };
  const Vec2 points[] = {{640, 360}, {0, 0}, {1279, 719}, {100, 600}, {1000, 50}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Camera& c = Make(k.pos, k.euler);
    c.Orthographic = k.ortho;
    c.OrthographicSize = 20;
    c.ViewportRect = k.viewport;
    for (Vec2 p : points) {
      // A viewport covering the right half starts at x = 640, so {0, 0} and {100, 600} have no ray
      // to test there.
      if (!c.PixelRect(kScreen).Contains(p)) continue;
      Ray r = c.ScreenPointToRay(p, kScreen);
      EXPECT_NEAR(r.Direction.Magnitude(), 1, 1e-4f);
      // Two distances show that the whole ray stays under the pixel; a ray with a wrong direction
      // could still pass at one of them.
      for (float t : {1.f, 25.f}) {
        Vec3 s = c.WorldToScreenPoint(r.GetPoint(t), kScreen);
        EXPECT_NEAR(s.x, p.x, 0.05f);
        EXPECT_NEAR(s.y, p.y, 0.05f);
        EXPECT_GT(s.z, 0);
      }
      // ScreenToWorldPoint undoes WorldToScreenPoint at a given depth.
      Vec3 w = c.ScreenToWorldPoint({p.x, p.y, 12}, kScreen);
      ExpectNear(c.WorldToScreenPoint(w, kScreen), {p.x, p.y, 12}, 0.05f);
      // Orthographic rays run parallel to the view axis, while perspective rays fan out from it.
      if (k.ortho) ExpectNear(r.Direction, c.GetTransform().Forward(), 1e-4f);
    }
    // Each case makes its own camera, so the old one goes at once; c must not be used after this.
    World::Get().DestroyImmediate(c.GetSceneObject());
  }
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheHeightInMetres) {
  Camera& c = Make({0, 100, 0}, {90, 0, 0});  // looking straight down, top of the screen is +z
  c.Orthographic = true;
  c.OrthographicSize = 50;
  // From a height of 100 the ground is at depth 100, and z = 50 is exactly one OrthographicSize
  // from the axis, the top edge.
  ExpectNear(c.WorldToScreenPoint({0, 0, 50}, kScreen), {640, 720, 100}, 1e-2f);
  ExpectNear(c.WorldToScreenPoint({50 * 1280.f / 720.f, 0, 0}, kScreen), {1280, 360, 100}, 1e-2f);
  // The map zooms by changing the size: a world point under a pixel moves accordingly.
  Vec3 before = c.ScreenToWorldPoint({1280, 720, 100}, kScreen);
  c.OrthographicSize = 25;
  Vec3 after = c.ScreenToWorldPoint({1280, 720, 100}, kScreen);
  // The camera stands at z = 0, so the top edge itself halves, from 50 to 25.
  EXPECT_NEAR(after.z, before.z / 2, 1e-3f);
}

TEST_F(CameraTest, ProjectionMapsNearAndFarToTheDepthRange) {
  Camera& c = Make({0, 0, 0}, {0, 0, 0});
  c.NearClipPlane = 0.5f;
  c.FarClipPlane = 250;
  for (bool ortho : {false, true}) {
    c.Orthographic = ortho;
    Mat4 p = c.ProjectionMatrix(16.f / 9.f);
    // Camera space looks along +z here, and depth runs from -1 at the near plane to 1 at the far
    // plane in both projections.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 0.5f}).z, -1, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 250}).z, 1, 1e-3f);
  }
  Mat4 v = c.WorldToCameraMatrix();
  c.GetTransform().SetPosition({1, 2, 3});
  c.GetTransform().SetEulerAngles({10, 20, 30});
  Mat4 m = c.WorldToCameraMatrix();
  // Whatever the rotation, the view matrix must carry the camera's own position to the origin.
  ExpectNear(m.MultiplyPoint(c.GetTransform().Position()), {0, 0, 0}, 1e-4f);
  ExpectNear((m * m.Inverse()).MultiplyPoint({4, 5, 6}), {4, 5, 6}, 1e-4f);
  (void)v;
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera& other = Make({0, 0, 0}, {0, 0, 0}, "Untagged");
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera& first = Make({0, 0, 0}, {0, 0, 0});
  Camera& second = Make({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::Main(), &first);
  first.SetEnabled(false);
  // Disabling the component passes the role on to the next tagged camera.
  EXPECT_EQ(Camera::Main(), &second);
  second.GetSceneObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  first.SetEnabled(true);
  EXPECT_EQ(Camera::Main(), &first);
  Destroy(first.GetSceneObject());
  // Destroy gets one frame to take effect. second is still inactive from above, so nothing is left
  // to be main.
  Frames(1);
  EXPECT_EQ(Camera::Main(), nullptr);
  (void)other;
}

}  // namespace
