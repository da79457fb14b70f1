// The director of the police chase in a cop run. It keeps the rider's breadcrumb trail
// (dropped by CopBreadcrumbDropper), spawns pooled police bikes at the fixed spawn
// points or on the trail, raises the number of police and the roadblocks every 30 s of
// spawning and at each run-level rise, and keeps the escaped/captured meter: -1
// captured .. +1 escaped. Police bikes feed the meter every frame; at -1 the rider's
// bike is crashed (CopCrashBikeSignal), which ends the run. Distances in metres,
// speeds in km/h. It switches itself off in a level that is not a cop run, and binds
// itself in the container as CopControllerEntity on its first frame in one.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "city/cops/Breadcrumb.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "framework/util/Pool.h"

namespace VelkoBike {
class VelkoBike;
}

namespace Game::Systems {
class CopMissionSystem;
}

namespace Game::Cops {

class CopBikeEntity;

// The level is a cop run (GameData.MissionType Cop), or runs without GameData.
bool IsCopRun();

class CopControllerEntity : public engine::Component {
 public:
  static constexpr float kEscapeRate = 0.1f;           // meter per second per distant bike
  static constexpr float kEscapeCap = 0.7f;            // escaping alone never completes
  static constexpr float kCaptureRate = 0.1f;          // per second per second in range
  static constexpr float kSlowCaptureRate = 0.02f;     // once held at -0.7, rider nearly stopped
  static constexpr float kCaptureHold = -0.7f;         // a moving rider is held here
  static constexpr float kCaptureSpeedKph = 10;        // at or below: can be captured
  static constexpr float kNearCopDistance = 20;        // any bike this close: no escaping
  static constexpr float kSpawnTimeForLimitRise = 30;  // s of spawning per extra bike

  bool _debug = false;
  std::vector<Breadcrumb> Breadcrumbs;  // the trail, oldest first
  int BreadcrumbLimit = 20;             // reached after an append: the oldest goes
  float SpawnFrequency = 1;             // spawns per second at most
  int CurrentSpawnCount = 1;            // bikes out at once
  int MaxSpawnLimit = 100;              // pool size; CurrentSpawnCount stays below it
  std::vector<engine::Ref<engine::SceneObject>> SpawnPositions;
  engine::Prefab CopBikeTemplate;                 // builds a CopBikeEntity
  std::vector<engine::Ref<engine::SceneObject>> Barriers;  // roadblocks not raised yet
  int CopBikeLayer = 0;

  float NormalizedEscapedCapturedPercent() const { return (_escapedCapturedMeter + 1) * 0.5f; }
  float RawEscapedCapturedMeter() const { return _escapedCapturedMeter; }
  const std::vector<engine::Ref<CopBikeEntity>>& Cops() const { return _cops; }
  int PoolSize() const { return _copPool.Count(); }
  bool SpawnEnabled() const { return _spawnEnabled; }
  VelkoBike::VelkoBike* PlayerBike() const { return _playerBike.Get(); }

  // "detail" setting -> pool size (other values keep current).
  static int SpawnLimitForDetail(int detail, int current);
  // Extra bikes allowed when the run reaches a level.
  static int ExtraCopsForRunLevel(int runLevel);

  void OnBikeInitialized();
  void SpawnCops();
  void Clear();
  void FreeRoamStarted() { Clear(); }
  void BikeCaptured();
  void BikeEscaped();
  void IncreaseSpawnLimit();
  void IncreaseSpawnLimitFromRunLevel();
  void OnBikeReset();
  void AddBreadcrumb(const engine::Vec3& position, const engine::Vec3& direction, float airSpeedKph);
  void RemoveBreadcrumb(std::uint64_t id);
  // The trail point a bike at position heading along direction should follow: the
  // nearest one no more than 90 degrees off the heading (the oldest one is the first
  // candidate whatever its direction); none for an empty trail.
  std::optional<Breadcrumb> GetClosestBreadcrumb(const engine::Vec3& position, const engine::Vec3& direction) const;
  void AddEscapedPercent();
  void AddCapturedPercent(float capturingTime);
  void Despawn(CopBikeEntity& cop);

  void Start() override;
  void Update() override;

 private:
  Systems::CopMissionSystem* Run() const;
  void RebuildBarriers();
  void RaiseRoadblock();
  void SpawnOne();
  float PlayerSpeedKph() const;

  engine::Ref<engine::SceneObject> _player;
  engine::Ref<VelkoBike::VelkoBike> _playerBike;
  float _time = 0;
  float _spawnLimitTime = 0;
  int _evenOddSpawnCounter = 0;
  float _escapedCapturedMeter = 0;
  bool _spawnEnabled = false;
  std::uint64_t _nextBreadcrumbId = 1;
  taPooler::Pool<CopBikeEntity> _copPool;
  std::vector<engine::Ref<CopBikeEntity>> _cops;
};

}  // namespace Game::Cops
