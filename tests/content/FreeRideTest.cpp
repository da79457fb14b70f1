// The free ride as a player meets it (headless): the keyboard rides the test track's
// bike through "PlayerActions", the bike camera stays behind it, and the HUD
// reads the speed.
#include <gtest/gtest.h>

#include "bike/camera/CameraController.h"
#include "bike/hud/GameUIController.h"
#include "bike/hud/UIThirdPersonRpm.h"
#include "engine/ui/Text.h"

#include "bike/vehicle/VelkoBikeDebugOverlay.h"
#include "content/FreeRide.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/World.h"
#include "tests/content/RideTestSupport.h"

namespace {

// Each test starts the ride through FreeRide::StartOnBike, whose argument decides whether key
// presses reach Input. The first test passes true, holds keys on the virtual device, lets time
// run, and then reads the result from Input, Speed(), the camera and the HUD text. The second
// passes false and expects the same key to leave Input alone.
class FreeRideTest : public ride_test::RideTest {};

TEST_F(FreeRideTest, TheKeyboardRidesTheBikeAndTheCameraFollowsBehind) {
  content::FreeRide* ride = content::FreeRide::StartOnBike(true);
  ASSERT_NE(ride, nullptr);
  engine::Camera* cam = engine::Camera::Main();
  ASSERT_NE(cam, nullptr);
  ASSERT_NE(ride->Camera(), nullptr);
  EXPECT_EQ(ride->Camera()->_camera.Get(), cam) << "the track gets its own bike camera";

  engine::InputSystem::Virtual().PressKey("w");
  Seconds(3);
  EXPECT_GT(Input->Throttle, 0.9f) << "W is the throttle";
  EXPECT_GT(Speed(), 20.f);
  engine::Vec3 bike = Bike->GetTransform().Position(), eye = cam->GetTransform().Position();
  EXPECT_LT(eye.z, bike.z - 3.f) << "behind the bike (it rides along +z)";
  EXPECT_GT(eye.y, bike.y + 1.f);
  engine::Vec3 toBike = (bike - eye).Normalized();
  // A dot product of 0.95 between unit vectors allows about 18 degrees between the view direction
  // and the line to the bike.
  EXPECT_GT(engine::Vec3::Dot(cam->GetTransform().Forward(), toBike), 0.95f) << "looking at the bike";

  ASSERT_NE(ride->Hud(), nullptr);
  auto* speed = ride->Hud()->GetTransform().Find("HUD/Riding Canvas/Gauge/Speed");
  ASSERT_NE(speed, nullptr);
  // The expected text goes through the HUD's own formatter, and no frame runs between the last
  // refresh and this read, so both sides use the same speed.
  EXPECT_EQ(speed->GetSceneObject().GetComponent<engine::Text>()->GetText(),
            Game::Presenters::UIThirdPersonRpm::SpeedText(Speed()));
  EXPECT_EQ(engine::FindObjectOfType<VelkoBike::VelkoBikeDebugOverlay>(), nullptr) << "behind the developer switch";

  // A virtual key stays down until it is released, so W must go up before the throttle can read 0
  // below.
  engine::InputSystem::Virtual().ReleaseKey("w");
  engine::InputSystem::Virtual().PressKey("s");
  Seconds(0.5f);
  EXPECT_GT(Input->Brake, 0.9f) << "S brakes";
  EXPECT_FLOAT_EQ(Input->Throttle, 0.f);
}

TEST_F(FreeRideTest, ATrackOfBareCollidersGetsLooksAndTheBikeABody) {
  ASSERT_NE(content::FreeRide::StartOnBike(false), nullptr);
  int renderers = static_cast<int>(engine::FindObjectsOfType<engine::MeshRenderer>().size());
  EXPECT_GT(renderers, 8);
  EXPECT_NE(Bike->GetTransform().Find("Bike Look"), nullptr);
  // Without the player's controls nothing writes the input.
  engine::InputSystem::Virtual().PressKey("w");
  // Half a second gives the held key frames in which it would show up in Input if anything were
  // listening.
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(Input->Throttle, 0.f);
}

}  // namespace
