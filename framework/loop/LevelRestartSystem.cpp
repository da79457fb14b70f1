/*
 * Works out where a bike reappears and which way it faces, and writes both into the one signal
 * object the bus keeps. RestartLevel looks for a live story system in the level loop, then for a
 * random one, and falls back on the anchors. What an earlier caller left in the signal matters,
 * because a stored position steers the choice while a mission runs. The signal is raised only when
 * its fields are settled, and the camera is told last.
 */
#include "framework/loop/LevelRestartSystem.h"

#include <exception>
#include <limits>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelSeams.h"
#include "framework/loop/LevelUpdateSystem.h"
#include "framework/loop/RespawnAnchor.h"
#include "framework/signals/GameSignals.h"
#include "framework/signals/SignalSystem.h"

namespace Game::Systems::Level {

using engine::Vec3;
using Signals::ResetCrashedBikeSignal;
using taConsole::ConsoleLog;

LevelRestartSystem::GroundProbeFn LevelRestartSystem::GroundProbe;

namespace {

// Trigger volumes (checkpoints, doors) are not ground.
std::optional<Vec3> PhysicsGround(const Vec3& origin, float maxDistance) {
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(origin, Vec3::Down(), hit, maxDistance, engine::Physics::DefaultRaycastLayers,
                               engine::QueryTriggerInteraction::Ignore))
    return hit.Point;
  return std::nullopt;
}

// The raise is added with or without a hit. From y = 5 over ground at y = 2 the result is y = 3;
// with nothing within reach it is y = 6.
Vec3 DropToGround(const Vec3& origin) {
  auto& probe = LevelRestartSystem::GroundProbe;
  std::optional<Vec3> hit = probe ? probe(origin, LevelRestartSystem::kGroundRayLength)
                                  : PhysicsGround(origin, LevelRestartSystem::kGroundRayLength);
  return hit.value_or(origin) + Vec3::Up() * LevelRestartSystem::kRaise;
}

// Normalised over x, y and z, then flattened (not normalised again).
Vec3 DirectionTo(const Vec3& from, const Vec3& to) {
  // Height takes part in the length, so a steep target gives a short vector: an offset of (3, 4,
  // 0) becomes (0.6, 0.8, 0) and then (0.6, 0, 0). Callers must not expect unit length. A target
  // straight above or below leaves zero, which StoreDirection handles.
  Vec3 d = (to - from).Normalized();
  d.y = 0;
  return d;
}

// A zero direction would turn the bike to nowhere: face where the bike faces now,
// or store none (the ride system then keeps the bike's rotation).
void StoreDirection(ResetCrashedBikeSignal& signal, const Vec3& direction) {
  if (direction.SqrMagnitude() > 0) {
    signal.RespawnDirection = direction;
    return;
  }
  if (IRespawnTarget* bike = taJect::Container::Find<IRespawnTarget>()) {
    Vec3 forward = bike->RespawnReferenceForward();
    // Flattened before normalising, the reverse of DirectionTo, so a tilted bike still yields a
    // full-length horizontal heading.
    forward.y = 0;
    forward = forward.Normalized();
    if (forward.SqrMagnitude() > 0) {
      signal.RespawnDirection = forward;
      return;
    }
  }
  // Clears the field so that a direction from an earlier restart is not used again.
  signal.RespawnDirection.reset();
}

IMissionRespawnInfo* FindMission(const LevelUpdateSystem* loop, IMissionRespawnInfo::Kind kind) {
  if (!loop) return nullptr;
  return loop->FindSystem<IMissionRespawnInfo>([kind](const IMissionRespawnInfo& m) { return m.RespawnKind() == kind; });
}

}  // namespace

void LevelRestartSystem::FindClosestRespawnAnchor(ResetCrashedBikeSignal& signal) {
  std::vector<Entities::RespawnAnchor*> anchors = engine::FindObjectsOfType<Entities::RespawnAnchor>(true);
  IRespawnTarget* bike = nullptr;
  // Leaves before the signal is touched, so a position or direction already in it survives.
  if (!taJect::Container::TryResolve(bike) || anchors.empty()) return;

  Vec3 bikePosition = bike->RespawnReferencePosition();
  Entities::RespawnAnchor* closest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (auto* anchor : anchors) {
    if (!anchor->IsActiveAndEnabled()) continue;
    float d = Vec3::Distance(anchor->GetTransform().Position(), bikePosition);
    if (d < best) {  // the first one found wins a tie
      best = d;
      closest = anchor;
    }
  }
  // Reached when no anchor is active and enabled: a disabled one is still better than no respawn
  // point.
  if (!closest) closest = anchors.front();

  signal.RespawnPosition = DropToGround(closest->GetTransform().Position());
  signal.RespawnDirection = closest->GetTransform().Forward();
}

void LevelRestartSystem::RestartLevel() {
  Signals::SignalSystem* bus = nullptr;
  try {
    bus = taJect::Container::Resolve<Signals::SignalSystem>();
  } catch (const std::exception& e) {
    ConsoleLog::Log(std::string("[Level Restart System] Could not restart: ") + e.what(), ConsoleLog::LogType::Error);
    return;
  }
  // A reference, not a copy: the edits below must land in the bus's own object.
  ResetCrashedBikeSignal& signal = bus->GetOrCreate<ResetCrashedBikeSignal>();

  LevelUpdateSystem* loop = taJect::Container::Find<LevelUpdateSystem>();

  // The random system is consulted only when no live story system is found, whether or not the
  // story system has a mission running.
  if (IMissionRespawnInfo* story = FindMission(loop, IMissionRespawnInfo::Kind::Story)) {
    if (!story->IsOnMission()) {
      FindClosestRespawnAnchor(signal);
    } else if (signal.RespawnPosition) {
      StoreDirection(signal, DirectionTo(*signal.RespawnPosition, story->NextObjectivePosition()));
    } else {
      signal.RespawnPosition = story->MissionStartingPosition();
    }
  } else if (IMissionRespawnInfo* random = FindMission(loop, IMissionRespawnInfo::Kind::Random)) {
    if (!random->IsOnMission()) {
      FindClosestRespawnAnchor(signal);
    } else if (signal.RespawnPosition) {
      // Starting the ray one unit higher keeps it from beginning on or just under the surface. A
      // stored y = 2 on ground at y = 2 is probed from y = 3 and ends at y = 3.
      Vec3 position = DropToGround(*signal.RespawnPosition + Vec3::Up() * kRaise);
      signal.RespawnPosition = position;
      StoreDirection(signal, DirectionTo(position, random->NextObjectivePosition()));
    } else {
      // Called for the anchor's direction; its position is replaced on the next line, so the order
      // of the two matters.
      FindClosestRespawnAnchor(signal);
      signal.RespawnPosition = random->MissionStartingPosition();
    }
  } else {
    FindClosestRespawnAnchor(signal);
  }

  bus->Trigger<ResetCrashedBikeSignal>();

  if (IBikeResetReceiver* camera = taJect::Container::Find<IBikeResetReceiver>()) camera->OnBikeReset();
}

}  // namespace Game::Systems::Level
