/*
 * Turns a grid of heights into drawn and collision meshes, and swaps the drawn mesh as the allowed
 * pixel error changes. Both builders walk the same thinned rows and columns, so at equal steps
 * their surfaces coincide. New data, a new pixel error and Awake all end in Apply, which builds a
 * level the first time it is wanted and then reuses it. The cached levels belong to the current
 * field, so replacing the data must drop them first.
 */
#include "engine/render/Terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
// The indices kept at a step: 0, step, 2 step, ... and always the last one.
std::vector<int> Kept(int count, int step) {
  std::vector<int> k;
  // Stops short of the last index so it is not added twice. With step 4, nine points keep 0, 4, 8
  // and eight points keep 0, 4, 7, the last cell being narrower. step must be at least 1 or the
  // loop would not advance.
  for (int i = 0; i < count - 1; i += step) k.push_back(i);
  k.push_back(count - 1);
  return k;
}
}  // namespace

// The height here is the mean of all samples, not the middle of the lowest and highest.
Vec3 HeightField::Centre() const {
  float sum = 0;
  for (float h : Heights) sum += h;
  Vec3 e = Extent();
  return {e.x * 0.5f, Heights.empty() ? 0.f : sum / static_cast<float>(Heights.size()), e.z * 0.5f};
}

float HeightField::SampleHeight(float x, float z) const {
  if (!IsValid()) return 0;
  float fx = std::clamp(x / CellSize, 0.f, static_cast<float>(CountX - 1));
  float fz = std::clamp(z / CellSize, 0.f, static_cast<float>(CountZ - 1));
  // The cell index stops at the last whole cell, so At(ix + 1) stays in range: with 5 points, the
  // far edge gives fx = 4, ix = 3 and tx = 1.
  int ix = std::min(static_cast<int>(fx), CountX - 2), iz = std::min(static_cast<int>(fz), CountZ - 2);
  float tx = fx - static_cast<float>(ix), tz = fz - static_cast<float>(iz);
  // The same split as the triangles: (0,0)-(0,1)-(1,0) and (1,0)-(0,1)-(1,1).
  float h00 = At(ix, iz), h10 = At(ix + 1, iz), h01 = At(ix, iz + 1), h11 = At(ix + 1, iz + 1);
  // Each side of the diagonal is a flat plane, and both formulas give the same height where tx +
  // tz = 1. The result follows the step 1 mesh; coarser levels can differ from it.
  if (tx + tz <= 1) return h00 + (h10 - h00) * tx + (h01 - h00) * tz;
  return h11 + (h01 - h11) * (1 - tx) + (h10 - h11) * (1 - tz);
}

std::shared_ptr<Mesh> HeightField::BuildMesh(int step) const {
  auto mesh = std::make_shared<Mesh>("Terrain x" + std::to_string(step));
  if (!IsValid()) return mesh;
  std::vector<int> xs = Kept(CountX, step), zs = Kept(CountZ, step);
  const int nx = static_cast<int>(xs.size()), nz = static_cast<int>(zs.size());
  std::vector<Vec3> positions, normals;
  std::vector<Vec2> uvs;
  positions.reserve(static_cast<size_t>(nx) * nz);
  Vec3 extent = Extent();
  for (int iz : zs)
    for (int ix : xs) {
      positions.push_back({CellSize * ix, At(ix, iz), CellSize * iz});
      // Central differences on the full grid: every level shades alike.
      int x0 = std::max(ix - 1, 0), x1 = std::min(ix + 1, CountX - 1);
      int z0 = std::max(iz - 1, 0), z1 = std::min(iz + 1, CountZ - 1);
      // The neighbours are two cells apart inside the grid and one at a border, never zero because
      // a valid field has at least two points each way.
      float dx = (At(x1, iz) - At(x0, iz)) / (CellSize * static_cast<float>(x1 - x0));
      float dz = (At(ix, z1) - At(ix, z0)) / (CellSize * static_cast<float>(z1 - z0));
      normals.push_back(Vec3{-dx, 1, -dz}.Normalized());
      uvs.push_back({CellSize * ix / std::max(1.f, extent.x), CellSize * iz / std::max(1.f, extent.z)});
    }
  std::vector<std::uint32_t> indices;
  indices.reserve(static_cast<size_t>(nx - 1) * (nz - 1) * 6);
  for (int j = 0; j + 1 < nz; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      // Vertices lie row by row: with nx = 5, i = 2 and j = 1, v(0, 1) is 12.
      auto v = [&](int a, int b) { return static_cast<std::uint32_t>((j + b) * nx + i + a); };
      indices.insert(indices.end(), {v(0, 0), v(0, 1), v(1, 0), v(1, 0), v(0, 1), v(1, 1)});
    }
  mesh->SetPositions(std::move(positions));
  mesh->SetNormals(std::move(normals));
  mesh->SetUvs(std::move(uvs));
  mesh->SetIndices(std::move(indices));
  return mesh;
}

std::shared_ptr<TriangleMesh> HeightField::BuildCollisionMesh(int step) const {
  auto tm = std::make_shared<TriangleMesh>();
  if (!IsValid()) return tm;
  std::vector<int> xs = Kept(CountX, step), zs = Kept(CountZ, step);
  const int nx = static_cast<int>(xs.size()), nz = static_cast<int>(zs.size());
  for (int iz : zs)
    for (int ix : xs) tm->Vertices.push_back({CellSize * ix, At(ix, iz), CellSize * iz});
  for (int j = 0; j + 1 < nz; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      auto v = [&](int a, int b) { return (j + b) * nx + i + a; };
      tm->Indices.insert(tm->Indices.end(), {v(0, 0), v(0, 1), v(1, 0), v(1, 0), v(0, 1), v(1, 1)});
    }
  return tm;
}

int Terrain::StepForPixelError(float pixelError) {
  int step = 1;
  // Errors below 20 give step 1, 20 gives 2, 40 gives 4, and 80 or more gives 8, the coarsest
  // level there is a slot for.
  for (float e = 20; e <= pixelError && step < (1 << (kLevels - 1)); e *= 2) step *= 2;
  return step;
}

void Terrain::SetData(HeightField data) {
  if (!data.IsValid()) Log::Error("Terrain " + GetSceneObject().Name() + ": the height field's sizes disagree");
  _data = std::move(data);
  _bounds = {};
  if (_data.IsValid()) {
    auto [lo, hi] = std::minmax_element(_data.Heights.begin(), _data.Heights.end());
    _bounds = {{0, *lo, 0}, {_data.Extent().x, *hi, _data.Extent().z}};
  }
  // The old meshes show the old heights. An applied step of 0 matches no real step, so Apply
  // cannot take its early exit.
  _levels = {};
  _applied = 0;
  Apply();
}

void Terrain::SetHeightmapPixelError(float pixelError) {
  _pixelError = std::max(1.f, pixelError);
  Apply();
}

void Terrain::Awake() { Apply(); }

void Terrain::Apply() {
  int step = DetailStep();
  if (step == _applied || !_data.IsValid()) return;
  auto* renderer = GetComponent<MeshRenderer>();
  // _applied is left alone here, so a later call tries again once a renderer exists.
  if (!renderer) return;
  int level = 0;
  while ((1 << level) < step) ++level;
  if (!_levels[level]) _levels[level] = _data.BuildMesh(step);
  renderer->SetMesh(_levels[level]);
  _applied = step;
}

}  // namespace engine
