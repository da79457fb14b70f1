/*
 * Registers recipes for synthesized audio clips under string names, then builds the objects on a
 * bike that play them and the particles that go with them. RegisterBikeSounds only stores lambdas;
 * a clip is synthesized when its name is loaded, so it has to run before AddBikeSound, which loads
 * several by name. AddBikeSound hangs a "Sound" child with its sources under the bike.
 * AddBikeEffects comes last, because it searches the root for that sound component, the "Exhaust"
 * and "Rear Wheel" children and the burnout controller, and connects what it finds.
 */
#include "content/BikeSounds.h"

#include <string>

#include "bike/effects/BurnoutController.h"
#include "bike/effects/ExhaustMaterialController.h"
#include "bike/sound/BikeEffects.h"
#include "bike/sound/VelkoSound.h"
#include "content/BikeCustomization.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioResources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Format.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace content {

namespace {

// One exhaust's character: the pitch range in Hz, the roughness and the first of four consecutive
// seeds. RegisterExhaust uses seed to seed + 3, so two voices need seeds at least four apart to
// avoid sharing one.
struct ExhaustVoice {
  const char* suffix;
  float idleHz, topHz, roughness;
  unsigned seed;
};

// Registers four clips under a folder joined from model and suffix, so "bike" with "_00" gives
// "bike_00/exhaust_accel". The lambdas capture the folder and settings by value because they run
// after this function has returned.
void RegisterExhaust(const std::string& model, const ExhaustVoice& v) {
  std::string folder = model + v.suffix + "/";
  engine::EngineNoteSettings rise;
  rise.StartHz = v.idleHz;
  rise.EndHz = v.topHz;
  rise.Seconds = 4;
  rise.Roughness = v.roughness;
  rise.Seed = v.seed;
  engine::AudioResources::Register(folder + "exhaust_accel", [folder, rise] {
    return engine::ClipSynth::EngineNote(folder + "exhaust_accel", rise);
  });
  // Starts as a copy of the rise, so length and roughness match; with the swap, a 30 to 165 Hz
  // climb becomes a 165 to 30 Hz drop over the same four seconds.
  engine::EngineNoteSettings fall = rise;
  std::swap(fall.StartHz, fall.EndHz);
  fall.Seed = v.seed + 1;
  engine::AudioResources::Register(folder + "exhaust_decel", [folder, fall] {
    return engine::ClipSynth::EngineNote(folder + "exhaust_decel", fall);
  });
  // Equal start and end pitch make a steady note instead of a sweep.
  engine::EngineNoteSettings idle = rise;
  idle.EndHz = idle.StartHz;
  idle.Seconds = 2;
  idle.Seed = v.seed + 2;
  engine::AudioResources::Register(folder + "exhaust_idle", [folder, idle] {
    return engine::ClipSynth::EngineNote(folder + "exhaust_idle", idle);
  });
  // Held at the top pitch. This is the one clip of the four that sets CutHz, which the others
  // leave at its default.
  engine::EngineNoteSettings rev = rise;
  rev.StartHz = rev.EndHz = v.topHz;
  rev.Seconds = 1;
  rev.CutHz = 14;
  rev.Seed = v.seed + 3;
  engine::AudioResources::Register(folder + "rev", [folder, rev] {
    return engine::ClipSynth::EngineNote(folder + "rev", rev);
  });
}

// Gives each sound its own child object and source, so they can play and be adjusted
// independently. A null group is passed on as it is.
engine::AudioSource& Source(engine::SceneObject& parent, const char* name, const std::shared_ptr<engine::AudioMixerGroup>& group) {
  auto& o = engine::SceneObject::Create(name, &parent.GetTransform());
  auto& s = o.AddComponent<engine::AudioSource>();
  s.SetOutputAudioMixerGroup(group);
  return s;
}

}  // namespace

void RegisterBikeSounds() {
  // Each model's stock exhaust, its sport exhaust (deeper, rougher) and the plain fallback.
  unsigned nextSeed = 70;
  for (const std::string& model : CustomizableBikeCodes()) {
    // The three voices of a model start 10 apart and use four seeds each, so "bike" takes 10-13,
    // 20-23 and 30-33. nextSeed moves on only for the other models: the first gets 100, the second
    // 130. Their seeds therefore depend on their order in the code list, and reordering it changes
    // how they sound.
    unsigned seed = model == "bike" ? 10 : model == "kp125t" ? 40 : (nextSeed += 30);
    RegisterExhaust(model, {"_00", 30, 165, 0.15f, seed});
    RegisterExhaust(model, {"_01", 26, 150, 0.3f, seed + 10});
    RegisterExhaust(model, {"_none", 30, 160, 0.12f, seed + 20});
  }
  using engine::AudioResources;
  using namespace engine::ClipSynth;
  // Makes "Backfire_01" to "Backfire_05". The third and fourth arguments grow with i, from 0.04
  // and 1150 for the first to 0.08 and 2150 for the last, so the variants differ in more than
  // their seed.
  for (int i = 1; i <= 5; ++i) {
    std::string name = engine::Format("Backfire_{0:00}", i);
    AudioResources::Register(name, [name, i] {
      return Burst(name, 0.25f, 0.03f + 0.01f * static_cast<float>(i), 900.f + 250.f * static_cast<float>(i), 0.9f,
                   static_cast<unsigned>(100 + i));
    });
  }
  AudioResources::Register("Gear Change", [] { return Burst("Gear Change", 0.12f, 0.025f, 3000, 0.6f, 7); });
  AudioResources::Register("Sfx Wheel Dirt", [] {
    return Noise("Sfx Wheel Dirt", 2, engine::NoiseColor::Brown, 0.35f, 600, 11);
  });
  AudioResources::Register("Sfx Wheel Asphalt", [] {
    return Noise("Sfx Wheel Asphalt", 2, engine::NoiseColor::Pink, 0.12f, 1200, 12);
  });
  AudioResources::Register("Wind", [] { return Noise("Wind", 3, engine::NoiseColor::Pink, 0.3f, 2500, 13); });
  AudioResources::Register("Ignition", [] { return Chirp("Ignition", 180, 420, 0.45f, 0.5f); });
  AudioResources::Register("Tire Squeal", [] {
    return Tone("Tire Squeal", 1150, 1, engine::Waveform::Triangle, 0.25f, true);
  });
  AudioResources::Register("Turbo Whistle", [] {
    return Tone("Turbo Whistle", 2400, 1, engine::Waveform::Sine, 0.2f, true);
  });
  AudioResources::Register("Turbo BOV", [] { return Burst("Turbo BOV", 0.5f, 0.15f, 5000, 0.5f, 21); });
  AudioResources::Register("Plate Grind", [] {
    return Noise("Plate Grind", 1, engine::NoiseColor::White, 0.3f, 6000, 22);
  });
  AudioResources::Register("Paddle Grind", [] {
    return Noise("Paddle Grind", 1, engine::NoiseColor::White, 0.3f, 4000, 23);
  });
}

void AddBikeSound(engine::SceneObject& bikeRoot, VelkoBike::VelkoBike& bike) {
  auto& sound = engine::SceneObject::Create("Sound", &bikeRoot.GetTransform());
  auto& s = sound.AddComponent<VelkoBike::VelkoSound>();
  s._motoController = &bike;
  std::shared_ptr<engine::AudioMixerGroup> group;
  // Without the mixer the group stays null, and the sources are still created.
  if (auto mixer = engine::AudioMixer::Load("MainAudioMixer")) group = mixer->FindGroup("Effects");
  // These four get no clip here: the engine clip names depend on the fitted exhaust, which this
  // function is not told.
  s._exhaust.Accel = &Source(sound, "Exhaust Accel", group);
  s._exhaust.Decel = &Source(sound, "Exhaust Decel", group);
  s._exhaust.Idle = &Source(sound, "Exhaust Idle", group);
  s._exhaust.RevLimiter = &Source(sound, "Rev Limiter", group);
  // Loads the clip at once, so the name must match a registered one exactly. The object name and
  // the clip name are separate: "Backfire" starts out with "Backfire_01".
  auto clipped = [&](const char* name, const char* clip) {
    auto& src = Source(sound, name, group);
    src.SetClip(engine::AudioResources::Load(clip));
    return &src;
  };
  s._turboWhistle = clipped("Turbo Whistle", "Turbo Whistle");
  s._turboBOV = clipped("Turbo BOV", "Turbo BOV");
  s._backfire = clipped("Backfire", "Backfire_01");
  s._plateGrind = clipped("Plate Grind", "Plate Grind");
  s._paddleGrind = clipped("Paddle Grind", "Paddle Grind");
}

namespace {

// The position is local to the parent, so the emitter moves with the bike.
engine::ParticleSystem& Particles(engine::SceneObject& parent, const char* name, const engine::Vec3& at) {
  auto& o = engine::SceneObject::Create(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  return o.AddComponent<engine::ParticleSystem>();
}

// A trigger box reports contact without pushing the bike. Its layer is one that BuildBike leaves
// out of the wheels' cast mask; otherwise a wheel could take the bike's own spark volume for
// ground.
engine::SceneObject& Volume(engine::SceneObject& parent, const char* name, const engine::Vec3& at,
                            const engine::Vec3& size) {
  auto& o = engine::SceneObject::Create(name, &parent.GetTransform());
  o.SetLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));
  o.GetTransform().SetLocalPosition(at);
  auto& box = o.AddComponent<engine::BoxCollider>();
  box.SetSize(size);
  box.SetIsTrigger(true);
  return o;
}

// Creates a new system on every call, so the plate and each peg emit separately with the same
// look. The empty position puts it at the centre of its volume.
engine::ParticleSystem& Sparks(engine::SceneObject& parent) {
  auto& p = Particles(parent, "Sparks", {});
  p.Direction = {0, 0.4f, -1};
  p.StartSpeed = 2.5f;
  p.SpeedSpread = 1.5f;
  p.GravityModifier = 1;
  p.StartLifetime = 0.35f;
  p.StartSize = 0.035f;
  p.EndSize = 0.015f;
  p.StartColor = {1, 0.95f, 0.55f};
  p.EndColor = {1, 0.45f, 0.1f};
  p.MaxParticles = 60;
  return p;
}

}  // namespace

void AddBikeEffects(engine::SceneObject& root, VelkoBike::VelkoBike& bike) {
  // The true argument includes inactive objects. If nothing is found, the effects below are still
  // built, with their sound left unset.
  auto* sound = root.GetComponentInChildren<VelkoBike::VelkoSound>(true);
  auto* exhaustTransform = root.GetTransform().Find("Exhaust");
  // Without an "Exhaust" child the tip and flames attach to the root itself.
  engine::SceneObject& exhaust = exhaustTransform ? exhaustTransform->GetSceneObject() : root;

  // The exhaust tip: dark metal that glows orange with the engine's heat.
  auto tip = engine::Material::Create("Exhaust Tip", {0.22f, 0.22f, 0.24f});
  tip->EmissionColor = {1.f, 0.35f, 0.05f};
  // The glow starts at zero. The material is created per call and shared by the pipe and the heat
  // controller, so what the controller changes shows on this bike's pipe and no other.
  tip->SetFloat("_Incandescence", 0);
  auto& pipe = engine::SceneObject::Create("Exhaust Tip", &exhaust.GetTransform());
  // A quarter turn about x lays the cylinder's y axis along the length of the bike.
  pipe.GetTransform().SetLocalEulerAngles({90, 0, 0});
  pipe.AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder(0.045f, 0.18f, 12), tip);
  if (auto* glow = exhaust.GetComponent<Plugins::VelkoBike::Helpers::ExhaustMaterialController>()) glow->_material = tip;

  // Backfire flames out of the tip.
  auto& flames = Particles(exhaust, "Backfire Flames", {0, 0, -0.1f});
  flames.Direction = {0, 0, -1};
  flames.StartSpeed = 3;
  flames.SpeedSpread = 0.6f;
  flames.StartLifetime = 0.14f;
  flames.StartSize = 0.13f;
  flames.EndSize = 0.04f;
  flames.StartColor = {1, 0.75f, 0.2f};
  flames.EndColor = {0.9f, 0.15f, 0.02f};
  auto& backfire = root.AddComponent<VelkoBike::Effects::BackfireController>();
  backfire._bike = &bike;
  if (sound) backfire._sound = sound;
  backfire._systems = {&flames};

  // Burnout smoke at the rear tyre.
  float rearZ = -0.68f;
  if (auto* rear = root.GetTransform().Find("Rear Wheel")) rearZ = rear->LocalPosition().z;
  auto& smoke = Particles(root, "Burnout Smoke", {0, 0.12f, rearZ});
  smoke.Direction = {0, 1, -0.3f};
  smoke.StartSpeed = 0.7f;
  smoke.SpeedSpread = 0.5f;
  smoke.SpawnRadius = 0.12f;
  smoke.StartLifetime = 1.6f;
  smoke.StartSize = 0.18f;
  smoke.EndSize = 0.9f;
  smoke.StartColor = {0.85f, 0.85f, 0.85f, 0.55f};
  // Alpha runs from 0.55 to 0, so a puff fades out as it grows from 0.18 to 0.9. This needs the
  // transparent shader chosen below.
  smoke.EndColor = {0.9f, 0.9f, 0.9f, 0};
  smoke.Drag = 1.2f;
  smoke.Shader = engine::ShaderKind::Transparent;
  smoke.MaxParticles = 40;
  // Only connects a controller that is already on the root; BuildBike adds it before calling this.
  if (auto* burnout = root.GetComponent<VelkoBike::Effects::BurnoutController>()) burnout->_smoke = &smoke;

  // The licence plate under the tail and the two foot pegs.
  auto& plate = Volume(root, "License Plate Sparks", {0, 0.45f, rearZ - 0.3f}, {0.2f, 0.12f, 0.06f});
  auto& plateSparks = plate.AddComponent<VelkoBike::Effects::LicensePlateSparks>();
  plateSparks._velkoBike = &bike;
  if (sound) plateSparks._sound = sound;
  plateSparks._particles = &Sparks(plate);
  // The sign mirrors x and picks the name: -1 gives the left peg at x = -0.24, +1 the right one at
  // 0.24.
  for (float side : {-1.f, 1.f}) {
    auto& peg = Volume(root, side < 0 ? "Left Peg Sparks" : "Right Peg Sparks", {0.24f * side, 0.32f, -0.12f},
                       {0.12f, 0.05f, 0.05f});
    auto& pegSparks = peg.AddComponent<VelkoBike::Effects::PaddleSparks>();
    pegSparks._velkoBike = &bike;
    if (sound) pegSparks._sound = sound;
    pegSparks._particles = &Sparks(peg);
  }
}

}  // namespace content
