// The pose wheel of the riding HUD, as the player meets it on the city level (headless):
// holding the pose button opens the wheel with the bike's equipped poses (empty slots
// stay shut), sliding onto a pose and letting go strikes it during a wheelie; a bike
// with nothing equipped shows no wheel.
#include <gtest/gtest.h>

#include <string>

#include "bike/hud/GameUIController.h"
#include "bike/hud/UIBikePosesPresenter.h"
#include "bike/player/BikeEntity.h"
#include "bike/rider/VelkoRagdoll.h"
#include "content/FreeRide.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/state/LocalData.h"
#include "tests/content/CityTestSupport.h"

namespace {

class PoseWheelTest : public city_test::CityTest {
 protected:
  void StartRide(std::vector<int32_t> equipped) {
    StartGame([&](Code::MainMenu::LocalData& data) {
      if (data.OwnedBikes)
        for (auto& bike : *data.OwnedBikes) bike.EquippedPoses = equipped;
    });
    ride = content::FreeRide::StartOnBike(false);
    ASSERT_NE(ride, nullptr);
    ASSERT_NE(ride->Hud(), nullptr);
    Frames(1);
  }
  engine::SceneObject* Widget(const std::string& path) const {
    engine::Transform* t = ride->Hud()->GetTransform().Find("HUD/Riding Canvas/Pose Wheel" + path);
    return t ? &t->GetSceneObject() : nullptr;
  }
  engine::Vec2 Centre(const std::string& path) const {
    auto* o = Widget(path);
    auto* rect = o ? engine::RectTransform::Of(*o) : nullptr;
    return rect ? rect->ScreenCenter() : engine::Vec2{};
  }
  VelkoBike::VelkoRagdoll* Rider() const {
    return Entity() ? dynamic_cast<VelkoBike::VelkoRagdoll*>(Entity()->Ragdoll) : nullptr;
  }
  void Wheelie(float seconds) {
    Ride(seconds, [this](BikeInput& in) {
      HoldLine(in, *Bike(), 0);
      in.Vertical = -1;
    });
  }

  content::FreeRide* ride = nullptr;
};

TEST_F(PoseWheelTest, SlidingOntoAPoseDuringAWheelieStrikesIt) {
  StartRide({1, -1, 0});  // two poses: the rider's slots 0 and 1, the wheel's third stays empty
  ASSERT_NE(Rider(), nullptr);
  ASSERT_EQ(Rider()->GetPoses().size(), 2u);
  ASSERT_NE(Widget(""), nullptr);
  EXPECT_TRUE(Widget("")->ActiveInHierarchy()) << "poses equipped: the wheel is there";
  for (const char* slot : {"/Pose 0", "/Pose 1", "/Pose 2"})
    EXPECT_FALSE(Widget(slot)->ActiveInHierarchy()) << slot << " shut until the pose button is held";

  Wheelie(2.5f);
  ASSERT_GT(Entity()->WheelieTime, 0.f) << "up on the back wheel";
  ASSERT_FALSE(Rider()->IsPosing());

  auto& events = engine::EventSystem::Current();
  events.PointerDown(Centre("/Pose Button"));
  Frames(1);
  auto* wheel = Widget("/Pose Button")->GetComponent<Game::Presenters::UIBikePosesPresenter>();
  ASSERT_TRUE(wheel->Selecting());
  EXPECT_TRUE(Widget("/Pose 0")->ActiveInHierarchy());
  EXPECT_TRUE(Widget("/Pose 1")->ActiveInHierarchy());
  EXPECT_FALSE(Widget("/Pose 2")->ActiveInHierarchy()) << "an empty slot stays shut";
  Wheelie(0.3f);  // the wheel grows in
  EXPECT_NEAR(Widget("/Pose 1")->GetTransform().LocalScale().x, 1.f, 1e-3f);

  events.PointerMove(Centre("/Pose 0"));
  events.PointerMove(Centre("/Pose 1"));
  Frames(1);
  ASSERT_TRUE(wheel->PoseChosen());
  EXPECT_EQ(wheel->ChosenPose(), 1);
  EXPECT_EQ(wheel->CurrentBikePose->Sprite(), Rider()->GetPoseData(1)->PoseIcon) << "the pose button shows the pick";
  events.PointerUp(Centre("/Pose 1"));
  Frames(1);
  EXPECT_FALSE(wheel->Selecting());
  EXPECT_FALSE(wheel->PoseChosen()) << "the choice is spent";

  Wheelie(0.5f);
  EXPECT_TRUE(Rider()->IsPosing()) << "the rider strikes the picked pose";

  // Holding the button again lets go of the pose.
  events.PointerDown(Centre("/Pose Button"));
  Frames(1);
  events.PointerUp(Centre("/Pose Button"));
  Wheelie(1.0f);
  EXPECT_FALSE(Rider()->IsPosing());
}

TEST_F(PoseWheelTest, ABikeWithNothingEquippedHasNoWheel) {
  StartRide({-1, -1, -1});
  ASSERT_NE(Rider(), nullptr);
  EXPECT_TRUE(Rider()->GetPoses().empty());
  ASSERT_NE(Widget(""), nullptr);
  EXPECT_FALSE(Widget("")->ActiveInHierarchy());
}

}  // namespace
