/*
 * Directs the chase around three pieces of shared state: the breadcrumb trail, the list of bikes
 * that are out, and one meter for escape and capture. Start binds the object, subscribes to the
 * signals and builds the pool; a pickup signal then allows spawning, and Update sends out bikes
 * while a mission runs and the count is below its limit. Spawned bikes call back from their own
 * updates to read and consume the trail, move the meter and sign off through Despawn. Clear and a
 * bike reset both stop spawning until the next pickup signal.
 */
#include "city/cops/CopControllerEntity.h"

#include <algorithm>
#include <cmath>

#include "bike/seams/BikeSignals.h"
#include "bike/seams/MissionSignals.h"
#include "bike/vehicle/VelkoBike.h"
#include "city/cops/CopBikeEntity.h"
#include "city/cops/CopMissionSystem.h"
#include "city/cops/CopSceneEntities.h"
#include "city/cops/CopSignals.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "framework/console/ConsoleLog.h"
#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelUpdateSystem.h"
#include "framework/signals/GameSignals.h"
#include "framework/signals/SceneBus.h"
#include "framework/state/GameData.h"

namespace Game::Cops {

using engine::Vec3;
using taConsole::ConsoleLog;

bool IsCopRun() {
  Code::GlobalControllers::GameData* data = nullptr;
  if (!taJect::Container::TryResolvePermanent(data) || !data) return true;  // unbound: as authored
  return data->MissionType == Missions::MissionType::Cop;
}

int CopControllerEntity::SpawnLimitForDetail(int detail, int current) {
  switch (detail) {
    case 0: return 10;
    case 1: return 20;
    case 2: return 30;
    case 3: return 50;
    default: return current;
  }
}

// These are additions to the current count, not totals: reaching level 2 and then level 3 takes a
// count of 1 to 2 and then to 4, if the limit allows.
int CopControllerEntity::ExtraCopsForRunLevel(int runLevel) {
  switch (runLevel) {
    case 2: return 1;
    case 3: return 2;
    case 4: return 4;
    case 5: return 2;
    default: return 0;
  }
}

void CopControllerEntity::Start() {
  // Leaves before the binding and the subscriptions, so in other levels this object neither
  // answers signals nor can be found by police bikes.
  if (!IsCopRun()) {
    SetEnabled(false);
    return;
  }
  taJect::Container::Bind<CopControllerEntity>().To(this);
  Signals::ListenWhile<Signals::BikeInitializedSignal>(*this, [this] { OnBikeInitialized(); });
  Signals::ListenWhile<Signals::FreeRoamStartedSignal>(*this, [this] { FreeRoamStarted(); });
  Signals::ListenWhile<Signals::CopDeliveryPickupSignal>(*this, [this] { SpawnCops(); });
  Signals::ListenWhile<Signals::CopsClearSignal>(*this, [this] { Clear(); });
  Signals::ListenWhile<Signals::CopBikeCapturedSignal>(*this, [this] { BikeCaptured(); });
  Signals::ListenWhile<Signals::CopDeliveryProgressSignal>(*this, [this] { IncreaseSpawnLimitFromRunLevel(); });
  Signals::ListenWhile<Signals::ResetCrashedBikeSignal>(*this, [this] { OnBikeReset(); });
  CurrentSpawnCount = 1;
  // Must be settled before the pool is created below, which takes its size from it.
  MaxSpawnLimit = SpawnLimitForDetail(engine::SettingsStore::GetInt("detail", 0), MaxSpawnLimit);
  RebuildBarriers();
  // Scripts and testing: n more police bikes allowed at once (and n roadblocks).
  if (auto* console = taConsole::TaConsole::Instance())
    console->SubscribeMethod<int>("moreCops", *this, [this](int n) {
      for (int i = 0; i < n; ++i) IncreaseSpawnLimit();
    });
  if (CopBikeTemplate)
    _copPool = taPooler::Pool<CopBikeEntity>::CreatePool(&CopBikeTemplate, &GetTransform(), MaxSpawnLimit);
  else
    ConsoleLog::Log("[Cop Controller] No police bike template: no police", ConsoleLog::LogType::Error);
  // The bike may have been announced before this first frame.
  if (!_playerBike) OnBikeInitialized();
}

// Looked up afresh on each call. Null when there is no level loop or it holds no such system, so
// callers check.
Systems::CopMissionSystem* CopControllerEntity::Run() const {
  auto* loop = taJect::Container::Find<Systems::Level::LevelUpdateSystem>();
  Systems::CopMissionSystem* run = nullptr;
  if (loop) loop->TryGetSystem(run);
  return run;
}

void CopControllerEntity::OnBikeInitialized() {
  auto* bike = taJect::Container::Find<VelkoBike::VelkoBike>();
  // Without a bike the old references stay. Update tries again each frame for as long as no player
  // is known.
  if (!bike) return;
  _playerBike = bike;
  _player = &bike->GetSceneObject();
}

void CopControllerEntity::RebuildBarriers() {
  Barriers.clear();
  for (auto* barrier : engine::FindObjectsOfType<CopBarrierEntity>(true)) Barriers.emplace_back(&barrier->GetSceneObject());
}

void CopControllerEntity::SpawnCops() { _spawnEnabled = true; }

void CopControllerEntity::Clear() {
  _spawnEnabled = false;
  // Switches the bikes off directly instead of through CopBikeEntity::Despawn, which would erase
  // entries from _cops in the middle of this loop. Their OnDisable still removes the minimap
  // markers.
  for (auto& ref : _cops)
    if (auto* cop = ref.Get()) cop->GetSceneObject().SetActive(false);
  CurrentSpawnCount = 1;
  _cops.clear();
}

void CopControllerEntity::OnBikeReset() {
  // Unlike Clear, this leaves the bikes that are already out on the road and in the list.
  _spawnEnabled = false;
  CurrentSpawnCount = 1;
  RebuildBarriers();  // raised roadblocks stay up and come back into the list
  MaxSpawnLimit = SpawnLimitForDetail(engine::SettingsStore::GetInt("detail", 0), MaxSpawnLimit);
}

// At -1 AddCapturedPercent returns at once, so bikes still in range cannot trigger the crash
// signal after this.
void CopControllerEntity::BikeCaptured() { _escapedCapturedMeter = -1; }

void CopControllerEntity::BikeEscaped() {
  _escapedCapturedMeter = 1;
  // Bikes answer this signal by despawning, which erases them from _cops, so it must not be raised
  // from inside a loop over that list.
  Signals::TriggerOnBus<Signals::CopEscapedSignal>();
}

void CopControllerEntity::Despawn(CopBikeEntity& cop) {
  // Also drops references whose bike no longer exists, so they do not use up a place in the spawn
  // count.
  std::erase_if(_cops, [&cop](const engine::Ref<CopBikeEntity>& r) { return !r || r.Get() == &cop; });
}

void CopControllerEntity::RaiseRoadblock() {
  // Dead references go first, so that the draw below lands on an existing roadblock. The upper
  // bound of the draw is excluded: three barriers give index 0, 1 or 2.
  std::erase_if(Barriers, [](const engine::Ref<engine::SceneObject>& b) { return !b; });
  if (Barriers.empty()) return;  // every roadblock is up already
  int i = engine::Random::Range(0, static_cast<int>(Barriers.size()));
  if (auto* barrier = Barriers[static_cast<size_t>(i)].Get()) barrier->SetActive(true);
  Barriers.erase(Barriers.begin() + i);
}

void CopControllerEntity::IncreaseSpawnLimit() {
  // With a pool of 10 the count stops at 9. The inner max keeps the upper bound from falling below
  // 0, since std::clamp needs ordered bounds.
  CurrentSpawnCount = std::clamp(CurrentSpawnCount + 1, 0, std::max(0, MaxSpawnLimit - 1));
  RaiseRoadblock();
}

void CopControllerEntity::IncreaseSpawnLimitFromRunLevel() {
  auto* run = Run();
  int extra = ExtraCopsForRunLevel(run ? run->RunLevel() : 0);
  CurrentSpawnCount = std::clamp(CurrentSpawnCount + extra, 0, std::max(0, MaxSpawnLimit - 1));
  RaiseRoadblock();
}

void CopControllerEntity::AddBreadcrumb(const Vec3& position, const Vec3& direction, float airSpeedKph) {
  Breadcrumbs.push_back({_nextBreadcrumbId++, position, direction, airSpeedKph});
  // The check follows the append, so a limit of 20 leaves 19 points: the twentieth pushes out the
  // oldest.
  if (static_cast<int>(Breadcrumbs.size()) >= BreadcrumbLimit) Breadcrumbs.erase(Breadcrumbs.begin());
}

void CopControllerEntity::RemoveBreadcrumb(std::uint64_t id) {
  // An id that is already gone is no error: two bikes may hold copies of the same point and both
  // report it reached.
  std::erase_if(Breadcrumbs, [id](const Breadcrumb& b) { return b.Id == id; });
}

std::optional<Breadcrumb> CopControllerEntity::GetClosestBreadcrumb(const Vec3& position, const Vec3& direction) const {
  const Breadcrumb* best = nullptr;
  float bestDistance = INFINITY;
  for (const auto& b : Breadcrumbs) {
    float d = Vec3::Distance(b.Position, position);
    // The first point is taken unchecked and later ones must be both nearer and within 90 degrees.
    // With the oldest at 30 m, one at 12 m but 100 degrees off is refused, and one at 15 m and 40
    // degrees off wins.
    if (d < bestDistance && (!best || Vec3::Angle(direction, b.Direction) <= 90.f)) {
      best = &b;
      bestDistance = d;
    }
  }
  if (!best) return std::nullopt;
  return *best;
}

float CopControllerEntity::PlayerSpeedKph() const {
  auto* bike = _playerBike.Get();
  // No bike reads as 0, which AddCapturedPercent treats as a rider who has nearly stopped.
  return bike ? bike->CurrentAirSpeedKph() : 0.f;
}

void CopControllerEntity::AddEscapedPercent() {
  if (_escapedCapturedMeter >= 1) return;
  if (auto* player = _player.Get()) {
    Vec3 at = player->GetTransform().Position();
    // One bike within 20 m of the rider blocks the gain for the whole group, however far away the
    // calling bike is.
    for (const auto& ref : _cops)
      if (auto* cop = ref.Get(); cop && Vec3::Distance(cop->GetTransform().Position(), at) < kNearCopDistance) return;
  }
  // Runs once per reporting bike, so two distant bikes fill the meter twice as fast: from 0 to the
  // cap in 3.5 s instead of 7.
  _escapedCapturedMeter = std::min(_escapedCapturedMeter + kEscapeRate * engine::Time::DeltaTime(), kEscapeCap);
}

void CopControllerEntity::AddCapturedPercent(float capturingTime) {
  if (_escapedCapturedMeter <= -1) return;
  float dt = engine::Time::DeltaTime();
  // The comparison must include equality, because the fast branch below parks the meter at exactly
  // -0.7. From there only a rider at 10 km/h or less can be pulled on towards -1.
  if (PlayerSpeedKph() <= kCaptureSpeedKph && _escapedCapturedMeter <= kCaptureHold) {
    _escapedCapturedMeter -= kSlowCaptureRate * dt * capturingTime;
    if (_escapedCapturedMeter <= -1) {
      _escapedCapturedMeter = -1;
      ConsoleLog::Log("[Cop Controller] Captured");
      Signals::TriggerOnBus<Signals::CopCrashBikeSignal>();
    }
    return;
  }
  _escapedCapturedMeter -= kCaptureRate * dt * capturingTime;
  // Also works upwards: if the meter has reached -0.85 and the rider speeds up to 11 km/h, the
  // next report puts it back to -0.7.
  if (_escapedCapturedMeter <= kCaptureHold) _escapedCapturedMeter = kCaptureHold;
}

void CopControllerEntity::Update() {
  if (!_player) {
    OnBikeInitialized();
    if (!_player) return;
  }
  auto* run = Run();
  // Both timers below stand still while the allowed number of bikes is out, so the 30 s towards
  // the next rise count only time with a free place.
  if (!run || !run->OnMission || !_spawnEnabled || static_cast<int>(_cops.size()) >= CurrentSpawnCount) return;
  float dt = engine::Time::DeltaTime();
  _spawnLimitTime += dt;
  if (_spawnLimitTime >= kSpawnTimeForLimitRise) {
    _spawnLimitTime = 0;
    IncreaseSpawnLimit();
  }
  _time += dt;
  if (_time < 1.f / SpawnFrequency) return;
  _time = 0;
  // Raised before the spawn, so the first bike gets an odd number and a fixed spawn point; even
  // numbers use the trail once it has more than four points.
  _evenOddSpawnCounter += 1;
  SpawnOne();
}

void CopControllerEntity::SpawnOne() {
  auto* player = _player.Get();
  if (!player) return;
  Vec3 playerAt = player->GetTransform().Position();
  Vec3 position, direction;
  int count = static_cast<int>(Breadcrumbs.size());
  if (_evenOddSpawnCounter % 2 == 0 && count > 4) {
    // Picks the second to fourth newest point, never the newest: with 10 points the index is 6, 7
    // or 8. The count check above keeps the index from going below 1.
    const Breadcrumb& b = Breadcrumbs[static_cast<size_t>(count - engine::Random::Range(2, 5))];
    position = b.Position;
    direction = b.Direction;
  } else {
    float nearest = 10000;
    Vec3 forward = GetTransform().Forward();
    for (const auto& ref : SpawnPositions) {
      auto* point = ref.Get();
      if (!point) continue;
      Vec3 at = point->GetTransform().Position();
      bool taken = std::any_of(_cops.begin(), _cops.end(), [&at](const engine::Ref<CopBikeEntity>& c) {
        return c && Vec3::Distance(c->GetTransform().Position(), at) < 5.f;
      });
      float d = Vec3::Distance(at, playerAt);
      // Skips points with a bike within 5 m, points under 25 m from the rider and those less than
      // 90 degrees off this object's own forward axis. The nearest of the rest wins.
      if (taken || d < 25.f || std::fabs(Vec3::Angle(at - playerAt, forward)) < 90.f) continue;
      if (d < nearest) {
        nearest = d;
        position = at;
      }
    }
  }
  // A point level with the rider or lower is lifted: with the rider at height 3, a point at 2
  // becomes 4. Higher points keep their height.
  if (position.y <= playerAt.y) position.y = playerAt.y + 1;
  CopBikeEntity* cop = _copPool.GetNext();
  // The spawn timer has already been reset, so an empty-handed try waits a full interval before
  // the next one.
  if (!cop) return;
  auto& t = cop->GetTransform();
  t.SetPosition(position);
  Vec3 flat{direction.x, 0, direction.z};
  // Fixed spawn points leave direction at zero, which gives no heading, so the bike keeps the
  // rotation it had. Trail points turn it the way the rider was facing.
  if (flat.SqrMagnitude() > 1e-6f) t.SetRotation(engine::Quat::LookRotation(flat.Normalized(), Vec3::Up()));
  // Comes after the pose, because Spawn sets the starting velocity along the bike's forward axis.
  cop->Spawn();
  _cops.emplace_back(cop);
}

}  // namespace Game::Cops
