/*
 * Hands out property ids and reads overrides by id, returning the caller's fallback for an id that
 * was not set.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include <unordered_map>

namespace engine {

int Shader::PropertyToID(std::string_view name) {
  static std::unordered_map<std::string, int> ids;
  // A new name gets the map's size plus one, so ids start at 1.
  auto [it, added] = ids.try_emplace(std::string(name), static_cast<int>(ids.size()) + 1);
  return it->second;
}

float MaterialPropertyBlock::GetFloat(int id, float fallback) const {
  auto it = _floats.find(id);
  return it == _floats.end() ? fallback : it->second;
}

Vec4 MaterialPropertyBlock::GetVector(int id, const Vec4& fallback) const {
  auto it = _vectors.find(id);
  return it == _vectors.end() ? fallback : it->second;
}

}  // namespace engine
