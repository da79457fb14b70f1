// The hub's world map as a player meets it: the markers of the houses and of the day's
// deliveries, zoom steps and marker sizes, dragging and gliding inside the limits, the
// house popups (strictly more than the price buys), buying a house and arriving in it,
// entering an owned one, and starting a delivery from its marker.
#include <gtest/gtest.h>

#include "city/map/GlobalMapExplore.h"
#include "city/map/WorldMapHandlers.h"
#include "city/missions/MissionServices.h"
#include "city/missions/RandomMissionSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/EventData.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/injection/Container.h"
#include "framework/signals/SignalSystem.h"
#include "framework/signals/UiSignals.h"
#include "framework/state/GameData.h"
#include "tests/content/HubDriverSupport.h"

namespace {

namespace WM = Game::WorldMap;
using Game::Missions::MissionCheckpointContent;
using Game::Missions::MissionContentMain;
using testing_support::Find;
using testing_support::Press;
using testing_support::ReadText;
using testing_support::Shown;

constexpr const char* kMap = "Menu Canvas/World Map";

// Asks the service at each call, so tests can go on using it after RestartFromSave; a reference
// kept from before the restart should not be relied on.
Code::MainMenu::LocalData& Record() { return Game::Services::SaveService()->Data; }

std::string At(const std::string& path) { return std::string(kMap) + "/" + path; }

// Handlers are looked up at each call instead of being kept, because a test may call OpenMap
// several times and each call starts the game again.
class WorldMapTest : public hub_driver::HubDriverTest {
 protected:
  // The hub, then the map from its button; prepare runs on the record first.
  void OpenMap(const std::function<void()>& prepare = {}, int settleFrames = 12) {
    // A failed ASSERT in this helper ends only the helper; the calling test goes on. The record is
    // prepared after the hub is entered but before the map's button is pressed, so the map opens
    // on the prepared values.
    StartGame("Boot");
    ASSERT_TRUE(EnterHub());
    if (prepare) prepare();
    ASSERT_TRUE(Press("Menu Canvas/Main Panel/World Map"));
    Frames(settleFrames);
    ASSERT_TRUE(Shown(kMap));
  }
  WM::GlobalMapExplore* Map() const { return WM::GlobalMapExplore::Instance(); }
  WM::WorldMapMissionHandler* Missions() const { return engine::FindObjectOfType<WM::WorldMapMissionHandler>(true); }
  WM::WorldMapHousesHandler* Houses() const { return engine::FindObjectOfType<WM::WorldMapHousesHandler>(true); }
  // Adds one for each marker whose object is active; an empty entry adds nothing.
  int ShownMissionMarkers() const {
    int n = 0;
    for (auto& m : Missions()->randomMissionMarkerList) n += m && m->GetSceneObject().ActiveSelf();
    return n;
  }
  // Scene changes take a varying number of frames, so this polls until the scene is there and
  // gives up at the limit of 600.
  bool InScene(const char* name) {
    return Until([name] { return engine::SceneManager::GetSceneByName(name) != nullptr; }, 600);
  }
};

TEST_F(WorldMapTest, TheMapShowsTheHousesAndThreeToFiveOfTheDaysDeliveries) {
  OpenMap();
  for (const char* house : {"House 0", "House 1", "House 2"}) EXPECT_TRUE(Shown(At("View/Zoom/Map/") + house)) << house;
  ASSERT_GE(Missions()->randomMissionMarkerList.size(), 6u) << "one marker per pickup of the city's mission points";
  // The draw is random, so it is repeated 40 times to make a count outside 3 to 5 likely to show.
  // The handler's own count is checked against the markers really active.
  for (int draw = 0; draw < 40; ++draw) {
    Missions()->RandomizeMissions();
    EXPECT_GE(ShownMissionMarkers(), 3);
    EXPECT_LE(ShownMissionMarkers(), 5);
    EXPECT_EQ(ShownMissionMarkers(), Missions()->ActivatedMissions());
  }
  // The here-marker is on the current house, which is brought to the centre.
  Seconds(0.7f);
  auto* house0 = Find(At("View/Zoom/Map/House 0"))->GetComponent<engine::RectTransform>();
  auto* here = Find(At("View/Zoom/Map/Here"));
  EXPECT_TRUE(here->ActiveSelf());
  EXPECT_EQ(here->GetComponent<engine::RectTransform>()->AnchoredPosition(), house0->AnchoredPosition());
  // The map moves opposite to the marker's offset to centre it: a house at (300, -120) needs the
  // map at (-300, 120).
  EXPECT_EQ(Map()->_map->AnchoredPosition(), -house0->AnchoredPosition());
  // Back to the main menu.
  ASSERT_TRUE(Press(At("Back")));
  EXPECT_FALSE(Shown(kMap));
}

// The zoom value and the scale are both read, since the value is the target and the scale gets
// there over time. Markers are children of the zoomed view and are scaled by 4 - zoom: 2.5 at zoom
// 1.5, and 1 at zoom 3.
TEST_F(WorldMapTest, ZoomGoesInHalfStepsBetweenOneAndThreeAndMarkersShrinkAsItGrows) {
  OpenMap();
  auto* marker = Find(At("View/Zoom/Map/House 1"));
  auto* zoom = Find(At("View/Zoom"));
  // Starting from 1, four presses reach 3; the fifth checks that the upper limit holds.
  const float expected[] = {1.5f, 2, 2.5f, 3, 3};
  for (float z : expected) {
    ASSERT_TRUE(Press(At("Zoom In")));
    EXPECT_TRUE(Map()->IsMovingInterest());
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(Map()->ZoomValue(), z);
    EXPECT_NEAR(zoom->GetTransform().LocalScale().x, z, 1e-3f);
    EXPECT_NEAR(marker->GetTransform().LocalScale().x, 4 - z, 1e-4f);
    EXPECT_FALSE(Map()->IsMovingInterest());
  }
  // Two steps out in quick succession: the second starts from where the first got to.
  ASSERT_TRUE(Press(At("Zoom Out")));
  // Five frames are too few for the first step to finish, so the second press comes in
  // mid-movement. Both must count: 3 to 2.5 to 2.
  Frames(5);
  ASSERT_TRUE(Press(At("Zoom Out")));
  Seconds(0.7f);
  EXPECT_FLOAT_EQ(Map()->ZoomValue(), 2);
  EXPECT_NEAR(zoom->GetTransform().LocalScale().x, 2, 1e-3f);
  // Four calls with no frame between them: 2 to 1.5 to 1, and the last two must stay at 1. The
  // marker then has its largest scale, 4 - 1 = 3.
  for (int i = 0; i < 4; ++i) Map()->ZoomOut();
  Seconds(0.7f);
  EXPECT_FLOAT_EQ(Map()->ZoomValue(), 1);
  EXPECT_NEAR(marker->GetTransform().LocalScale().x, 3, 1e-4f);
}

TEST_F(WorldMapTest, AFastDragGlidesOnSlowingByOneUnitAFrameAndNeverLeavesTheLimits) {
  OpenMap();
  Seconds(0.7f);  // the focus on the house is done
  ASSERT_FALSE(Map()->IsMovingInterest());
  engine::PointerEventData drag;
  // Pointer deltas are in screen pixels while the map moves in canvas units, 1920 across. On a
  // screen 960 wide the scale is 0.5, so a delta of 5 pixels is a momentum of 10 units.
  const float scale = static_cast<float>(engine::Screen::Width()) / 1920.f;  // the canvas is scaled to the screen
  drag.Delta = {10 * scale, 0};
  Map()->OnDrag(drag);
  EXPECT_NEAR(Map()->DragMomentum().x, 10, 1e-3f);
  const float x0 = Map()->_map->AnchoredPosition().x;
  // Each frame moves the map by the current momentum and then lowers it by one: 10 units and 9
  // left, then 9 more for 19 in total.
  Frames(1);
  EXPECT_NEAR(Map()->_map->AnchoredPosition().x, x0 + 10, 1e-3f);
  EXPECT_NEAR(Map()->DragMomentum().x, 9, 1e-3f);
  Frames(1);
  EXPECT_NEAR(Map()->_map->AnchoredPosition().x, x0 + 19, 1e-3f);
  // The glide needs ten frames in all to use up its momentum. The extra frames check that it stays
  // at zero and does not start to run backwards.
  Frames(20);
  EXPECT_FLOAT_EQ(Map()->DragMomentum().x, 0);
  EXPECT_NEAR(Map()->_map->AnchoredPosition().x, x0 + 55, 1e-3f) << "10 + 9 + ... + 1";
  // A huge fling stops at the edge.
  drag.Delta = {-900000 * scale, 900000 * scale};
  Map()->OnDrag(drag);
  Frames(3);
  EXPECT_FLOAT_EQ(Map()->_map->AnchoredPosition().x, -2000);
  EXPECT_FLOAT_EQ(Map()->_map->AnchoredPosition().y, 2000);
}

// The price itself is the case that matters: 150000 is refused and 150001 accepted. The popup's
// two alternatives, Buy and No Money, and the handler's own answer must agree each time.
TEST_F(WorldMapTest, AHouseIsForSaleOnlyForStrictlyMoreThanItsPrice) {
  struct Case {
    int money;
    bool canBuy;
  } cases[] = {{150000, false}, {150001, true}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.money);
    // Each case starts a new game, so no popup or balance is carried over from the case before.
    OpenMap([&c] { Record().SoftCurrency = c.money; });
    ASSERT_TRUE(Press(At("View/Zoom/Map/House 1")));
    Frames(2);
    ASSERT_TRUE(Shown(At("Buy House")));
    EXPECT_EQ(ReadText(At("Buy House/Name")), "Sobrado");
    EXPECT_EQ(ReadText(At("Buy House/Slots")), "05");
    EXPECT_EQ(ReadText(At("Buy House/Price")), "150000");
    EXPECT_EQ(Shown(At("Buy House/Buy")), c.canBuy);
    EXPECT_EQ(Shown(At("Buy House/No Money")), !c.canBuy);
    EXPECT_EQ(Houses()->CanBuyHouse(1), c.canBuy);
  }
  // The diamond house: the same strict test on diamonds.
  Record().HardCurrency = 900;
  EXPECT_FALSE(Houses()->CanBuyHouse(2));
  Record().HardCurrency = 901;
  EXPECT_TRUE(Houses()->CanBuyHouse(2));
}

TEST_F(WorldMapTest, APopupOpenedBeforeTheHouseNamesArriveShowsTheirKeys) {
  OpenMap({}, 0);  // no frame yet: the names are still being localized
  EXPECT_FALSE(Houses()->TranslationsReady());
  // Touched at once (the map has not yet brought the marker into view).
  auto* marker = testing_support::Widget<WM::GlobalMapHouseMarker>(At("View/Zoom/Map/House 2"));
  ASSERT_NE(marker, nullptr);
  // Calls the handler directly, as a press by path needs the marker to be where it can be hit.
  Map()->SelectedHouseMarker(*marker);
  EXPECT_EQ(ReadText(At("Buy House/Name")), "house_cobertura_name");
  Frames(12);
  EXPECT_TRUE(Houses()->TranslationsReady());
  // The marker is selected a second time so that the popup is filled again. Nothing here says that
  // an already open popup changes its text by itself.
  Map()->SelectedHouseMarker(*marker);
  EXPECT_EQ(ReadText(At("Buy House/Name")), "Cobertura");
  EXPECT_EQ(ReadText(At("Buy House/Price")), "900");
}

// The old values are taken inside prepare, because the record to compare with exists only once the
// game has started. The purchase runs through popup, prompt and confirm, then loads the house's
// scene.
TEST_F(WorldMapTest, BuyingAHouseTakesThePriceAddsItsGarageAndTheGameArrivesInItAfterARestartToo) {
  int maxBikes = 0;
  uint64_t spent = 0;
  OpenMap([&] {
    Record().SoftCurrency = 150500;
    maxBikes = Record().MaxBikes;
    spent = Record().SoftCurrencySpent;
  });
  ASSERT_TRUE(Press(At("View/Zoom/Map/House 1")));
  Frames(2);
  ASSERT_TRUE(Press(At("Buy House/Buy")));
  Frames(1);
  ASSERT_TRUE(Shown(At("Buy Prompt")));
  EXPECT_EQ(ReadText(At("Buy Prompt/Box/Value")), "150000");
  EXPECT_EQ(ReadText(At("Buy Prompt/Box/Slots")), " + 5");
  ASSERT_TRUE(Press(At("Buy Prompt/Box/Confirm")));
  ASSERT_TRUE(InScene("Sobrado"));
  // 150500 - 150000 leaves 500. The running total of money spent is expected to stay as it was: a
  // house purchase is not added to it.
  EXPECT_EQ(Record().SoftCurrency, 500);
  EXPECT_EQ(Record().SoftCurrencySpent, spent);
  EXPECT_EQ(Record().MaxBikes, maxBikes + 5);
  EXPECT_EQ(Record().LastEnteredHouseIndex, 1);
  ASSERT_TRUE(Record().OwnedHouses.has_value());
  // Counting instead of searching also catches the house being added twice.
  EXPECT_EQ(std::count(Record().OwnedHouses->begin(), Record().OwnedHouses->end(), 1), 1);

  // After the restart the hub is entered without touching the map, so the house scene can come
  // only from what was saved.
  RestartFromSave();
  ASSERT_TRUE(EnterHub());
  EXPECT_NE(engine::SceneManager::GetSceneByName("Sobrado"), nullptr) << "the hub is the new house";
  EXPECT_EQ(Record().SoftCurrency, 500);
}

// The popup and the prompt show what could be bought when they opened, so PurchaseHouse cannot
// rely on them. Lowering the balance to exactly the price after the prompt is requested makes the
// second test fail, as the price must be strictly exceeded.
TEST_F(WorldMapTest, ThePurchaseTestsThePriceAgainAndNothingHappensWithNoHouseChosen) {
  OpenMap([] { Record().SoftCurrency = 150001; });
  EXPECT_FALSE(Houses()->PurchaseHouse()) << "no marker chosen yet";
  // Has no result to check; the later checks on the balance and on the loaded scene cover it too.
  Houses()->EnterHouse();
  ASSERT_TRUE(Press(At("View/Zoom/Map/House 1")));
  Frames(2);
  ASSERT_TRUE(Press(At("Buy House/Buy")));
  Record().SoftCurrency = 150000;  // spent elsewhere meanwhile
  EXPECT_FALSE(Houses()->PurchaseHouse());
  // Leaves time for a scene change to begin, so that a wrongly started move would show in the
  // checks below.
  Frames(40);
  EXPECT_EQ(Record().SoftCurrency, 150000);
  EXPECT_NE(engine::SceneManager::GetSceneByName("Barracao"), nullptr);
  EXPECT_TRUE(LogContains("Not enough to buy house 1"));
}

// House 0 is the one the player starts in, so both popups are of owned houses and differ only in
// whether Enter is offered.
TEST_F(WorldMapTest, AnOwnedHouseIsEnteredFromItsPopupAndTheCurrentOneOffersNoEntry) {
  OpenMap([] { Record().OwnedHouses = std::vector<int>{0, 1}; });
  ASSERT_TRUE(Press(At("View/Zoom/Map/House 0")));
  Frames(2);
  ASSERT_TRUE(Shown(At("House")));
  EXPECT_EQ(ReadText(At("House/Title")), "Barracão");
  EXPECT_FALSE(Shown(At("House/Enter"))) << "the player is in this house";
  ASSERT_TRUE(Press(At("View/Zoom/Map/House 1")));
  Frames(2);
  EXPECT_TRUE(Shown(At("House/Enter")));
  ASSERT_TRUE(Press(At("House/Enter")));
  ASSERT_TRUE(InScene("Sobrado"));
  EXPECT_EQ(Record().LastEnteredHouseIndex, 1);
}

TEST_F(WorldMapTest, ATouchOnTheLeftHalfClosesThePopupAndOneOnTheRightDoesNot) {
  OpenMap();
  auto* bus = taJect::Container::Find<Game::Signals::SignalSystem>();
  ASSERT_NE(bus, nullptr);
  std::vector<std::string> sounds;
  // The listener gets no argument, so it reads the path from the bus's own signal object while the
  // signal is being handled; read later, it could hold a newer sound.
  bus->Listen<Game::Signals::UI::UiSfxSignal>([&sounds, bus] {
    sounds.push_back(bus->GetOrCreate<Game::Signals::UI::UiSfxSignal>().SfxPath);
  });
  ASSERT_TRUE(Press(At("View/Zoom/Map/House 1")));
  Frames(2);
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "UI/Map_Click"), sounds.end()) << "a marker clicks";
  ASSERT_TRUE(Shown(At("Buy House")));
  EXPECT_NE(Map()->Selected.Get(), nullptr);
  engine::PointerEventData touch;
  // Three quarters and one quarter of the width lie clearly on either side of the middle, whatever
  // the screen size. The height is the same in both, so only x can make the difference.
  touch.Position = {static_cast<float>(engine::Screen::Width()) * 0.75f, 300};
  Map()->OnPointerDown(touch);
  EXPECT_TRUE(Shown(At("Buy House")));
  touch.Position = {static_cast<float>(engine::Screen::Width()) * 0.25f, 300};
  Map()->OnPointerDown(touch);
  EXPECT_FALSE(Shown(At("Buy House")));
  // Closing must also drop the selection, not just hide the panel.
  EXPECT_EQ(Map()->Selected.Get(), nullptr);
}

TEST_F(WorldMapTest, EscapeLeavesTheMapAndItsPopupForTheMainMenu) {
  OpenMap();
  ASSERT_TRUE(Press(At("View/Zoom/Map/House 1")));
  Frames(2);
  ASSERT_TRUE(Shown(At("Buy House")));
  auto& keys = engine::InputSystem::Virtual();
  // Press and release get a frame each, so the input system sees the key go down and come up. This
  // single press has to close both the popup and the map.
  keys.PressKey("escape");
  Frames(1);
  keys.ReleaseKey("escape");
  Frames(1);
  EXPECT_FALSE(Shown(kMap));
  EXPECT_FALSE(Shown("Menu Canvas/Quit Panel")) << "the map closed, not the game";
  // Opening the map again shows whether the popup was really closed or only hidden along with its
  // parent.
  ASSERT_TRUE(Press("Menu Canvas/Main Panel/World Map"));
  Frames(2);
  EXPECT_FALSE(Shown(At("Buy House"))) << "the popup went with the screen";
}

TEST_F(WorldMapTest, ADeliveryMarkerOffersItsKindOfDeliveryAndStartsIt) {
  OpenMap();
  WM::RandomMissionMapMarker* marker = nullptr;
  for (auto& m : Missions()->randomMissionMarkerList)
    if (m && m->GetSceneObject().ActiveSelf()) {
      marker = m.Get();
      break;
    }
  ASSERT_NE(marker, nullptr);
  // Copied before the delivery starts, so the comparison after the scene change does not depend on
  // a marker of the hub still existing.
  const auto category = marker->MissionType;
  // The player brings it into view first.
  Map()->MoveMarkerToFocalPoint(*marker);
  Seconds(0.7f);
  ASSERT_TRUE(Press(At("View/Zoom/Map/") + marker->GetSceneObject().Name()));
  Frames(8);
  ASSERT_TRUE(Shown(At("Mission")));
  EXPECT_EQ(ReadText(At("Mission/Title")), "Missão de entrega");
  EXPECT_EQ(ReadText(At("Mission/Count")), " + 3");
  // Compared with the game's own calculation, so the test checks that the popup shows the reward
  // and not what the amount is.
  EXPECT_EQ(ReadText(At("Mission/Reward")),
            std::to_string(Game::Missions::CalculateRandomMissionRewards::GetSoftCurrencyReward()));
  EXPECT_EQ(ReadText(At("Mission/Description")), "Faça entregas pela cidade e ganhe dinheiro a cada pacote entregue.");
  EXPECT_FALSE(ReadText(At("Mission/Name")).empty());
  // Other markers fade while this one is selected.
  Frames(1);
  // Inactive markers and those without an image are passed over; the selected one is left out
  // because only the others are dimmed.
  for (auto& m : Missions()->randomMissionMarkerList)
    if (m && m.Get() != marker && m->_image && m->GetSceneObject().ActiveSelf()) {
      EXPECT_FLOAT_EQ(m->_image->Color().a, 0.5f);
    }

  ASSERT_TRUE(Press(At("Mission/Start")));
  ASSERT_TRUE(InScene("city"));
  // The choice crosses the scene change in the permanent GameData, which is where the city finds
  // the type of mission and the category picked on the map.
  auto* data = taJect::Container::ResolvePermanent<Code::GlobalControllers::GameData>();
  EXPECT_EQ(data->MissionType, Game::Missions::MissionType::Random);
  EXPECT_EQ(data->RandomMissionCheckpointContent, category);
  // The city scene can be present while the loading scene is still up, so the log is read only
  // after that has gone and 30 more frames have run.
  EXPECT_TRUE(Until([] { return engine::SceneManager::GetSceneByName("Loading") == nullptr; }, 600));
  Frames(30);
  EXPECT_TRUE(LogContains("[Random Mission] Configuring Mission for Content: "));
}

// Needs no running game, as both functions only map values. Pizza and Pub share the food category,
// while Furniture, Parts and House have none of their own and fall back to Aleatorio.
TEST(WorldMapCategories, APickupIsOfferedUnderTheNarrowestCategoryThatCarriesIt) {
  struct Case {
    MissionCheckpointContent cargo;
    MissionContentMain category;
  } cases[] = {{MissionCheckpointContent::Gas, MissionContentMain::Gas},
               {MissionCheckpointContent::Water, MissionContentMain::Agua},
               {MissionCheckpointContent::Acai, MissionContentMain::Acai},
               {MissionCheckpointContent::Criminal, MissionContentMain::Criminal},
               {MissionCheckpointContent::Pizza, MissionContentMain::Lanche},
               {MissionCheckpointContent::Pub, MissionContentMain::Lanche},
               {MissionCheckpointContent::Furniture, MissionContentMain::Aleatorio},
               {MissionCheckpointContent::Parts, MissionContentMain::Aleatorio},
               {MissionCheckpointContent::House, MissionContentMain::Aleatorio}};
  for (const auto& c : cases)
    EXPECT_EQ(WM::MapCategoryOf(c.cargo), c.category) << static_cast<int>(c.cargo);
  EXPECT_EQ(WM::MissionContentKey(MissionContentMain::Lanche), "randomMissionFood");
  // A value outside the listed categories gives an empty key and no failure.
  EXPECT_EQ(WM::MissionContentKey(static_cast<MissionContentMain>(9)), "");
}

// A delivery drawn on a house's pin (a pickup by its door) is still the one a tap meets.
TEST_F(WorldMapTest, EveryDeliveryMarkerCanBeTappedWhereverItIsDrawn) {
  OpenMap();
  for (auto& m : Missions()->randomMissionMarkerList) {
    ASSERT_TRUE(m);
    // Shown regardless of the day's draw, so the test does not depend on chance. Markers stay
    // active once shown, so later ones are tested with the earlier ones around them.
    m->GetSceneObject().SetActive(true);
    Map()->MoveMarkerToFocalPoint(*m);
    Seconds(0.7f);
    // Asks the event system what lies at the marker's centre, which is what a finger there would
    // meet. A child of the marker, such as a picture on it, counts as the marker.
    auto* o = engine::EventSystem::Current().ObjectAt(m->GetComponent<engine::RectTransform>()->ScreenCenter());
    ASSERT_TRUE(o);
    EXPECT_TRUE(o == &m->GetSceneObject() || o->GetTransform().IsChildOf(m->GetTransform()))
        << m->GetSceneObject().Name() << " is under " << o->Name();
  }
}

}  // namespace
