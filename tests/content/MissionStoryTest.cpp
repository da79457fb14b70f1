// Story missions of the chapter "Vida no Morro" in the city level, played as a player
// plays them: the set's start panel, the start button, riding into the pickup and
// delivery volumes, the toasts, the countdown, the end panel's tiles and buttons, the
// pot paid into the save record and the chapter's progress kept across a restart.
#include <gtest/gtest.h>

#include "bike/player/PlayerLevelSystem.h"
#include "bike/sound/VelkoSound.h"
#include "city/entities/LevelMarkers.h"
#include "city/missions/MissionSeams.h"
#include "engine/physics/Collider.h"
#include "engine/core/World.h"
#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelRestartSystem.h"
#include "framework/state/GameData.h"
#include "tests/content/MissionTestSupport.h"

namespace {

using engine::Vec3;
using Game::Presenters::RewardTile;
using Game::Missions::RewardType;

// Plays whole story sets against the real level, from StartStory with a set id to the end panel
// and the save. Story() holds the current set and its legs, Host() gathers the pot, and the save
// is credited when the set ends, so tests copy the record beforehand and compare sums afterwards.
// EnterPickup and EnterDelivery put the bike into the volumes, while Ride drives it there with
// real input where the riding matters. Order counts: press start, then play the legs by index,
// then run some frames for the end panel. The later fixtures use the same base for the HUD and the
// panels.
class MissionStoryTest : public mission_test::MissionTest {
 protected:
  // The tiles of a panel as (type, value) pairs.
  static std::vector<std::pair<RewardType, std::string>> TilesOf(const std::vector<engine::Ref<RewardTile>>& tiles) {
    // Empty or destroyed references are left out, and the order on screen is kept, so comparisons
    // with an expected list check the order of tiles as well.
    std::vector<std::pair<RewardType, std::string>> out;
    for (const auto& t : tiles)
      if (t) out.emplace_back(t->Type(), t->Value());
    return out;
  }
  Game::Systems::PlayerLevelSystem* Levels() const {
    return taJect::Container::ResolvePermanent<Game::Systems::PlayerLevelSystem>();
  }
  // Start, then every leg picked up and delivered in time.
  void PlayWholeSet(int legs) {
    // The count passed in must match the set, for example 3 for set 1. Legs follow one another
    // without another button press, and a failed press leaves this helper without ending the
    // calling test.
    ASSERT_TRUE(Press("Start Panel/Start Button"));
    for (int i = 0; i < legs; ++i) {
      EnterPickup(i);
      EnterDelivery(i);
    }
    Frames(2);
  }
};

TEST_F(MissionStoryTest, TheFirstSetPaysItsPotWithTheWheelieBonusAndItsProgressSurvivesARestart) {
  StartStory(1);
  ASSERT_NE(Story(), nullptr) << "the story host runs its system";
  EXPECT_TRUE(Shown("Start Panel"));
  EXPECT_EQ(TextAt("Start Panel/Mission Name"), "Primeiro Corre");
  EXPECT_EQ(TextAt("Start Panel/Mission Number"), "3 entregas");
  EXPECT_EQ(TextAt("Start Panel/Mission Time"), "060s");
  using Tiles = std::vector<std::pair<RewardType, std::string>>;
  EXPECT_EQ(TilesOf(Canvas()->StartTiles()), (Tiles{{RewardType::SoftCurrency, "334"}, {RewardType::HardCurrency, "2"}}))
      << "the first leg's share of 1000 over 3 legs, and its hard currency";
  Vec3 at = Bike()->GetTransform().Position();
  EXPECT_NEAR(at.x, 12, 0.5f) << "the bike stands at the set's spawn marker";
  EXPECT_NEAR(at.z, 0, 0.5f);
  EXPECT_FALSE(Shown("Mission Info")) << "no running display before the start";
  // The pointer to the props is kept so that one object can be seen hidden before the start and
  // shown while its leg runs.
  engine::SceneObject* props = Leg(0)->ExtraObjects.Get();
  ASSERT_NE(props, nullptr) << "the first leg has the pizzeria's props";
  EXPECT_FALSE(props->ActiveSelf());

  // A copy, not a reference, so the later sums compare with the amounts from before the set.
  auto before = Saves()->Data;
  int xpBefore = Levels()->CurrentXpAmount();
  ASSERT_TRUE(Press("Start Panel/Start Button"));
  EXPECT_FALSE(Shown("Start Panel"));
  EXPECT_TRUE(Story()->OnMission);
  EXPECT_TRUE(props->ActiveInHierarchy()) << "shown while the leg runs";
  EXPECT_TRUE(Shown("Mission Info"));
  ASSERT_FALSE(ToastLog().empty());
  EXPECT_EQ(ToastLog().back(), "Pegue Pizza de Calabresa");
  // ToastLog() is the history, whereas Toasts() is what the banner shows at this moment.
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"Pegue Pizza de Calabresa"})) << "the banner shows it";
  Frames(1);
  EXPECT_EQ(TextAt("Mission Time"), "060");
  EXPECT_EQ(TextAt("Mission Info/Delivery Count/Leg Number"), "1");
  EXPECT_EQ(TextAt("Mission Info/Delivery Count/Deliveries/Count"), "1");

  // Ride up the avenue into the pickup, 40 m ahead.
  auto* pickup = Leg(0)->Pickup.Get();
  // Steers along x = 12, the avenue, and stops as soon as the pickup goes inactive. Ride can also
  // run out of time, so the assertion after it tells the two endings apart.
  Ride(8, [this](BikeInput& in) { HoldLine(in, *Bike(), 12); }, [pickup] { return !pickup->Active(); });
  ASSERT_FALSE(pickup->Active()) << "riding through the pickup collects the package";
  Frames(1);
  EXPECT_EQ(ToastLog().back(), "pegou Pizza de Calabresa");
  EXPECT_TRUE(Leg(0)->Delivery->GetSceneObject().ActiveInHierarchy()) << "the delivery volume shows";
  EXPECT_FALSE(pickup->GetSceneObject().ActiveInHierarchy());

  // Set once for all three legs, since the counter is not cleared between them. The bonus then
  // reaches each leg's full money, 3 x 334 = 1002.
  Entity()->WheelieTime = 1000;  // a long wheelie: the whole bonus of every leg
  EnterDelivery(0);
  // The next leg starts at once: its pickup toast twice, then the delivered one.
  ASSERT_GE(ToastLog().size(), 5u);
  // The size check above covers this step back from the end. Five entries are due by now: the
  // first leg's two toasts and the three compared here.
  std::vector<std::string> tail(ToastLog().end() - 3, ToastLog().end());
  EXPECT_EQ(tail, (std::vector<std::string>{"Pegue Pizza Portuguesa", "Pegue Pizza Portuguesa",
                                            "Entregou Pizza de Calabresa"}));
  EXPECT_EQ(Host()->CurrentMissionIndex, 1);
  EXPECT_EQ(TextAt("Mission Info/Delivery Count/Leg Number"), "2");
  EXPECT_EQ(TextAt("Mission Info/Delivery Count/Deliveries/Count"), "2");
  EnterPickup(1);
  EnterDelivery(1);
  EXPECT_EQ(ToastLog().back(), "Entregou Pizza Portuguesa");
  EXPECT_NE(std::find(ToastLog().begin(), ToastLog().end(), "Busque Pizza de Frango"), ToastLog().end())
      << "a leg's own pickup verb";
  EnterPickup(2);
  EnterDelivery(2);
  Frames(2);

  EXPECT_FALSE(Story()->OnMission);
  ASSERT_TRUE(Shown("End Panel"));
  // The money tile shows 3 x 334 = 1002, two more than the set's 1000, because each third is
  // rounded up. The bonus has its own line and is not part of the tile.
  EXPECT_EQ(TilesOf(Canvas()->EndTiles()), (Tiles{{RewardType::Experience, "300"},
                                                  {RewardType::SoftCurrency, "1002"},
                                                  {RewardType::HardCurrency, "2"}}));
  EXPECT_EQ(TextAt("End Panel/Stats/Bonus Cash"), "1002");
  EXPECT_EQ(TextAt("End Panel/Stats/Wheelie Time"), "00s") << "the counter was reset by the payment";
  EXPECT_EQ(Host()->FailedDeliveries, 0);
  auto& d = Saves()->Data;
  // 1002 from the pot plus 1002 bonus make 2004. Both go to the save, although the panel lists
  // them apart.
  EXPECT_EQ(d.SoftCurrency, before.SoftCurrency + 2004) << "pot and bonus";
  EXPECT_EQ(d.HardCurrency, before.HardCurrency + 2);
  EXPECT_EQ(Levels()->CurrentXpAmount(), xpBefore + 300);
  EXPECT_EQ(d.CurrentXpAmount, Levels()->CurrentXpAmount());
  EXPECT_EQ(LastCompleted(d), 1);
  EXPECT_EQ(LastCompleted(StoredRecord()), 1) << "written to the device";

  // A new start of the game: the progress is still there, and set 1 again is a replay.
  RestartFromSave();
  ASSERT_NE(Story(), nullptr);
  EXPECT_EQ(LastCompleted(Saves()->Data), 1);
  // A new baseline for the second run, taken after the restart, so the first run's earnings do not
  // enter the sums.
  auto replay = Saves()->Data;
  PlayWholeSet(3);
  ASSERT_TRUE(Shown("End Panel"));
  // 0.75 x 334 = 250.5 is rounded up per leg to 251, so the replay pays 753 rather than three
  // quarters of 1002, which would be 751.5.
  EXPECT_EQ(Host()->SoftCurrencyReward, 3 * 251) << "ceil(0.75 x 334) per leg";
  EXPECT_EQ(Host()->HardCurrencyReward, 0);
  EXPECT_EQ(Host()->BonusCash, 0) << "no wheelie this time";
  EXPECT_EQ(Saves()->Data.SoftCurrency, replay.SoftCurrency + 753);
  EXPECT_EQ(Saves()->Data.HardCurrency, replay.HardCurrency);
  EXPECT_EQ(Host()->ExperienceReward, 300) << "the same XP both times";
  EXPECT_EQ(LastCompleted(Saves()->Data), 1);
}

// Earns the bonus by actual riding, unlike the test above, which sets the counter. The exact
// amount depends on the ride, so the test checks bounds and that the panel and the save agree with
// the host.
TEST_F(MissionStoryTest, AWheelieUpTheAvenueEarnsTheBonus) {
  StartStory(1);
  ASSERT_TRUE(Press("Start Panel/Start Button"));
  auto before = Saves()->Data;
  // Throttle and pulled back all the way from the start through the pickup and on to
  // the delivery.
  auto* pickup = Leg(0)->Pickup.Get();
  auto* delivery = Leg(0)->Delivery.Get();
  // The pull back is written after HoldLine, so it replaces whatever HoldLine may have put into
  // Vertical while its steering stays.
  auto wheelie = [this](BikeInput& in) {
    HoldLine(in, *Bike(), 12);
    in.Vertical = -1;
  };
  Ride(10, wheelie, [&] { return !pickup->Active(); });
  ASSERT_FALSE(pickup->Active());
  Ride(15, wheelie, [&] { return !delivery->Active(); });
  ASSERT_FALSE(delivery->Active()) << "rode into the delivery";
  ASSERT_FALSE(Bike()->Crashed);
  Frames(1);
  // Read one frame after the delivery. A value still above 2 shows that finishing a leg does not
  // clear the counter.
  float wheeled = Entity()->WheelieTime;
  EXPECT_GT(wheeled, 2.f) << "the counter keeps the wheelie until the set pays";
  int bonus = Host()->BonusCash;
  EXPECT_GT(bonus, 0);
  EXPECT_LT(bonus, 334) << "a few seconds against most of the countdown: part of the leg's money";
  for (int i = 1; i < 3; ++i) {
    EnterPickup(i);
    EnterDelivery(i);
  }
  Frames(2);
  ASSERT_TRUE(Shown("End Panel"));
  // The counter is still running on for the other two legs, so they can add to the first leg's
  // bonus but not lower it.
  EXPECT_GE(Host()->BonusCash, bonus);
  EXPECT_EQ(TextAt("End Panel/Stats/Bonus Cash"), std::to_string(Host()->BonusCash));
  EXPECT_EQ(Saves()->Data.SoftCurrency, before.SoftCurrency + 1002 + Host()->BonusCash);
  EXPECT_EQ(Entity()->WheelieTime, 0.f) << "reset by the payment";
}

TEST_F(MissionStoryTest, ALegWhoseCountdownRunsOutPaysNothingAndCountsAsFailed) {
  StartStory(1);
  ASSERT_TRUE(Press("Start Panel/Start Button"));
  auto before = Saves()->Data;
  // One second past the 60 second limit of this set's first leg, so the countdown has certainly
  // ended.
  Seconds(61);
  EXPECT_TRUE(Story()->Current->FailedTime);
  EXPECT_EQ(TextAt("Mission Time"), "Falhou");
  EXPECT_TRUE(Story()->OnMission) << "the leg goes on until delivered";
  // Running out of time does not move the set on. The leg still has to be picked up and delivered
  // before the next one starts.
  EnterPickup(0);
  EnterDelivery(0);
  EXPECT_EQ(Host()->FailedDeliveries, 1);
  EXPECT_EQ(Host()->SoftCurrencyReward, 0);
  EXPECT_EQ(Host()->ExperienceReward, 0);
  EXPECT_GT(Host()->ElapsedTime, 61.f) << "its time still counts";
  for (int i = 1; i < 3; ++i) {
    EnterPickup(i);
    EnterDelivery(i);
  }
  Frames(2);
  EXPECT_TRUE(Shown("End Panel")) << "the set still ends normally";
  // Two legs in time bring 2 x 334 = 668, and the late leg's share is lost rather than spread over
  // the others.
  EXPECT_EQ(Saves()->Data.SoftCurrency, before.SoftCurrency + 2 * 334);
  EXPECT_EQ(Saves()->Data.HardCurrency, before.HardCurrency) << "the hard currency was the failed leg's";
  EXPECT_EQ(LastCompleted(Saves()->Data), 1) << "one leg in time advances the chapter";
}

TEST_F(MissionStoryTest, ASetWhoseLegsAllFailDoesNotAdvanceTheChapter) {
  StartStory(1);
  ASSERT_TRUE(Press("Start Panel/Start Button"));
  for (int i = 0; i < 3; ++i) {
    // Each leg's own limit is read when its turn comes, as the limits need not be equal. The extra
    // half second takes the countdown past zero before the pickup.
    Seconds(static_cast<float>(Story()->Current->Info.MissionTimeLimitInSeconds) + 0.5f);
    EnterPickup(i);
    EnterDelivery(i);
  }
  Frames(2);
  EXPECT_TRUE(Shown("End Panel"));
  EXPECT_EQ(Host()->FailedDeliveries, 3);
  // The chapter entry exists but stays at 0. Reaching the end panel is therefore not enough; the
  // test before this one shows that a single leg in time is.
  EXPECT_EQ(LastCompleted(Saves()->Data), 0);
  EXPECT_TRUE(Canvas()->EndTiles().empty()) << "nothing earned, no tiles";
}

TEST_F(MissionStoryTest, ACrashAfterThePickupPutsTheBikeBackThereFacingTheDelivery) {
  StartStory(1);
  ASSERT_TRUE(Press("Start Panel/Start Button"));
  EnterPickup(0);
  Vec3 pickup = Leg(0)->Pickup->GetTransform().Position();
  // Moves the bike well away from the pickup, so that finding it there again can be credited to
  // the restart.
  Place({60, 0.3f, 300});
  Game::Systems::Level::LevelRestartSystem* restart = nullptr;
  ASSERT_TRUE(Loop()->TryGetSystem(restart));
  restart->RestartLevel();
  Frames(2);
  Vec3 at = Bike()->GetTransform().Position();
  EXPECT_NEAR(at.x, pickup.x, 1.f);
  EXPECT_NEAR(at.z, pickup.z, 1.f);
  // Forward is a unit vector, so a z part above 0.9 means that the bike points within about 26
  // degrees of straight up the avenue.
  EXPECT_GT(Bike()->GetTransform().Forward().z, 0.9f) << "toward the delivery further up the avenue";
}

TEST_F(MissionStoryTest, TheEndPanelButtonsLoadTheNextSetOrFreeRoamOrLeave) {
  StartStory(1);
  PlayWholeSet(3);
  ASSERT_TRUE(Shown("End Panel"));
  ASSERT_TRUE(Press("End Panel/Next Mission Button"));
  EXPECT_FALSE(Shown("End Panel"));
  ASSERT_NE(Story()->CurrentMissionSet(), nullptr);
  EXPECT_EQ(Story()->CurrentMissionSet()->MissionSetId, 2);
  // The leg count separates the sets: set 1 had three legs, so 2 shows that the old ones were not
  // left in the list.
  EXPECT_EQ(Story()->LevelMissions().size(), 2u) << "the first set's legs are gone, the next one's made";
  Vec3 at = Bike()->GetTransform().Position();
  EXPECT_NEAR(at.x, -58, 0.5f) << "the bike is put at the next set's start";
  EXPECT_NEAR(at.z, 120, 0.5f);

  // Free roam after a set: the next set is loaded and the bike stays; the finished
  // set's props go with its legs.
  StartStory(1);
  // Held as a Ref so that its destruction can be seen: it still tests true on the end panel and
  // turns false a frame after free roam is chosen.
  engine::Ref<engine::SceneObject> props = Leg(0)->ExtraObjects;
  PlayWholeSet(3);
  EXPECT_TRUE(props) << "shown until the set is left";
  Vec3 stay = Bike()->GetTransform().Position();
  ASSERT_TRUE(Press("End Panel/Free Mode Button"));
  EXPECT_EQ(Story()->CurrentMissionSet()->MissionSetId, 2);
  EXPECT_FALSE(Story()->OnMission);
  // Choosing free roam loads set 2 without moving the bike to that set's start, which is where the
  // next mission button puts it.
  EXPECT_LT((Bike()->GetTransform().Position() - stay).Magnitude(), 1.f);
  Frames(1);
  EXPECT_FALSE(props);

  // Back to the hub: the run's kind is reset and the level is left.
  StartStory(1);
  PlayWholeSet(3);
  ASSERT_TRUE(Press("End Panel/Menu Button"));
  auto* data = taJect::Container::ResolvePermanent<Code::GlobalControllers::GameData>();
  EXPECT_EQ(static_cast<int>(data->MissionType), 0) << "None, then story again by the level exit";
  EXPECT_FALSE(taJect::Container::HasBinding<Game::Systems::Level::LevelUpdateSystem>()) << "the level is being left";
  EXPECT_EQ(LastCompleted(Saves()->Data), 1);
}

// Covers the ids that match no set. Both -1 and 99 fall back to set 5, but -1 opens as free roam
// without a leg, while 99 opens as a normal mission. An empty optional creates no mission system.
TEST_F(MissionStoryTest, WithoutAChosenSetTheHostOffersFreeRoamAtTheChaptersLastSet) {
  // The hub's free play: story host, "missionId" -1.
  StartStory(-1);
  ASSERT_NE(Story(), nullptr);
  EXPECT_TRUE(Shown("Start Panel"));
  EXPECT_EQ(TextAt("Start Panel/Mission Name"), "Free Roam");
  EXPECT_FALSE(Shown("Start Panel/Mission Number"));
  EXPECT_FALSE(Shown("Start Panel/Mission Time"));
  EXPECT_EQ(Story()->CurrentMissionSet()->MissionSetId, 5) << "no set -1: the chapter's last";
  EXPECT_FALSE(Story()->OnMission);
  ASSERT_TRUE(Press("Start Panel/Start Button"));
  EXPECT_FALSE(Story()->OnMission) << "free roam starts no leg";

  // An id past the chapter: its last set again, started as asked.
  StartStory(99);
  EXPECT_EQ(Story()->CurrentMissionSet()->MissionSetId, 5);
  // The panel carries the set's own name here; with -1 the same set was shown as "Free Roam".
  EXPECT_EQ(TextAt("Start Panel/Mission Name"), "Feira do Mercado");

  // The next mission after the chapter's last set is that set again.
  PlayWholeSet(3);
  ASSERT_TRUE(Press("End Panel/Next Mission Button"));
  EXPECT_EQ(Story()->CurrentMissionSet()->MissionSetId, 5);
  // The set is built again with its three legs, so the chapter's end can be played over and over.
  EXPECT_EQ(Story()->LevelMissions().size(), 3u);

  // No mission chosen at all: a free ride without a mission system.
  StartStory(std::nullopt);
  EXPECT_EQ(Story(), nullptr);
  EXPECT_FALSE(Shown("Start Panel"));
}

TEST_F(MissionStoryTest, CancellingTheStartLeavesTheRiderInFreeRoam) {
  StartStory(2);
  EXPECT_EQ(TextAt("Start Panel/Mission Name"), "Água pro Morro");
  ASSERT_TRUE(Press("Start Panel/Cancel Button"));
  EXPECT_FALSE(Shown("Start Panel"));
  EXPECT_FALSE(Story()->OnMission);
  Frames(10);
  // The leg object exists after a cancel but stays inactive. The ten frames leave time for a late
  // start to show itself.
  EXPECT_FALSE(Leg(0)->GetSceneObject().ActiveInHierarchy()) << "no leg is set up";
}

TEST_F(MissionStoryTest, ASaveWithoutTheChaptersEntryPaysAsAFirstCompletionAndWritesNoProgress) {
  // The callback edits the record the level starts from, here by dropping the optional list of
  // chapters altogether.
  StartStory(1, [](Code::MainMenu::LocalData& d) { d.SavedMissions.reset(); });
  auto before = Saves()->Data;
  PlayWholeSet(3);
  // The full 1002 is paid, not the 753 of a replay, so a missing entry is treated like a chapter
  // not yet played.
  EXPECT_EQ(Saves()->Data.SoftCurrency, before.SoftCurrency + 1002);
  EXPECT_EQ(Saves()->Data.HardCurrency, before.HardCurrency + 2);
  // -1 is what the helper gives for a record without the entry, against 0 for a chapter with
  // nothing completed. The payment must not create the entry.
  EXPECT_EQ(LastCompleted(Saves()->Data), -1);
}

TEST_F(MissionStoryTest, ConsoleCommandsEndTheMissionAndStartAnotherSet) {
  StartStory(1);
  auto* console = taConsole::TaConsole::Instance();
  ASSERT_NE(console, nullptr);
  int xp = Levels()->CurrentXpAmount();
  console->SubmitCommand("endMission");
  Frames(1);
  EXPECT_TRUE(Shown("End Panel"));
  // No leg has been delivered, yet ending the mission from the console grants 100 XP and advances
  // the chapter by one set.
  EXPECT_EQ(Levels()->CurrentXpAmount(), xp + 100);
  EXPECT_EQ(LastCompleted(Saves()->Data), 1);

  console->SubmitCommand("startMission 3");
  // The command restarts the level, so a few frames pass before Story() is looked up again.
  Frames(3);
  ASSERT_NE(Story(), nullptr);
  EXPECT_EQ(Story()->CurrentMissionSet()->MissionSetId, 3);
  EXPECT_EQ(TextAt("Start Panel/Mission Name"), "Gás da Dona Maria");
}

}  // namespace

namespace {

// These tests write to the running leg directly or end it from the console, as the display matters
// here and not the ride.
class MissionHudTest : public mission_test::MissionTest {};

TEST_F(MissionHudTest, TheCountdownReadsWholeSecondsAndTheCounterRoundsHalvesToEven) {
  StartStory(1);
  ASSERT_TRUE(Press("Start Panel/Start Button"));
  Loop()->TogglePause(true);  // the countdown stands still; the HUD still draws
  // The half values tell the two displays apart: at 12.5 the countdown rounds up to 013, while the
  // counter goes to the even 12. At 13.5 both give 14, since the even neighbour is the upper one.
  struct Case {
    float time;
    const char* canvas;
    const char* counter;
  } cases[] = {{12.4f, "012", "12"}, {12.5f, "013", "12"}, {13.5f, "014", "14"}, {0.f, "Falhou", "0"}};
  for (const auto& c : cases) {
    Story()->Current->Time = c.time;
    // The flag is set by hand because the paused countdown does not set it. At zero the countdown
    // shows the word for failure, but the counter still shows a plain 0.
    Story()->Current->FailedTime = c.time <= 0;
    Frames(1);
    EXPECT_EQ(TextAt("Mission Time"), c.canvas) << c.time;
    EXPECT_EQ(TextAt("Mission Info/Time/Count"), c.counter) << c.time;
  }
}

TEST_F(MissionHudTest, ASecondEndPanelShowsOnlyTheNewMissionsTiles) {
  StartStory(1);
  taConsole::TaConsole::Instance()->SubmitCommand("endMission");
  Frames(1);
  ASSERT_EQ(Canvas()->EndTiles().size(), 1u) << "only the XP of the debug end";
  ASSERT_TRUE(Press("End Panel/Free Mode Button"));
  taConsole::TaConsole::Instance()->SubmitCommand("endMission");
  Frames(1);
  // The canvas's list and the widget's children are checked separately: the list is right at once,
  // while the old tile's object is given one more frame to go.
  EXPECT_EQ(Canvas()->EndTiles().size(), 1u);
  Frames(1);
  EXPECT_EQ(Widget("End Panel/Reward Tiles")->GetTransform().ChildCount(), 1) << "the first panel's tile is gone";
}

// Calls the trigger handler directly with the bike's collider, so the crossings fall at chosen
// times instead of depending on a ride.
TEST_F(MissionHudTest, ALapTimerOnTheAvenueTimesLapsLongerThanTenSeconds) {
  StartStory(std::nullopt);
  auto& line = engine::SceneObject::Create("Start Line");
  line.GetTransform().SetPosition({12, 1, 100});
  auto& timer = line.AddComponent<Game::Entities::TrackTimerEntity>();
  auto* bikeCollider = Bike()->GetSceneObject().GetComponentInChildren<engine::Collider>();
  ASSERT_NE(bikeCollider, nullptr);
  timer.OnTriggerEnter(*bikeCollider);
  EXPECT_TRUE(timer.Counting());
  Seconds(5);
  // Five seconds is below the ten second minimum, so this crossing neither ends the lap nor resets
  // the clock.
  timer.OnTriggerEnter(*bikeCollider);
  EXPECT_TRUE(timer.Counting());
  EXPECT_GT(timer.Timer(), 4.9f) << "the crossing that started the lap changes nothing";
  // The log is cleared so that both messages checked below must come from the last crossing and
  // not from the first.
  ClearLog();
  Seconds(6);
  timer.OnTriggerEnter(*bikeCollider);
  // The ignored crossing left the clock running, so the lap is 5 + 6 = 11 seconds. As the first
  // lap to finish, it is also the best.
  EXPECT_NEAR(timer.Last(), 11, 0.1f);
  EXPECT_EQ(timer.Best(), timer.Last());
  EXPECT_TRUE(timer.Counting()) << "the next lap starts at once";
  EXPECT_LT(timer.Timer(), 0.1f);
  EXPECT_TRUE(LogContains("[Track Timer] Lap was"));
  EXPECT_TRUE(LogContains("[Track Timer] Counting!"));
}

}  // namespace

namespace {

// Stands in for a police run. Being a system lets the loop accept it, and the ICopRun side hands
// the panel fixed values to show. Only the finish call is counted; the ticks do nothing.
class FakeCopRun : public Game::Systems::ISystem, public Game::Seams::ICopRun {
 public:
  int finished = 0;
  int RunDeliveryCount() const override { return 4; }
  std::string RunTimeText() const override { return "02:15"; }
  int RunStars() const override { return 3; }
  void FinishMission() override { ++finished; }
  void Tick() override {}
  void FixedTick() override {}
  void LateTick() override {}
};

TEST_F(MissionStoryTest, TheEngineStopsAtTheSetsEndAndStartsAgainForTheNextSet) {
  StartStory(1);
  // The true argument includes inactive children, so the sound is found whatever state its object
  // is in.
  auto* sound = Bike()->GetComponentInChildren<VelkoBike::VelkoSound>(true);
  ASSERT_NE(sound, nullptr);
  PlayWholeSet(3);  // the last leg's ignition is still under way when it ends
  Seconds(0.6f);
  ASSERT_TRUE(Shown("End Panel"));
  EXPECT_FALSE(sound->EngineRunning()) << "the end panel: the engine is off, the pending ignition too";
  // Taken while the engine is off, so the final check can demand exactly one new ignition for the
  // next set.
  int ignitions = sound->IgnitionCount();
  ASSERT_TRUE(Press("End Panel/Next Mission Button"));
  // Pressing the button does not start the engine in the same instant. It is running by the check
  // 0.6 seconds later.
  EXPECT_FALSE(sound->EngineRunning()) << "the ignition first";
  Seconds(0.6f);
  EXPECT_TRUE(sound->EngineRunning()) << "riding on to the next set";
  EXPECT_EQ(sound->IgnitionCount(), ignitions + 1);
}

class MissionPanelsTest : public mission_test::MissionTest {};

TEST_F(MissionPanelsTest, GeneratedMissionsAnnounceTheirDeliveriesAndTheCaughtPanelReadsTheRun) {
  // No mission is chosen, so no mission system fills the panels and the test supplies their data
  // itself.
  StartStory(std::nullopt);
  auto& config = engine::SceneObject::Create("Generated Leg").AddComponent<Game::Missions::MissionConfigObject>();
  auto leg = std::make_shared<Game::Missions::DeliveryMission>(config, Game::Missions::MissionInfo{});
  // Money is the one reward given a value here, which is why a single tile is expected further
  // down.
  leg->Reward->SoftCurrencyReward = 120;
  Canvas()->ShowStartPanel(leg, Game::Missions::RandomMissionData{"Entrega Rápida", "Leve tudo.", 3});
  EXPECT_EQ(TextAt("Start Panel/Mission Number"), "3 entregas");
  EXPECT_EQ(TextAt("Start Panel/Mission Name"), "Entrega Rápida");
  // A count of -1 stands for a run without a fixed number of deliveries, so the panel shows a
  // sentence instead of "-1 entregas".
  Canvas()->ShowStartPanel(leg, Game::Missions::RandomMissionData{"Fuga", "Não seja pego.", -1});
  EXPECT_EQ(TextAt("Start Panel/Mission Number"), "Entregue Até ser Pego!");
  EXPECT_EQ(Canvas()->StartTiles().size(), 1u) << "the old tiles went";

  auto run = std::make_shared<FakeCopRun>();
  // The run has to be in the loop before the panel opens, since the panel takes its figures from
  // it.
  Loop()->Subscribe(run);
  Canvas()->ShowCopCaughtPanel();
  ASSERT_TRUE(Shown("Cop Caught Panel"));
  // The count of 4 is padded to two digits, while the run's time text is shown as the run gives
  // it.
  EXPECT_EQ(TextAt("Cop Caught Panel/Deliveries Made"), "04");
  EXPECT_EQ(TextAt("Cop Caught Panel/Run Time"), "02:15");
  int stars = 0;
  // Shown() gives a bool, which adds 1 for each visible star among the five, so a run with 3 stars
  // must leave two hidden.
  for (int i = 0; i < 5; ++i) stars += Shown("Cop Caught Panel/Star " + std::to_string(i));
  EXPECT_EQ(stars, 3);
  ASSERT_TRUE(Press("Cop Caught Panel/Collect Button"));
  EXPECT_FALSE(Shown("Cop Caught Panel"));
  // The test still holds its own shared pointer, so the counter can be read after the panel has
  // closed. Exactly one finish call is expected per press.
  EXPECT_EQ(run->finished, 1);
}

}  // namespace
