// The bike's sound reaching a real OpenAL Soft device: its wave-writer backend, chosen
// by a config file in this test's own temporary folder (ALSOFT_CONF), records four
// seconds of full throttle from rest, paced in real time. The WAV must not be silent,
// and its dominant pitch must follow the engine's rpm ratio (rising in each gear),
// judged between the idle fade-out and the rev limiter.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "bike/sound/VelkoSound.h"
#include "bike/input/BikeInput.h"
#include "bike/vehicle/VelkoBike.h"
#include "content/BikeSounds.h"
#include "content/BikeTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenALDevice.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "framework/injection/Container.h"
#include "tests/support/EngineTest.h"

namespace {

// Dominant period by autocorrelation over lags of 25-400 Hz; 0 for silence.
float DominantHz(const std::vector<float>& x, int rate) {
  double energy = 0;
  for (float v : x) energy += static_cast<double>(v) * v;
  if (energy < 1e-6) return 0;
  int minLag = rate / 400, maxLag = rate / 25;
  double best = -1;
  int bestLag = 0;
  for (int lag = minLag; lag <= maxLag && lag < static_cast<int>(x.size()) / 2; ++lag) {
    double s = 0;
    for (size_t i = 0; i + lag < x.size(); ++i) s += static_cast<double>(x[i]) * x[i + lag];
    s /= static_cast<double>(x.size() - lag);
    if (s > best) best = s, bestLag = lag;
  }
  return bestLag ? static_cast<float>(rate) / static_cast<float>(bestLag) : 0.f;
}

class EngineSoundWav : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Paced in real time: CTest runs it on its own (RIDECITY_AUDIO_WAV) so a busy
    // machine does not starve the frames.
    if (!std::getenv("RIDECITY_AUDIO_WAV")) GTEST_SKIP() << "run by CTest's content.audio.engine_wav";
    _dir = std::filesystem::temp_directory_path() / ("ridecity-wav-" + std::to_string(::getpid()));
    std::filesystem::create_directories(_dir);
    _wav = _dir / "engine.wav";
    auto conf = _dir / "alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = mono\nfrequency = 22050\n\n[wave]\nfile = "
                        << _wav.string() << "\n";
    ::setenv("ALSOFT_CONF", conf.c_str(), 1);
    taJect::Container::Initialize();
    taJect::Container::Bind<BikeInput>().To(&Input);
    content::RegisterBikeTemplates();
    content::RegisterBikeSounds();
  }
  void TearDown() override {
    if (_dir.empty()) return EngineTest::TearDown();
    engine::AudioSystem::Get().SetDevice(nullptr);
    engine::Prefabs::Clear();
    ::unsetenv("ALSOFT_CONF");
    std::filesystem::remove_all(_dir);
    EngineTest::TearDown();
  }
  BikeInput Input;
  std::filesystem::path _dir, _wav;
};

TEST_F(EngineSoundWav, FullThrottleWritesAnAudibleWaveWhosePitchFollowsTheRpm) {
  std::string error;
  auto device = engine::OpenALDevice::Open(&error);
  ASSERT_NE(device, nullptr) << error;
  engine::AudioSystem::Get().SetDevice(std::move(device));
  const auto opened = std::chrono::steady_clock::now();

  auto& road = engine::SceneObject::Create("Road");
  road.SetLayer(engine::LayerMask::NameToLayer("Road"));
  road.GetTransform().SetPosition({0, -0.5f, 0});
  road.AddComponent<engine::BoxCollider>().SetSize({40, 1, 2000});
  auto* bikeObject = engine::Instantiate("bike");
  ASSERT_NE(bikeObject, nullptr);
  auto* bike = bikeObject->GetComponent<VelkoBike::VelkoBike>();
  auto* sound = bikeObject->GetComponentInChildren<VelkoBike::VelkoSound>();
  ASSERT_NE(sound, nullptr);
  bike->Initialize();
  bike->Riding = true;
  bike->OffBike = false;
  sound->Initialize();
  sound->LoadBikeSounds(bike->NameCode, 0);
  bike->TurnOn();

  // Real-time frames: the device mixes at the wall clock's pace.
  struct Sample {
    double at;
    float ratio;
  };
  std::vector<Sample> rpm;
  const double frame = 1.0 / 60;
  auto next = std::chrono::steady_clock::now();
  auto run = [&](double seconds, float throttle) {
    for (int i = 0; i < static_cast<int>(seconds / frame); ++i) {
      Input.Throttle = throttle;
      Frames(1);
      rpm.push_back({std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count(),
                     bike->CurrentRpmRatio()});
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
  };
  run(0.8, 0);
  double throttleFrom = rpm.back().at;
  run(4.0, 1);
  engine::AudioSystem::Get().SetDevice(nullptr);  // closes the file

  std::string why;
  auto clip = engine::AudioClip::LoadWav(_wav.string(), &why);
  ASSERT_NE(clip, nullptr) << why;
  const int rate = clip->Frequency();
  EXPECT_GT(clip->Length(), 4.f);

  // Quarter-second windows from the throttle on: loudness and pitch beside the rpm.
  std::vector<float> pitches, ratios;
  double loud = 0;
  for (double t = throttleFrom + 0.25; t + 0.25 < rpm.back().at; t += 0.25) {
    std::vector<float> window;
    for (int i = static_cast<int>(t * rate); i < static_cast<int>((t + 0.25) * rate) && i < clip->Samples(); ++i)
      window.push_back(clip->Sample(i, 0));
    double rms = 0;
    for (float v : window) rms += static_cast<double>(v) * v;
    rms = std::sqrt(rms / std::max<size_t>(1, window.size()));
    loud = std::max(loud, rms);
    float mid = 0;
    for (const auto& s : rpm)
      if (s.at >= t + 0.125) {
        mid = s.ratio;
        break;
      }
    // Away from the idle fade and the rev limiter, where other loops carry the sound.
    if (mid < 0.3f || mid > 0.9f) continue;
    pitches.push_back(DominantHz(window, rate));
    ratios.push_back(mid);
  }
  EXPECT_GT(loud, 0.01) << "not silent";
  ASSERT_GE(pitches.size(), 6u);
  // Correlation of pitch and rpm ratio over the windows.
  double mp = 0, mr = 0;
  for (size_t i = 0; i < pitches.size(); ++i) mp += pitches[i], mr += ratios[i];
  mp /= pitches.size(), mr /= ratios.size();
  double sp = 0, sr = 0, spr = 0;
  for (size_t i = 0; i < pitches.size(); ++i) {
    sp += (pitches[i] - mp) * (pitches[i] - mp);
    sr += (ratios[i] - mr) * (ratios[i] - mr);
    spr += (pitches[i] - mp) * (ratios[i] - mr);
  }
  double correlation = spr / std::sqrt(std::max(1e-12, sp * sr));
  std::string table;
  for (size_t i = 0; i < pitches.size(); ++i)
    table += std::to_string(ratios[i]) + " -> " + std::to_string(pitches[i]) + " Hz\n";
  EXPECT_GT(correlation, 0.7) << table;
  size_t lo = 0, hi = 0;
  for (size_t i = 0; i < ratios.size(); ++i) {
    if (ratios[i] < ratios[lo]) lo = i;
    if (ratios[i] > ratios[hi]) hi = i;
  }
  EXPECT_GT(pitches[hi], pitches[lo] * 1.2f) << table;
}

}  // namespace
