// The houses and doors of the city as a player meets them (headless): riding through
// an owned house's door into its hub, buying a house at its door (money taken, saved,
// still owned after a restart), the purchase prompt's buttons and re-arming, doors
// hiding during a mission, the workshop door's way back, the out-of-bounds restart,
// and the garage counter.
#include <gtest/gtest.h>

#include <algorithm>

#include "bike/seams/MissionSignals.h"
#include "city/housing/HouseController.h"
#include "city/housing/HouseDoors.h"
#include "city/housing/HouseSigns.h"
#include "city/housing/OutOfBoundsTeleporter.h"
#include "city/housing/UIHousePurchasePrompt.h"
#include "content/CityHouses.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "engine/physics/Collider.h"
#include "framework/injection/Container.h"
#include "framework/signals/GameSignals.h"
#include "framework/signals/HouseSignals.h"
#include "framework/state/BikeData.h"
#include "framework/state/GameData.h"
#include "tests/content/CityTestSupport.h"

namespace {

using engine::Vec3;
using testing_support::Find;
using testing_support::Press;
using testing_support::ReadText;
using testing_support::Shown;
namespace E = Game::Entities;

// The tests compare up to three views of one event: the live save data, the record on disk and the
// objects shown in the scene. Triggers are reached either by really riding into them with RideInto
// or by calling OnTriggerEnter with the bike's collider, which needs no physics step and makes the
// timing exact.
class CityHousesTest : public city_test::CityTest {
 protected:
  engine::Collider& BikeCollider() const {
    auto* c = Bike()->GetSceneObject().GetComponentInChildren<engine::Collider>();
    EXPECT_NE(c, nullptr);
    return *c;
  }
  // The lookup result is checked here, so an unknown house index is reported as such and not as a
  // ride to the wrong place.
  static Vec3 Door(int house) {
    Vec3 at;
    EXPECT_TRUE(content::CityHouses::DoorPosition(house, at));
    return at;
  }
  // Null stands both for a missing object and for an object without a T.
  template <class T>
  static T* At(const std::string& path) {
    auto* o = Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  // Rides from 12 m before the door (along +z) until done or seconds pass.
  void RideInto(const Vec3& door, const std::function<bool()>& done, float seconds = 6) {
    // With a door at z = 100 the bike starts at z = 88. HoldLine keeps it on the door's x, so it
    // cannot drift past the opening. Running out of seconds is not reported, so callers assert the
    // outcome themselves.
    Place({door.x, 0.3f, door.z - 12});
    Ride(seconds, [&](BikeInput& in) { CityTest::HoldLine(in, *Bike(), door.x); }, done);
  }
  // Exactly one entry is required, so a purchase that added the same house twice would fail here.
  // A player without any list of houses owns none.
  static bool Owns(const Code::MainMenu::LocalData& d, int house) {
    return d.OwnedHouses && std::count(d.OwnedHouses->begin(), d.OwnedHouses->end(), house) == 1;
  }
  // State of the current run, held by the container and separate from the saved record. Doors
  // leave here where the player went and where to come back to.
  static Code::GlobalControllers::GameData* RunState() {
    return taJect::Container::Find<Code::GlobalControllers::GameData>();
  }
};

TEST_F(CityHousesTest, RidingThroughAnOwnedHousesDoorReachesItsHubAndRemembersIt) {
  // Owning 0 and 2 but not 1 lets a single start show both cases: an owned house has its door and
  // no marker, an unowned one the reverse.
  StartGame([](Code::MainMenu::LocalData& d) { d.OwnedHouses = std::vector<int32_t>{0, 2}; });
  EXPECT_TRUE(Shown("House Door 2")) << "owned: the door shows";
  EXPECT_FALSE(Shown("For Sale 2"));
  EXPECT_TRUE(Shown("For Sale 1")) << "not owned: the purchase marker";
  EXPECT_FALSE(Shown("House Door 1"));
  // Counts entries, so a door that fired more than once during a single ride through it would be
  // noticed.
  int entered = 0;
  Bus()->Listen<Game::Signals::HouseEnteredSignal>([&] { ++entered; });

  RideInto(Door(2), [] { return engine::SceneManager::GetSceneByName("Cobertura") != nullptr; });
  ASSERT_NE(engine::SceneManager::GetSceneByName("Cobertura"), nullptr) << "the hub of house 2";
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(Saves()->Data.LastEnteredHouseIndex, 2);
  EXPECT_EQ(StoredRecord().LastEnteredHouseIndex, 2) << "saved";
  // A few frames let the objects of the newly loaded hub start before their visibility is read.
  Frames(3);
  EXPECT_TRUE(Shown("House Walker")) << "come in from the city: the player walks the house";
  EXPECT_FALSE(Shown("Menu Canvas"));

  // The next start of the game is in that house.
  RestartFromSave();
  EXPECT_EQ(Saves()->Data.LastEnteredHouseIndex, 2);

  // A door that names no house of the catalogue stays shut.
  auto* door = At<E::HouseTrigger>("House Door 0");
  ASSERT_NE(door, nullptr);
  // An existing door is given an unknown index. The refusal must leave everything as it was: the
  // last entered house stays 2 and the door remains visible.
  door->HouseIndex = 99;
  door->OnTriggerEnter(BikeCollider());
  EXPECT_TRUE(LogContains("[House Trigger] No house 99 in the catalogue"));
  EXPECT_EQ(Saves()->Data.LastEnteredHouseIndex, 2);
  EXPECT_TRUE(Shown("House Door 0"));
}

TEST_F(CityHousesTest, BuyingAHouseAtItsDoorTakesTheMoneySavesAndSurvivesARestart) {
  StartGame([](Code::MainMenu::LocalData& d) {
    d.SoftCurrency = 40000;  // exactly the price of house 3
    d.MaxBikes = 3;
  });
  ASSERT_TRUE(Shown("For Sale 3"));
  // Taken before the purchase so that the check measures the increase, whatever the save started
  // with.
  const auto spentBefore = Saves()->Data.SoftCurrencySpent;
  RideInto(Door(3), [] { return Shown("House Purchase Canvas/Prompt"); });
  ASSERT_TRUE(Shown("House Purchase Canvas/Prompt"));
  EXPECT_TRUE(Loop()->IsPaused()) << "the level waits while the prompt shows";
  EXPECT_EQ(ReadText("House Purchase Canvas/Prompt/Box/Price"), "40000");
  EXPECT_EQ(ReadText("House Purchase Canvas/Prompt/Box/Garage Value"), "+ 2");
  EXPECT_EQ(At<engine::Image>("House Purchase Canvas/Prompt/Box/Price Icon")->Sprite(), "Icons/Money");
  EXPECT_TRUE(Shown("House Purchase Canvas/Prompt/Box/Buy")) << "a balance equal to the price buys";
  EXPECT_FALSE(Shown("House Purchase Canvas/Prompt/Box/Cant Buy"));

  ASSERT_TRUE(Press("House Purchase Canvas/Prompt/Box/Buy"));
  const auto& d = Saves()->Data;
  EXPECT_EQ(d.SoftCurrency, 0);
  EXPECT_EQ(d.SoftCurrencySpent, spentBefore + 40000);
  EXPECT_TRUE(Owns(d, 3));
  // The 3 places set at the start plus the 2 that the prompt promised.
  EXPECT_EQ(d.MaxBikes, 5);
  EXPECT_EQ(d.LastEnteredHouseIndex, 3);
  EXPECT_EQ(StoredRecord().SoftCurrency, 0) << "saved at once";
  EXPECT_TRUE(Owns(StoredRecord(), 3));
  EXPECT_FALSE(Shown("House Purchase Canvas/Prompt"));
  EXPECT_FALSE(Loop()->IsPaused());
  EXPECT_TRUE(Shown("House Door 3")) << "the marker gave way to the door";
  EXPECT_FALSE(Shown("For Sale 3"));
  // The bike stands in the doorway: it goes in, to the new house's hub.
  for (int i = 0; i < 120 && !engine::SceneManager::GetSceneByName("Casa de Vila"); ++i) Frames(1);
  EXPECT_NE(engine::SceneManager::GetSceneByName("Casa de Vila"), nullptr);

  // Starting again from the save shows that the purchase was read back from storage and did not
  // just linger in memory.
  RestartFromSave();
  EXPECT_EQ(Saves()->Data.SoftCurrency, 0);
  EXPECT_TRUE(Owns(Saves()->Data, 3));
  EXPECT_EQ(Saves()->Data.MaxBikes, 5);
  EXPECT_TRUE(Shown("House Door 3"));
  EXPECT_FALSE(Shown("For Sale 3"));
}

TEST_F(CityHousesTest, ThePromptRefusesWhatTheBalanceCannotPayAndReopensOnlyAfterThreeSecondsOutside) {
  StartGame([](Code::MainMenu::LocalData& d) {
    d.SoftCurrency = 149999;  // house 1 costs 150000
    d.HardCurrency = 900;     // house 2 costs 900 diamonds
  });
  auto* marker = At<E::HousePurchaseTrigger>("For Sale 1");
  ASSERT_NE(marker, nullptr);
  auto* prompt = At<E::UIHousePurchasePrompt>("House Purchase Canvas");
  ASSERT_NE(prompt, nullptr);
  // The trigger is called directly, so entering and leaving happen at exact moments, which the
  // three second rule below depends on.
  marker->OnTriggerEnter(BikeCollider());
  ASSERT_TRUE(Shown("House Purchase Canvas/Prompt"));
  EXPECT_FALSE(Shown("House Purchase Canvas/Prompt/Box/Buy")) << "one short of the price";
  EXPECT_TRUE(Shown("House Purchase Canvas/Prompt/Box/Cant Buy"));
  // Calls past the hidden button: Purchase has to check the balance itself, as hiding the button
  // is not the only guard.
  prompt->Purchase();  // even if the buy button were pressed
  EXPECT_EQ(Saves()->Data.SoftCurrency, 149999);
  EXPECT_FALSE(Owns(Saves()->Data, 1));
  ASSERT_TRUE(Press("House Purchase Canvas/Prompt/Box/Cancel"));
  EXPECT_FALSE(Shown("House Purchase Canvas/Prompt"));
  EXPECT_FALSE(Loop()->IsPaused());

  // Still inside: nothing; out and back within 3 s: nothing; after 3 s out: the prompt.
  marker->OnTriggerEnter(BikeCollider());
  EXPECT_FALSE(Shown("House Purchase Canvas/Prompt"));
  marker->OnTriggerExit(BikeCollider());
  // 2.5 s is short of the three seconds and 3.1 s is past them, each with enough margin that a few
  // frames do not change the result.
  Seconds(2.5f);
  marker->OnTriggerEnter(BikeCollider());
  EXPECT_FALSE(Shown("House Purchase Canvas/Prompt")) << "back within 3 s";
  marker->OnTriggerExit(BikeCollider());
  Seconds(3.1f);
  EXPECT_TRUE(marker->CanTrigger());
  marker->OnTriggerEnter(BikeCollider());
  EXPECT_TRUE(Shown("House Purchase Canvas/Prompt"));
  // Closes the prompt so that the diamond case starts from a closed one.
  prompt->Cancel();

  // A diamond price shows the diamond and buys with exactly enough diamonds.
  prompt->Show(2);
  EXPECT_EQ(At<engine::Image>("House Purchase Canvas/Prompt/Box/Price Icon")->Sprite(), "Icons/Diamond");
  EXPECT_TRUE(Shown("House Purchase Canvas/Prompt/Box/Buy"));
  prompt->Purchase();
  // 900 - 900 leaves 0 diamonds, while the money stays at 149999: a price is charged only to its
  // own currency.
  EXPECT_EQ(Saves()->Data.HardCurrency, 0);
  EXPECT_EQ(Saves()->Data.SoftCurrency, 149999);
  EXPECT_TRUE(Owns(Saves()->Data, 2));

  // A house the catalogue does not have: logged, the prompt stays closed, the level runs.
  ClearLog();
  prompt->Show(99);
  EXPECT_TRUE(LogContains("[House Purchase] No house 99 in the catalogue"));
  EXPECT_FALSE(Shown("House Purchase Canvas/Prompt"));
  EXPECT_FALSE(Loop()->IsPaused());
  // After the refused Show, Purchase must find no house left over from the earlier calls and say
  // so instead of charging.
  prompt->Purchase();
  EXPECT_TRUE(LogContains("[House Purchase] Nothing to buy"));
}

TEST_F(CityHousesTest, DoorsHideDuringAMissionAndOnlyThoseShownComeBack) {
  StartGame();  // the new player owns house 0
  ASSERT_TRUE(Shown("House Door 0"));
  // This marker is hidden before the mission starts, which makes it the counterexample at the end:
  // showing everything again would wrongly bring it back.
  ASSERT_FALSE(Shown("For Sale 0"));
  Bus()->Trigger<Game::Signals::MissionStartedSignal>();
  EXPECT_FALSE(Shown("House Door 0"));
  EXPECT_FALSE(Shown("For Sale 1"));
  EXPECT_FALSE(Shown("Workshop Door"));
  EXPECT_FALSE(Shown("Teleport Door"));
  // Everything is already hidden when this second start arrives. If the doors noted afresh what
  // was visible, they would note nothing and stay away for good. A single completion then ends
  // both starts, so starts are not counted.
  Bus()->Trigger<Game::Signals::MissionStartedSignal>();  // the next leg
  Bus()->Trigger<Game::Signals::MissionCompletedSignal>();
  EXPECT_TRUE(Shown("House Door 0"));
  EXPECT_TRUE(Shown("For Sale 1"));
  EXPECT_TRUE(Shown("Store Door"));
  EXPECT_FALSE(Shown("For Sale 0")) << "an owned house's marker stays away";
}

TEST_F(CityHousesTest, TheWorkshopDoorRemembersTheWayBackOneMetreBehindIt) {
  StartGame();
  // Something that is not the player does not open a door.
  auto* store = At<E::StoreTrigger>("Store Door");
  // A bare box collider with no bike around it, to show that the trigger looks at who enters and
  // not just at the contact.
  auto& crate = engine::SceneObject::Create("Crate").AddComponent<engine::BoxCollider>();
  store->OnTriggerEnter(crate);
  EXPECT_TRUE(Shown("Store Door"));
  auto* door = At<E::GarageTrigger>("Workshop Door");
  ASSERT_NE(door, nullptr);
  door->OnTriggerEnter(BikeCollider());
  auto* data = RunState();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->FreeModeEnteredShop, 1);
  // For a door at (x, y, z) the stored place is (x, y, z - 1), so the player comes back beside the
  // trigger and not inside it.
  EXPECT_EQ(data->PlayerLastPosition, (content::CityHouses::kGarageDoor + Vec3{0, 0, -1}));
  EXPECT_FALSE(Shown("Workshop Door"));
  EXPECT_FALSE(LogContains("No scene 'Scenes/Customization' in this build")) << "the workshop opens";
}

TEST_F(CityHousesTest, ABikeRestingOutOfBoundsRestartsAfterEachSecondInside) {
  StartGame();
  auto* volume = At<E::OutOfBoundsTeleporter>("Out Of Bounds");
  ASSERT_NE(volume, nullptr);
  int restarts = 0;
  Bus()->Listen<Game::Signals::ResetCrashedBikeSignal>([&] { ++restarts; });
  // No frames run between these calls, so the time inside has to come from the number of steps. At
  // 0.02 s each, 50 steps make one second.
  auto stay = [&](int steps) {
    for (int i = 0; i < steps; ++i) volume->OnTriggerStay(BikeCollider());
  };
  stay(45);  // 0.9 s at 0.02 s a step
  EXPECT_EQ(restarts, 0);
  // 55 steps in total, or 1.1 s, so the first restart has happened. The checks keep clear of steps
  // 50 and 100 themselves, where rounding could decide the result.
  stay(10);
  EXPECT_EQ(restarts, 1) << "after 1 s inside";
  stay(40);
  EXPECT_EQ(restarts, 1);
  // 95 steps brought no second restart; these 15 make 110, or 2.2 s, and pass the second full
  // second.
  stay(15);
  EXPECT_EQ(restarts, 2) << "and after every further second";
  // About 40 steps have gathered since the last restart when the bike leaves. Without a fresh
  // count the next 45 would make 85, or 1.7 s, and cause a third restart; counted from zero they
  // make only 0.9 s.
  stay(30);
  volume->OnTriggerExit(BikeCollider());
  stay(45);
  EXPECT_EQ(restarts, 2) << "leaving starts the count again";
}

TEST_F(CityHousesTest, TheHouseSelectsOwnedBikesAndCountsTheirGaragePlaces) {
  StartGame([](Code::MainMenu::LocalData& d) {
    // Copies of the starter bike with only the id changed. The list becomes the starter at 0,
    // "kp125t" at 1 and an id unknown to the catalogue at 2, so selecting "kp125t" below must
    // store index 1.
    d.OwnedBikes->push_back(d.OwnedBikes->front());
    d.OwnedBikes->back().BikeId = "kp125t";
    d.OwnedBikes->push_back(d.OwnedBikes->front());
    d.OwnedBikes->back().BikeId = "not-a-bike";
    d.SelectedBike = 0;
  });
  auto& house = engine::SceneObject::Create("House").AddComponent<E::HouseController>();
  house.SelectBike("kp125t");
  EXPECT_EQ(Saves()->Data.SelectedBike, 1);
  EXPECT_EQ(StoredRecord().SelectedBike, 1);
  Saves()->Data.SoftCurrency = 777;  // changed since: the next save writes it
  // The 777 exists only in the live data at this point, so finding it in the stored record proves
  // that a save ran even though no owned bike matched.
  house.SelectBike("nobody-has-this");
  EXPECT_EQ(Saves()->Data.SelectedBike, 1) << "kept";
  EXPECT_EQ(StoredRecord().SoftCurrency, 777) << "still saved";

  auto catalogue = Game::Scriptables::BikeDataCatalogue::Load();
  // Garage places are summed by each bike's weight, not counted one per bike. The weights are read
  // from the catalogue, so the test holds if they are retuned.
  int starter = catalogue->Find("bike")->PlayerInventoryWeight, promo = catalogue->Find("kp125t")->PlayerInventoryWeight;
  EXPECT_EQ(E::UIBikeCountPresenter::UsedSlots(Saves()->Data, catalogue.get()), starter + promo)
      << "a bike the catalogue does not know takes no place";
}

TEST_F(CityHousesTest, TheStoryMarkerInFreeRoamOpensTheNextSetsStartAndComesBackAfterACancel) {
  StartGame([](Code::MainMenu::LocalData&) {
    // Both values are set in the start callback, next to the save edits, so that they are in place
    // when the level starts.
    engine::SettingsStore::SetInt("missionId", -1);  // free ride with the story host
    RunState()->MissionType = Game::Missions::MissionType::Story;
  });
  Frames(2);
  auto* marker = At<E::StartMissionTrigger>("Start Mission Marker");
  ASSERT_NE(marker, nullptr);
  ASSERT_TRUE(Shown("Start Mission Marker")) << "placed at the next set's start";
  EXPECT_GT(marker->Position().y, -10) << "moved there from under the city";
  EXPECT_EQ(ReadText("Mission Canvas/Start Panel/Mission Name"), "Free Roam");
  ASSERT_TRUE(Press("Mission Canvas/Start Panel/Cancel Button"));  // ride freely
  Frames(1);
  ASSERT_FALSE(Shown("Mission Canvas/Start Panel"));

  // Riding into it: the set's start panel, the bike stopped, the marker gone.
  marker->OnTriggerEnter(BikeCollider());
  EXPECT_TRUE(Shown("Mission Canvas/Start Panel"));
  EXPECT_NE(ReadText("Mission Canvas/Start Panel/Mission Name"), "Free Roam");
  EXPECT_FALSE(Shown("Start Mission Marker"));
  EXPECT_LT(Bike()->CurrentAirSpeedKph(), 1.f) << "the bike stopped";

  // Cancelled: the marker stands at the start again.
  ASSERT_TRUE(Press("Mission Canvas/Start Panel/Cancel Button"));
  Frames(1);
  EXPECT_FALSE(Shown("Mission Canvas/Start Panel"));
  // The marker may take a moment to return after the cancel, so it gets 1.2 s before it is looked
  // for.
  Seconds(1.2f);
  EXPECT_TRUE(Shown("Start Mission Marker"));
  // Placed on the bike, it waits for the bike to leave before it opens the panel.
  marker->UpdatePosition(Bike()->GetTransform().Position());
  // Moving the marker onto the bike makes it count the player as not yet gone. Otherwise a marker
  // that returned beneath a standing bike would reopen the panel the player had just cancelled.
  EXPECT_FALSE(marker->PlayerLeft());
  marker->OnTriggerEnter(BikeCollider());
  EXPECT_FALSE(Shown("Mission Canvas/Start Panel"));
  // The exit arms the marker again, and only the entry after it opens the panel.
  marker->OnTriggerExit(BikeCollider());
  marker->OnTriggerEnter(BikeCollider());
  EXPECT_TRUE(Shown("Mission Canvas/Start Panel")) << "left and came back";
}

TEST_F(CityHousesTest, TheTeleportDoorLoadsTheOtherWorldFromWhereItStands) {
  StartGame();
  auto* door = At<E::TeleportToOtherScene>("Teleport Door");
  ASSERT_NE(door, nullptr);
  door->OnTriggerEnter(BikeCollider());
  EXPECT_EQ(RunState()->SceneInfoId, content::CityHouses::kTeleportSceneId);
  // The door's own position is stored, without the one metre step back that the workshop door
  // applies.
  EXPECT_EQ(RunState()->PlayerLastPosition, content::CityHouses::kTeleportDoor);
  // The scene change takes some frames, so the loop waits up to 60 and stops as soon as the
  // loading scene appears. Only that scene is checked, not the world it goes on to build.
  for (int i = 0; i < 60 && !engine::SceneManager::GetSceneByName("Loading"); ++i) Frames(1);
  EXPECT_NE(engine::SceneManager::GetSceneByName("Loading"), nullptr) << "the loading scene builds that world";
}

}  // namespace
