/*
 * Implements the parts of SceneObject and Scene that walk the object tree, and passes creation,
 * activation and attachment on to World.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}
SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
  return World::Get().NewObject(std::move(name), parent);
}

bool SceneObject::ActiveInHierarchy() const {
  // The loop checks everything below the root and leaves o at the root, which is checked
  // separately because its scene is needed too. One inactive or still building ancestor is enough
  // for false.
  const SceneObject* o = this;
  for (; o->_parent; o = o->_parent)
    if (!o->_activeSelf || o->_building) return false;
  if (!o->_activeSelf || o->_building) return false;
  return !(o->_scene && o->_scene->IsBuilding());
}

void SceneObject::SetActive(bool active) { World::Get().SetActive(*this, active); }

void SceneObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  // Going through SetLayer keeps the change counter right, as objects already on that layer do not
  // raise it.
  for (auto& c : _children) c->SetLayerRecursively(layer);
}

Scene* SceneObject::GetScene() const {
  const SceneObject* o = this;
  while (o->_parent) o = o->_parent;
  return o->_scene;
}

Component& SceneObject::Attach(std::unique_ptr<Component> c) { return World::Get().Attach(*this, std::move(c)); }

Scene::~Scene() = default;

std::vector<SceneObject*> Scene::GetRootObjects() const {
  std::vector<SceneObject*> out;
  for (auto& r : _roots) out.push_back(r.get());
  return out;
}

}  // namespace engine
