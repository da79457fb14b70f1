/*
 * Starts the test track from a clean state, rides the bike up to speed and hands back pointers to
 * the bike and its input. Callers then step the ride themselves, calling KeepOnTheStraight now and
 * then, and finish with EndTestTrack.
 */
#include "bench/BenchTrack.h"

#include <cmath>
#include <filesystem>

#include "bike/input/BikeInput.h"
#include "bike/vehicle/VelkoBike.h"
#include "content/Content.h"
#include "content/TestTrack.h"
#include "content/TestTrackRider.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "framework/injection/Container.h"

namespace bench_support {

void KeepOnTheStraight(VelkoBike::VelkoBike& bike) {
  auto& tr = bike.GetTransform();
  engine::Vec3 p = tr.Position();
  if (p.z < content::TestTrack::StraightLength - 400) return;
  // Moves the bike back by whole units and keeps the fraction: from z = 1234.75 it lands at
  // Start.z + 0.75. Only the position is written here.
  tr.SetPosition({p.x, p.y, content::TestTrack::Start.z + (p.z - std::floor(p.z))});
}

TrackRide StartTestTrack(const char* dataFolderName, const std::function<void(TrackRide&)>& ready) {
  engine::MainThread::Adopt();
  engine::Log::SetStderrEnabled(false);
  auto& app = engine::Application::Get();
  app.Reset();
  app.SetHeadless(true);
  app.SetFrameTime(0.02f);
  // The fixed step equals the frame time, so one frame advances physics by one step, and the 1250
  // frames below make 25 s.
  engine::Time::SetFixedDeltaTime(0.02f);
  auto dir = std::filesystem::temp_directory_path() / dataFolderName;
  std::filesystem::remove_all(dir);
  engine::SettingsStore::SetDataDirectory(dir.string());
  taJect::Container::Initialize();
  content::RegisterAll();
  engine::SceneManager::LoadScene("Test Track");
  app.RunFrames(1);
  TrackRide ride;
  // Both pointers refer to objects of the loaded scene, so a TrackRide must not be used after
  // EndTestTrack.
  ride.bike = engine::FindObjectOfType<VelkoBike::VelkoBike>();
  ride.input = &engine::FindObjectOfType<content::TestTrackRider>()->Input();
  if (ready) ready(ride);
  // 25 s through the gears to top speed; the throttle is written every frame, as the
  // controls do (an upshift cuts it in the record).
  for (int i = 0; i < 50 * 25; ++i) {
    ride.input->Throttle = 1;
    app.RunFrame();
  }
  KeepOnTheStraight(*ride.bike);
  return ride;
}

void EndTestTrack() {
  engine::Application::Get().Reset();
  engine::SettingsStore::SetDataDirectory("");
}

}  // namespace bench_support
