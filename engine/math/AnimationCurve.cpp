/*
 * Stores keyframes, evaluates them as cubic Hermite segments and converts them to and from JSON.
 * Evaluate searches by bisection and divides by the gap between neighbouring keys, so it needs
 * finite key times in strictly rising order. SetKeys establishes that for whole lists, including
 * those built by the factories and the JSON reader, while AddKey and MoveKey keep it for single
 * edits.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

namespace {
bool Earlier(const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; }
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  // Must come before the sort: a NaN time compares false with everything and would break the
  // ordering stable_sort requires.
  std::erase_if(keys, [](const Keyframe& k) { return !std::isfinite(k.Time); });
  // Stability matters, since it keeps keys of equal time in the order given. Times 1, 0, 1 become
  // 0, 1 with the earlier of the two 1s kept.
  std::stable_sort(keys.begin(), keys.end(), Earlier);
  // Two keys at one time would make a zero-length segment: the first one wins.
  keys.erase(std::unique(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.Time == b.Time; }), keys.end());
  _keys = std::move(keys);
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
  return AnimationCurve({{t0, v, 0, 0}, {t1, v, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero in the slope, so the curve becomes one key holding the end
  // value.
  if (t0 == t1) return AnimationCurve({{t0, v1, 0, 0}});
  float slope = (v1 - v0) / (t1 - t0);
  // The inner tangents both equal the slope, which makes the Hermite segment a straight line: (0,
  // 0) to (2, 10) uses 5. The outer tangents have no segment to shape.
  return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({{t0, v1, 0, 0}});
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float AnimationCurve::Evaluate(float t) const {
  if (_keys.empty()) return 0.f;
  // This test and the next leave t strictly between the first and last key, so the search below
  // can return neither begin() nor end() and it - 1 is valid.
  if (std::isnan(t) || t <= _keys.front().Time) return _keys.front().Value;
  if (t >= _keys.back().Time) return _keys.back().Value;
  // Finds the first key later than t. At exactly a key's time that key starts the segment, so a
  // step shows its new value from that moment on.
  auto it = std::upper_bound(_keys.begin(), _keys.end(), t, [](float time, const Keyframe& k) { return time < k.Time; });
  const Keyframe& k1 = *it;
  const Keyframe& k0 = *(it - 1);
  float dt = k1.Time - k0.Time;
  // Tangents are value per unit of time; multiplying by the segment's duration fits them to s,
  // which runs from 0 to 1.
  float m0 = k0.OutTangent * dt;
  float m1 = k1.InTangent * dt;
  // An infinite tangent on either side holds the left key's value. Letting it into the polynomial
  // would give infinities or NaN.
  if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.Value;
  float s = (t - k0.Time) / dt;
  float s2 = s * s, s3 = s2 * s;
  // With flat tangents from 0 to 10, s = 0.25 gives 1.5625 and s = 0.5 gives 5.
  return (2 * s3 - 3 * s2 + 1) * k0.Value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * k1.Value +
         (s3 - s2) * m1;
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

int AnimationCurve::AddKey(const Keyframe& key) {
  if (!std::isfinite(key.Time)) return -1;
  // lower_bound gives the first key not earlier than the new one, so a key of the same time can
  // only be at this position.
  auto it = std::lower_bound(_keys.begin(), _keys.end(), key, Earlier);
  if (it != _keys.end() && it->Time == key.Time) return -1;
  it = _keys.insert(it, key);
  return static_cast<int>(it - _keys.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= Length() || !std::isfinite(key.Time)) return -1;
  // Duplicates are looked for before the erase, so a move refused here leaves the curve as it was.
  // With keys at 0, 1 and 2, moving key 0 to time 1.5 returns index 1.
  for (int i = 0; i < Length(); ++i)
    if (i != index && _keys[i].Time == key.Time) return -1;
  _keys.erase(_keys.begin() + index);
  return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < Length()) _keys.erase(_keys.begin() + index);
}

namespace {
// JSON has no infinity, so a non-finite tangent is written as null. Its sign is lost, which does
// not matter to Evaluate: either sign makes a step.
nlohmann::json Number(float f) { return std::isfinite(f) ? nlohmann::json(f) : nlohmann::json(nullptr); }
}  // namespace

void to_json(nlohmann::json& j, const AnimationCurve& curve) {
  nlohmann::json keys = nlohmann::json::array();
  for (auto& k : curve.Keys()) keys.push_back({k.Time, k.Value, Number(k.InTangent), Number(k.OutTangent)});
  j = nlohmann::json{{"keys", std::move(keys)}};
}

// Keys are gathered in a local list and handed over only once all have passed, so out is unchanged
// on failure. SetKeys still sorts and drops duplicate times, so out may hold fewer keys than the
// array.
bool CurveFromJson(const nlohmann::json& j, AnimationCurve& out, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array()) return fail("a curve needs a \"keys\" array");
  std::vector<Keyframe> keys;
  int i = 0;
  for (auto& k : j["keys"]) {
    std::string where = "key " + std::to_string(i++);
    if (!k.is_array() || k.size() < 2 || k.size() > 4) return fail(where + ": expected [time, value, in, out]");
    // Tangents left out of a short entry stay 0, that is, flat.
    float f[4] = {0, 0, 0, 0};
    for (size_t n = 0; n < k.size(); ++n) {
      if (k[n].is_number())
        f[n] = k[n].get<float>();
      else if (n >= 2 && k[n].is_null())
        f[n] = std::numeric_limits<float>::infinity();
      else
        return fail(where + ": item " + std::to_string(n) + " is not a number");
    }
    if (!std::isfinite(f[0]) || !std::isfinite(f[1])) return fail(where + ": time and value must be finite");
    keys.push_back({f[0], f[1], f[2], f[3]});
  }
  out.SetKeys(std::move(keys));
  return true;
}

// The hook nlohmann::json calls for get<AnimationCurve>(), which has no return value to report
// through and so throws.
void from_json(const nlohmann::json& j, AnimationCurve& curve) {
  std::string error;
  if (!CurveFromJson(j, curve, &error)) throw std::invalid_argument("AnimationCurve: " + error);
}

}  // namespace engine
