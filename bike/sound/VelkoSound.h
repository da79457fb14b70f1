// The bike's sound. LoadBikeSounds puts the model's exhaust clips on the engine
// profile (falling back to the model's "_none" folder) and builds the gear change,
// tyre, wind, ignition and squeal sources as child objects; each frame it mixes the
// engine (SoundProfile), turbo whistle and blow-off, tyre noise on asphalt and dirt,
// wind and tyre squeal from the bike's state. The engine is silent until TurnOnBike:
// the ignition plays, and half a second later the engine runs.
// Clip paths: "<model>_<exhaust:00>/exhaust_accel" (and exhaust_decel, exhaust_idle,
// rev), "<model>_none/..." as the fallback, and the shared clips "Backfire_01".."_05",
// "Gear Change", "Sfx Wheel Dirt", "Sfx Wheel Asphalt", "Wind", "Ignition", "Tire Squeal".
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "bike/sound/SoundProfile.h"
#include "bike/seams/EngineSoundSeam.h"
#include "bike/seams/RideSeams.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine
struct BikeInput;

namespace VelkoBike {

class VelkoBike;

class VelkoSound : public engine::Component, public Game::Seams::IBikeSoundLoader, public IEngineSound {
 public:
  engine::Ref<VelkoBike> _motoController;  // the bike among the parents when not set
  std::string _overrideBikeId;
  SoundProfile _exhaust;
  engine::Ref<engine::AudioSource> _turboWhistle, _turboBOV, _backfire, _plateGrind, _paddleGrind;

  void Initialize() override;
  void LoadBikeSounds(const std::string& modelCode, int selectedExhaust) override;
  void TurnOnBike(bool forceTurnOn) override;
  void TurnOffBike() override;  // silent at once; an ignition under way does not start it
  void TurnExhaustDown() override { _exhaust.DecreaseMaxVolumes(); }
  void TurnExhaustUp() override { _exhaust.ReturnMaxVolumes(); }
  void Backfire();  // a random backfire clip at a random pitch in [0.8, 1.2]
  void OverrideBackfireClip(std::shared_ptr<engine::AudioClip> clip);
  void TogglePlateGrind(bool on);   // fades the plate grind loop to 0.4 or 0 over 0.2 s
  void TogglePaddleGrind(bool on);  // the same for the foot pegs
  void OnGearChanged(int direction);

  // Read-outs.
  bool Initialized() const { return _initialized; }
  int IgnitionCount() const { return _ignitions; }  // engine starts that played the ignition
  // The engine runs: from half a second after TurnOnBike until TurnOffBike.
  bool EngineRunning() const { return !_exhaust.Paused; }
  // Turned down (TurnExhaustDown) and not yet back up.
  bool ExhaustTurnedDown() const {
    return _exhaust.MaxIdleVolume != _exhaust._startingIdleVolume ||
           _exhaust.MaxThrottleVolume != _exhaust._startingThrottleVolume;
  }
  engine::AudioSource* GearChangeSource() const { return _gearChange.Get(); }
  engine::AudioSource* DirtWheelSource() const { return _dirtWheelSound.Get(); }
  engine::AudioSource* AsphaltWheelSource() const { return _asphaltWheelSound.Get(); }
  engine::AudioSource* WindSource() const { return _windSound.Get(); }
  engine::AudioSource* IgnitionSource() const { return _ignition.Get(); }
  engine::AudioSource* TireSquealSource() const { return _tireSqueal.Get(); }

  void Update() override;
  void OnDestroy() override;

 private:
  VelkoBike* Bike();
  engine::Routine StartEngine();
  void Turbo(float r, float throttle);
  void ToggleGrind(engine::Ref<engine::AudioSource>& source, engine::Tween& tween, bool on);
  engine::AudioSource& MakeSource(const char* name, const std::string& clip, bool loop, float volume, bool play);

  engine::Ref<engine::AudioSource> _gearChange, _dirtWheelSound, _asphaltWheelSound, _windSound, _ignition,
      _tireSqueal;
  std::vector<std::shared_ptr<engine::AudioClip>> _backfireClips;
  bool _initialized = false;
  bool _accelerating = false;
  bool _bovSounding = false;
  float _accelTime = 0;
  engine::Tween _plateGrindVolumeTween, _paddleGrindVolumeTween;
  BikeInput* _input = nullptr;
  int _ignitions = 0;
  int _gearHandler = 0;
  engine::RoutineId _starting = 0;  // the ignition under way, 0 when none
};

}  // namespace VelkoBike
