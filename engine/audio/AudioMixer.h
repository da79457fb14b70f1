// Audio mixers: a tree of groups under "Master", each with a volume in decibels, and
// named exposed parameters that game code sets in dB (SetFloat("SFX", -80)). A
// source sent to a group plays at the product of the gains of the group and of all
// its parents; -80 dB or lower is silence. Mixers are loaded by name from
// "<assets>/audio/<name>.json" (or registered in code) and cached until the engine
// is reset. The JSON has "groups": [{"name", "parent"}...] in parent-first order and
// "exposed": {"parameter": "group"}.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "nlohmann/json_fwd.hpp"

namespace engine {

class AudioMixer;

class AudioMixerGroup {
 public:
  AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent, std::weak_ptr<AudioMixer> mixer)
      : _name(std::move(name)), _parent(std::move(parent)), _mixer(std::move(mixer)) {}
  const std::string& Name() const { return _name; }
  // "Master/SFX/Effects".
  std::string Path() const;
  std::shared_ptr<AudioMixerGroup> Parent() const { return _parent.lock(); }
  // The mixer the group belongs to (nullptr once it is gone).
  std::shared_ptr<AudioMixer> Mixer() const { return _mixer.lock(); }
  float VolumeDb = 0.f;
  // Linear gain of this group and its parents.
  float Gain() const;

 private:
  std::string _name;
  std::weak_ptr<AudioMixerGroup> _parent;
  std::weak_ptr<AudioMixer> _mixer;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  explicit AudioMixer(std::string name) : _name(std::move(name)) {}
  // A mixer with only a "Master" group.
  static std::shared_ptr<AudioMixer> Create(const std::string& name);
  // Builds from the JSON layout; problems are logged and skipped.
  static std::shared_ptr<AudioMixer> FromJson(const std::string& name, const nlohmann::json& layout);

  // Cached by name; a missing or broken file logs an error and gives a Master-only mixer.
  static std::shared_ptr<AudioMixer> Load(const std::string& name);
  static void Register(std::shared_ptr<AudioMixer> mixer);
  static void ClearLoaded();

  const std::string& Name() const { return _name; }
  std::shared_ptr<AudioMixerGroup> Master() const { return _groups.empty() ? nullptr : _groups.front(); }
  // A new group under parent (Master when null); nullptr when the name is taken.
  std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& name, std::shared_ptr<AudioMixerGroup> parent = nullptr);
  std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;
  // Groups whose path contains subPath, in tree order ("SFX" finds "Master/SFX" first).
  std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(const std::string& subPath) const;
  const std::vector<std::shared_ptr<AudioMixerGroup>>& Groups() const { return _groups; }

  // Exposes a group's volume under a parameter name.
  bool Expose(const std::string& parameter, const std::string& groupName);
  // dB, clamped to -80..20. False when no such parameter is exposed.
  bool SetFloat(const std::string& parameter, float db);
  bool GetFloat(const std::string& parameter, float& db) const;
  // Back to 0 dB.
  bool ClearFloat(const std::string& parameter);

 private:
  std::string _name;
  std::vector<std::shared_ptr<AudioMixerGroup>> _groups;
  std::map<std::string, std::weak_ptr<AudioMixerGroup>> _exposed;
};

// dB to a linear gain; -80 dB and below is 0.
float DecibelsToGain(float db);

}  // namespace engine
