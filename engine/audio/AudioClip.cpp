/*
 * Keeps interleaved samples in one of two vectors, _data for floats or _pcm for 16-bit integers,
 * and _sixteenBit says which one is in use. Methods that touch sample values first see that a
 * deferred maker has run; from then on the vector in use is expected to hold _frames times
 * _channels values, and the index arithmetic relies on that. WAV reading walks the chunks of a
 * byte buffer, checks the format, then converts into one of the two stores; writing goes back
 * through To16 where the clip holds floats. SetData and MutableData raise _version, while filling
 * a deferred clip leaves it alone.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Little-endian, so the result doesn't depend on the host's byte order. The top byte is widened to
// unsigned before the shift, because as an int a value of 128 or more would run into the sign bit.
std::uint32_t U32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24); }
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}
void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

AudioClip::AudioClip(std::string name, int frames, int channels, int frequency)
    : _name(std::move(name)),
      _frames(std::max(1, frames)),
      _channels(std::clamp(channels, 1, 8)),
      _frequency(std::max(1000, frequency)) {
  _data.assign(static_cast<size_t>(_frames) * _channels, 0.f);
}

std::int16_t AudioClip::To16(float v) {
  return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
}

std::shared_ptr<AudioClip> AudioClip::Create16(const std::string& name, const std::vector<float>& values,
                                               int channels, int frequency) {
  // Built with a single frame so the constructor doesn't allocate a full float buffer that is
  // thrown away at once; the real count is set afterwards.
  auto clip = std::make_shared<AudioClip>(name, 1, channels, frequency);
  const size_t ch = static_cast<size_t>(clip->_channels);
  // An incomplete last frame is dropped: 7 values in 2 channels make 3 frames, and Fill16 ignores
  // the seventh. An empty list still makes one silent frame.
  clip->_frames = static_cast<int>(std::max<size_t>(1, values.size() / ch));
  clip->_data = {};
  clip->_sixteenBit = true;
  clip->Fill16(values);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Deferred16(const std::string& name, int frames, int channels, int frequency,
                                                 std::function<std::vector<float>()> make) {
  auto clip = std::make_shared<AudioClip>(name, 1, channels, frequency);
  clip->_frames = std::max(1, frames);
  clip->_data = {};
  clip->_sixteenBit = true;
  clip->_make = std::move(make);
  // Without a maker, Make would do nothing and reads would index an empty _pcm, so the silence is
  // stored here.
  if (!clip->_make) clip->Fill16({});
  return clip;
}

// Needs _frames and _channels set beforehand, since they fix the size of _pcm. Values beyond that
// size are ignored and missing ones stay 0.
void AudioClip::Fill16(const std::vector<float>& values) const {
  _pcm.assign(static_cast<size_t>(_frames) * _channels, 0);
  for (size_t i = 0; i < std::min(values.size(), _pcm.size()); ++i) _pcm[i] = To16(values[i]);
}

void AudioClip::MakeNow() const {
  // The maker is taken out and _make cleared before the call, so it runs only once even if it
  // throws, and whatever it captured is released on return.
  auto make = std::move(_make);
  _make = nullptr;
  std::vector<float> values;
  try {
    values = make();
  } catch (const std::exception& e) {
    Log::Error("Clip " + _name + " could not be made (" + e.what() + "); it plays silence", "Audio");
    Fill16({});
    return;
  }
  const size_t want = static_cast<size_t>(_frames) * _channels;
  if (values.size() != want)
    Log::Error("Clip " + _name + " was made with " + std::to_string(values.size()) + " values for " +
               std::to_string(want) + "; " + (values.size() < want ? "the rest is silence" : "the rest is cut"),
               "Audio");
  Fill16(values);
}

std::vector<float> AudioClip::Data() const {
  Make();
  if (!_sixteenBit) return _data;
  std::vector<float> out(_pcm.size());
  // Uses the same factor as To16, so an integer read as a float and stored again comes back
  // unchanged.
  for (size_t i = 0; i < _pcm.size(); ++i) out[i] = _pcm[i] / 32767.f;
  return out;
}

// The caller must keep the vector's size, as other methods index it by _frames times _channels.
// The version rises at the call, not at the writes, so call again for later edits rather than
// holding on to the reference.
std::vector<float>& AudioClip::MutableData() {
  if (_sixteenBit) {
    // Data must run while _sixteenBit is still set: it makes a deferred clip and reads _pcm, which
    // is released only afterwards.
    _data = Data();
    _pcm = {};
    _sixteenBit = false;
  }
  ++_version;
  return _data;
}

bool AudioClip::GetData(std::vector<float>& out, int offsetFrames) const {
  if (out.empty()) return false;
  Make();
  size_t n = static_cast<size_t>(_frames) * _channels;
  // The double remainder brings negative offsets into range: with 10 frames, -3 becomes 7, which
  // in stereo starts at value 14.
  size_t start = (static_cast<size_t>(((offsetFrames % _frames) + _frames) % _frames) * _channels) % n;
  for (size_t i = 0; i < out.size(); ++i) {
    size_t k = (start + i) % n;
    out[i] = _sixteenBit ? _pcm[k] / 32767.f : _data[k];
  }
  return true;
}

bool AudioClip::SetData(const std::vector<float>& values, int offsetFrames) {
  // Made before writing, because _pcm is empty until then and a later make would replace the
  // written values.
  Make();
  if (values.empty()) return false;
  size_t n = static_cast<size_t>(_frames) * _channels;
  size_t start = (static_cast<size_t>(((offsetFrames % _frames) + _frames) % _frames) * _channels) % n;
  for (size_t i = 0; i < values.size(); ++i) {
    // When more values are given than the clip holds, the later ones overwrite the earlier ones.
    size_t k = (start + i) % n;
    if (_sixteenBit) _pcm[k] = To16(values[i]);
    else _data[k] = values[i];
  }
  ++_version;
  return true;
}

float AudioClip::Sample(int frame, int channel) const {
  Make();
  frame = std::clamp(frame, 0, _frames - 1);
  channel = std::clamp(channel, 0, _channels - 1);
  size_t k = static_cast<size_t>(frame) * _channels + channel;
  return _sixteenBit ? _pcm[k] / 32767.f : _data[k];
}

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(const std::vector<std::uint8_t>& b, const std::string& name,
                                                   std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
    if (error) *error = why;
    return nullptr;
  };
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return fail("not a RIFF/WAVE file");
  bool haveFmt = false;
  int format = 0, channels = 0, rate = 0, bits = 0;
  const std::uint8_t* data = nullptr;
  size_t dataSize = 0;
  size_t pos = 12;
  while (pos + 8 <= b.size()) {
    const std::uint8_t* h = b.data() + pos;
    std::uint32_t size = U32(h + 4);
    size_t body = pos + 8;
    // The loop condition guarantees that body is within the buffer, so this subtraction can't wrap
    // below zero.
    if (size > b.size() - body) {
      // A data chunk that claims 1000 bytes with 600 left is read as 600, provided the format is
      // already known.
      if (std::memcmp(h, "data", 4) == 0 && haveFmt) size = static_cast<std::uint32_t>(b.size() - body);  // truncated writer
      else return fail("a chunk runs past the end of the file");
    }
    if (std::memcmp(h, "fmt ", 4) == 0) {
      if (size < 16) return fail("the format chunk is too short");
      format = U16(b.data() + body);
      channels = U16(b.data() + body + 2);
      rate = static_cast<int>(U32(b.data() + body + 4));
      bits = U16(b.data() + body + 14);
      if (format == 0xFFFE && size >= 26) format = U16(b.data() + body + 24);  // extensible: the sub-format
      haveFmt = true;
    } else if (std::memcmp(h, "data", 4) == 0) {
      data = b.data() + body;
      dataSize = size;
    }
    // Chunks are padded to an even length, so a 5-byte body moves on by 6.
    pos = body + size + (size & 1);
  }
  if (!haveFmt) return fail("no format chunk");
  if (!data) return fail("no data chunk");
  if (channels < 1 || channels > 8) return fail("unsupported channel count " + std::to_string(channels));
  if (rate < 1000 || rate > 384000) return fail("unsupported sample rate " + std::to_string(rate));
  bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  bool flt = format == 3 && bits == 32;
  if (!pcm && !flt) return fail("unsupported encoding (format " + std::to_string(format) + ", " + std::to_string(bits) + " bits)");
  size_t bytesPerSample = static_cast<size_t>(bits / 8);
  // Whole frames only: 10 bytes of 16-bit stereo give 2 frames, and the last 2 bytes are left out.
  size_t frames = dataSize / (bytesPerSample * channels);
  if (frames == 0) return fail("no samples");
  // Keeps the count within int for _frames.
  if (frames > static_cast<size_t>(1) << 30) return fail("too long");
  if (pcm && bits <= 16) {  // no more precision than 16-bit storage holds
    auto clip = std::make_shared<AudioClip>(name, 1, channels, rate);
    clip->_frames = static_cast<int>(frames);
    clip->_data = {};
    clip->_pcm.resize(frames * channels);
    clip->_sixteenBit = true;
    for (size_t i = 0; i < frames * channels; ++i) {
      const std::uint8_t* s = data + i * bytesPerSample;
      // 8-bit samples are unsigned around 128, so 0 gives -1 and 128 gives 0; 16-bit ones are
      // signed.
      float v = bits == 8 ? (static_cast<int>(s[0]) - 128) / 128.f : static_cast<std::int16_t>(U16(s)) / 32768.f;
      clip->_pcm[i] = To16(v);
    }
    return clip;
  }
  auto clip = std::make_shared<AudioClip>(name, static_cast<int>(frames), channels, rate);
  auto& out = clip->_data;
  for (size_t i = 0; i < frames * channels; ++i) {
    const std::uint8_t* s = data + i * bytesPerSample;
    float v = 0;
    if (flt) {
      v = std::bit_cast<float>(U32(s));
      // Clamping would let a NaN through, so non-finite values become silence here.
      if (!std::isfinite(v)) v = 0;
    } else if (bits == 8) {
      v = (static_cast<int>(s[0]) - 128) / 128.f;
    } else if (bits == 16) {
      v = static_cast<std::int16_t>(U16(s)) / 32768.f;
    } else if (bits == 24) {
      // The three bytes go into the top of the word so that the sign lands in bit 31; dividing by
      // 256 then scales back with the sign kept. FF FF FF becomes -256, then -1.
      std::uint32_t u = (static_cast<std::uint32_t>(s[0]) << 8) | (static_cast<std::uint32_t>(s[1]) << 16) |
                        (static_cast<std::uint32_t>(s[2]) << 24);
      v = static_cast<float>(static_cast<std::int32_t>(u) / 256) / 8388608.f;
    } else {
      v = static_cast<float>(static_cast<std::int32_t>(U32(s))) / 2147483648.f;
    }
    out[i] = std::clamp(v, -1.f, 1.f);
  }
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open '" + path + "'";
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  std::string name = path;
  auto slash = name.find_last_of('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  // "sounds/horn.wav" is named "horn"; the match is case-sensitive, and a bare ".wav" keeps its
  // name.
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0) name.resize(name.size() - 4);
  auto clip = FromWavBytes(bytes, name, &why);
  if (!clip && error) *error = "'" + path + "': " + why;
  return clip;
}

std::vector<std::uint8_t> AudioClip::ToWavBytes() const {
  Make();
  std::vector<std::uint8_t> b;
  const size_t count = static_cast<size_t>(_frames) * _channels;
  std::uint32_t dataBytes = static_cast<std::uint32_t>(count * 2);
  b.reserve(44 + dataBytes);
  PutTag(b, "RIFF");
  // The RIFF size leaves out its own first 8 bytes, hence 36 rather than 44: 100 mono frames hold
  // 200 data bytes and give 236.
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, static_cast<std::uint16_t>(_channels));
  Put32(b, static_cast<std::uint32_t>(_frequency));
  Put32(b, static_cast<std::uint32_t>(_frequency * _channels * 2));
  Put16(b, static_cast<std::uint16_t>(_channels * 2));
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, dataBytes);
  for (size_t i = 0; i < count; ++i)
    Put16(b, static_cast<std::uint16_t>(_sixteenBit ? _pcm[i] : To16(_data[i])));
  return b;
}

bool AudioClip::SaveWav(const std::string& path, std::string* error) const {
  std::string tmp = path + ".tmp";
  {
    // The stream lives in an inner scope so that it is flushed and closed before the rename. A
    // failed open also shows up in the check after the write, and the existing target is untouched
    // in either case.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    auto bytes = ToWavBytes();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      if (error) *error = "cannot write '" + tmp + "'";
      std::remove(tmp.c_str());
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    if (error) *error = "cannot replace '" + path + "'";
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
