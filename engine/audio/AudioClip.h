// A sound in memory: PCM samples in -1..1, interleaved by channel, at a sample rate
// (Frequency). A "sample" in the counts below is one frame: one value per channel.
// Clips are shared through std::shared_ptr and made in code (ClipSynth) or read from
// WAV files (8, 16, 24 or 32-bit PCM, or 32-bit float). A clip keeps its samples as
// floats or, when made 16-bit (generated sounds, 8 and 16-bit WAVs), as 16-bit
// integers (value x 32767, rounded, clamped into -1..1): half the memory, and exactly
// what the audio device is handed anyway. Reads give floats either way. A generated clip
// can be deferred: its counts are known at once and its values are made on first read,
// so a sound nobody plays (or a run without speakers) never holds its samples.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // A silent clip; frames and channels are raised to at least 1, the rate to 1000 Hz.
  AudioClip(std::string name, int frames, int channels, int frequency);
  static std::shared_ptr<AudioClip> Create(const std::string& name, int frames, int channels, int frequency) {
    return std::make_shared<AudioClip>(name, frames, channels, frequency);
  }
  // A 16-bit clip of the given values (channels interleaved; at least one frame).
  static std::shared_ptr<AudioClip> Create16(const std::string& name, const std::vector<float>& values, int channels,
                                             int frequency);
  // A 16-bit clip of frames x channels values that make gives on first read (fewer are
  // padded with silence, more are cut, and either is logged).
  static std::shared_ptr<AudioClip> Deferred16(const std::string& name, int frames, int channels, int frequency,
                                               std::function<std::vector<float>()> make);
  // Whether the values are made yet (always for clips that are not deferred).
  bool IsMade() const { return !_make; }

  const std::string& Name() const { return _name; }
  int Frequency() const { return _frequency; }
  int Channels() const { return _channels; }
  int Samples() const { return _frames; }  // frames
  float Length() const { return static_cast<float>(_frames) / static_cast<float>(_frequency); }

  // Copies values from frame `offsetFrames` on (wrapping around the clip) into out;
  // false when out is empty. out.size() values are written (channels interleaved).
  bool GetData(std::vector<float>& out, int offsetFrames) const;
  // Writes values from frame `offsetFrames` on; values past the end wrap around.
  bool SetData(const std::vector<float>& values, int offsetFrames);
  // One value (frame, channel), clamped into range.
  float Sample(int frame, int channel = 0) const;
  // All values as floats (a copy).
  std::vector<float> Data() const;
  // Float storage to write into; a 16-bit clip turns into a float one first.
  std::vector<float>& MutableData();
  unsigned long long Version() const { return _version; }
  bool Is16Bit() const { return _sixteenBit; }
  // The 16-bit values; empty for a float clip.
  const std::vector<std::int16_t>& Pcm16() const {
    Make();
    return _pcm;
  }
  static std::int16_t To16(float v);

  // WAV files. Errors come back as nullptr / false with a reason.
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path, std::string* error);
  static std::shared_ptr<AudioClip> FromWavBytes(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                                 std::string* error);
  // 16-bit PCM, written to a temporary file then renamed over the target.
  bool SaveWav(const std::string& path, std::string* error) const;
  std::vector<std::uint8_t> ToWavBytes() const;

 private:
  void Make() const {
    if (_make) MakeNow();
  }
  void MakeNow() const;
  void Fill16(const std::vector<float>& values) const;

  std::string _name;
  int _frames, _channels, _frequency;
  mutable std::vector<float> _data;        // float clips
  mutable std::vector<std::int16_t> _pcm;  // 16-bit clips
  mutable std::function<std::vector<float>()> _make;  // a deferred clip's values, until read
  bool _sixteenBit = false;
  unsigned long long _version = 1;
};

}  // namespace engine
