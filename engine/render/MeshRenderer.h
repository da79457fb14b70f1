// Draws a mesh with a material at its object's transform. Many renderers sharing a
// mesh, texture and shader kind are drawn in one instanced batch whatever their
// colours, so a city of boxes stays cheap. Materials are shared: SharedMaterial()
// changes every renderer using it, Material() first gives this renderer its own copy.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Mat4.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

class MeshRenderer : public Cloneable<MeshRenderer> {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<engine::Material> material)
      : _mesh(std::move(mesh)), _materials{std::move(material)} {}
  MeshRenderer(const MeshRenderer& o);
  ~MeshRenderer() override;

  const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

  // The first material (nullptr when none): drawn with the engine's default grey.
  const std::shared_ptr<engine::Material>& SharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<engine::Material> material);
  // This renderer's own copy of its first material, made on first use.
  engine::Material& Material();
  const std::vector<std::shared_ptr<engine::Material>>& Materials() const { return _materials; }
  void SetMaterials(std::vector<std::shared_ptr<engine::Material>> materials);

  // Overrides for this renderer only (see MaterialPropertyBlock.h); an empty block clears them.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _block; }
  bool HasPropertyBlock() const { return !_block.IsEmpty(); }
  const MaterialPropertyBlock& PropertyBlock() const { return _block; }

  bool ShadowCasting = true;
  bool ReceiveShadows = true;
  // Beyond this distance from the camera (times the quality LOD bias) it is not
  // drawn; 0 draws it at any distance up to the far clip.
  float LodCullDistance = 0.f;
  // A simpler mesh drawn instead beyond LodDistance (times the quality LOD bias); none
  // or a distance of 0 always draws the mesh itself. Culling uses the mesh's bounds.
  std::shared_ptr<Mesh> LodMesh;
  float LodDistance = 0.f;
  const std::shared_ptr<Mesh>& MeshAtDistance(float distance) const;

  // World placement, cached until the transform changes.
  const Mat4& LocalToWorld() const;
  Bounds WorldBounds() const;

  void OnEnable() override;
  void OnDisable() override;
  RegistrySlot& Slot() { return _slot; }

 private:
  std::shared_ptr<Mesh> _mesh;
  std::vector<std::shared_ptr<engine::Material>> _materials;
  bool _ownsFirstMaterial = false;
  MaterialPropertyBlock _block;
  mutable Mat4 _matrix;
  mutable unsigned long long _matrixVersion = 0;
  mutable const void* _matrixParent = nullptr;
  RegistrySlot _slot;
};

// The world matrix of a transform: parent chain times local translation, rotation, scale.
Mat4 LocalToWorldMatrix(const Transform& t);

}  // namespace engine
