// Per-renderer overrides of material properties: floats and vectors by property id
// (Shader::PropertyToID), set on one MeshRenderer without copying its shared
// material. The renderer reads "_Offset" (x, y) and "_AtlasSize" (a cell's share of
// the texture, both axes) to show one cell of a texture atlas:
// uv = uv x texture scale x _AtlasSize + _Offset.
#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/math/Vec.h"

namespace engine {

class Shader {
 public:
  // A stable id for a property name (the same name gives the same id all run long).
  static int PropertyToID(std::string_view name);
};

class MaterialPropertyBlock {
 public:
  void SetFloat(int id, float value) { _floats[id] = value; }
  void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
  void SetVector(int id, const Vec4& value) { _vectors[id] = value; }
  void SetVector(std::string_view name, const Vec4& value) { SetVector(Shader::PropertyToID(name), value); }
  float GetFloat(int id, float fallback = 0.f) const;
  float GetFloat(std::string_view name, float fallback = 0.f) const { return GetFloat(Shader::PropertyToID(name), fallback); }
  Vec4 GetVector(int id, const Vec4& fallback = {}) const;
  Vec4 GetVector(std::string_view name, const Vec4& fallback = {}) const {
    return GetVector(Shader::PropertyToID(name), fallback);
  }
  bool HasFloat(int id) const { return _floats.count(id) != 0; }
  bool HasVector(int id) const { return _vectors.count(id) != 0; }
  bool IsEmpty() const { return _floats.empty() && _vectors.empty(); }
  void Clear() {
    _floats.clear();
    _vectors.clear();
  }

 private:
  std::map<int, float> _floats;
  std::map<int, Vec4> _vectors;
};

}  // namespace engine
