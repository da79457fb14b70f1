// The rig's animation state: named bool parameters looked up by id ("Riding",
// "Idle"). No clips play: the IK gives the rider its posture; the parameters are what
// other code reads and the switch is what a ragdoll turns off.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class Animator : public Cloneable<Animator> {
 public:
  static int StringToHash(const std::string& name) { return static_cast<int>(std::hash<std::string>{}(name)); }
  void SetBool(int id, bool value) { _bools[id] = value; }
  void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value); }
  bool GetBool(int id) const {
    auto it = _bools.find(id);
    return it != _bools.end() && it->second;
  }
  bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }

 private:
  std::map<int, bool> _bools;
};

}  // namespace engine
