// A collider made of triangles. On a static object (no RigidBody above it) the mesh is
// used as it is: an exact, double-sided triangle surface, the right choice for roads,
// terrain and buildings. Under a RigidBody only convex shapes can move, so the mesh's
// convex hull is used instead (logged once when Convex is off).
#pragma once
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

struct TriangleMesh {
  std::vector<Vec3> Vertices;
  std::vector<int> Indices;  // three per triangle, into Vertices

  int TriangleCount() const { return static_cast<int>(Indices.size() / 3); }
  // True when there is at least one triangle and every index is in range.
  bool IsValid() const;
  // Appends an axis-aligned box (12 triangles) with the given centre and size.
  void AddBox(const Vec3& center, const Vec3& size, bool withBottom = true);
  // Appends a quad a-b-c-d (two triangles).
  void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
};

class MeshCollider : public Cloneable<MeshCollider, Collider> {
 public:
  const std::shared_ptr<const TriangleMesh>& Mesh() const { return _mesh; }
  void SetMesh(std::shared_ptr<const TriangleMesh> mesh);
  bool Convex() const { return _convex; }
  void SetConvex(bool convex);
  ColliderShape Shape() const override { return ColliderShape::Mesh; }
  float Volume(const Vec3& scale) const override;  // of the bounding box

 private:
  std::shared_ptr<const TriangleMesh> _mesh;
  bool _convex = false;
};

}  // namespace engine
