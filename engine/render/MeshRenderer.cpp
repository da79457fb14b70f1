/*
 * Gives a mesh its place in the world and its materials, and lists the renderer in RenderRegistry
 * while it is enabled. LocalToWorld caches the matrix, and WorldBounds builds on it.
 * SharedMaterial hands out the material shared with others, while Material replaces the first slot
 * with a private copy, tracked by _ownsFirstMaterial.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/QualitySettings.h"

namespace engine {

// The parent's matrix stands on the left, so it applies after the local one: a child at x = 1
// under an unrotated parent at x = 5 with scale 2 lands at 7.
Mat4 LocalToWorldMatrix(const Transform& t) {
  Mat4 local = Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
  const Transform* p = t.Parent();
  return p ? LocalToWorldMatrix(*p) * local : local;
}

// The copy shares the mesh and materials but starts with _ownsFirstMaterial false, so its first
// Material() call makes a copy of its own.
MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Cloneable<MeshRenderer>(o),
      ShadowCasting(o.ShadowCasting),
      ReceiveShadows(o.ReceiveShadows),
      LodCullDistance(o.LodCullDistance),
      LodMesh(o.LodMesh),
      LodDistance(o.LodDistance),
      _mesh(o._mesh),
      _materials(o._materials),
      _block(o._block) {}

MeshRenderer::~MeshRenderer() { RenderRegistry<MeshRenderer>::Remove(*this); }

const std::shared_ptr<Material>& MeshRenderer::SharedMaterial() const {
  static const std::shared_ptr<engine::Material> none;
  return _materials.empty() ? none : _materials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<engine::Material> material) {
  if (_materials.empty()) _materials.push_back(std::move(material));
  else _materials.front() = std::move(material);
  _ownsFirstMaterial = false;
}

Material& MeshRenderer::Material() {
  if (!_ownsFirstMaterial) {
    auto copy = SharedMaterial() ? std::make_shared<engine::Material>(*SharedMaterial())
                                 : std::make_shared<engine::Material>("Default", Color{0.7f, 0.7f, 0.7f});
    copy->Name += " (Instance)";
    SetSharedMaterial(std::move(copy));
    // Must follow SetSharedMaterial, which clears the flag; otherwise each call would copy again.
    _ownsFirstMaterial = true;
  }
  return *_materials.front();
}

void MeshRenderer::SetMaterials(std::vector<std::shared_ptr<engine::Material>> materials) {
  _materials = std::move(materials);
  _ownsFirstMaterial = false;
}

const Mat4& MeshRenderer::LocalToWorld() const {
  const Transform& t = GetTransform();
  unsigned long long v = t.Version();
  const void* parent = t.Parent();
  if (v != _matrixVersion || parent != _matrixParent) {
    _matrix = LocalToWorldMatrix(t);
    _matrixVersion = v;
    _matrixParent = parent;
  }
  return _matrix;
}

Bounds MeshRenderer::WorldBounds() const {
  if (!_mesh) return {GetTransform().Position(), GetTransform().Position()};
  return _mesh->GetBounds().Transformed(LocalToWorld());
}

void MeshRenderer::OnEnable() { RenderRegistry<MeshRenderer>::Add(*this); }
void MeshRenderer::OnDisable() { RenderRegistry<MeshRenderer>::Remove(*this); }

const std::shared_ptr<Mesh>& MeshRenderer::MeshAtDistance(float distance) const {
  if (!LodMesh || LodDistance <= 0 || !LodMesh->HasIndices()) return _mesh;
  // LodDistance 40 at a bias of 0.5 switches beyond 20.
  return distance > LodDistance * std::max(0.f, QualitySettings::LodBias) ? LodMesh : _mesh;
}

}  // namespace engine
