// A headless ride: a bike that reports its distance each frame through the level loop,
// earning XP in its save entry, as the bike entity does.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bike/player/BikeXpService.h"
#include "bike/seams/BikeXpSignals.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "framework/loop/LevelController.h"
#include "framework/state/LocalData.h"
#include "tests/framework/boot/SaveTestSupport.h"

using Code::MainMenu::SavedBike;
using Game::Services::BikeXpService;

namespace {

// The ridden bike as the level loop ticks it: its speed gives the distance of the frame.
class RiddenBike : public Game::Systems::ISystem {
 public:
  RiddenBike(Game::Services::CloudSavingService& saves, std::string model) : _saves(saves), _model(std::move(model)) {}

  void Tick() override {
    const float distanceKm = SpeedKph * engine::Time::DeltaTime() / 3600.f;
    BikeXpService::Step({distanceKm, Wheeling, false, false, Multiplier}, DistanceDriven, Progress, [this] { Save(); });
  }
  void FixedTick() override {}
  void LateTick() override {}

  // The bike entity's save: the progress into every owned bike of this model, then Save.
  void Save() {
    for (auto& bike : *_saves.Data.OwnedBikes)
      if (bike.BikeId == _model) {
        bike.CurrentBikeLevel = Progress.CurrentBikeLevel;
        bike.CurrentBikeXp = Progress.CurrentBikeXp;
        bike.BikeTotalXp = Progress.BikeTotalXp;
        bike.BikeXpToNextLevel = Progress.BikeXpToNextLevel;
      }
    _saves.Save();
  }

  float SpeedKph = 0;
  bool Wheeling = false;
  float Multiplier = 1;
  float DistanceDriven = 0;
  SavedBike Progress;

 private:
  Game::Services::CloudSavingService& _saves;
  std::string _model;
};

class BikeXpRideTest : public save_test::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    saves->Data = Code::MainMenu::GetVirginSaveData(Code::MainMenu::ToTimePoint(save_test::Noon()));
    model = *saves->Data.OwnedBikes->front().BikeId;
    level = &engine::SceneObject::Create("Level").AddComponent<Game::Entities::LevelController>();
    bike = std::make_shared<RiddenBike>(*saves, model);
    level->LevelUpdate().Subscribe(bike);
    auto& bus = level->Signals();
    bus.Listen<Game::Signals::BikeXpGainedSignal>([this, &bus] {
      grants.push_back({engine::Time::FrameCount(), bus.GetOrCreate<Game::Signals::BikeXpGainedSignal>().XpCount});
    });
    bus.Listen<Game::Signals::BikeLeveledUpSignal>(
        [this, &bus] { levels.push_back(bus.GetOrCreate<Game::Signals::BikeLeveledUpSignal>().Level); });
  }
  SavedBike SavedEntry() {
    auto record = DeviceRecord();
    return record ? record->OwnedBikes->front() : SavedBike{};
  }

  struct Grant {
    long long frame;
    int xp;
  };
  std::string model;
  Game::Entities::LevelController* level = nullptr;
  std::shared_ptr<RiddenBike> bike;
  std::vector<Grant> grants;
  std::vector<int> levels;
};

TEST_F(BikeXpRideTest, OneKilometreEarnsXpEveryTenthAndLevelsTheSavedBike) {
  // 72.12 km/h at 60 frames a second: 0.1 km is passed on every 300th frame, with
  // room on both sides of the threshold.
  bike->SpeedKph = 72.12f;
  const long long start = engine::Time::FrameCount();
  Frames(2399);
  EXPECT_EQ(grants.size(), 7u);
  EXPECT_EQ(SavedEntry().BikeTotalXp, 0) << "nothing saved before the level-up";
  // The eighth grant reaches 80 XP: level 2, saved with the level-up.
  Frames(1);
  EXPECT_EQ(levels, std::vector<int>{2});
  const SavedBike atLevelUp = SavedEntry();
  EXPECT_EQ(atLevelUp.CurrentBikeLevel, 2);
  EXPECT_EQ(atLevelUp.CurrentBikeXp, 0);
  EXPECT_EQ(atLevelUp.BikeTotalXp, 80);
  EXPECT_EQ(atLevelUp.BikeXpToNextLevel, 93);
  Frames(600);  // 3000 frames: 1.0017 km
  ASSERT_EQ(grants.size(), 10u) << "one grant per 0.1 km";
  for (size_t i = 0; i < grants.size(); ++i) {
    EXPECT_EQ(grants[i].frame - start, 300 * static_cast<int>(i + 1)) << "grant " << i;
    EXPECT_EQ(grants[i].xp, 10);
  }
  EXPECT_EQ(levels, std::vector<int>{2});
  EXPECT_EQ(bike->Progress.CurrentBikeXp, 20);
  EXPECT_EQ(bike->Progress.BikeTotalXp, 100);

  // Leaving the level saves again: the record holds the whole ride.
  bike->Save();
  const SavedBike saved = SavedEntry();
  EXPECT_EQ(saved.CurrentBikeLevel, 2);
  EXPECT_EQ(saved.CurrentBikeXp, 20);
  EXPECT_EQ(saved.BikeTotalXp, 100);
}

TEST_F(BikeXpRideTest, WheelingAndAPausedLevelChangeTheRide) {
  bike->SpeedKph = 72.12f;
  bike->Wheeling = true;
  Frames(300);
  ASSERT_EQ(grants.size(), 1u);
  EXPECT_EQ(grants[0].xp, 16);
  level->LevelUpdate().TogglePause(true);
  Frames(600);
  EXPECT_EQ(grants.size(), 1u) << "a paused level earns nothing";
  level->LevelUpdate().TogglePause(false);
  Frames(300);
  EXPECT_EQ(grants.size(), 2u);
}

}  // namespace
