// A height-field terrain drawn by the renderer. The field is a grid of heights in
// metres, CountX by CountZ points CellSize apart, with its first point at the object's
// origin (x and z grow with the indices). The detail drawn follows the height-map
// pixel error: 10 or less draws every point, and each doubling of the error skips
// every other row and column once more, down to one point in eight. Needs a
// MeshRenderer on its object, whose mesh it sets; each level is built on first use.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"

namespace engine {

struct HeightField {
  int CountX = 0, CountZ = 0;
  float CellSize = 1;
  std::vector<float> Heights;  // CountX * CountZ, row by row along z

  bool IsValid() const { return CountX >= 2 && CountZ >= 2 && CellSize > 0 && Heights.size() == Size(); }
  size_t Size() const { return static_cast<size_t>(CountX) * static_cast<size_t>(CountZ); }
  float& At(int ix, int iz) { return Heights[static_cast<size_t>(iz) * CountX + ix]; }
  float At(int ix, int iz) const { return Heights[static_cast<size_t>(iz) * CountX + ix]; }
  Vec3 Extent() const { return {CellSize * (CountX - 1), 0, CellSize * (CountZ - 1)}; }
  Vec3 Centre() const;
  // Bilinear height at a point in the field's own coordinates (clamped to its edges).
  float SampleHeight(float x, float z) const;
  // The surface with every step-th point (the last row and column always kept).
  std::shared_ptr<Mesh> BuildMesh(int step) const;
  std::shared_ptr<TriangleMesh> BuildCollisionMesh(int step) const;
};

class Terrain : public Cloneable<Terrain> {
 public:
  static constexpr int kLevels = 4;  // steps 1, 2, 4, 8

  const HeightField& Data() const { return _data; }
  void SetData(HeightField data);
  // The field's box in the object's own space (its first point at the origin).
  const Bounds& LocalBounds() const { return _bounds; }
  float HeightmapPixelError() const { return _pixelError; }
  void SetHeightmapPixelError(float pixelError);
  // The grid step drawn now (1, 2, 4 or 8).
  int DetailStep() const { return StepForPixelError(_pixelError); }
  static int StepForPixelError(float pixelError);

  void Awake() override;

 private:
  void Apply();
  HeightField _data;
  Bounds _bounds;
  float _pixelError = 10;
  std::array<std::shared_ptr<Mesh>, kLevels> _levels;
  int _applied = 0;
};

}  // namespace engine
