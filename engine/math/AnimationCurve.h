// A curve of keyframes (time, value, in and out tangents) evaluated with cubic
// Hermite segments. Outside the keys it holds the first or last value; no keys reads
// 0. An infinite tangent makes its segment a step. Keys stay sorted by time.
// Asset form: {"keys": [[time, value, inTangent, outTangent], ...]} (null = infinite).
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

struct Keyframe {
  float Time = 0;
  float Value = 0;
  float InTangent = 0;
  float OutTangent = 0;
  bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat tangents at both ends: a smooth S from start to end.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  float Evaluate(float time) const;

  // Inserts in time order; returns the index, or -1 when a key already has that time.
  int AddKey(float time, float value);
  int AddKey(const Keyframe& key);
  // Replaces key index by key (re-sorted); returns its new index, -1 when out of range
  // or when another key already has that time.
  int MoveKey(int index, const Keyframe& key);
  void RemoveKey(int index);
  int Length() const { return static_cast<int>(_keys.size()); }
  const Keyframe& operator[](int index) const { return _keys.at(static_cast<size_t>(index)); }
  const std::vector<Keyframe>& Keys() const { return _keys; }
  void SetKeys(std::vector<Keyframe> keys);

  bool operator==(const AnimationCurve&) const = default;

 private:
  std::vector<Keyframe> _keys;
};

// JSON asset helpers (the asset form above). from_json throws on a malformed curve;
// CurveFromJson reports instead.
void to_json(nlohmann::json& j, const AnimationCurve& curve);
void from_json(const nlohmann::json& j, AnimationCurve& curve);
bool CurveFromJson(const nlohmann::json& j, AnimationCurve& out, std::string* error = nullptr);

}  // namespace engine
