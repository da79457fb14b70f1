// A whole workshop visit as a player makes it, from the boot scene: the hub's garage
// button, a part bought and installed, a zone painted, two stickers bought and placed by
// taps on the bike, a pose put into a slot, leave; the record survives a restart and the
// next ride in the city (the next story delivery) wears the same bike.
#include <gtest/gtest.h>

#include "bike/customization/CustomizationSerializer.h"
#include "bike/customization/ModelLoader.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/audio/SfxController.h"
#include "framework/console/TaConsole.h"
#include "engine/platform/SettingsStore.h"
#include "menus/stickers/StickerPlacerController.h"
#include "menus/stickers/UIStickerPicker.h"
#include "tests/content/HubDriverSupport.h"
#include "tests/content/WorkshopTestSupport.h"

namespace {

using namespace Code::Customization;
using testing_support::Press;
using testing_support::ReadText;
using testing_support::Shown;

class WorkshopDriverTest : public hub_driver::HubDriverTest, protected workshop_test::WorkshopSteps {
 protected:
  using WorkshopSteps::Data;  // the save record, not the data folder
  void TearDown() override {
    EndRun();
    HubDriverTest::TearDown();
  }
  bool WaitFor(const std::string& path, int frames = 400) {
    for (int i = 0; i < frames && !Shown(path); ++i) Frames(1);
    Frames(2);
    return Shown(path);
  }
  // Buys and places the sticker with that id on sticker parent `parent`, offset along z.
  void PlaceSticker(int stickerId, int parent, float dz) {
    ASSERT_TRUE(TapSticker(stickerId));
    ASSERT_TRUE(Tap("Workshop Canvas/Stickers/Buy"));
    ASSERT_TRUE(Tap("Workshop Canvas/Stickers/Place"));
    Frames(20);
    auto& panel = Model()->FindStickerParent(parent)->GetTransform();
    TouchScreen(ScreenOf(panel.Position() + engine::Vec3{0, 0, dz}));
    ASSERT_TRUE(engine::FindObjectOfType<Code::Stickers::StickerPlacerController>()->ChosenParent());
    ASSERT_TRUE(Tap("Workshop Canvas/Sticker Placer/Confirm"));
  }
};

TEST_F(WorkshopDriverTest, AWorkshopVisitIsSavedSurvivesARestartAndIsRiddenInTheCity) {
  StartGame("Boot");
  ASSERT_TRUE(AtHub());
  ASSERT_TRUE(Press("Menu Canvas/Login Popup/Box/Later"));
  Frames(1);
  Bike().CurrentBikeLevel = 3;  // earned on earlier rides: two poses open
  ASSERT_TRUE(Press("Menu Canvas/Main Panel/Garage"));
  ASSERT_TRUE(WaitFor("Workshop Canvas/Home"));
  EXPECT_EQ(ReadText("Workshop Canvas/Top Bar/Money"), "8000");

  // The console's "removeOwnedPart" drops the first such entry and saves.
  Data().OwnedParts = std::vector<std::string>{"a", "kp125t_aux_lights", "kp125t_aux_lights"};
  ASSERT_TRUE(taConsole::TaConsole::Instance());
  taConsole::TaConsole::Instance()->SubmitCommand("removeOwnedPart kp125t_aux_lights");
  EXPECT_EQ(*Data().OwnedParts, (std::vector<std::string>{"a", "kp125t_aux_lights"}));
  const auto stored = Code::MainMenu::ParseLocalData(engine::SettingsStore::GetString("LocalSave", ""));
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored.Value->OwnedParts, (std::vector<std::string>{"a", "kp125t_aux_lights"}));

  // A part: the round headlight (350).
  ASSERT_TRUE(Tap("Workshop Canvas/Home/Front"));
  ASSERT_TRUE(TapEntry("Workshop Canvas/Parts/Content", 1));
  ASSERT_TRUE(Tap("Workshop Canvas/Actions/Buy"));
  // A paint: the fairing in blue (free).
  ASSERT_TRUE(Tap("Workshop Canvas/Home/Paint"));
  ASSERT_TRUE(TapEntry("Workshop Canvas/Paint Zones/Content", 1));
  Frames(1);
  ASSERT_TRUE(TapEntry("Workshop Canvas/Swatches/Content", 1));
  ASSERT_TRUE(Tap("Workshop Canvas/Actions/Buy"));
  // Two stickers on the tank: the flame (50) and the number 7 (free).
  ASSERT_TRUE(Tap("Workshop Canvas/Home/Stickers"));
  PlaceSticker(0, 0, 0);
  PlaceSticker(2, 0, 0.15f);
  ASSERT_TRUE(Tap("Workshop Canvas/Stickers/Back"));
  // A pose: No Hands into the first slot.
  ASSERT_TRUE(Tap("Workshop Canvas/Home/Poses"));
  ASSERT_TRUE(TapEntry("Workshop Canvas/Poses/Content", 1));
  auto* sfx = Game::Audio::SfxController::Instance();
  ASSERT_NE(sfx, nullptr) << "the workshop has its effect controller";
  ASSERT_NE(sfx->SourceOf("UI/Click"), nullptr);
  EXPECT_TRUE(sfx->SourceOf("UI/Click")->IsPlaying()) << "choosing a pose clicks";
  ASSERT_TRUE(Tap("Workshop Canvas/Poses/Slots/Slot 0"));
  ASSERT_TRUE(Tap("Workshop Canvas/Poses/Back"));
  EXPECT_EQ(Data().SoftCurrency, 8000 - 350 - 50);
  EXPECT_EQ(ReadText("Workshop Canvas/Top Bar/Money"), "7600");

  const std::string written = CustomizationSerializer().GetSaveableData(*Model());
  ASSERT_TRUE(Tap("Workshop Canvas/Home/Leave"));
  ASSERT_TRUE(AtHub());
  EXPECT_EQ(Bike().SerializedData.value_or(""), written) << "the record read back equals the one written";
  const auto record = Record();
  EXPECT_EQ(record.PlacedStickers.size(), 2u);
  EXPECT_EQ((*Bike().EquippedPoses)[0], 1);

  RestartFromSave();
  ASSERT_TRUE(AtHub());
  EXPECT_EQ(Bike().SerializedData.value_or(""), written) << "kept across a restart";
  EXPECT_EQ(Data().SoftCurrency, 7600);
  EXPECT_EQ((*Bike().EquippedPoses)[0], 1);

  // The next ride: the next story delivery in the city, on the same bike.
  Frames(1);
  if (Shown("Menu Canvas/Login Popup")) {
    ASSERT_TRUE(Press("Menu Canvas/Login Popup/Box/Later"));
  }
  ASSERT_TRUE(Press("Menu Canvas/Main Panel/Play"));
  ASSERT_TRUE(WaitFor("Menu Canvas/Game Modes/Content/Next Mission", 60));
  ASSERT_TRUE(Press("Menu Canvas/Game Modes/Content/Next Mission"));
  VelkoBike::VelkoBike* bike = nullptr;
  for (int i = 0; i < 900 && !(bike = engine::FindObjectOfType<VelkoBike::VelkoBike>()); ++i) Frames(1);
  ASSERT_TRUE(bike) << "the city's bike";
  Frames(5);
  auto* ridden = bike->GetSceneObject().GetComponentInChildren<CustomizableObject>(true);
  ASSERT_TRUE(ridden);
  EXPECT_EQ(CustomizationSerializer().GetSaveableData(*ridden), written) << "the ride wears the workshop's bike";
  auto* loader = bike->GetSceneObject().GetComponentInChildren<ModelLoader>(true);
  ASSERT_TRUE(loader);
  EXPECT_EQ(ridden->PlacedStickers.size(), 2u);
}

}  // namespace
