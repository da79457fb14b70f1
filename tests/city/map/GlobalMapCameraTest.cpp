// The camera-based map control: the grabbed point stays under the pointer while
// dragging, and the zoom steps stay within their bounds.
#include <gtest/gtest.h>

#include "city/map/GlobalMapCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "tests/support/EngineTest.h"

namespace {

// Feeds virtual mouse input or direct zoom calls to the control and reads the result off the
// camera it steers. Both components sit on one object, and SetUp fills the control's fields before
// any frame runs. Pointer changes are picked up in a frame, so each is followed by Frames(1).
class GlobalMapCameraTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto& o = engine::SceneObject::Create("Map Camera");
    o.GetTransform().SetPosition({0, 0, -10});
    camera = &o.AddComponent<engine::Camera>();
    camera->Orthographic = true;
    camera->OrthographicSize = 10;
    control = &o.AddComponent<Game::WorldMap::GlobalMapCamera>();
    control->_camera = camera;
    control->_zoomStep = 2;
    control->_minZoom = 4;
    control->_maxZoom = 14;
  }
  engine::Camera* camera = nullptr;
  Game::WorldMap::GlobalMapCamera* control = nullptr;
};

TEST_F(GlobalMapCameraTest, TheGrabbedPointStaysUnderThePointer) {
  auto& in = engine::InputSystem::Virtual();
  in.MoveMouseTo({600, 300});
  Frames(1);
  in.PressMouseButton();
  Frames(1);
  // Read after the press frame and before the move, so this is the world point the drag must hold
  // on to. The view is orthographic and unrotated, so the z given does not change x or y.
  const engine::Vec3 grabbed = camera->ScreenToWorldPoint({600, 300, 0});
  in.MoveMouseTo({800, 420});
  Frames(1);
  const engine::Vec3 under = camera->ScreenToWorldPoint({800, 420, 0});
  EXPECT_NEAR(under.x, grabbed.x, 1e-3f);
  EXPECT_NEAR(under.y, grabbed.y, 1e-3f);
  EXPECT_LT(camera->GetTransform().Position().x, 0) << "dragging right moves the camera left";
  in.ReleaseMouseButton();
  Frames(1);
  const engine::Vec3 rest = camera->GetTransform().Position();
  in.MoveMouseTo({100, 100});
  Frames(1);
  EXPECT_EQ(camera->GetTransform().Position(), rest) << "without the button nothing moves";
}

TEST_F(GlobalMapCameraTest, ZoomStepsStayWithinTheirBounds) {
  // ZoomIn raises the orthographic size and ZoomOut lowers it: from 10 to 12 and 14, then 14 again
  // at the upper bound.
  const float afterIn[] = {12, 14, 14};
  for (float size : afterIn) {
    control->ZoomIn();
    EXPECT_FLOAT_EQ(camera->OrthographicSize, size);
  }
  const float afterOut[] = {12, 10, 8, 6, 4, 4};
  for (float size : afterOut) {
    control->ZoomOut();
    EXPECT_FLOAT_EQ(camera->OrthographicSize, size);
  }
}

}  // namespace
