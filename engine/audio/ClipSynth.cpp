/*
 * Computes mono clips (tones, sweeps, engine notes, noise and bursts) from a few numbers. Each
 * maker settles the sample rate and frame count at once, then hands Deferred a lambda that holds
 * copies of its settings and fills in the samples later. Inside the lambdas, raw samples are
 * generated first and then shaped by the LowPass, Normalize and Fade helpers where needed. Random
 * sounds take their noise from a seeded generator, so the same arguments give the same clip.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ClipSynth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// A small deterministic generator (xorshift), independent of the game's Random.
struct Rng {
  std::uint32_t s;
  // Xorshift never leaves a state of zero, so a seed of 0 is swapped for another value.
  explicit Rng(unsigned seed) : s(seed ? seed : 0x9E3779B9u) {}
  float Next() {  // -1..1
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // Dividing by 2^31 maps the 32-bit state to 0..2, and subtracting 1 centres it on zero.
    return static_cast<float>(s) / 2147483648.f - 1.f;
  }
};

// At least one frame, so later divisions by the frame count are never by zero.
int Frames(float seconds, int rate) { return std::max(1, static_cast<int>(std::lround(std::max(0.f, seconds) * rate))); }

float Wave(Waveform w, double phase) {  // phase in cycles
  double p = phase - std::floor(phase);
  switch (w) {
    case Waveform::Square: return p < 0.5 ? 1.f : -1.f;
    // Rises from -1 at p = 0 to 1 at p = 0.5, then falls back: p = 0.75 gives 0.
    case Waveform::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Waveform::Saw: return static_cast<float>(2 * p - 1);
    default: return static_cast<float>(std::sin(kTwoPi * p));
  }
}

// One-pole low-pass, run twice over a loop so it starts settled.
void LowPass(std::vector<float>& v, float hz, int rate) {
  // A cutoff of 0 or less turns the filter off.
  if (hz <= 0 || v.empty()) return;
  float a = 1.f - std::exp(static_cast<float>(-kTwoPi * hz / rate));
  float y = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (auto& x : v) {
      y += a * (x - y);
      // The first pass only brings y to the state it has at the loop's end; the second starts from
      // there and writes the output.
      if (pass == 1) x = y;
    }
}

void Normalize(std::vector<float>& v, float amplitude) {
  float peak = 0;
  for (float x : v) peak = std::max(peak, std::fabs(x));
  // Near-silence is left alone, as dividing by its peak would blow it up.
  if (peak < 1e-9f) return;
  float k = amplitude / peak;
  for (auto& x : v) x *= k;
}

void Fade(std::vector<float>& v, int rate, float seconds) {
  // At most half the clip, so the two ramps cannot overlap.
  size_t n = std::min(v.size() / 2, static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < n; ++i) {
    float k = static_cast<float>(i) / static_cast<float>(n);
    v[i] *= k;
    v[v.size() - 1 - i] *= k;
  }
}

// A mono clip of the given frames, whose values make gives when the clip is first read.
std::shared_ptr<AudioClip> Deferred(const std::string& name, int frames, int rate, std::function<std::vector<float>()> make) {
  return AudioClip::Deferred16(name, frames, 1, rate, std::move(make));
}

}  // namespace

std::shared_ptr<AudioClip> Tone(const std::string& name, float hz, float seconds, Waveform wave, float amplitude,
                                bool loopable, int rate) {
  rate = std::max(8000, rate);
  hz = std::max(1.f, hz);
  // Rounds the length to whole cycles, at least one, so the wave ends where it began: 100 Hz for
  // 0.256 s is 25.6 cycles and becomes 26, or 0.26 s.
  if (loopable) seconds = std::max(1.f, std::round(seconds * hz)) / hz;
  const int frames = Frames(seconds, rate);
  return Deferred(name, frames, rate, [=]() mutable {
    std::vector<float> v(static_cast<size_t>(frames));
    // The frame count was rounded too, so the pitch is bent slightly to fit it. One cycle of 440
    // Hz at a rate of 8000 needs 18.18 frames, gets 18, and plays at about 444.4 Hz.
    if (loopable) hz = static_cast<float>(std::round(seconds * hz) / (static_cast<double>(v.size()) / rate));
    for (size_t i = 0; i < v.size(); ++i) v[i] = amplitude * Wave(wave, hz * static_cast<double>(i) / rate);
    // A looped tone gets no fade, which would be heard as a dip on every lap.
    if (!loopable) Fade(v, rate, 0.005f);
    return v;
  });
}

std::shared_ptr<AudioClip> Chirp(const std::string& name, float startHz, float endHz, float seconds, float amplitude,
                                 int rate) {
  rate = std::max(8000, rate);
  const int frames = Frames(seconds, rate);
  return Deferred(name, frames, rate, [=] {
    std::vector<float> v(static_cast<size_t>(frames));
    double phase = 0;
    for (size_t i = 0; i < v.size(); ++i) {
      double t = static_cast<double>(i) / static_cast<double>(v.size());
      // Phase is summed step by step because the frequency changes. Multiplying the current
      // frequency by the elapsed time would sweep twice as far as asked.
      phase += (startHz + (endHz - startHz) * t) / rate;
      v[i] = amplitude * static_cast<float>(std::sin(kTwoPi * phase));
    }
    Fade(v, rate, 0.01f);
    return v;
  });
}

std::shared_ptr<AudioClip> EngineNote(const std::string& name, const EngineNoteSettings& s) {
  const int rate = std::max(8000, s.Rate);
  const int frames = Frames(s.Seconds, rate);
  // s is captured by value, since the caller's settings may be gone when the samples are made.
  return Deferred(name, frames, rate, [s, rate, frames] {
    std::vector<float> v(static_cast<size_t>(frames));
    Rng rng(s.Seed);
    double phase = 0;
    float rough = std::clamp(s.Roughness, 0.f, 1.f);
    float jitter = 0;
    // Harmonics of the firing frequency; the odd ones a little stronger for a bark.
    const float harmonics[] = {1.f, 0.55f, 0.42f, 0.22f, 0.18f, 0.09f, 0.07f};
    for (size_t i = 0; i < v.size(); ++i) {
      double t = static_cast<double>(i) / static_cast<double>(v.size());
      double hz = s.StartHz + (s.EndHz - s.StartHz) * t;
      // Heavily smoothed noise that stays within -1..1, so the pitch wanders slowly and by at most
      // 3 percent at full roughness.
      jitter = 0.995f * jitter + 0.005f * rng.Next();
      phase += hz * (1.0 + rough * 0.03 * jitter) / rate;
      double p = phase - std::floor(phase);
      float x = 0;
      for (int h = 0; h < 7; ++h) x += harmonics[h] * static_cast<float>(std::sin(kTwoPi * phase * (h + 1)));
      // Each firing is a pulse: louder just after ignition, with combustion noise.
      float pulse = static_cast<float>(std::exp(-4.0 * p));
      // pulse falls from 1 to about 0.02 over a cycle, which takes the harmonics from full level
      // to about 0.61 and lets the noise die away between firings.
      x = x * (0.6f + 0.4f * pulse) + rough * 0.5f * pulse * rng.Next();
      if (s.CutHz > 0) {
        double c = static_cast<double>(i) * s.CutHz / rate;
        // With CutHz at 10, each tenth of a second has 55 ms at full level and 45 ms at 8 percent.
        if (c - std::floor(c) > 0.55) x *= 0.08f;
      }
      v[i] = x;
    }
    LowPass(v, 4000.f, rate);
    // Comes after the filter, which changes the peak.
    Normalize(v, s.Amplitude);
    return v;
  });
}

std::shared_ptr<AudioClip> Noise(const std::string& name, float seconds, NoiseColor color, float amplitude,
                                 float lowpassHz, unsigned seed, int rate) {
  rate = std::max(8000, rate);
  const int frames = Frames(seconds, rate);
  return Deferred(name, frames, rate, [=] {
    size_t n = static_cast<size_t>(frames);
    // The overlap is 50 ms, or a quarter of the clip if that is shorter; raw is made longer by
    // this much to supply the tail.
    size_t fade = std::min(n / 4, static_cast<size_t>(rate / 20));
    std::vector<float> raw(n + fade);
    Rng rng(seed);
    float b0 = 0, b1 = 0, b2 = 0, brown = 0;
    for (auto& x : raw) {
      float w = rng.Next();
      if (color == NoiseColor::Pink) {
        b0 = 0.99765f * b0 + w * 0.0990460f;
        b1 = 0.96300f * b1 + w * 0.2965164f;
        b2 = 0.57000f * b2 + w * 1.0526913f;
        // Adds three leaky sums with different memories to some of the plain noise, so the level
        // falls gradually towards high frequencies.
        x = (b0 + b1 + b2 + w * 0.1848f) * 0.25f;
      } else if (color == NoiseColor::Brown) {
        // A running sum of noise would drift away; the clamp and the slight leak hold it within
        // -1..1.
        brown = std::clamp(brown + w * 0.02f, -1.f, 1.f) * 0.998f;
        x = brown;
      } else {
        x = w;
      }
    }
    // Filtered before the cross-fade, so head and tail are already smooth where they are joined.
    LowPass(raw, lowpassHz, rate);
    // The tail is cross-faded into the head, so the loop point is seamless.
    std::vector<float> v(raw.begin(), raw.begin() + static_cast<long>(n));
    for (size_t i = 0; i < fade; ++i) {
      float k = static_cast<float>(i) / static_cast<float>(fade);
      // At i = 0 the output is raw[n], the sample that follows the clip's last one, raw[n - 1], so
      // the wrap carries straight on. By the end of the overlap the head has taken over.
      v[i] = v[i] * k + raw[n + i] * (1.f - k);
    }
    Normalize(v, amplitude);
    return v;
  });
}

std::shared_ptr<AudioClip> Burst(const std::string& name, float seconds, float decaySeconds, float lowpassHz,
                                 float amplitude, unsigned seed, int rate) {
  rate = std::max(8000, rate);
  const int frames = Frames(seconds, rate);
  return Deferred(name, frames, rate, [=] {
    std::vector<float> v(static_cast<size_t>(frames));
    Rng rng(seed);
    float tau = std::max(1e-3f, decaySeconds);
    for (size_t i = 0; i < v.size(); ++i) {
      float t = static_cast<float>(i) / rate;
      float attack = std::min(1.f, t / 0.002f);
      // The 2 ms attack avoids a click at the start. With a tau of 0.1 the envelope is down to
      // about 37 percent after 0.1 s.
      v[i] = rng.Next() * attack * std::exp(-t / tau);
    }
    LowPass(v, lowpassHz, rate);
    Normalize(v, amplitude);
    // Goes last because the filter would move the ends off zero again.
    Fade(v, rate, 0.002f);
    return v;
  });
}

}  // namespace engine::ClipSynth
