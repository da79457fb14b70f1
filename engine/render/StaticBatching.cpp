#include "engine/render/StaticBatching.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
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
  // The look a batch shares: shader, texture and its scale, emission; the colour goes
  // into the vertices.
  using Look = std::tuple<int, std::string, float, float, float, float, float>;
  using Key = std::tuple<Look, bool, bool, int, int, int>;  // and shadows, layer, cell
  struct Group {
    const Material* first = nullptr;  // the first member's material, kept when it is the only one
    bool oneMaterial = true;
    std::vector<MeshRenderer*> members;
  };
  std::map<Key, Group> groups;
  Mat4 toRoot = LocalToWorldMatrix(root.GetTransform()).Inverse();
  for (MeshRenderer* r : renderers) {
    if (!Batchable(*r)) continue;
    Vec3 c = r->WorldBounds().Center();
    int cx = static_cast<int>(std::floor(c.x / cellSize)), cz = static_cast<int>(std::floor(c.z / cellSize));
    const Material* m = r->SharedMaterial().get();
    Color e = m ? m->Emission() : Color::Black();
    Look look = m ? Look{static_cast<int>(m->Shader), m->TextureName, m->TextureScale.x, m->TextureScale.y, e.r, e.g, e.b}
                  : Look{-1, "", 1, 1, 0, 0, 0};
    Group& g = groups[Key{look, r->ShadowCasting, r->ReceiveShadows, r->GetSceneObject().Layer(), cx, cz}];
    if (g.members.empty()) g.first = m;
    g.oneMaterial = g.oneMaterial && g.first == m;
    g.members.push_back(r);
  }
  int made = 0;
  for (auto& [key, g] : groups) {
    if (g.members.size() < 2) continue;  // one renderer gains nothing
    MeshRenderer& lead = *g.members.front();
    auto mesh = std::make_shared<Mesh>("Static Batch");
    mesh->SetGpuOnly(true);  // nothing reads a batch back: the renderer may drop its arrays
    size_t vertices = 0, indices = 0;
    for (MeshRenderer* r : g.members) {
      vertices += static_cast<size_t>(r->GetMesh()->VertexCount());
      indices += r->GetMesh()->Indices().size();
    }
    mesh->Reserve(vertices, indices);
    std::shared_ptr<Material> material = lead.SharedMaterial();
    if (!g.oneMaterial) {
      // A white copy of the look; each member brings its own colour.
      material = std::make_shared<Material>(*material);
      material->Name = "Static Batch";
      material->BaseColor = Color::White();
    }
    for (MeshRenderer* r : g.members) {
      const Material* m = r->SharedMaterial().get();
      Color tint = g.oneMaterial || !m ? Color::White() : m->BaseColor;
      mesh->Append(*r->GetMesh(), toRoot * r->LocalToWorld(), tint);
      r->SetEnabled(false);
      r->SetMesh(nullptr);  // the batch holds its triangles now
    }
    mesh->ShrinkToFit();  // the colours grow as members bring them
    auto& batch = SceneObject::Create("Static Batch " + std::to_string(made++), &root.GetTransform());
    batch.SetLayer(lead.GetSceneObject().Layer());
    auto& renderer = batch.AddComponent<MeshRenderer>(mesh, material);
    renderer.ShadowCasting = std::get<1>(key);
    renderer.ReceiveShadows = std::get<2>(key);
  }
  return made;
}

}  // namespace engine
