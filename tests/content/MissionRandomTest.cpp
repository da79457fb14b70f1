// Random deliveries ("Dia a Dia") in the city, played as a player plays them: the hub's
// choice of a cargo category, the start panel, riding into each drawn pickup and house,
// the pot paid into the save and kept across a restart; the failed leg, the next
// mission, free roam and a cancelled start.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "bike/player/PlayerLevelSystem.h"
#include "city/missions/MissionMarkers.h"
#include "city/missions/MissionServices.h"
#include "city/missions/RandomMissionHost.h"
#include "city/missions/RandomMissionSystem.h"
#include "content/MissionContent.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/core/World.h"
#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"
#include "tests/content/MissionTestSupport.h"

namespace {

using engine::Vec3;
using Game::Missions::MissionCheckpointContent;
using Game::Missions::MissionContentMain;
using Game::Missions::MissionConfigObject;

// Runs random deliveries through the level's real loop, with _content carrying the chosen cargo
// category from StartRandom into InstallServices. Random() gives the system that owns the legs and
// the mission state, RandomHost() the scene entity that gathers the pot, and PlayLeg() moves a leg
// on by entering its volumes. The tests follow the money from a leg's reward to the host's pot and
// on to the save, which receives it when the mission ends. Systems and hosts are looked up anew on
// each call, since a restart can replace them.
class MissionRandomTest : public mission_test::MissionTest {
 protected:
  // The category is stored first because InstallServices reads it; in the other order the run
  // would be set up with the previous category.
  void StartRandom(MissionContentMain content) {
    _content = content;
    StartStory(std::nullopt);
  }
  void InstallServices() override {
    MissionTest::InstallServices();
    content::ChooseRandomRun(_content);
  }
  // The pointer starts as null, so a lookup that finds nothing gives null, and tests assert on it
  // before they use the system.
  Game::Systems::RandomMissionSystem* Random() const {
    Game::Systems::RandomMissionSystem* s = nullptr;
    Loop()->TryGetSystem(s);
    return s;
  }
  // The true argument includes inactive objects. The cancel test needs this, as it reads the host
  // after the host has been hidden.
  Game::Entities::RandomMissionControllerEntity* RandomHost() const {
    return engine::FindObjectOfType<Game::Entities::RandomMissionControllerEntity>(true);
  }
  // Gives null both without a random system and for an index past the list, so PlayLeg can report
  // a missing leg instead of reading out of bounds.
  MissionConfigObject* RLeg(size_t i) const {
    auto* r = Random();
    return r && i < r->LevelMissions().size() ? r->LevelMissions()[i].Get() : nullptr;
  }
  Game::Systems::PlayerLevelSystem* Levels() const {
    return taJect::Container::ResolvePermanent<Game::Systems::PlayerLevelSystem>();
  }
  void Enter(Game::Missions::MissionVolume* volume) { EnterVolume(volume); }
  // Plays leg i from whatever state it is in. Legs have to be played in order, and the leg must
  // already be running. The assertion leaves just this helper, so a test goes on after it with the
  // failure recorded.
  void PlayLeg(size_t i) {
    auto* leg = RLeg(i);
    ASSERT_NE(leg, nullptr) << "leg " << i;
    // A leg whose pickup lies where the bike already stands (a spawn marker at the
    // pickup, or a house beside it) is collected as it starts.
    bool taken = !leg->Pickup->GetSceneObject().ActiveInHierarchy() &&
                 leg->Delivery->GetSceneObject().ActiveInHierarchy();
    if (!taken) Enter(leg->Pickup.Get());
    // A house on the very spot of the pickup takes the package at once as well.
    bool delivered = RandomHost()->CurrentMissionIndex > static_cast<int>(i) || !Random()->OnMission;
    // A leg counts as delivered once the host's index has passed it, or once the mission is over,
    // which covers the last leg, after which no further leg starts. With i = 0, an index of 1
    // means the delivery volume need not be entered.
    if (!delivered) Enter(leg->Delivery.Get());
  }
  // Rounds each leg's part up, dividing as float so that the fraction is not lost first: 329 / 3 =
  // 109.67 becomes 110. Three parts can therefore exceed the total, here 330 against 329.
  static int Share(int total) { return static_cast<int>(std::ceil(static_cast<float>(total) / 3.f)); }

  MissionContentMain _content = MissionContentMain::Lanche;
};

TEST_F(MissionRandomTest, ALancheDeliveryRidesThreeLegsToHousesAndPaysItsEvenSplitKeptAcrossARestart) {
  StartRandom(MissionContentMain::Lanche);
  auto* random = Random();
  ASSERT_NE(random, nullptr) << "the random host runs its system";
  auto* host = RandomHost();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->Lenght, 3);
  EXPECT_EQ(host->Content, MissionContentMain::Lanche);

  // The start panel.
  EXPECT_TRUE(Shown("Start Panel"));
  EXPECT_EQ(TextAt("Start Panel/Mission Name"), "Dia a Dia - LANCHE");
  EXPECT_EQ(TextAt("Start Panel/Mission Description"), "Faça as Entregas pela cidade!");
  EXPECT_EQ(TextAt("Start Panel/Mission Number"), "3 entregas");
  EXPECT_EQ(TextAt("Start Panel/Mission Time"), "300s");
  int money = Game::Missions::CalculateRandomMissionRewards::GetSoftCurrencyReward();
  int xp = Game::Missions::CalculateRandomMissionRewards::GetExperienceReward();
  EXPECT_EQ(random->MissionData.CurrencyReward, money);
  EXPECT_EQ(random->MissionData.ExperienceReward, xp);
  // A new player (level 1): 329 and 17 XP over three legs, 110 and 6 a leg.
  ASSERT_EQ(Saves()->Data.CurrentLevel, 1) << "a new player";
  // These fixed numbers anchor the checks above, which compare the system with the same
  // calculator. The 17 XP split to 17 / 3 = 5.67, rounded up to 6.
  EXPECT_EQ(money, 329);
  EXPECT_EQ(Share(money), 110);
  EXPECT_EQ(Share(xp), 6);

  // Three legs from the category's markers to distinct houses.
  ASSERT_EQ(random->LevelMissions().size(), 3u);
  std::set<std::pair<int, int>> houses;
  int mask = Game::Missions::ContentGroupMask(static_cast<int>(MissionContentMain::Lanche));
  for (size_t i = 0; i < 3; ++i) {
    auto* leg = RLeg(i);
    ASSERT_NE(leg, nullptr);
    EXPECT_EQ(leg->Info.MissionNumber, static_cast<int>(i));
    EXPECT_EQ(leg->Info.MissionTimeLimitInSeconds, 300);
    EXPECT_TRUE(leg->Info.SkipShowDelivered);
    EXPECT_FALSE(leg->Info.PickupItemName.empty());
    // The cargo needs at least one bit set, and the next check allows none outside the category's
    // mask. Without this one an empty cargo would pass the mask test.
    EXPECT_NE(Game::Missions::Bits(leg->Info.Content), 0);
    EXPECT_EQ(Game::Missions::Bits(leg->Info.Content) & ~mask, 0) << "a Lanche cargo";
    EXPECT_EQ(leg->Reward->SoftCurrencyReward, Share(money));
    EXPECT_EQ(leg->Reward->HardCurrencyReward, 0);
    EXPECT_EQ(leg->Reward->ExperienceReward, Share(xp));
    Vec3 d = leg->Delivery->GetTransform().Position();
    // Legs and the host's marker lists run in parallel: leg i uses Pickups[i] and Deliveries[i].
    EXPECT_EQ(d.x, host->Deliveries[i]->GetTransform().Position().x);
    EXPECT_EQ(d.z, host->Deliveries[i]->GetTransform().Position().z);
    EXPECT_EQ(host->Deliveries[i]->Content, MissionCheckpointContent::House);
    // Coordinates are cut to whole numbers, so the set counts two houses as distinct when their x
    // or z differs after truncation.
    houses.insert({static_cast<int>(d.x), static_cast<int>(d.z)});
    Vec3 p = leg->Pickup->GetTransform().Position();
    EXPECT_EQ(p.x, host->Pickups[i]->GetTransform().Position().x);
  }
  EXPECT_EQ(houses.size(), 3u) << "distinct houses";
  // The bike waits at the spawn marker of the first pickup.
  auto* spawn = Game::Missions::FindSpawnPosition(host->Pickups[0]->SpawnPositionIndex);
  ASSERT_NE(spawn, nullptr);
  Vec3 at = Bike()->GetTransform().Position();
  EXPECT_NEAR(at.x, spawn->GetTransform().Position().x, 0.5f);
  EXPECT_NEAR(at.z, spawn->GetTransform().Position().z, 0.5f);

  // This is a copy, unlike the reference d taken after the ride, so it keeps the amounts from
  // before the payment.
  auto before = Saves()->Data;
  int xpBefore = Levels()->CurrentXpAmount();
  // Clears wheelie time gathered before the start. The money check below still adds BonusCash, so
  // a bonus earned during the ride does not upset it.
  Entity()->WheelieTime = 0;
  ASSERT_TRUE(Press("Start Panel/Start Button"));
  EXPECT_TRUE(random->OnMission);
  ASSERT_FALSE(ToastLog().empty());
  EXPECT_EQ(ToastLog().back(), "Pegue " + RLeg(0)->Info.PickupItemName);
  Frames(1);
  EXPECT_EQ(TextAt("Mission Time"), "300");
  // The name is copied before the leg is played, because the toast log is searched for it once the
  // next leg is running.
  std::string firstItem = RLeg(0)->Info.PickupItemName;
  PlayLeg(0);
  EXPECT_EQ(host->CurrentMissionIndex, 1) << "the next leg starts at once";
  EXPECT_EQ(std::count(ToastLog().begin(), ToastLog().end(), "Entregou " + firstItem), 0)
      << "random legs show no delivered toast";
  EXPECT_EQ(TextAt("Mission Info/Delivery Count/Deliveries/Count"), "2");
  PlayLeg(1);
  PlayLeg(2);
  Frames(2);

  EXPECT_FALSE(random->OnMission);
  ASSERT_TRUE(Shown("End Panel"));
  EXPECT_EQ(host->FailedDeliveries, 0);
  // Three rounded shares make 330 money and 18 XP, slightly more than the 329 and 17 announced for
  // the whole delivery.
  EXPECT_EQ(host->SoftCurrencyReward, 3 * Share(money));
  EXPECT_EQ(host->HardCurrencyReward, 0);
  EXPECT_EQ(host->ExperienceReward, 3 * Share(xp));
  EXPECT_GT(host->ElapsedTime, 0);
  auto& d = Saves()->Data;
  EXPECT_EQ(d.SoftCurrency, before.SoftCurrency + host->SoftCurrencyReward + host->BonusCash);
  EXPECT_EQ(d.HardCurrency, before.HardCurrency);
  EXPECT_EQ(Levels()->CurrentXpAmount(), xpBefore + 3 * Share(xp));
  EXPECT_EQ(d.CurrentXpAmount, Levels()->CurrentXpAmount());
  EXPECT_EQ(d.SavedMissions, before.SavedMissions) << "random missions write no mission progress";
  EXPECT_EQ(StoredRecord().SoftCurrency, d.SoftCurrency) << "written to the device";

  // Copied into plain integers because the restart below sets up the game again from the save, and
  // d refers to the record in use before it.
  int paid = d.SoftCurrency;
  int xpPaid = d.CurrentXpAmount;
  RestartFromSave();
  EXPECT_EQ(Saves()->Data.SoftCurrency, paid);
  EXPECT_EQ(Saves()->Data.CurrentXpAmount, xpPaid);
  ASSERT_NE(Random(), nullptr) << "the run's choice starts a new random delivery";
  EXPECT_TRUE(Shown("Start Panel"));
}

// Builds the level again for each of the six categories, numbered 0 to 5. The trace names the
// category in any failure message.
TEST_F(MissionRandomTest, EveryCategoryBuildsItsLegsAndPaysOut) {
  for (int group = 0; group <= 5; ++group) {
    auto content = static_cast<MissionContentMain>(group);
    SCOPED_TRACE(Game::Missions::ContentMainName(content));
    StartRandom(content);
    ASSERT_NE(Random(), nullptr);
    std::string upper = Game::Missions::ContentMainName(content);
    // The cast to unsigned char is required: toupper is undefined for a negative char, which a
    // letter outside ASCII can be.
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(TextAt("Start Panel/Mission Name"), "Dia a Dia - " + upper);
    ASSERT_EQ(Random()->LevelMissions().size(), 3u);
    int mask = Game::Missions::ContentGroupMask(group);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Game::Missions::Bits(RLeg(i)->Info.Content) & ~mask, 0);
    int before = Saves()->Data.SoftCurrency;
    ASSERT_TRUE(Press("Start Panel/Start Button"));
    for (size_t i = 0; i < 3; ++i) PlayLeg(i);
    Frames(2);
    EXPECT_TRUE(Shown("End Panel"));
    // A lower bound, since a wheelie bonus may come on top of the three shares.
    EXPECT_GE(Saves()->Data.SoftCurrency, before + 3 * Share(Random()->MissionData.CurrencyReward));
  }
}

TEST_F(MissionRandomTest, ALateLegPaysNothingButTheRestStillPay) {
  StartRandom(MissionContentMain::Gas);
  auto* random = Random();
  ASSERT_NE(random, nullptr);
  auto* host = RandomHost();
  int share = RLeg(0)->Reward->SoftCurrencyReward;
  int xpShare = RLeg(0)->Reward->ExperienceReward;
  ASSERT_TRUE(Press("Start Panel/Start Button"));
  // A value just above zero lets the system's own countdown cross it and set FailedTime, which
  // writing the flag by hand would not exercise.
  random->Current->Time = 0.01f;  // the countdown runs out
  Frames(2);
  EXPECT_TRUE(random->Current->FailedTime);
  EXPECT_TRUE(random->OnMission) << "a late leg goes on until delivered";
  PlayLeg(0);
  EXPECT_EQ(host->FailedDeliveries, 1);
  EXPECT_EQ(host->SoftCurrencyReward, 0);
  PlayLeg(1);
  PlayLeg(2);
  Frames(2);
  // The legs carry equal shares, so the late one is simply missing from the sum: 0 + share +
  // share. The same holds for XP.
  EXPECT_EQ(host->SoftCurrencyReward, 2 * share);
  EXPECT_EQ(host->ExperienceReward, 2 * xpShare);
}

TEST_F(MissionRandomTest, TheEndPanelsButtonsAndACancelledStart) {
  StartRandom(MissionContentMain::Agua);
  auto* random = Random();
  ASSERT_NE(random, nullptr);
  auto* host = RandomHost();
  ASSERT_TRUE(Press("Start Panel/Start Button"));
  for (size_t i = 0; i < 3; ++i) PlayLeg(i);
  Frames(2);
  ASSERT_TRUE(Shown("End Panel"));
  auto* oldLeg = &RLeg(0)->GetSceneObject();
  // The Ref turns false once its object is destroyed, so it can be tested after the removal, when
  // the raw pointer may no longer be used.
  engine::Ref<engine::SceneObject> oldRef(oldLeg);
  // Next mission: new legs of the same category, the pot from 0, the start panel again.
  ASSERT_TRUE(Press("End Panel/Next Mission Button"));
  Frames(1);
  EXPECT_FALSE(oldRef) << "the finished legs are removed";
  EXPECT_TRUE(Shown("Start Panel"));
  EXPECT_EQ(random->LevelMissions().size(), 3u);
  EXPECT_EQ(host->SoftCurrencyReward, 0);
  EXPECT_EQ(host->CurrentMissionIndex, 0);
  EXPECT_EQ(TextAt("Start Panel/Mission Name"), "Dia a Dia - AGUA");

  // Free roam removes the legs.
  ASSERT_TRUE(Press("Start Panel/Start Button"));
  for (size_t i = 0; i < 3; ++i) PlayLeg(i);
  Frames(2);
  ASSERT_TRUE(Press("End Panel/Free Mode Button"));
  Frames(1);
  EXPECT_TRUE(random->LevelMissions().empty());
  EXPECT_FALSE(random->OnMission);
  EXPECT_EQ(random->Current, nullptr);

  // A cancelled start hides the host with its legs; the rider rides freely.
  StartRandom(MissionContentMain::Criminal);
  ASSERT_NE(Random(), nullptr);
  // Fetched before the cancel so that the same leg can be examined afterwards.
  auto* leg = RLeg(0);
  ASSERT_NE(leg, nullptr);
  ASSERT_TRUE(Press("Start Panel/Cancel Button"));
  // The host itself is switched off, while the leg is checked with ActiveInHierarchy, which is
  // also false when just a parent is inactive.
  EXPECT_FALSE(RandomHost()->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(leg->GetSceneObject().ActiveInHierarchy());
  EXPECT_FALSE(Random()->OnMission);
  EXPECT_FALSE(Shown("Start Panel"));

  // The level's own end screen takes over: the canvas of the end panel goes off.
  auto* endPanel = testing_support::Find("End Panel");
  ASSERT_NE(endPanel, nullptr);
  // Looks through inactive parents too, as the end panel is not on screen at this point. The check
  // is on the canvas component being enabled, not on its object being active.
  auto* canvas = endPanel->GetComponentInParent<engine::Canvas>(true);
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->Enabled());
  Canvas()->ShowLevelEndPanel();
  EXPECT_FALSE(canvas->Enabled());
}

}  // namespace

namespace {

// A separate fixture name groups the console tests, with the setup and helpers of
// MissionRandomTest unchanged.
class MissionRandomConsoleTest : public MissionRandomTest {};

TEST_F(MissionRandomConsoleTest, StartRandomRestartsTheLevelWithThatCargoAndEndMissionPaysThePot) {
  StartRandom(MissionContentMain::Lanche);
  auto* console = taConsole::TaConsole::Instance();
  ASSERT_NE(console, nullptr);
  ASSERT_TRUE(Press("Start Panel/Start Button"));
  PlayLeg(0);
  // Read after the first delivery, while that leg's money still sits in the host's pot. The
  // equality further down therefore requires endMission to add the pot exactly once.
  int before = Saves()->Data.SoftCurrency;
  int pot = RandomHost()->SoftCurrencyReward + RandomHost()->BonusCash;
  EXPECT_GT(pot, 0);
  console->SubmitCommand("endMission");
  Frames(1);
  EXPECT_TRUE(Shown("End Panel"));
  EXPECT_FALSE(Random()->OnMission);
  EXPECT_EQ(Saves()->Data.SoftCurrency, before + pot) << "the delivered leg's pot";

  // The host's address is kept to detect a restart: an unknown category has to leave the very same
  // host in place.
  auto* oldHost = RandomHost();
  console->SubmitCommand("startRandom Nada");
  Frames(2);
  EXPECT_EQ(RandomHost(), oldHost) << "an unknown category changes nothing";
  EXPECT_EQ(RandomHost()->Content, MissionContentMain::Lanche);

  // The category is typed in lower case and still selects Gas. The frames that follow give the
  // level time to restart before the new system is looked up.
  console->SubmitCommand("startRandom gas");
  Frames(3);
  ASSERT_NE(Random(), nullptr);
  EXPECT_EQ(RandomHost()->Content, MissionContentMain::Gas);
  EXPECT_EQ(TextAt("Start Panel/Mission Name"), "Dia a Dia - GAS");
  EXPECT_EQ(Saves()->Data.SoftCurrency, before + pot) << "the money survives the restart";
}

}  // namespace
