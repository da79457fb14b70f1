// The game's services as a player meets them in the city: pass-bys with traffic, ads,
// the promotional link, the bug-report dialog, and the music reaching a real device.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenALDevice.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/online/Ads.h"
#include "engine/online/DeepLinks.h"
#include "engine/online/EmbeddedBackend.h"
#include "engine/online/OnlineServices.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/audio/SfxController.h"
#include "framework/audio/SoundVolumes.h"
#include "framework/audio/TrackController.h"
#include "framework/injection/Container.h"
#include "framework/online/AdsRewardInfo.h"
#include "framework/online/BugReportScreen.h"
#include "framework/signals/AdSignals.h"
#include "framework/signals/GameSignals.h"
#include "tests/content/CityTestSupport.h"
#include "tests/engine/online/OnlineTestSupport.h"
#include "tests/support/GameDriver.h"

namespace {

using engine::Vec3;

class GameServicesTest : public city_test::CityTest {
 protected:
  // The start link and the ad provider are static state that outlives the test object, so both are
  // put back before the base fixture tears the game down; otherwise the next test would start with
  // them.
  void TearDown() override {
    engine::online::DeepLinks::Reset();
    engine::online::Ads::Use(nullptr);
    CityTest::TearDown();
  }
  // Counts the matching entries instead of stopping at the first, so a bike granted twice shows as
  // 2. A record without a list counts as 0, and an entry without an id never matches, because the
  // comparison is with a filled optional.
  int KpOwned(const Code::MainMenu::LocalData& d) const {
    int n = 0;
    for (const auto& b : d.OwnedBikes.value_or(std::vector<Code::MainMenu::SavedBike>{}))
      n += b.BikeId == std::optional<std::string>("kp125t");
    return n;
  }
};

TEST_F(GameServicesTest, RidingPastAParkedCarAtSpeedIsOneCloseCall) {
  StartGame();
  int closeCalls = 0;
  Bus()->Listen<Game::Signals::CloseCallSignal>([&] { ++closeCalls; });
  const float line = 15.4f;  // a metre and a bit from the first parked car's side
  Place({line, 0.3f, 100});
  float speedAtCar = 0;
  // Twelve seconds is the limit; the last callback ends the ride earlier, once z passes 200. It
  // overwrites speedAtCar while z is below 180, so the value kept is the last one before that
  // mark.
  Ride(
      12.f, [&](BikeInput& in) { HoldLine(in, *Bike(), line); },
      [&] {
        float z = Bike()->GetTransform().Position().z;
        if (z < 180) speedAtCar = Bike()->CurrentAirSpeedKph();
        return z > 200;
      });
  ASSERT_GT(Bike()->GetTransform().Position().z, 200.f) << "the bike got past the car";
  EXPECT_GE(speedAtCar, 30.f);
  EXPECT_EQ(closeCalls, 1);
}

TEST_F(GameServicesTest, TheCityAmbienceFadesInAroundTheRider) {
  StartGame();
  engine::AudioSource* bed = nullptr;
  for (auto* area : engine::FindObjectsOfType<Game::Audio::AmbientSoundArea>()) bed = area->_audioSource.Get();
  ASSERT_NE(bed, nullptr);
  EXPECT_TRUE(bed->IsPlaying());
  // By now the fade must be over: a tolerance of 0.0001 around 0.35 leaves no room for a volume
  // still on its way.
  Seconds(3.5f);
  EXPECT_NEAR(bed->Volume(), 0.35f, 1e-4f);
}

TEST_F(GameServicesTest, ThreeAdsWatchedPayTheDayOnceAndARestartRemembersIt) {
  engine::online::Ads::Use(std::make_shared<engine::online::LocalAds>());
  StartGame();
  int rewarded = 0;
  Bus()->Listen<Game::Signals::Ads::AdsRewardedSignal>([&] { ++rewarded; });
  // Each round asks for an ad over the bus, gives it three frames to appear and leaves through
  // Skip. Skipping still counts as watching: three rounds end with DailyWatchedAds at 3 and a
  // single reward.
  for (int i = 0; i < 3; ++i) {
    Bus()->Trigger<Game::Signals::Ads::ShowAdSignal>();
    Frames(3);
    ASSERT_TRUE(testing_support::Shown("Ad Stand-In"));
    EXPECT_EQ(testing_support::ReadText("Ad Stand-In/Title"), "Anúncio");
    EXPECT_EQ(testing_support::ReadText("Ad Stand-In/Countdown"), "Seu anúncio termina em 5 s");
    ASSERT_TRUE(testing_support::Press("Ad Stand-In/Skip"));
    Frames(1);
    EXPECT_FALSE(testing_support::Shown("Ad Stand-In"));
  }
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(engine::SettingsStore::GetInt("AdsRewarded"), 1);

  // Starting again within the test plays the part of a restart, so the reward info is resolved
  // from the container only after it.
  StartGame();
  Game::Ads::AdsRewardInfo* info = nullptr;
  ASSERT_TRUE(taJect::Container::TryResolvePermanent(info));
  EXPECT_TRUE(info->GotReward);
  EXPECT_EQ(info->DailyWatchedAds, 3);
}

TEST_F(GameServicesTest, AStartFromThePromotionalLinkGrantsTheBikeOnceAcrossTwoStarts) {
  // Set before StartGame, as a link that launches the app is there before the game runs. It is not
  // set again for the second start, which still meets it.
  engine::online::DeepLinks::SetStartLink("ridecity://promo?code=KP125T");
  StartGame();
  Frames(2);
  // Memory and storage are checked apart, since a grant that was never written would pass the
  // first check alone.
  EXPECT_EQ(KpOwned(Saves()->Data), 1);
  EXPECT_EQ(KpOwned(StoredRecord()), 1);

  ClearLog();
  StartGame();
  Frames(2);
  EXPECT_EQ(KpOwned(Saves()->Data), 1);
  EXPECT_EQ(KpOwned(StoredRecord()), 1);
  EXPECT_TRUE(LogContains("[Deep Link Catcher] Player already has the bike, ignoring"));
}

TEST_F(GameServicesTest, AReportSentFromTheDialogLandsInTheCloudWithAClick) {
  StartGame();
  online_test::TempFolder cloud;
  auto backend =
      std::make_shared<engine::online::EmbeddedBackend>(online_test::TestOptions(cloud.File("cloud.sqlite")));
  engine::online::OnlineServices::Use(backend);
  // Fixed device values make the report predictable: the unique id ends up in the player name,
  // PLAYER_NAME-dev7, which is part of the document id, and the model is stored as DeviceId.
  engine::DeviceInfo::SetDeviceModel("Test Laptop");
  engine::DeviceInfo::SetDeviceUniqueIdentifier("dev7");
  Game::Services::BugReportScreen* screen = nullptr;
  ASSERT_TRUE(taJect::Container::TryResolvePermanent(screen));
  EXPECT_FALSE(screen->IsShown());
  screen->Show();
  Frames(1);
  EXPECT_EQ(testing_support::ReadText("Game Services/Bug Report/Window/Title"), "Reportar um problema");
  screen->_inputField->SetText("o pneu atravessou a rua");
  ASSERT_TRUE(testing_support::Press("Game Services/Bug Report/Window/Send"));
  EXPECT_TRUE(Game::Audio::SfxController::Instance()->SourceOf("UI/Click")->IsPlaying()) << "the click is heard";
  EXPECT_FALSE(screen->IsShown());
  // The dialog closes without waiting for the upload. Each round lets the worker finish and then
  // runs a frame for the result to arrive; the limit of 20 rounds keeps a lost report from looping
  // forever.
  for (int i = 0; i < 20 && !LogContains("Report sent!"); ++i) {
    engine::WaitForWorkerIdle();
    Frames(1);
  }
  EXPECT_TRUE(LogContains("[Bug Reporting System] Report sent!"));
  engine::DateTime now = engine::Clock::Now();
  const std::string player = "PLAYER_NAME-dev7";
  const std::string id = Game::Services::SendBugReportService::DocumentId(now.Year(), now.Month(), now.Day(), player);
  auto doc = online_test::Await(backend->Documents().Get("bug-reports", id));
  ASSERT_TRUE(doc.IsCompletedSuccessfully());
  ASSERT_TRUE(doc.Value());
  EXPECT_EQ((*doc.Value())["UserInput"], "o pneu atravessou a rua");
  EXPECT_EQ((*doc.Value())["DeviceId"], "Test Laptop");
  engine::DeviceInfo::SetDeviceModel(std::nullopt);
  engine::DeviceInfo::SetDeviceUniqueIdentifier(std::nullopt);
  engine::online::OnlineServices::Clear();
}

// OpenAL Soft's file-writing output: the city's music as it would reach the speakers.
TEST_F(GameServicesTest, TheLevelMusicReachesTheDeviceAsSound) {
  online_test::TempFolder out;
  const std::string wav = out.File("music.wav"), conf = out.File("alsoft.conf");
  {
    // The inner block closes the stream, so the settings are on disk before OpenAL reads them.
    std::ofstream c(conf);
    c << "drivers = wave\n[wave]\nfile = " << wav << "\n";
  }
  // OpenAL Soft reads these variables when it starts up, so they have to be set before Open.
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  std::string why;
  auto device = engine::OpenALDevice::Open(&why);
  if (!device) GTEST_SKIP() << "no OpenAL: " << why;
  engine::AudioSystem::Get().SetDevice(std::move(device));
  StartGame();
  auto* music = engine::FindObjectOfType<Game::Audio::TrackController>();
  ASSERT_NE(music, nullptr);
  ASSERT_NE(music->Playing(), nullptr);
  EXPECT_EQ(music->Playing()->TrackName, "Avenida");
  // 80 waits of 10 ms give at least 0.8 s of real time, well over the 0.3 s asked of the clip
  // below.
  for (int i = 0; i < 80; ++i) {  // the writer runs on real time
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Frames(1);
  }
  engine::AudioSystem::Get().SetDevice(nullptr);  // closes the file
  unsetenv("ALSOFT_CONF");
  unsetenv("ALSOFT_DRIVERS");
  std::string error;
  auto clip = engine::AudioClip::LoadWav(wav, &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_GT(clip->Length(), 0.3f);
  double energy = 0;
  // The root mean square over all samples: silence gives 0, while a steady level of 0.01 gives
  // 0.01 and passes.
  for (float v : clip->Data()) energy += static_cast<double>(v) * v;
  double rms = std::sqrt(energy / static_cast<double>(clip->Data().size()));
  EXPECT_GT(rms, 0.005) << "the written sound is not silent";
}

}  // namespace
