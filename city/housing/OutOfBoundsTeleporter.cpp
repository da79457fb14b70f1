/*
 * Adds up physics steps while a bike is in the trigger and hands the restart to the level's own
 * system.
 */
#include "city/housing/OutOfBoundsTeleporter.h"

#include "bike/player/BikeEntity.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelRestartSystem.h"
#include "framework/loop/LevelUpdateSystem.h"

namespace Game::Entities {

namespace {
bool IsBike(const engine::Collider& c) { return c.GetSceneObject().GetComponent<BikeEntity>() != nullptr; }
}  // namespace

void OutOfBoundsTeleporter::OnTriggerStay(engine::Collider& other) {
  if (!IsBike(other)) return;
  // Each call adds one fixed step: at 0.02 s a step, about 50 calls reach the limit.
  _time += engine::Time::FixedDeltaTime();
  if (_time < RestartAfter) return;
  // Cleared before the lookup, so a level without a restart system also waits a full period before
  // the next try.
  _time = 0;
  Systems::Level::LevelRestartSystem* restart = nullptr;
  if (auto* loop = taJect::Container::Find<Systems::Level::LevelUpdateSystem>(); loop && loop->TryGetSystem(restart))
    restart->RestartLevel();
}

void OutOfBoundsTeleporter::OnTriggerExit(engine::Collider& other) {
  if (IsBike(other)) _time = 0;
}

}  // namespace Game::Entities
