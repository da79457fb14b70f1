/*
 * Builds trees of mixer groups from code or JSON, caches the mixers by name and turns decibel
 * settings into linear gains. A mixer's group list holds its groups strongly, while the links to
 * parents, to the mixer and from exposed parameters are weak, so there are no ownership cycles.
 * Volumes are stored in dB and converted on each Gain call, so a SetFloat is heard the next time a
 * source asks for its gain.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioResources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The inner static is initialised once, on the first call, so a single reset listener is added
// however often the cache is used.
std::map<std::string, std::shared_ptr<AudioMixer>>& Loaded() {
  static std::map<std::string, std::shared_ptr<AudioMixer>> m;
  static bool hooked = [] {
    World::Get().AddResetListener([] { m.clear(); });
    return true;
  }();
  (void)hooked;
  return m;
}

}  // namespace

float DecibelsToGain(float db) {
  // The floor makes silence exactly 0, where the formula would still give 0.0001. Otherwise 0 dB
  // gives 1, -20 dB gives 0.1, and anything above 20 dB is held at a gain of 10.
  if (db <= -80.f) return 0.f;
  return std::pow(10.f, std::min(db, 20.f) / 20.f);
}

std::string AudioMixerGroup::Path() const {
  auto p = Parent();
  return p ? p->Path() + "/" + _name : _name;
}

float AudioMixerGroup::Gain() const {
  float g = DecibelsToGain(VolumeDb);
  // A group at -20 dB under a Master at -20 dB gives 0.1 * 0.1 = 0.01. The walk ends early once
  // the product is 0, as no parent can raise it again.
  for (auto p = Parent(); p && g > 0; p = p->Parent()) g *= DecibelsToGain(p->VolumeDb);
  return g;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(const std::string& name) {
  auto m = std::make_shared<AudioMixer>(name);
  // Master must go in first: Master() returns the front of the list, and AddGroup uses it as the
  // default parent.
  m->_groups.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr, m));
  return m;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& name, std::shared_ptr<AudioMixerGroup> parent) {
  // Names are unique across the whole mixer, not just under one parent, because FindGroup and
  // Expose look groups up by bare name.
  if (name.empty() || FindGroup(name)) return nullptr;
  if (!parent) parent = Master();
  auto g = std::make_shared<AudioMixerGroup>(name, parent, weak_from_this());
  // Keep tree order: after the parent's last descendant.
  auto at = std::find(_groups.begin(), _groups.end(), parent);
  if (at == _groups.end()) {
    _groups.push_back(g);
    return g;
  }
  // The trailing slash keeps "Master/SFX" from also matching "Master/SFX2". With the list Master,
  // SFX, Effects (under SFX), Music, a new child of SFX steps over Effects, stops at Music and is
  // inserted before it.
  std::string prefix = parent->Path() + "/";
  auto it = at + 1;
  while (it != _groups.end() && (*it)->Path().rfind(prefix, 0) == 0) ++it;
  _groups.insert(it, g);
  return g;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) const {
  for (auto& g : _groups)
    if (g->Name() == name) return g;
  return nullptr;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(const std::string& subPath) const {
  std::vector<std::shared_ptr<AudioMixerGroup>> out;
  for (auto& g : _groups)
    if (g->Path().find(subPath) != std::string::npos) out.push_back(g);
  return out;
}

bool AudioMixer::Expose(const std::string& parameter, const std::string& groupName) {
  auto g = FindGroup(groupName);
  if (!g || parameter.empty()) return false;
  // Exposing a parameter name again points it at the new group.
  _exposed[parameter] = g;
  return true;
}

bool AudioMixer::SetFloat(const std::string& parameter, float db) {
  auto it = _exposed.find(parameter);
  if (it == _exposed.end()) return false;
  auto g = it->second.lock();
  if (!g) return false;
  // A value that is not finite becomes 0 dB, so it cannot spread into the gains of child groups.
  g->VolumeDb = std::isfinite(db) ? std::clamp(db, -80.f, 20.f) : 0.f;
  return true;
}

// On false, db is left as the caller set it.
bool AudioMixer::GetFloat(const std::string& parameter, float& db) const {
  auto it = _exposed.find(parameter);
  if (it == _exposed.end()) return false;
  auto g = it->second.lock();
  if (!g) return false;
  db = g->VolumeDb;
  return true;
}

bool AudioMixer::ClearFloat(const std::string& parameter) { return SetFloat(parameter, 0.f); }

std::shared_ptr<AudioMixer> AudioMixer::FromJson(const std::string& name, const nlohmann::json& j) {
  auto m = Create(name);
  auto warn = [&](const std::string& w) { Log::Error("Mixer '" + name + "': " + w); };
  if (!j.is_object()) {
    warn("the layout is not an object");
    return m;
  }
  if (j.contains("groups")) {
    if (!j["groups"].is_array()) warn("\"groups\" is not a list");
    else
      for (auto& g : j["groups"]) {
        if (!g.is_object() || !g.contains("name") || !g["name"].is_string()) {
          warn("a group has no name");
          continue;
        }
        std::string gname = g["name"];
        // Create has already made Master, and AddGroup would refuse a second one and have it
        // logged as a duplicate.
        if (gname == "Master") continue;
        std::shared_ptr<AudioMixerGroup> parent;
        if (g.contains("parent") && g["parent"].is_string()) {
          // Only groups added so far can be found, which is why parents must come first in the
          // list.
          parent = m->FindGroup(g["parent"].get<std::string>());
          if (!parent) warn("group '" + gname + "' names an unknown parent; it goes under Master");
        }
        auto made = m->AddGroup(gname, parent);
        if (!made) {
          warn("group '" + gname + "' is defined twice");
          continue;
        }
        if (g.contains("volume") && g["volume"].is_number()) made->VolumeDb = std::clamp(g["volume"].get<float>(), -80.f, 20.f);
      }
  }
  if (j.contains("exposed")) {
    if (!j["exposed"].is_object()) warn("\"exposed\" is not an object");
    else
      for (auto& [param, group] : j["exposed"].items())
        if (!group.is_string() || !m->Expose(param, group.get<std::string>()))
          warn("parameter '" + param + "' names no group");
  }
  return m;
}

std::shared_ptr<AudioMixer> AudioMixer::Load(const std::string& name) {
  auto& loaded = Loaded();
  auto it = loaded.find(name);
  if (it != loaded.end()) return it->second;
  std::string path = AudioResources::Root() + "/audio/" + name + ".json";
  std::shared_ptr<AudioMixer> m;
  // The name is checked before the stream is opened, so a name holding a slash or ".." never
  // reaches the file system.
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
    Log::Error("Mixer name '" + name + "' is not a plain name");
  } else if (std::ifstream in(path); !in) {
    Log::Error("Cannot load mixer '" + name + "' (" + path + ")");
  } else {
    try {
      m = FromJson(name, nlohmann::json::parse(in));
    } catch (const std::exception& e) {
      Log::Error("Mixer '" + name + "' (" + path + ") is not valid JSON: " + e.what());
    }
  }
  if (!m) m = Create(name);
  loaded[name] = m;
  return m;
}

void AudioMixer::Register(std::shared_ptr<AudioMixer> mixer) {
  // std::move is only a cast here, so Name() is still read from a live mixer before the assignment
  // empties the pointer. An earlier mixer of the same name is replaced.
  if (mixer) Loaded()[mixer->Name()] = std::move(mixer);
}

void AudioMixer::ClearLoaded() { Loaded().clear(); }

}  // namespace engine
