// Sounds made in code, so the game ships no recorded audio: tones, engine notes
// (a firing frequency with harmonics, swept for accelerating and decelerating
// loops), noise beds (wind, tyres, ambience) and decaying bursts (pops, crashes).
// Every generator is deterministic for its seed. Loops are made to join without a
// click: tones hold whole cycles and noise is cross-faded across the loop point.
#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw };
enum class NoiseColor { White, Pink, Brown };

struct EngineNoteSettings {
  float StartHz = 35.f;    // firing frequency at the start of the clip
  float EndHz = 35.f;      // and at the end (a sweep when they differ)
  float Seconds = 2.f;
  float Roughness = 0.15f;  // 0..1: combustion noise and uneven firing
  float CutHz = 0.f;        // > 0: the note is cut on and off this often (rev limiter)
  float Amplitude = 0.6f;
  int Rate = 44100;
  unsigned Seed = 1;
};

namespace ClipSynth {

// A steady tone; a looping one holds a whole number of cycles.
std::shared_ptr<AudioClip> Tone(const std::string& name, float hz, float seconds, Waveform wave = Waveform::Sine,
                                float amplitude = 0.5f, bool loopable = false, int rate = 44100);
// A tone gliding from one pitch to another, faded at both ends.
std::shared_ptr<AudioClip> Chirp(const std::string& name, float startHz, float endHz, float seconds,
                                 float amplitude = 0.5f, int rate = 44100);
// An engine note (see EngineNoteSettings).
std::shared_ptr<AudioClip> EngineNote(const std::string& name, const EngineNoteSettings& note);
// A loopable noise bed; lowpassHz <= 0 leaves it unfiltered.
std::shared_ptr<AudioClip> Noise(const std::string& name, float seconds, NoiseColor color = NoiseColor::White,
                                 float amplitude = 0.4f, float lowpassHz = 0.f, unsigned seed = 1, int rate = 44100);
// A burst of noise that dies away with the given time constant (pops, crashes, clicks).
std::shared_ptr<AudioClip> Burst(const std::string& name, float seconds, float decaySeconds, float lowpassHz = 0.f,
                                 float amplitude = 0.8f, unsigned seed = 1, int rate = 44100);

}  // namespace ClipSynth
}  // namespace engine
