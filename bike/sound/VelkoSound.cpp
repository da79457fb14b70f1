/*
 * Loads the clips of a bike, starts and stops its engine, and mixes its sources every frame.
 * Update does nothing until Initialize has run, and skips the mix while the rider is off the bike
 * or the input is not yet resolved. The engine loops belong to _exhaust: LoadBikeSounds fills and
 * silences them, StartEngine resumes them after the ignition, and Update feeds them throttle and
 * rpm ratio. Gear changes arrive through a bike event, backfires and grinding through direct
 * calls.
 */
#include "bike/sound/VelkoSound.h"

#include <algorithm>

#include "bike/input/BikeInput.h"
#include "bike/vehicle/GroundType.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioResources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/IWheel.h"
#include "engine/tween/Tweens.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"

namespace VelkoBike {

using engine::Mathf;
using taConsole::ConsoleLog;

// Looks the bike up once and keeps it. A failed search is repeated on the next call, so callers
// have to expect null.
VelkoBike* VelkoSound::Bike() {
  if (!_motoController)
    if (auto* bike = GetComponentInParent<VelkoBike>(true)) _motoController = bike;
  return _motoController.Get();
}

void VelkoSound::Initialize() {
  // The loops run muted from the start, so ToggleGrind only has to fade a volume.
  for (auto* grind : {_plateGrind.Get(), _paddleGrind.Get()})
    if (grind) {
      grind->SetLoop(true);
      grind->SetVolume(0);
      grind->Play();
    }
  if (auto* bike = Bike())
    if (bike->EngineSettings.IsTurbocharged)
      if (auto* whistle = _turboWhistle.Get()) {
        whistle->SetLoop(true);
        whistle->SetVolume(0);
        whistle->Play();
      }
  _initialized = true;
}

engine::AudioSource& VelkoSound::MakeSource(const char* name, const std::string& clip, bool loop, float volume,
                                            bool play) {
  auto& o = engine::SceneObject::Create(name, &GetTransform());
  auto& source = o.AddComponent<engine::AudioSource>();
  source.SetClip(engine::AudioResources::Load(clip));
  source.SetLoop(loop);
  source.SetVolume(volume);
  // Shares the mixer group of the accelerating source, so the added sources are routed like the
  // engine.
  if (auto* accel = _exhaust.Accel.Get()) source.SetOutputAudioMixerGroup(accel->OutputAudioMixerGroup());
  if (play) source.Play();
  return source;
}

void VelkoSound::LoadBikeSounds(const std::string& modelCode, int selectedExhaust) {
  std::string model = _overrideBikeId.empty() ? modelCode : _overrideBikeId;
  if (auto* accel = _exhaust.Accel.Get()) accel->SetVolume(0);

  struct EngineClip {
    const char* file;
    engine::Ref<engine::AudioSource>* source;
    const char* logName;  // accel and decel log their path
  };
  const EngineClip clips[] = {{"exhaust_accel", &_exhaust.Accel, "Accel"},
                              {"exhaust_decel", &_exhaust.Decel, "Decel"},
                              {"exhaust_idle", &_exhaust.Idle, nullptr},
                              {"rev", &_exhaust.RevLimiter, nullptr}};
  for (const auto& c : clips) {
    std::string fallback = model + "_none/" + c.file;
    // Model "abc" with exhaust 3 gives "abc_03/exhaust_accel", and exhaust -1 goes straight to
    // "abc_none/exhaust_accel".
    std::string path = selectedExhaust == -1
                           ? fallback
                           : engine::Format(std::string("{0}_{1:00}/") + c.file, model, selectedExhaust);
    if (c.logName)
      ConsoleLog::Log("[Bike Audio] - Loading Exhaust " + std::string(c.logName) + ": " + path,
                      ConsoleLog::LogType::Normal);
    auto clip = engine::AudioResources::TryLoad(path);
    if (!clip) {
      if (c.logName)
        ConsoleLog::Log("[Bike Audio] - Bike has no exhaust sound at path. Resorting to fallback...",
                        ConsoleLog::LogType::Warning);
      clip = engine::AudioResources::TryLoad(fallback);
    }
    // The fallback can be missing too; the source then gets a null clip, and SoundProfile::Tick
    // returns early if that is the accelerating or decelerating one.
    if (auto* source = c.source->Get()) source->SetClip(clip);
  }
  // Comes after the clips are set, because the profile takes its sample data from the sources
  // here.
  _exhaust.Initialize();

  _backfireClips.clear();
  for (int i = 1; i <= 5; ++i)
    if (auto clip = engine::AudioResources::Load(engine::Format("Backfire_{0:00}", i))) _backfireClips.push_back(clip);

  // Only the first load builds these. A later load for another model or exhaust keeps the sources
  // and does not add a second gear handler.
  if (!_gearChange) {
    _gearChange = &MakeSource("Gear Change - Audio Source", "Gear Change", false, 0.7f, false);
    if (auto* bike = Bike()) _gearHandler = bike->GearChanged.Add([this](int d) { OnGearChanged(d); });
    _dirtWheelSound = &MakeSource("Wheel Dirt SFX - Audio Source", "Sfx Wheel Dirt", true, 0, true);
    _asphaltWheelSound = &MakeSource("Wheel Asphalt SFX - Audio Source", "Sfx Wheel Asphalt", true, 0, true);
    _windSound = &MakeSource("Wind - Audio Source", "Wind", true, 0, true);
    _ignition = &MakeSource("Ignition - Audio Source", "Ignition", false, 0.7f, false);
    _tireSqueal = &MakeSource("Tire Squeal - Audio Source", "Tire Squeal", true, 0, true);
  }
  // Initialize has set the loops playing with idle at full volume, so they are stopped again until
  // TurnOnBike.
  _exhaust.Stop();
}

void VelkoSound::TurnOnBike(bool forceTurnOn) {
  auto* idle = _exhaust.Idle.Get();
  // A non-zero idle volume counts as a running engine.
  if (idle && idle->Volume() > 0 && !forceTurnOn) return;
  // A repeated call begins the half-second wait anew, so two starts never run side by side.
  if (_starting) StopRoutine(_starting);
  _starting = StartRoutine(StartEngine());
}

void VelkoSound::TurnOffBike() {
  // Without this, the pending routine would reach Resume and start the engine after it was turned
  // off.
  if (_starting) StopRoutine(_starting);
  _starting = 0;
  _exhaust.Stop();
}

engine::Routine VelkoSound::StartEngine() {
  // A forced start with the engine already running waits and resumes, but plays no ignition and is
  // not counted.
  if (_exhaust.Paused) {
    ++_ignitions;
    if (auto* ignition = _ignition.Get()) ignition->Play();
  }
  co_await engine::WaitForSeconds{0.5f};
  _starting = 0;
  _exhaust.Resume();
}

void VelkoSound::Backfire() {
  auto* source = _backfire.Get();
  if (!source || _backfireClips.empty()) return;
  auto& clip = _backfireClips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_backfireClips.size())))];
  source->SetPitch(engine::Random::Range(0.8f, 1.2f));
  source->PlayOneShot(clip);
}

void VelkoSound::OverrideBackfireClip(std::shared_ptr<engine::AudioClip> clip) {
  if (auto* source = _backfire.Get()) source->SetClip(std::move(clip));
}

void VelkoSound::ToggleGrind(engine::Ref<engine::AudioSource>& source, engine::Tween& tween, bool on) {
  // The old fade goes first, or two tweens would write the same volume when contact flickers.
  if (tween.IsActive()) tween.Kill(true);
  auto* s = source.Get();
  if (!s) return;
  engine::Ref<engine::AudioSource> ref = s;
  tween = engine::Tweens::To([ref] { return ref ? ref->Volume() : 0.f; },
                             [ref](float v) {
                               if (ref) ref->SetVolume(v);
                             },
                             on ? 0.4f : 0.f, 0.2f);
}

void VelkoSound::TogglePlateGrind(bool on) { ToggleGrind(_plateGrind, _plateGrindVolumeTween, on); }
void VelkoSound::TogglePaddleGrind(bool on) { ToggleGrind(_paddleGrind, _paddleGrindVolumeTween, on); }

void VelkoSound::OnGearChanged(int direction) {
  auto* source = _gearChange.Get();
  if (!source) return;
  source->SetPitch(direction > 0 ? engine::Random::Range(0.7f, 1.f) : engine::Random::Range(1.f, 1.3f));
  source->Play();
}

void VelkoSound::Turbo(float r, float throttle) {
  // Not checked for null: Update calls this only after it has found the bike.
  auto* bike = Bike();
  float a = bike->EngineSettings.TurboAddedTorqueCurve.Evaluate(r);
  float c = Mathf::Clamp01(a);
  auto* whistle = _turboWhistle.Get();
  auto* bov = _turboBOV.Get();
  if (_bovSounding && bov && !bov->IsPlaying()) _bovSounding = false;
  if (_accelerating && throttle <= 0 && a > 0.3f && !_bovSounding && bov) {
    // Louder with more boost and with longer acceleration, up to one second: c = 0.8 after 0.5 s
    // gives volume 0.16 and pitch 0.68. _accelTime must be read before it is reset below.
    bov->SetVolume(0.4f * c * Mathf::Clamp01(_accelTime));
    bov->SetPitch(0.2f + 0.6f * c);
    bov->Play();
    _bovSounding = true;
    _accelTime = 0;
  }
  if (throttle <= 0) {
    if (whistle) {
      // With the throttle closed the whistle drops to a faint level: a curve value of 1 gives
      // 0.09, against 0.3 under full acceleration.
      whistle->SetVolume(0.3f * Mathf::Clamp01(0.3f * a));
      whistle->SetPitch(a < 0 ? 0.8f : 0.8f + 0.3f * c);
    }
    _accelTime = 0;
  } else {
    if (whistle) {
      whistle->SetVolume(0.3f * c * Mathf::Clamp01(_accelTime));
      whistle->SetPitch(0.8f + 0.3f * c);
    }
    _accelTime += engine::Time::DeltaTime();
    if (_bovSounding && bov) {
      // Opening the throttle again cuts the blow-off short. SetTarget below is what lets this Kill
      // find an earlier fade of the same source.
      engine::Tweens::Kill(static_cast<const void*>(bov));
      engine::Ref<engine::AudioSource> ref = bov;
      engine::Tweens::To([ref] { return ref ? ref->Volume() : 0.f; },
                         [ref](float v) {
                           if (ref) ref->SetVolume(v);
                         },
                         0.f, 0.1f)
          .SetTarget(bov);
      _bovSounding = false;
    }
  }
}

void VelkoSound::Update() {
  if (!_initialized) return;
  auto* bike = Bike();
  if (!bike || bike->OffBike) {
    _exhaust.Stop();
    return;
  }
  if (!_input) {
    // Tried again each frame until the input is bound; the frame is skipped either way.
    taJect::Container::TryResolve(_input);
    return;
  }
  // A ratio of 0 makes the profile fade out the engine sweeps and hold the idle loop at its
  // maximum.
  float r = bike->Crashed ? 0.f : bike->CurrentRpmRatio();
  float throttle = _input->Throttle;
  if (throttle > 0) _accelerating = true;
  if (bike->EngineSettings.IsTurbocharged) Turbo(r, throttle);

  if (auto* squeal = _tireSqueal.Get()) {
    bool squealing =
        bike->Skidding() || (bike->Burnout() && bike->GroundType == ::Plugins::VelkoBike::GroundType::Asphalt);
    // Steps are per frame: silence to 0.7 takes three frames, and back to silence two. A skid
    // squeals on any ground, a burnout only on asphalt.
    squeal->SetVolume(squealing ? Mathf::MoveTowards(squeal->Volume(), 0.7f, 0.3f)
                                : Mathf::MoveTowards(squeal->Volume(), 0, 0.5f));
  }

  _exhaust.Tick(throttle, r, bike->EngineSettings.CuttingIgnition);

  float speed = bike->CurrentAirSpeedKph();
  float ratio = Mathf::Clamp01(bike->CurrentAirSpeedKphRatio());
  auto* dirt = _dirtWheelSound.Get();
  auto* asphalt = _asphaltWheelSound.Get();
  // Both are muted first, so a bike in the air, at 1 km/h or less, or on another ground type has
  // no tyre noise, and a change of ground leaves just one loop audible.
  if (dirt) dirt->SetVolume(0);
  if (asphalt) asphalt->SetVolume(0);
  bool grounded = bike->DriveWheel() && bike->DriveWheel()->IsGrounded();
  if (grounded && speed > 1) {
    if (bike->GroundType == ::Plugins::VelkoBike::GroundType::Asphalt && asphalt) {
      if (!asphalt->IsPlaying()) asphalt->Play();
      asphalt->SetVolume(1);
      asphalt->SetPitch(1 + ratio);
    } else if (bike->GroundType == ::Plugins::VelkoBike::GroundType::Dirt && dirt) {
      if (!dirt->IsPlaying()) dirt->Play();
      dirt->SetVolume(1);
      // Dirt rises far more steeply than asphalt: at half the speed ratio its pitch is 5.5,
      // against 1.5.
      dirt->SetPitch(1 + 9 * ratio);
    }
  }
  if (auto* wind = _windSound.Get()) {
    wind->SetVolume(0.6f * ratio);
    wind->SetPitch(1 + 0.2f * ratio);
  }
}

void VelkoSound::OnDestroy() {
  // The handler captures this, so it must not outlive the component. The stored reference is used
  // instead of Bike(), which could start a parent search during destruction.
  if (_gearHandler)
    if (auto* bike = _motoController.Get()) bike->GearChanged.Remove(_gearHandler);
}

}  // namespace VelkoBike
