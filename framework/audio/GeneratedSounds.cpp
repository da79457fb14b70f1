#include "framework/audio/GeneratedSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/audio/AudioResources.h"
#include "engine/audio/ClipSynth.h"

namespace Game::Audio {

namespace {

constexpr int kRate = 44100;
constexpr float kTau = 6.28318530718f;

using Clip = std::shared_ptr<engine::AudioClip>;

float Midi(float note) { return 440.f * std::pow(2.f, (note - 69.f) / 12.f); }

// A small deterministic noise source.
struct Noise {
  std::uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.f;
  }
};

// A mono buffer that notes are mixed into, then clipped softly into a clip.
struct Buffer {
  std::vector<float> data;
  explicit Buffer(float seconds) : data(Frames(seconds), 0.f) {}
  static size_t Frames(float seconds) { return static_cast<size_t>(seconds * kRate); }

  // A plucked or held note: wave shape by harmonics, attack and exponential decay.
  void Note(float start, float length, float hz, float amplitude, float decay, int harmonics = 1,
            float attack = 0.005f) {
    size_t from = static_cast<size_t>(start * kRate);
    size_t count = static_cast<size_t>(length * kRate);
    for (size_t i = 0; i < count && from + i < data.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      float env = std::min(1.f, t / attack) * std::exp(-t / decay);
      float tail = std::min(1.f, (length - t) / 0.01f);  // no click at the cut
      float v = 0;
      for (int h = 1; h <= harmonics; ++h) v += std::sin(kTau * hz * h * t) / static_cast<float>(h * h);
      data[from + i] += v * amplitude * env * std::max(0.f, tail);
    }
  }
  // A kick: a sine falling from 120 to 45 Hz.
  void Kick(float start, float amplitude) {
    size_t from = static_cast<size_t>(start * kRate);
    float phase = 0;
    for (size_t i = 0; i < static_cast<size_t>(0.3f * kRate) && from + i < data.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      float hz = 45.f + 75.f * std::exp(-t / 0.04f);
      phase += kTau * hz / kRate;
      data[from + i] += std::sin(phase) * amplitude * std::exp(-t / 0.12f);
    }
  }
  // A hat or snare: filtered noise with a fast decay.
  void Hit(float start, float amplitude, float decay, float smoothing, Noise& noise) {
    size_t from = static_cast<size_t>(start * kRate);
    float low = 0;
    for (size_t i = 0; i < static_cast<size_t>(decay * 6 * kRate) && from + i < data.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      float n = noise.Next();
      low += (n - low) * smoothing;
      data[from + i] += (n - low) * amplitude * std::exp(-t / decay);
    }
  }
  std::vector<float> Shaped(float gain) const {
    std::vector<float> out(data.size());
    for (size_t i = 0; i < data.size(); ++i) out[i] = std::tanh(data[i] * gain);
    return out;
  }
};

// A clip of a buffer of the given length that mix fills when the clip is first read.
Clip Mixed(const std::string& name, float seconds, float gain, std::function<void(Buffer&)> mix) {
  const int frames = static_cast<int>(Buffer::Frames(seconds));
  return engine::AudioClip::Deferred16(name, frames, 1, kRate, [seconds, gain, mix = std::move(mix)] {
    Buffer b(seconds);
    mix(b);
    return b.Shaped(gain);
  });
}

// A short UI blip.
Clip Blip(const std::string& name, float hz, float seconds, float amplitude) {
  return Mixed(name, seconds, 1, [=](Buffer& b) { b.Note(0, seconds, hz, amplitude, seconds / 3.f, 2, 0.002f); });
}

// Notes one after another (a sting or a jingle).
Clip Arpeggio(const std::string& name, const std::vector<float>& notes, float step, float hold, float amplitude) {
  return Mixed(name, step * static_cast<float>(notes.size()) + hold, 1, [=](Buffer& b) {
    for (size_t i = 0; i < notes.size(); ++i) {
      bool last = i + 1 == notes.size();
      b.Note(step * static_cast<float>(i), last ? hold + step : step * 1.5f, Midi(notes[i]), amplitude,
             last ? hold * 0.6f : step, 3);
    }
  });
}

// A whoosh: noise swelling and dying, its colour sweeping with the pass.
Clip Whoosh(const std::string& name, float seconds, unsigned seed) {
  return Mixed(name, seconds, 1, [seed](Buffer& b) {
    Noise noise{seed};
    float low = 0;
    for (size_t i = 0; i < b.data.size(); ++i) {
      float t = static_cast<float>(i) / static_cast<float>(b.data.size());
      float env = std::sin(3.14159265f * t);
      env *= env;
      float cutoff = 0.02f + 0.25f * env;
      low += (noise.Next() - low) * cutoff;
      b.data[i] = low * 2.2f * env;
    }
  });
}

// One bar-based loop: a chord progression (root notes, minor or major thirds), bass
// on the beats, a soft pad, kick, snare and hats. Whole bars, so it joins cleanly.
struct Song {
  float bpm;
  std::vector<std::pair<float, bool>> chords;  // root (MIDI) and minor flag, one per bar
  int bars;                                    // bars in the loop (chords repeat)
  bool halfTimeDrums;
  float padAmplitude;
  unsigned seed;
};

Clip Music(const std::string& name, const Song& s) {
  const float beat = 60.f / s.bpm, bar = beat * 4;
  return Mixed(name, bar * static_cast<float>(s.bars), 0.9f, [s, beat, bar](Buffer& b) {
    Noise noise{s.seed};
    for (int i = 0; i < s.bars; ++i) {
      auto [root, minor] = s.chords[static_cast<size_t>(i) % s.chords.size()];
      float t0 = bar * static_cast<float>(i);
      float third = root + (minor ? 3.f : 4.f), fifth = root + 7.f;
      // Pad: the chord held across the bar, an octave up.
      for (float n : {root + 12, third + 12, fifth + 12})
        b.Note(t0, bar, Midi(n), s.padAmplitude, bar * 2, 2, 0.15f);
      // Bass: root on each beat, fifth on the last eighth.
      for (int q = 0; q < 4; ++q) b.Note(t0 + beat * q, beat * 0.9f, Midi(root - 12), 0.35f, beat * 0.6f, 4);
      b.Note(t0 + beat * 3.5f, beat * 0.45f, Midi(fifth - 12), 0.25f, beat * 0.3f, 4);
      // A little arpeggio on the off-beats.
      const float arp[4] = {root + 24, third + 24, fifth + 24, third + 24};
      for (int e = 0; e < 8; ++e)
        if (e % 2 == 1) b.Note(t0 + beat * 0.5f * e, beat * 0.4f, Midi(arp[(e / 2) % 4]), 0.08f, beat * 0.2f, 3);
      // Drums.
      for (int q = 0; q < 4; ++q) {
        if (!s.halfTimeDrums || q % 2 == 0) b.Kick(t0 + beat * q, 0.55f);
        bool snare = q == (s.halfTimeDrums ? 2 : 1) || (!s.halfTimeDrums && q == 3);
        if (snare) b.Hit(t0 + beat * q, 0.3f, 0.06f, 0.3f, noise);
      }
      for (int e = 0; e < 8; ++e) b.Hit(t0 + beat * 0.5f * e, 0.07f, 0.015f, 0.9f, noise);
    }
  });
}

// Am F C G at 112; Em G D Am at 96 in half time; Dm Bb F C at 124.
const Song kAvenida{112, {{57, true}, {53, false}, {48, false}, {55, false}}, 8, false, 0.07f, 3};
const Song kGaragem{96, {{52, true}, {55, false}, {50, false}, {57, true}}, 8, true, 0.09f, 5};
const Song kMadrugada{124, {{50, true}, {46, false}, {53, false}, {48, false}}, 8, false, 0.06f, 8};

struct Entry {
  const char* path;
  std::function<Clip()> make;
};

const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = {
      {"sfx/click", [] { return Blip("sfx/click", 1400, 0.05f, 0.5f); }},
      {"sfx/click_soft", [] { return Blip("sfx/click_soft", 900, 0.06f, 0.35f); }},
      {"sfx/back", [] { return Blip("sfx/back", 600, 0.08f, 0.45f); }},
      {"sfx/map_click", [] { return Blip("sfx/map_click", 1100, 0.07f, 0.45f); }},
      {"sfx/play", [] { return engine::ClipSynth::Chirp("sfx/play", 500, 1500, 0.25f, 0.5f); }},
      {"sfx/error", [] { return Arpeggio("sfx/error", {58, 52}, 0.09f, 0.12f, 0.45f); }},
      {"sfx/xp", [] { return Arpeggio("sfx/xp", {84, 91}, 0.05f, 0.06f, 0.3f); }},
      {"sfx/level_up", [] { return Arpeggio("sfx/level_up", {72, 76, 79, 84}, 0.09f, 0.5f, 0.45f); }},
      {"sfx/pickup", [] { return Arpeggio("sfx/pickup", {79, 84}, 0.07f, 0.2f, 0.45f); }},
      {"sfx/delivery", [] { return Arpeggio("sfx/delivery", {72, 79, 84, 88}, 0.07f, 0.35f, 0.45f); }},
      {"sfx/mission_complete",
       [] { return Arpeggio("sfx/mission_complete", {67, 72, 76, 79, 84}, 0.12f, 0.8f, 0.45f); }},
      {"sfx/mission_failed", [] { return Arpeggio("sfx/mission_failed", {67, 63, 60, 55}, 0.16f, 0.6f, 0.45f); }},
      {"sfx/cop_caught", [] { return Arpeggio("sfx/cop_caught", {76, 72, 76, 72}, 0.18f, 0.3f, 0.4f); }},
      {"sfx/daily_complete", [] { return Arpeggio("sfx/daily_complete", {76, 79, 83, 88}, 0.08f, 0.4f, 0.45f); }},
      {"sfx/pose", [] { return engine::ClipSynth::Chirp("sfx/pose", 700, 1000, 0.12f, 0.4f); }},
      {"sfx/crash", [] { return engine::ClipSynth::Burst("sfx/crash", 0.8f, 0.18f, 2500, 0.9f, 7); }},
      {"Whoosh01", [] { return Whoosh("Whoosh01", 0.7f, 11); }},
      {"Whoosh02", [] { return Whoosh("Whoosh02", 0.9f, 23); }},
      {"Whoosh03", [] { return Whoosh("Whoosh03", 0.6f, 37); }},
      {"ambience/city",
       [] { return engine::ClipSynth::Noise("ambience/city", 6, engine::NoiseColor::Brown, 0.35f, 600, 5); }},
      {"ambience/park",
       [] { return engine::ClipSynth::Noise("ambience/park", 6, engine::NoiseColor::Pink, 0.15f, 3000, 9); }},
      {"music/Avenida", [] { return Music("music/Avenida", kAvenida); }},
      {"music/Garagem", [] { return Music("music/Garagem", kGaragem); }},
      {"music/Madrugada", [] { return Music("music/Madrugada", kMadrugada); }},
  };
  return entries;
}

}  // namespace

void RegisterGeneratedSounds() {
  for (const auto& e : Entries()) engine::AudioResources::Register(e.path, e.make);
}

std::vector<std::string> GeneratedSoundPaths() {
  std::vector<std::string> paths;
  for (const auto& e : Entries()) paths.emplace_back(e.path);
  return paths;
}

}  // namespace Game::Audio
