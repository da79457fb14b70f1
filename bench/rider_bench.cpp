// What the rider rig and the bike's sound add to a frame: the starter bike cruising in
// top gear on the test track with the humanoid rider on it and its sound loaded. Each
// iteration runs a whole frame untimed, then times the rider's and the sound's own
// frame work: the posture step, the full-body IK and look-at solves, the sound mix
// and the audio system's tick of the bike's sources. Target: < 15 us a frame.
//   BM_RiderRigAndBikeSound   all of it
//   BM_RiderRig               posture + IK only
//   BM_BikeSound              sound mix + audio tick only
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/BenchTrack.h"
#include "bike/input/BikeInput.h"
#include "bike/rider/BikeRiderSetup.h"
#include "bike/rider/VelkoRagdoll.h"
#include "bike/sound/VelkoSound.h"
#include "bike/vehicle/VelkoBike.h"
#include "content/RiderTemplates.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ik/BipedIK.h"
#include "engine/ik/LookAtIK.h"

namespace {

struct Rig {
  VelkoBike::VelkoBike* bike = nullptr;
  BikeInput* input = nullptr;
  VelkoBike::VelkoRagdoll* rider = nullptr;
  engine::FullBodyBipedIK* ik = nullptr;
  engine::LookAtIK* look = nullptr;
  VelkoBike::VelkoSound* sound = nullptr;
};

Rig Start() {
  Rig rig;
  bench_support::StartTestTrack("ridecity-rider-bench", [&rig](bench_support::TrackRide& ride) {
    rig.bike = ride.bike;
    rig.input = ride.input;
    content::AddRiderMount(rig.bike->GetSceneObject(), *rig.bike);
    auto* mount = rig.bike->GetComponentInChildren<VelkoBike::BikeRiderSetup>();
    rig.rider = mount->Setup("ch02m", std::vector<std::shared_ptr<Game::Scriptables::Poses::VelkoPose>>{});
    rig.ik = rig.rider->_ik.Get();
    rig.look = rig.rider->GetComponent<engine::LookAtIK>();
    rig.sound = rig.bike->GetComponentInChildren<VelkoBike::VelkoSound>();
    rig.sound->Initialize();
    rig.sound->LoadBikeSounds(rig.bike->NameCode, 0);
    rig.bike->ForceTurnOn();
  });
  return rig;
}

template <class Work>
void Measure(benchmark::State& state, Work work) {
  Rig rig = Start();
  auto& app = engine::Application::Get();
  int frames = 0;
  for (auto _ : state) {
    rig.input->Throttle = 1;
    app.RunFrame();
    if (++frames % 1000 == 0) bench_support::KeepOnTheStraight(*rig.bike);
    auto t0 = std::chrono::steady_clock::now();
    work(rig);
    auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  state.counters["kph"] = rig.bike->CurrentAirSpeedKph();
  state.counters["crashed"] = rig.bike->Crashed;
  state.counters["ragdoll"] = rig.rider->IsRagdoll();
  bench_support::EndTestTrack();
}

void Rider(Rig& r) {
  r.rider->Update();
  r.ik->LateUpdate();
  r.look->LateUpdate();
}

void Sound(Rig& r) {
  r.sound->Update();
  engine::AudioSystem::Get().Tick(1.f / 60);
}

void BM_RiderRigAndBikeSound(benchmark::State& state) {
  Measure(state, [](Rig& r) {
    Rider(r);
    Sound(r);
  });
}
void BM_RiderRig(benchmark::State& state) { Measure(state, Rider); }
void BM_BikeSound(benchmark::State& state) { Measure(state, Sound); }

}  // namespace

BENCHMARK(BM_RiderRigAndBikeSound)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_RiderRig)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_BikeSound)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
