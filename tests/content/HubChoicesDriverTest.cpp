// The player's choices in the hub carried into rides and across restarts, through the
// game driver: the draw distance and frame rate chosen in the settings, and a helmet
// bought and worn in the rider chooser.
#include <gtest/gtest.h>

#include "bike/rider/Helmets.h"
#include "bike/rider/VelkoRagdoll.h"
#include "engine/app/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "framework/boot/CloudSavingService.h"
#include "tests/content/HubDriverSupport.h"

namespace {

using testing_support::Press;
using testing_support::ReadText;
using testing_support::Shown;

// Plays the hub through its own buttons, then checks that what was chosen there reaches a ride and
// survives a restart from the save. The tests start at the boot scene, put the login popup aside,
// change a setting or buy something, and read the outcome from engine settings, on-screen text or
// the ridden rider. Presses and reads find widgets by their path, so renaming a UI object breaks
// them. Most steps are fatal assertions because the later ones need the screen that the earlier
// ones opened.
class HubChoicesDriverTest : public hub_driver::HubDriverTest {
 protected:
  // At the hub with the guest's invitation put aside.
  bool AtHubAsGuest() {
    if (!AtHub()) return false;
    // The popup is optional: a hub that comes up without it still counts as reached.
    if (Shown("Menu Canvas/Login Popup")) Press("Menu Canvas/Login Popup/Box/Later");
    Frames(1);
    return true;
  }
  // The names mounted on the ridden rider's helmet pivot.
  static std::vector<std::string> RiddenHelmet() {
    std::vector<std::string> out;
    auto* rider = engine::FindObjectOfType<VelkoBike::VelkoRagdoll>(true);
    // A missing rider or pivot gives a one-entry list, so a failed comparison names the absent
    // part. An empty list means a pivot with nothing mounted.
    if (!rider) return {"no rider"};
    auto* pivot = rider->GetSceneObject().GetComponentInChildren<Game::Entities::HelmetPivot>(true);
    if (!pivot) return {"no pivot"};
    for (auto& c : pivot->GetSceneObject().Children())
      if (c->IsAlive()) out.push_back(c->Name());
    return out;
  }
};

TEST_F(HubChoicesDriverTest, TheChosenDrawDistanceAndFrameRateHoldAfterARestartAndTheRideUsesThem) {
  StartGame("Boot");
  ASSERT_TRUE(AtHubAsGuest());
  ASSERT_TRUE(Press("Menu Canvas/Main Panel/Settings"));
  Frames(20);
  ASSERT_TRUE(Shown("Menu Canvas/Settings"));
  // Preset 4 comes before the single rows: the draw distance row is expected to be interactable
  // under it, and 4 is the value read back after the restart.
  ASSERT_TRUE(Press("Menu Canvas/Settings/Presets/Option 4"));  // custom
  ASSERT_TRUE(Press("Menu Canvas/Settings/Draw Distance/Option 0"));
  ASSERT_TRUE(Press("Menu Canvas/Settings/Frame Rate/Option 0"));
  ASSERT_TRUE(Press("Menu Canvas/Settings/Close"));
  Frames(1);
  EXPECT_FALSE(Shown("Menu Canvas/Settings"));

  RestartFromSave();
  ASSERT_TRUE(AtHubAsGuest());
  EXPECT_EQ(engine::SettingsStore::GetInt("drawDistance"), 0);
  EXPECT_EQ(engine::SettingsStore::GetInt("graphicPreset"), 4);
  // The chosen rate does not apply in the hub: 60 here and 30 in the city together show that the
  // choice belongs to the ride.
  EXPECT_EQ(engine::Application::Get().TargetFrameRate, 60) << "the hub runs at 60";
  ASSERT_TRUE(Press("Menu Canvas/Main Panel/Settings"));
  Frames(20);
  auto* shortest = testing_support::Widget<engine::Button>("Menu Canvas/Settings/Draw Distance/Option 0");
  ASSERT_NE(shortest, nullptr);
  EXPECT_TRUE(shortest->IsInteractable()) << "custom: the row answers";
  ASSERT_TRUE(Press("Menu Canvas/Settings/Close"));

  ASSERT_TRUE(RideIntoTheCity());
  EXPECT_EQ(engine::Application::Get().TargetFrameRate, 30) << "the ride runs at the chosen rate";
  Frames(5);
  EXPECT_FLOAT_EQ(engine::RenderSettings::FogEndDistance, 95.f) << "the shortest view's fog";
}

TEST_F(HubChoicesDriverTest, AHelmetBoughtInTheChooserIsWornInTheNextRideAndAfterARestart) {
  StartGame("Boot");
  ASSERT_TRUE(AtHubAsGuest());
  ASSERT_TRUE(Press("Menu Canvas/Main Panel/Rider"));
  ASSERT_TRUE(Until([] { return Shown("Chooser Canvas/Main Panel"); }, 120));
  Frames(2);
  ASSERT_TRUE(Press("Chooser Canvas/Main Panel/Riders/Rider ch02m"));
  ASSERT_TRUE(Press("Chooser Canvas/Main Panel/Equip"));
  Frames(1);
  ASSERT_TRUE(Press("Chooser Canvas/Equipment Panel/Helmets/Helmet 3"));
  ASSERT_TRUE(Shown("Chooser Canvas/Equipment Panel/Buy Helmet"));
  ASSERT_TRUE(Press("Chooser Canvas/Equipment Panel/Buy Helmet"));
  Frames(2);
  // A new guest starts with 8000, so 7100 means the helmet cost 900 and was charged once.
  EXPECT_EQ(ReadText("Chooser Canvas/Top Bar/Money"), "7100");
  ASSERT_TRUE(Press("Chooser Canvas/Back"));
  ASSERT_TRUE(AtHubAsGuest());
  EXPECT_EQ(ReadText("Menu Canvas/Top Bar/Money"), "7100");

  ASSERT_TRUE(RideIntoTheCity());
  // The whole list is compared, so a second helmet left on the pivot fails as well.
  EXPECT_EQ(RiddenHelmet(), std::vector<std::string>{"Helmets/Motocross"});

  // Nothing is equipped again after this, so the helmet in the second ride has to come from the
  // save.
  RestartFromSave();
  ASSERT_TRUE(AtHubAsGuest());
  ASSERT_TRUE(RideIntoTheCity());
  EXPECT_EQ(RiddenHelmet(), std::vector<std::string>{"Helmets/Motocross"});
}

TEST_F(HubChoicesDriverTest, ARiderBoughtInTheChooserRidesTheNextRideAndAfterARestart) {
  StartGame("Boot");
  ASSERT_TRUE(AtHubAsGuest());
  ASSERT_TRUE(Press("Menu Canvas/Main Panel/Rider"));
  ASSERT_TRUE(Until([] { return Shown("Chooser Canvas/Main Panel"); }, 120));
  Frames(2);
  ASSERT_TRUE(Press("Chooser Canvas/Main Panel/Riders/Rider ch00"));
  ASSERT_TRUE(Shown("Chooser Canvas/Main Panel/Buy"));
  ASSERT_TRUE(Press("Chooser Canvas/Main Panel/Buy"));
  // Buying a rider leads back to the hub without pressing Back, unlike buying a helmet. The price
  // is 8000 - 6500 = 1500.
  ASSERT_TRUE(AtHubAsGuest());
  EXPECT_EQ(ReadText("Menu Canvas/Top Bar/Money"), "6500");

  // Looks the rider up on each call, because a pointer from the first ride must not be kept across
  // the restart.
  auto riddenRider = [] {
    auto* rider = engine::FindObjectOfType<VelkoBike::VelkoRagdoll>(true);
    return rider ? rider->RiderId : std::string("no rider");
  };
  ASSERT_TRUE(RideIntoTheCity());
  EXPECT_EQ(riddenRider(), "ch00");

  RestartFromSave();
  ASSERT_TRUE(AtHubAsGuest());
  ASSERT_TRUE(RideIntoTheCity());
  EXPECT_EQ(riddenRider(), "ch00");
}

}  // namespace
