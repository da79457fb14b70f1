/*
 * Turns bike events and trigger contacts into particles and calls on the bike's sound. The
 * backfire part subscribes to two bike events in Start, drops them in OnDestroy, and both handlers
 * end in Fire. The scraping parts live on trigger callbacks: enter starts a grinding loop, stay
 * throws sparks in proportion to speed, and exit fades the loop out.
 */
#include "bike/sound/BikeEffects.h"

#include <cmath>

#include "bike/sound/VelkoSound.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ParticleSystem.h"

namespace VelkoBike::Effects {

namespace {

// A crashed bike still sliding along does not grind: it is the body, not the plate.
bool CrashedAndMoving(const VelkoBike* bike) { return bike && bike->Crashed && bike->CurrentAirSpeedKph() >= 5; }

// Scales with speed up to 250 km/h and rounds down: with an amount of 10, 125 km/h gives 5 and
// anything under 25 km/h gives 0. Without a bike the result is 0.
int Sparks(const VelkoBike* bike, int amount) {
  float speed = bike ? bike->CurrentAirSpeedKph() : 0.f;
  return static_cast<int>(std::floor(engine::Mathf::Clamp01(speed / 250.f) * static_cast<float>(amount)));
}

}  // namespace

void BackfireController::Start() {
  if (!_bike)
    if (auto* bike = GetComponentInParent<VelkoBike>(true)) _bike = bike;
  auto* bike = _bike.Get();
  if (bike && !_sound)
    if (auto* sound = bike->GetComponentInChildren<VelkoSound>(true)) _sound = sound;
  // Handlers are added only when both references exist; otherwise both ids stay 0 and OnDestroy
  // has nothing to remove.
  if (!bike || !_sound) return;
  _backfireHandler = bike->Backfire.Add([this] { Emit(); });
  _gearHandler = bike->GearChanged.Add([this](int d) { GearChangeEmit(d); });
  if (_overrideAudioClip) _sound->OverrideBackfireClip(_overrideAudioClip);
  if (_overrideBackfireChance >= 0) bike->OverrideBackfireChance(_overrideBackfireChance);
}

void BackfireController::OnDestroy() {
  if (auto* bike = _bike.Get()) {
    if (_backfireHandler) bike->Backfire.Remove(_backfireHandler);
    if (_gearHandler) bike->GearChanged.Remove(_gearHandler);
  }
}

void BackfireController::Fire() {
  ++_emissions;
  for (auto& system : _systems)
    if (auto* s = system.Get()) s->Emit(engine::Random::Range(1, 3));
  if (auto* sound = _sound.Get()) sound->Backfire();
}

void BackfireController::Emit() {
  float now = engine::Time::TimeSeconds();
  if (now - _lastEmissionTime < _emissionRate) return;
  _lastEmissionTime = now;
  Fire();
}

void BackfireController::GearChangeEmit(int direction) {
  auto* bike = _bike.Get();
  if (direction <= 0 || !bike || bike->CurrentRpmRatio() < 0.5f) return;
  // Goes past the interval in Emit and leaves _lastEmissionTime alone, so an upshift pops even
  // right after an ignition cut.
  Fire();
}

void LicensePlateSparks::OnTriggerEnter(engine::Collider& other) {
  if (other.IsTrigger() || CrashedAndMoving(_velkoBike.Get())) return;  // a volume is nothing to scrape
  if (auto* sound = _sound.Get()) sound->TogglePlateGrind(true);
}

void LicensePlateSparks::OnTriggerStay(engine::Collider& other) {
  auto* bike = _velkoBike.Get();
  if (other.IsTrigger() || CrashedAndMoving(bike)) return;
  _scrapeTime += engine::Time::FixedDeltaTime() * 1.2f;
  _plateBlendWeight = static_cast<int>(_scrapeTime);
  // _scrapeTime carries over from one contact to the next, so sparks end after about 83 s of total
  // contact with single colliders (100 / 1.2). The grinding sound does not depend on it.
  if (_plateBlendWeight < 100)
    if (auto* p = _particles.Get()) p->Emit(Sparks(bike, _emissionAmount));
}

void LicensePlateSparks::OnTriggerExit(engine::Collider& other) {
  if (other.IsTrigger()) return;
  if (auto* sound = _sound.Get()) sound->TogglePlateGrind(false);
}

namespace {
bool IsRoad(const engine::Collider& c) {
  return c.GetSceneObject().Layer() == engine::LayerMask::NameToLayer("Road");
}
}  // namespace

void PaddleSparks::OnTriggerEnter(engine::Collider& other) {
  if (CrashedAndMoving(_velkoBike.Get()) || !IsRoad(other)) return;
  if (auto* sound = _sound.Get()) sound->TogglePaddleGrind(true);
}

void PaddleSparks::OnTriggerStay(engine::Collider& other) {
  auto* bike = _velkoBike.Get();
  if (CrashedAndMoving(bike)) {
    // OnTriggerEnter tests for a crash only at first contact, so a crash in the middle of a scrape
    // has to silence the loop here.
    if (auto* sound = _sound.Get()) sound->TogglePaddleGrind(false);
    return;
  }
  if (!IsRoad(other)) return;
  if (auto* p = _particles.Get()) p->Emit(Sparks(bike, _emissionAmount));
}

void PaddleSparks::OnTriggerExit(engine::Collider& other) {
  if (!IsRoad(other)) return;
  if (auto* sound = _sound.Get()) sound->TogglePaddleGrind(false);
}

}  // namespace VelkoBike::Effects
