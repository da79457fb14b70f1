/*
 * Loads trick poses from assets and shares them between callers. VelkoPose::Load answers from a
 * cache by path and asks the resource system only on a miss. The JSON readers fill a VelkoPose and
 * its nested PoseConfigs, with ReadVec3 and EaseNamed handling the values that need checking. Bad
 * values are reported by exceptions, so code that runs the readers directly must expect them.
 */
#include "bike/rider/VelkoPose.h"

#include <map>
#include <stdexcept>

#include "engine/core/Resources.h"
#include "framework/console/ConsoleLog.h"
#include "framework/state/AssetJson.h"

namespace Game::Scriptables::Poses {

namespace {

// A missing key leaves v alone, so the default from PoseConfig stands. A key that is present must
// hold exactly three elements, and null throws as well.
void ReadVec3(const nlohmann::json& j, const char* key, engine::Vec3& v) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_array() || it->size() != 3) throw std::invalid_argument(std::string(key) + " must be [x, y, z]");
  v = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// Names are matched with their case, and an unknown one throws instead of falling back to a
// default. An ease must be listed here before pose data can name it.
engine::Ease EaseNamed(const std::string& name) {
  static const std::map<std::string, engine::Ease> eases = {
      {"Linear", engine::Ease::Linear},       {"InSine", engine::Ease::InSine},
      {"OutSine", engine::Ease::OutSine},     {"InOutSine", engine::Ease::InOutSine},
      {"InQuad", engine::Ease::InQuad},       {"OutQuad", engine::Ease::OutQuad},
      {"InOutQuad", engine::Ease::InOutQuad}, {"InCubic", engine::Ease::InCubic},
      {"OutCubic", engine::Ease::OutCubic},   {"InOutCubic", engine::Ease::InOutCubic},
      {"InCirc", engine::Ease::InCirc},       {"OutCirc", engine::Ease::OutCirc},
      {"InOutCirc", engine::Ease::InOutCirc}, {"InBack", engine::Ease::InBack},
      {"OutBack", engine::Ease::OutBack},     {"InOutBack", engine::Ease::InOutBack}};
  auto it = eases.find(name);
  if (it == eases.end()) throw std::invalid_argument("unknown ease '" + name + "'");
  return it->second;
}

}  // namespace

// Fields are written straight into c, so an error partway leaves the earlier ones changed.
// TransitionFinished is not read because it is run-time state, not pose data.
void from_json(const nlohmann::json& j, PoseConfig& c) {
  using AssetJson::Read;
  Read(j, "AngleRequired", c.AngleRequired);
  Read(j, "RequiresActivationAngle", c.RequiresActivationAngle);
  Read(j, "ActivationAngle", c.ActivationAngle);
  Read(j, "AngleRequirementIsLimit", c.AngleRequirementIsLimit);
  Read(j, "LeftHandActive", c.LeftHandActive);
  Read(j, "LeftHandFree", c.LeftHandFree);
  Read(j, "LeftHandGrounded", c.LeftHandGrounded);
  Read(j, "LeftHandBodied", c.LeftHandBodied);
  ReadVec3(j, "LeftHandPos", c.LeftHandPos);
  ReadVec3(j, "LeftHandEuler", c.LeftHandEuler);
  ReadVec3(j, "LeftHandPole", c.LeftHandPole);
  Read(j, "RightHandActive", c.RightHandActive);
  Read(j, "RightHandFree", c.RightHandFree);
  Read(j, "RightHandBodied", c.RightHandBodied);
  ReadVec3(j, "RightHandPos", c.RightHandPos);
  ReadVec3(j, "RightHandEuler", c.RightHandEuler);
  ReadVec3(j, "RightHandPole", c.RightHandPole);
  ReadVec3(j, "HipPos", c.HipPos);
  ReadVec3(j, "HipEuler", c.HipEuler);
  Read(j, "HipDuration", c.HipDuration);
  // Without the key the ease stays InOutCirc; a value that is not a string throws.
  if (auto it = j.find("HipEase"); it != j.end()) c.HipEase = EaseNamed(it->get<std::string>());
  Read(j, "LeftLegActive", c.LeftLegActive);
  ReadVec3(j, "LeftLegPos", c.LeftLegPos);
  ReadVec3(j, "LeftLegEuler", c.LeftLegEuler);
  ReadVec3(j, "LeftLegPole", c.LeftLegPole);
  Read(j, "LeftLegDelay", c.LeftLegDelay);
  Read(j, "LeftLegDuration", c.LeftLegDuration);
  Read(j, "RightLegActive", c.RightLegActive);
  ReadVec3(j, "RightLegPos", c.RightLegPos);
  ReadVec3(j, "RightLegEuler", c.RightLegEuler);
  ReadVec3(j, "RightLegPole", c.RightLegPole);
  Read(j, "RightLegDelay", c.RightLegDelay);
  Read(j, "RightLegDuration", c.RightLegDuration);
  ReadVec3(j, "BodyEuler", c.BodyEuler);
  ReadVec3(j, "BodyOffset", c.BodyOffset);
}

void from_json(const nlohmann::json& j, VelkoPose& p) {
  using AssetJson::Read;
  Read(j, "Name", p.Name);
  // Pose and the elements of IntermediatePoses are PoseConfigs, so the rules of the reader above
  // hold for them too.
  Read(j, "Pose", p.Pose);
  Read(j, "UnlockLevel", p.UnlockLevel);
  Read(j, "PoseIcon", p.PoseIcon);
  Read(j, "StoreTemplate", p.StoreTemplate);
  Read(j, "HasIntermediatePoses", p.HasIntermediatePoses);
  Read(j, "IntermediatePoses", p.IntermediatePoses);
  Read(j, "HeadIk", p.HeadIk);
}

std::shared_ptr<VelkoPose> VelkoPose::Load(const std::string& path) {
  // The cache lives as long as the program and holds a reference to each pose, so a pose stays
  // loaded once read. Callers asking for the same path get the same object, and a change made
  // through one is seen by the others.
  static std::map<std::string, std::shared_ptr<VelkoPose>> cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto loaded = engine::Resources::Load<VelkoPose>(path);
  // A failure is not cached, so the next request for this path tries the load again and logs again
  // if it fails.
  if (!loaded) {
    taConsole::ConsoleLog::Log("[Poses] Could not load pose '" + path + "'", taConsole::ConsoleLog::LogType::Error);
    return nullptr;
  }
  auto pose = std::make_shared<VelkoPose>(std::move(*loaded));
  cache[path] = pose;
  return pose;
}

}  // namespace Game::Scriptables::Poses
