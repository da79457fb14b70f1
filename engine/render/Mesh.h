// Triangle meshes: positions, normals, texture coordinates, optional vertex colours
// and a triangle list. A triangle's front face is the side from which its corners run
// clockwise on screen; for the engine's space (x right, y up, z forward) that means
// Cross(b - a, c - a) points out of the front face. Meshes are shared by renderers
// through std::shared_ptr; every change bumps Version() so the GPU copy is refreshed.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Vec.h"

namespace engine {

// An axis-aligned box.
struct Bounds {
  Vec3 Min{0, 0, 0};
  Vec3 Max{0, 0, 0};
  Vec3 Center() const { return (Min + Max) * 0.5f; }
  Vec3 Size() const { return Max - Min; }
  Vec3 Extents() const { return (Max - Min) * 0.5f; }
  void Encapsulate(const Vec3& p) { Min = Vec3::Min(Min, p); Max = Vec3::Max(Max, p); }
  // The box around this one after a transform.
  Bounds Transformed(const Mat4& m) const;
};

class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh") : _name(std::move(name)) {}

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  const std::vector<Vec3>& Positions() const { return _positions; }
  const std::vector<Vec3>& Normals() const { return _normals; }
  const std::vector<Vec2>& Uvs() const { return _uvs; }
  const std::vector<Color>& Colors() const { return _colors; }
  const std::vector<std::uint32_t>& Indices() const { return _indices; }
  // Counts stay as they were when the arrays are released (see GpuOnly).
  int VertexCount() const { return _released ? _releasedVertices : static_cast<int>(_positions.size()); }
  int TriangleCount() const { return _released ? _releasedTriangles : static_cast<int>(_indices.size() / 3); }

  // Setting positions recomputes the bounds. Normals, uvs and colours are either
  // empty or one per vertex; indices name existing vertices, three per triangle.
  void SetPositions(std::vector<Vec3> positions);
  void SetNormals(std::vector<Vec3> normals);
  void SetUvs(std::vector<Vec2> uvs);
  void SetColors(std::vector<Color> colors);
  void SetIndices(std::vector<std::uint32_t> indices);
  void Clear();
  // Flat-or-smooth normals from the triangles (area weighted, shared vertices smooth).
  void RecalculateNormals();
  const Bounds& GetBounds() const { return _bounds; }
  // False (with the reason) when the arrays disagree: the renderer skips such a mesh.
  bool Validate(std::string* why = nullptr) const;
  unsigned long long Version() const { return _version; }

  // A mesh that only the GPU reads (a static batch, a surface piece) lets the renderer
  // drop its arrays once uploaded, as textures drop their pixels: the counts, bounds and
  // version stay, the arrays read empty and the mesh cannot be uploaded again. Setting
  // an array afterwards starts it over with what is set.
  void SetGpuOnly(bool gpuOnly) { _gpuOnly = gpuOnly; }
  bool GpuOnly() const { return _gpuOnly; }
  void ReleaseArrays();  // no-op unless GpuOnly
  bool Released() const { return _released; }
  // Has indices to draw (released or not).
  bool HasIndices() const { return _released ? _releasedTriangles > 0 : !_indices.empty(); }
  // Room for this many more vertices and indices, so appending many meshes grows the
  // arrays once; ShrinkToFit gives back what was not used.
  void Reserve(size_t moreVertices, size_t moreIndices);
  void ShrinkToFit();

  // Adds another mesh's triangles, placed by a matrix and tinted per vertex.
  void Append(const Mesh& other, const Mat4& placement = Mat4::Identity(), const Color& tint = Color::White());

  // The triangles grouped by the cell of the ground plan (cellSize metres square, in the
  // mesh's own x and z) their centre lies in: one mesh per cell that has any, in cell
  // order, each with the vertices it uses and their attributes. A big surface split so
  // that the view and the far clip can cull it by parts.
  std::vector<std::shared_ptr<Mesh>> SplitByCell(float cellSize) const;

  // Primitives, centred on the origin unless noted.
  static std::shared_ptr<Mesh> Box(const Vec3& size = Vec3::One());
  // Axis along y; `segments` around (at least 3).
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.f, int segments = 24);
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  // Axis along y; height is the whole length, caps included (at least 2 * radius).
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f, int segments = 24, int capRings = 6);
  // Lies in the xz plane facing up (+y), width along x, depth along z.
  static std::shared_ptr<Mesh> Plane(float width = 10.f, float depth = 10.f, int subdivisions = 1);
  // A unit quad in the xy plane facing the camera of the default view (-z).
  static std::shared_ptr<Mesh> Quad(float width = 1.f, float height = 1.f);

 private:
  void Touch() { ++_version; }
  void Unrelease() { _released = false; }
  std::string _name;
  std::vector<Vec3> _positions;
  std::vector<Vec3> _normals;
  std::vector<Vec2> _uvs;
  std::vector<Color> _colors;
  std::vector<std::uint32_t> _indices;
  Bounds _bounds;
  unsigned long long _version = 1;
  bool _gpuOnly = false, _released = false;
  int _releasedVertices = 0, _releasedTriangles = 0;
};

}  // namespace engine
