#include "engine/render/StaticBatching.h"

#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"

namespace engine {

namespace {

void Collect(SceneObject& o, std::vector<MeshRenderer*>& out) {
  if (!o.ActiveSelf() || o.GetComponent<RigidBody>()) return;
  for (auto* r : o.GetComponents<MeshRenderer>()) out.push_back(r);
  for (const auto& child : o.Children()) Collect(*child, out);
}

bool Batchable(const MeshRenderer& r) {
  const auto& mesh = r.GetMesh();
  if (!r.Enabled() || !mesh || mesh->Indices().empty() || r.HasPropertyBlock() || r.LodMesh || r.LodCullDistance > 0)
    return false;
  if (r.Materials().size() > 1 || r.GetSceneObject().GetComponent<Terrain>()) return false;
  return !r.SharedMaterial() || !r.SharedMaterial()->IsTransparent();
}

}  // namespace

int StaticBatching::Combine(SceneObject& root, float cellSize) {
  std::vector<MeshRenderer*> renderers;
  Collect(root, renderers);
  using Key = std::tuple<const Material*, bool, bool, int, int>;
  struct Group {
    std::shared_ptr<Material> material;
    bool cast = true, receive = true;
    std::shared_ptr<Mesh> mesh;
    std::vector<MeshRenderer*> members;
  };
  std::map<Key, Group> groups;
  Mat4 toRoot = LocalToWorldMatrix(root.GetTransform()).Inverse();
  for (MeshRenderer* r : renderers) {
    if (!Batchable(*r)) continue;
    Vec3 c = r->WorldBounds().Center();
    int cx = static_cast<int>(std::floor(c.x / cellSize)), cz = static_cast<int>(std::floor(c.z / cellSize));
    Key key{r->SharedMaterial().get(), r->ShadowCasting, r->ReceiveShadows, cx, cz};
    Group& g = groups[key];
    if (!g.mesh) {
      g.material = r->SharedMaterial();
      g.cast = r->ShadowCasting;
      g.receive = r->ReceiveShadows;
      g.mesh = std::make_shared<Mesh>("Static Batch");
    }
    g.members.push_back(r);
  }
  int made = 0;
  for (auto& [key, g] : groups) {
    if (g.members.size() < 2) continue;  // one renderer gains nothing
    for (MeshRenderer* r : g.members) {
      g.mesh->Append(*r->GetMesh(), toRoot * r->LocalToWorld());
      r->SetEnabled(false);
    }
    auto& batch = SceneObject::Create("Static Batch " + std::to_string(made++), &root.GetTransform());
    batch.SetLayer(g.members.front()->GetSceneObject().Layer());
    auto& renderer = batch.AddComponent<MeshRenderer>(g.mesh, g.material);
    renderer.ShadowCasting = g.cast;
    renderer.ReceiveShadows = g.receive;
  }
  return made;
}

}  // namespace engine
