/*
 * Matches the mixer's voices to AL sources by id on each Process call, uploads clips as needed,
 * applies gain, pitch and direction, then writes the play position and ended state back into the
 * voice. The seen flag works as mark and sweep: cleared on every live source, set for voices still
 * playing, and whatever stays unmarked returns to the pool. Voices of one clip share a buffer,
 * which is deleted only when no live source holds it. The AL calls rely on the context that Open
 * makes current.
 */
#include "engine/audio/OpenALDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Cap on sources created, not on those playing: released ones are reused from the pool, so the
// count never goes down.
constexpr int kMaxSources = 128;

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// On a machine without a sound card the sound libraries print their own errors (ALSA's
// configuration lines, OpenAL Soft's "EE" lines) before the game's one warning; only
// the warning should reach the player. A log level set by the user is kept.
void QuietSoundLibraries() {
  // A function-local static runs this setup once per process, however many devices are opened.
  static const bool quieted = [] {
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
    snd_lib_error_set_handler(&IgnoreAlsaError);
    return true;
  }();
  (void)quieted;
}
}  // namespace

struct OpenALDevice::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  struct Buffer {
    // Weak, so the cache doesn't keep a clip alive, and a new clip allocated at a dead one's
    // address is told apart from it: the map key matches but lock() does not.
    std::weak_ptr<AudioClip> clip;
    unsigned long long version = 0;
    ALuint id = 0;
  };
  struct Source {
    ALuint id = 0;
    const AudioClip* clip = nullptr;
    ALuint buffer = 0;
    bool seen = false;
  };
  std::unordered_map<const AudioClip*, Buffer> buffers;
  std::unordered_map<std::uint64_t, Source> live;  // voice id -> source
  std::vector<ALuint> pool;
  std::vector<ALuint> retired;  // buffers of changed clips, deleted once no source plays them
  int created = 0;
  bool warnedFull = false;
  long long frame = 0;

  ALuint BufferFor(const std::shared_ptr<AudioClip>& clip) {
    Buffer& b = buffers[clip.get()];
    if (b.id && b.version == clip->Version() && b.clip.lock() == clip) return b.id;
    // A changed clip gets a fresh buffer; sources holding the old one keep it until released.
    if (b.id) {
      // AL refuses to delete a buffer that is attached to a source, hence the wait in retired.
      if (InUse(b.id)) retired.push_back(b.id);
      else alDeleteBuffers(1, &b.id);
    }
    b.id = 0;
    alGenBuffers(1, &b.id);
    std::vector<std::int16_t> pcm;
    int ch = std::min(clip->Channels(), 2);
    if (clip->Is16Bit() && clip->Channels() <= 2) {  // already in the device's format
      const auto& p = clip->Pcm16();
      alBufferData(b.id, ch == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, p.data(),
                   static_cast<ALsizei>(p.size() * sizeof(std::int16_t)), clip->Frequency());
      b.clip = clip;
      b.version = clip->Version();
      return b.id;
    }
    const auto d = clip->Data();
    pcm.reserve(static_cast<size_t>(clip->Samples()) * ch);
    for (int f = 0; f < clip->Samples(); ++f) {
      if (clip->Channels() <= 2) {
        for (int c = 0; c < ch; ++c)
          pcm.push_back(static_cast<std::int16_t>(std::lround(std::clamp(d[f * clip->Channels() + c], -1.f, 1.f) * 32767)));
      } else {  // more than two channels: fold down to stereo
        float l = 0, r = 0;
        for (int c = 0; c < clip->Channels(); ++c) (c % 2 ? r : l) += d[f * clip->Channels() + c];
        // Even channels were summed into left and odd ones into right, so with 6 channels each
        // side holds 3 and k = 2/6 averages them. With 3 channels left holds two at k = 2/3 and
        // can reach 1.33, which the clamp cuts to 1.
        float k = 2.f / clip->Channels();
        pcm.push_back(static_cast<std::int16_t>(std::lround(std::clamp(l * k, -1.f, 1.f) * 32767)));
        pcm.push_back(static_cast<std::int16_t>(std::lround(std::clamp(r * k, -1.f, 1.f) * 32767)));
      }
    }
    alBufferData(b.id, ch == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->Frequency());
    b.clip = clip;
    b.version = clip->Version();
    return b.id;
  }

  bool InUse(ALuint buffer) const {
    for (auto& [id, s] : live)
      if (s.buffer == buffer) return true;
    return false;
  }

  bool Acquire(Source& s) {
    if (!pool.empty()) {
      s.id = pool.back();
      pool.pop_back();
      return true;
    }
    if (created >= kMaxSources) return false;
    // Clears any earlier error, so the check below reports on alGenSources alone; AL may run out
    // of sources before kMaxSources.
    alGetError();
    alGenSources(1, &s.id);
    if (alGetError() != AL_NO_ERROR) return false;
    ++created;
    return true;
  }

  void Release(Source& s) {
    alSourceStop(s.id);
    // Detaching matters as well as stopping: a pooled source is no longer in live, so InUse would
    // miss a buffer it still held and the delete would fail.
    alSourcei(s.id, AL_BUFFER, 0);
    pool.push_back(s.id);
  }

  void PurgeBuffers() {
    std::erase_if(retired, [&](ALuint id) {
      if (InUse(id)) return false;
      alDeleteBuffers(1, &id);
      return true;
    });
    for (auto it = buffers.begin(); it != buffers.end();) {
      if (it->second.clip.expired() && !InUse(it->second.id)) {
        alDeleteBuffers(1, &it->second.id);
        it = buffers.erase(it);
      } else {
        ++it;
      }
    }
  }
};

std::unique_ptr<OpenALDevice> OpenALDevice::Open(std::string* error) {
  QuietSoundLibraries();
  ALCdevice* dev = alcOpenDevice(nullptr);
  if (!dev) {
    if (error) *error = "no audio output device";
    return nullptr;
  }
  ALCcontext* ctx = alcCreateContext(dev, nullptr);
  if (!ctx || !alcMakeContextCurrent(ctx)) {
    if (ctx) alcDestroyContext(ctx);
    alcCloseDevice(dev);
    if (error) *error = "the audio device refused a context";
    return nullptr;
  }
  std::unique_ptr<OpenALDevice> d(new OpenALDevice());
  d->_impl = std::make_unique<Impl>();
  d->_impl->device = dev;
  d->_impl->context = ctx;
  alDistanceModel(AL_NONE);  // distance is applied in the engine's gains
  alListener3f(AL_POSITION, 0, 0, 0);
  return d;
}

OpenALDevice::~OpenALDevice() {
  if (!_impl) return;
  alcMakeContextCurrent(_impl->context);
  // Releasing moves the live ids into the pool, so one call deletes every source. Sources go
  // before buffers, because attached buffers can't be deleted, and the context is made non-current
  // before it is destroyed.
  for (auto& [id, s] : _impl->live) _impl->Release(s);
  _impl->live.clear();
  if (!_impl->pool.empty()) alDeleteSources(static_cast<ALsizei>(_impl->pool.size()), _impl->pool.data());
  for (auto& [clip, b] : _impl->buffers) alDeleteBuffers(1, &b.id);
  for (ALuint id : _impl->retired) alDeleteBuffers(1, &id);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(_impl->context);
  alcCloseDevice(_impl->device);
}

std::string OpenALDevice::DeviceName() const {
  const ALCchar* n = alcGetString(_impl->device, ALC_DEVICE_SPECIFIER);
  return n ? n : "?";
}

int OpenALDevice::ActiveSources() const { return static_cast<int>(_impl->live.size()); }

void OpenALDevice::Process(const std::vector<AudioVoice*>& voices, float) {
  Impl& im = *_impl;
  for (auto& [id, s] : im.live) s.seen = false;
  for (AudioVoice* v : voices) {
    if (!v->Playing || !v->Clip) continue;
    auto it = im.live.find(v->Id);
    if (it == im.live.end()) {
      Impl::Source s;
      if (!im.Acquire(s)) {
        if (!im.warnedFull) Log::Warning("Too many sounds at once; some are not heard");
        im.warnedFull = true;
        continue;
      }
      it = im.live.emplace(v->Id, s).first;
      v->Started = true;
    }
    Impl::Source& s = it->second;
    s.seen = true;
    ALuint buffer = im.BufferFor(v->Clip);
    // True when the voice switched clips or its clip's version changed, which yields a new buffer.
    // The source is stopped first, as AL rejects a buffer change while it is playing or paused;
    // Started then makes it seek and play again below.
    if (s.clip != v->Clip.get() || s.buffer != buffer) {
      alSourceStop(s.id);
      alSourcei(s.id, AL_BUFFER, static_cast<ALint>(buffer));
      s.clip = v->Clip.get();
      s.buffer = buffer;
      v->Started = true;
    }
    alSourcef(s.id, AL_GAIN, std::max(0.f, v->Gain));
    // AL needs a pitch above zero, so 0 is sent as 0.01 and the hold below does the actual
    // stopping; 5 plays as 3.
    alSourcef(s.id, AL_PITCH, std::clamp(v->Pitch, 0.01f, 3.f));
    alSourcei(s.id, AL_LOOPING, v->Loop ? AL_TRUE : AL_FALSE);
    alSourcei(s.id, AL_SOURCE_RELATIVE, AL_TRUE);
    // Engine space (z ahead) to AL's (z behind).
    alSource3f(s.id, AL_POSITION, v->Direction.x, v->Direction.y, -v->Direction.z);
    int frames = v->Clip->Samples();
    if (v->Started || v->Seeked)
      alSourcei(s.id, AL_SAMPLE_OFFSET, std::clamp(static_cast<int>(v->Position), 0, frames - 1));
    ALint state = 0;
    alGetSourcei(s.id, AL_SOURCE_STATE, &state);
    bool hold = v->Paused || v->Pitch <= 0.f;
    if (hold) {
      if (state == AL_PLAYING) alSourcePause(s.id);
    } else if (v->Started || state == AL_PAUSED || state == AL_INITIAL) {
      // A recycled or rebound source can report AL_STOPPED, so Started is tested first; otherwise
      // a new voice would be taken for one that had ended.
      alSourcePlay(s.id);
    } else if (state == AL_STOPPED) {
      // Ran out: the clip ended on its own.
      v->Playing = false;
      // The source is already marked seen, so it stays live until the next call, which skips the
      // stopped voice and releases it.
      v->Position = 0;
      continue;
    }
    ALint offset = 0;
    alGetSourcei(s.id, AL_SAMPLE_OFFSET, &offset);
    v->Position = std::clamp(offset, 0, frames - 1);
  }
  // Voices gone from the list (stopped, ended or destroyed) give their source back.
  for (auto it = im.live.begin(); it != im.live.end();) {
    if (it->second.seen) {
      ++it;
      continue;
    }
    im.Release(it->second);
    it = im.live.erase(it);
  }
  // At 60 calls a second this runs about every 5 seconds.
  if (++im.frame % 300 == 0) im.PurgeBuffers();
}

}  // namespace engine
