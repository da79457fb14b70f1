// Clips: WAV files in and out (bad files are refused with a reason, never a crash),
// and the generated sounds the game uses instead of recordings.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// Builds a whole WAV file in memory from its header fields, without checking them, so a test can
// ask for a header no real file would have. With the default fmtSize the data size field sits at
// byte 40 and the samples start at byte 44; the cuts and pokes in the tests below count on those
// offsets.
std::vector<std::uint8_t> Wav(int format, int channels, int rate, int bits, const std::vector<std::uint8_t>& data,
                              int fmtSize = 16) {
  std::vector<std::uint8_t> b;
  // WAV numbers are little-endian, so the low byte goes first: 8000 (0x1F40) becomes 40 1F 00 00.
  auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
  auto put16 = [&](std::uint16_t v) { b.push_back(static_cast<std::uint8_t>(v)); b.push_back(static_cast<std::uint8_t>(v >> 8)); };
  auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i])); };
  tag("RIFF");
  // The RIFF size counts everything after its own field: "WAVE", then the two chunks, each with an
  // 8-byte header. Four data bytes give 4 + 8 + 16 + 8 + 4 = 40, in a file of 48 bytes.
  put32(static_cast<std::uint32_t>(4 + 8 + fmtSize + 8 + data.size()));
  tag("WAVE");
  tag("fmt ");
  put32(static_cast<std::uint32_t>(fmtSize));
  put16(static_cast<std::uint16_t>(format));
  put16(static_cast<std::uint16_t>(channels));
  put32(static_cast<std::uint32_t>(rate));
  put32(static_cast<std::uint32_t>(rate * channels * bits / 8));
  put16(static_cast<std::uint16_t>(channels * bits / 8));
  put16(static_cast<std::uint16_t>(bits));
  // Pads a format chunk longer than 16 bytes with zeros. A smaller fmtSize still writes all 16
  // bytes of fields and lowers only the size the chunk declares.
  for (int i = 16; i < fmtSize; ++i) b.push_back(0);
  tag("data");
  put32(static_cast<std::uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

TEST(AudioClipTest, WavRoundTripKeepsTheSamples) {
  auto clip = AudioClip::Create("beep", 100, 2, 22050);
  // 100 frames of 2 channels, interleaved, take 200 values.
  std::vector<float> v(200);
  for (size_t i = 0; i < v.size(); ++i) v[i] = std::sin(static_cast<float>(i) * 0.1f) * 0.8f;
  clip->SetData(v, 0);
  testing_support::TempFolder folder("wav");
  auto path = folder.Path() / "ridecity-roundtrip.wav";
  std::string err;
  ASSERT_TRUE(clip->SaveWav(path.string(), &err)) << err;
  auto back = AudioClip::LoadWav(path.string(), &err);
  ASSERT_NE(back, nullptr) << err;
  // The clip was made as "beep"; a loaded clip is named after its file, without the folder or the
  // extension.
  EXPECT_EQ(back->Name(), "ridecity-roundtrip");
  EXPECT_EQ(back->Channels(), 2);
  EXPECT_EQ(back->Frequency(), 22050);
  EXPECT_EQ(back->Samples(), 100);
  EXPECT_NEAR(back->Length(), 100.f / 22050.f, 1e-6f);
  // The tolerance is about two 16-bit steps (2/32768), which leaves room for rounding on the way
  // out and back in.
  for (size_t i = 0; i < v.size(); ++i) ASSERT_NEAR(back->Data()[i], v[i], 1.f / 16000) << i;
  EXPECT_FALSE(clip->SaveWav("/nonexistent-dir/x.wav", &err));
  EXPECT_FALSE(AudioClip::LoadWav("/nonexistent-dir/x.wav", &err));
  EXPECT_NE(err.find("cannot open"), std::string::npos);
}

TEST(AudioClipTest, DecodesEveryPcmWidthAndFloat) {
  struct Case {
    const char* what;
    int format, bits;
    std::vector<std::uint8_t> bytes;
    float first, second;
  };
  // Each row holds two mono samples, low byte first. 8-bit samples are unsigned around 128, so 0
  // gives -1 and 255 gives 127/128. The wider integers are signed: 00 80 is -32768, and 00 00 40
  // is 0x400000, half of the 24-bit full scale. The float row holds the IEEE bit patterns of 0.25
  // and -1.
  const Case cases[] = {
      {"8-bit", 1, 8, {0, 255}, -1.f, 127 / 128.f},
      {"16-bit", 1, 16, {0x00, 0x80, 0xff, 0x3f}, -1.f, 16383 / 32768.f},
      {"24-bit", 1, 24, {0, 0, 0x80, 0, 0, 0x40}, -1.f, 0.5f},
      {"32-bit", 1, 32, {0, 0, 0, 0xc0, 0, 0, 0, 0x40}, -0.5f, 0.5f},
      {"float", 3, 32, {0, 0, 0x80, 0x3e, 0, 0, 0x80, 0xbf}, 0.25f, -1.f},
  };
  for (const Case& k : cases) {
    std::string err;
    auto clip = AudioClip::FromWavBytes(Wav(k.format, 1, 8000, k.bits, k.bytes), k.what, &err);
    ASSERT_NE(clip, nullptr) << k.what << ": " << err;
    ASSERT_EQ(clip->Samples(), 2) << k.what;
    // 1e-4 is wider than a 16-bit step (about 3e-5), so a clip that stores its samples in 16 bits
    // passes too.
    EXPECT_NEAR(clip->Sample(0), k.first, 1e-4f) << k.what;
    EXPECT_NEAR(clip->Sample(1), k.second, 1e-4f) << k.what;
  }
}

TEST(AudioClipTest, BrokenWavFilesAreRefusedWithAReason) {
  std::vector<std::uint8_t> good = Wav(1, 1, 8000, 16, {0, 0, 1, 0});
  // Both helpers take the bytes by value and return the changed copy, so good stays whole for the
  // next row.
  auto cut = [](std::vector<std::uint8_t> b, size_t n) { b.resize(n); return b; };
  auto poke = [](std::vector<std::uint8_t> b, size_t at, std::uint8_t v) { b[at] = v; return b; };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  // The cut lengths follow the layout Wav writes: 12 bytes end after "WAVE", 24 leave 4 of the 16
  // bytes of the format chunk, and 36 end just before the "data" tag. In "no whole sample" a
  // 16-bit stereo frame needs 4 bytes and gets 2.
  const Case cases[] = {
      {"empty", {}, "not a RIFF"},
      {"not RIFF", poke(good, 0, 'X'), "not a RIFF"},
      {"header only", cut(good, 12), "no format chunk"},
      {"format chunk cut", cut(good, 24), "past the end"},
      {"no data chunk", cut(good, 36), "no data chunk"},
      {"no channels", Wav(1, 0, 8000, 16, {0, 0}), "channel count"},
      {"nine channels", Wav(1, 9, 8000, 16, {0, 0}), "channel count"},
      {"silly rate", Wav(1, 1, 10, 16, {0, 0}), "sample rate"},
      {"12-bit", Wav(1, 1, 8000, 12, {0, 0}), "unsupported encoding"},
      {"compressed", Wav(2, 1, 8000, 4, {0, 0}), "unsupported encoding"},
      {"no whole sample", Wav(1, 2, 8000, 16, {0, 0}), "no samples"},
      {"short format chunk", Wav(1, 1, 8000, 16, {0, 0}, 14), "too short"},
  };
  for (const Case& k : cases) {
    // A fresh string for each case, so the reason found below cannot be left over from an earlier
    // one.
    std::string err;
    auto clip = AudioClip::FromWavBytes(k.bytes, "x", &err);
    EXPECT_EQ(clip, nullptr) << k.what;
    EXPECT_NE(err.find(k.reason), std::string::npos) << k.what << ": " << err;
  }
  // A data chunk that claims more than the file holds is read as far as it goes.
  auto longer = good;
  // Byte 40 is the low byte of the data size, which now claims 200 bytes where 4 follow. Those 4
  // still make two 16-bit samples.
  longer[40] = 200;
  std::string err;
  auto clip = AudioClip::FromWavBytes(longer, "x", &err);
  ASSERT_NE(clip, nullptr) << err;
  EXPECT_EQ(clip->Samples(), 2);
}

TEST(AudioClipTest, GetAndSetDataWrapAroundTheClip) {
  auto clip = AudioClip::Create("c", 4, 1, 8000);
  clip->SetData({1, 2, 3}, 3);  // frames 3, 0, 1
  std::vector<float> out(4);
  ASSERT_TRUE(clip->GetData(out, 0));
  // The write began at frame 3 and went round to 0 and 1, so reading from 0 gives 2 and 3 first
  // and 1 last. Frame 2 was never written and holds the 0 it was created with.
  EXPECT_EQ(out, (std::vector<float>{2, 3, 0, 1}));
  std::vector<float> empty;
  EXPECT_FALSE(clip->GetData(empty, 0));
  EXPECT_FLOAT_EQ(clip->Sample(99), 1.f);  // clamped to the last frame
}

TEST(AudioClipTest, SixteenBitClipsRoundClampAndReadAsFloats) {
  // Values land on 1/32767 steps, clamped into -1..1, wherever they are written.
  struct Case {
    float in, out;
  };
  // 0.5 * 32767 is 16383.5, which rounds up to 16384, while 1e-6 * 32767 is about 0.03 and rounds
  // to 0. The scale is the same on both sides of zero, so -1 reads back as exactly -1.
  const Case cases[] = {{0.f, 0.f}, {1.f, 1.f}, {-1.f, -1.f}, {2.5f, 1.f}, {-7.f, -1.f}, {0.5f, 16384 / 32767.f},
                        {1e-6f, 0.f}};
  std::vector<float> values;
  for (const Case& k : cases) values.push_back(k.in);
  auto clip = AudioClip::Create16("c", values, 1, 8000);
  ASSERT_TRUE(clip->Is16Bit());
  ASSERT_EQ(clip->Samples(), static_cast<int>(std::size(cases)));
  EXPECT_EQ(clip->Pcm16().size(), std::size(cases));
  std::vector<float> read(std::size(cases));
  ASSERT_TRUE(clip->GetData(read, 0));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_FLOAT_EQ(clip->Sample(static_cast<int>(i)), cases[i].out) << cases[i].in;
    EXPECT_FLOAT_EQ(clip->Data()[i], cases[i].out) << cases[i].in;
    EXPECT_FLOAT_EQ(read[i], cases[i].out) << cases[i].in;
  }
  clip->SetData({3.f}, 1);
  EXPECT_FLOAT_EQ(clip->Sample(1), 1.f);

  // An empty list still makes a one-frame clip; a stereo list with an odd value drops it.
  EXPECT_EQ(AudioClip::Create16("e", {}, 1, 8000)->Samples(), 1);
  EXPECT_EQ(AudioClip::Create16("s", {0.1f, 0.2f, 0.3f}, 2, 8000)->Samples(), 1);

  // Writing through MutableData turns it into a float clip that keeps what it held.
  auto version = clip->Version();
  clip->MutableData()[0] = 2.f;  // float clips hold any value
  EXPECT_FALSE(clip->Is16Bit());
  EXPECT_TRUE(clip->Pcm16().empty());
  EXPECT_GT(clip->Version(), version);
  EXPECT_FLOAT_EQ(clip->Sample(0), 2.f);
  // Frame 5 was given 0.5 but keeps the rounded 16-bit value: the change to float does not bring
  // back the precision already lost.
  EXPECT_FLOAT_EQ(clip->Sample(5), 16384 / 32767.f);

  // The generated sounds and 8 or 16-bit WAVs are 16-bit; deeper WAVs stay float.
  EXPECT_TRUE(ClipSynth::Tone("t", 440, 0.1f)->Is16Bit());
  std::string err;
  EXPECT_TRUE(AudioClip::FromWavBytes(Wav(1, 1, 8000, 16, {0, 0, 1, 0}), "w", &err)->Is16Bit());
  EXPECT_FALSE(AudioClip::FromWavBytes(Wav(1, 1, 8000, 24, {0, 0, 0, 0, 0, 0}), "w", &err)->Is16Bit());
}

TEST(AudioClipTest, ADeferredClipIsMadeOnceByWhicheverReadComesFirst) {
  const std::vector<float> values{0.25f, -0.5f, 1.f, 0.f};
  // The same values made at once, as the reference for what the deferred clip must hold after it
  // is made.
  const auto eager = AudioClip::Create16("e", values, 2, 8000);
  struct Read {
    const char* name;
    std::function<void(AudioClip&)> read;
  };
  const Read reads[] = {
      {"Pcm16", [](AudioClip& c) { (void)c.Pcm16(); }},
      {"Data", [](AudioClip& c) { (void)c.Data(); }},
      {"GetData", [](AudioClip& c) { std::vector<float> out(3); c.GetData(out, 1); }},
      {"Sample", [](AudioClip& c) { (void)c.Sample(1, 1); }},
      {"SetData", [](AudioClip& c) { c.SetData({0.125f}, 1); }},
      {"MutableData", [](AudioClip& c) { (void)c.MutableData(); }},
      {"ToWavBytes", [](AudioClip& c) { (void)c.ToWavBytes(); }},
  };
  for (const Read& r : reads) {
    int made = 0;
    // The frame and channel counts are passed in beside the maker, which is how the clip can
    // answer for its length before any values exist. The four values fill 2 frames of 2 channels.
    auto clip = AudioClip::Deferred16("d", 2, 2, 8000, [&] {
      ++made;
      return values;
    });
    // Its counts without its values.
    EXPECT_FALSE(clip->IsMade()) << r.name;
    EXPECT_EQ(clip->Samples(), 2) << r.name;
    EXPECT_EQ(clip->Channels(), 2) << r.name;
    EXPECT_FLOAT_EQ(clip->Length(), 2.f / 8000) << r.name;
    EXPECT_TRUE(clip->Is16Bit()) << r.name;
    EXPECT_EQ(made, 0) << r.name;
    r.read(*clip);
    EXPECT_TRUE(clip->IsMade()) << r.name;
    EXPECT_EQ(made, 1) << r.name;
    // Two of the reads cannot be compared with the eager clip. SetData has overwritten a value in
    // frame 1, so that value is checked instead, and MutableData has made the clip a float one,
    // whose Pcm16 is empty.
    if (std::string(r.name) == "SetData") {
      EXPECT_NEAR(clip->Sample(1, 0), 0.125f, 1e-4f);
    } else if (std::string(r.name) != "MutableData") {
      EXPECT_EQ(clip->Pcm16(), eager->Pcm16()) << r.name;
    }
    (void)clip->Data();
    EXPECT_EQ(made, 1) << r.name << ": made once";
  }
}

TEST(AudioClipTest, ADeferredClipMadeWrongIsLoggedAndPlaysWhatItCan) {
  std::vector<std::string> errors;
  int id = Log::Subscribe([&](const std::string& message, const std::string&, LogType type) {
    // Only errors are kept, so other log messages do not upset the count of exactly one per case.
    if (type == LogType::Error) errors.push_back(message);
  });
  struct Case {
    const char* name;
    std::function<std::vector<float>()> make;
    std::vector<std::int16_t> pcm;
  };
  // The clip is declared with 3 frames whatever the maker does: missing values become silence,
  // extra ones are dropped, and an exception stays inside the clip and leaves it silent.
  const Case cases[] = {
      {"short", [] { return std::vector<float>{1.f}; }, {32767, 0, 0}},
      {"long", [] { return std::vector<float>{1.f, -1.f, 0.f, 1.f, 1.f}; }, {32767, -32767, 0}},
      {"throws", []() -> std::vector<float> { throw std::runtime_error("out of notes"); }, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    errors.clear();
    auto clip = AudioClip::Deferred16(c.name, 3, 1, 8000, c.make);
    // This read is what runs the maker, so the error count has to be checked after it.
    EXPECT_EQ(clip->Pcm16(), c.pcm) << c.name;
    ASSERT_EQ(errors.size(), 1u) << c.name;
    EXPECT_NE(errors[0].find(c.name), std::string::npos) << errors[0];
    EXPECT_EQ(clip->Samples(), 3) << c.name;
  }
  Log::Unsubscribe(id);
}

// Root mean square of the samples from `from` up to but not including `to`. An empty range gives
// 0, as the divisor is kept at 1 or more.
float Rms(const std::vector<float>& v, size_t from, size_t to) {
  double s = 0;
  for (size_t i = from; i < to; ++i) s += v[i] * v[i];
  return static_cast<float>(std::sqrt(s / std::max<size_t>(1, to - from)));
}

// Counts sign changes between neighbours in the range, roughly two per cycle for a simple wave,
// which makes it a cheap measure of pitch. Zero counts as positive, so -1, 0, 1 is one crossing
// and not two.
int ZeroCrossings(const std::vector<float>& v, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (v[i - 1] < 0) != (v[i] < 0);
  return n;
}

TEST(ClipSynthTest, GeneratedSoundsHaveTheShapesAskedFor) {
  // A looping tone joins without a step at the loop point.
  auto tone = ClipSynth::Tone("hum", 441, 0.5f, Waveform::Sine, 0.5f, true);
  const auto& t = tone->Data();
  float step = std::fabs(t[1] - t[0]);
  // The seam is measured against the tone's own slope: the jump from last sample to first may be
  // at most 2.5 times the step between the first two.
  EXPECT_LE(std::fabs(t.front() - t.back()), 2.5f * step);
  // A sine's RMS is its amplitude over the square root of 2, here about 0.354.
  EXPECT_NEAR(Rms(t, 0, t.size()), 0.5f / std::sqrt(2.f), 0.01f);

  // An accelerating engine note rises in pitch from start to end.
  EngineNoteSettings note;
  note.StartHz = 30;
  note.EndHz = 150;
  note.Seconds = 3;
  auto accel = ClipSynth::EngineNote("accel", note);
  const auto& a = accel->Data();
  size_t tenth = a.size() / 10;
  // Both windows are a tenth of the clip, so their counts compare directly. The note goes from 30
  // to 150 Hz, a fivefold rise, and more than double is asked for.
  EXPECT_GT(ZeroCrossings(a, a.size() - tenth, a.size()), 2 * ZeroCrossings(a, 0, tenth));
  float peak = 0;
  for (float x : a) peak = std::max(peak, std::fabs(x));
  EXPECT_NEAR(peak, note.Amplitude, 1e-4f);

  // Noise loops without a jump, and the same seed makes the same sound.
  auto wind = ClipSynth::Noise("wind", 1, NoiseColor::Pink, 0.4f, 800, 7);
  const auto& w = wind->Data();
  EXPECT_LT(std::fabs(w.front() - w.back()), 0.1f);
  // The calls differ only in the last argument, the seed: 7 again must match sample for sample,
  // and 8 must not.
  EXPECT_EQ(w, ClipSynth::Noise("wind", 1, NoiseColor::Pink, 0.4f, 800, 7)->Data());
  EXPECT_NE(w, ClipSynth::Noise("wind", 1, NoiseColor::Pink, 0.4f, 800, 8)->Data());

  // A pop dies away.
  auto pop = ClipSynth::Burst("pop", 0.4f, 0.05f);
  const auto& p = pop->Data();
  // The last tenth must have under 1 percent of the RMS level of the first, about 40 dB down.
  EXPECT_LT(Rms(p, p.size() * 9 / 10, p.size()), 0.01f * Rms(p, 0, p.size() / 10));
}

}  // namespace
