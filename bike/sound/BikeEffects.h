// The effects that play with the bike's sound: backfire flames and pops on the rev
// limiter's ignition cuts and on hard upshifts, and the sparks and grinding of the
// licence plate and the foot pegs scraping the road (each on a trigger volume).
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class ParticleSystem;
}  // namespace engine

namespace VelkoBike {

class VelkoBike;
class VelkoSound;

namespace Effects {

class BackfireController : public engine::Component {
 public:
  engine::Ref<VelkoBike> _bike;    // the bike among the parents when not set
  int _overrideBackfireChance = -1;
  engine::Ref<VelkoSound> _sound;  // the bike's sound when not set
  std::shared_ptr<engine::AudioClip> _overrideAudioClip;
  std::vector<engine::Ref<engine::ParticleSystem>> _systems;
  float _emissionRate = 0.1f;      // s between two emissions at least
  float _lastEmissionTime = -1e9f;

  void Start() override;
  void OnDestroy() override;
  void Emit();                      // an ignition cut (rate-limited)
  void GearChangeEmit(int direction);  // upshifts at rpm ratio 0.5 or more
  int Emissions() const { return _emissions; }

 private:
  void Fire();
  int _backfireHandler = 0, _gearHandler = 0;
  int _emissions = 0;
};

// Sparks and grinding from the licence plate on whatever it scrapes.
class LicensePlateSparks : public engine::Component {
 public:
  engine::Ref<VelkoBike> _velkoBike;
  engine::Ref<VelkoSound> _sound;
  engine::Ref<engine::ParticleSystem> _particles;
  int _emissionAmount = 10;
  int _plateBlendWeight = 0;
  float _scrapeTime = 0;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

// Sparks and grinding from a foot peg on the road (objects on the "Road" layer only).
class PaddleSparks : public engine::Component {
 public:
  engine::Ref<VelkoBike> _velkoBike;
  engine::Ref<VelkoSound> _sound;
  engine::Ref<engine::ParticleSystem> _particles;
  int _emissionAmount = 10;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace Effects
}  // namespace VelkoBike
