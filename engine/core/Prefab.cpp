/*
 * Makes objects in two ways, by running a builder on a fresh object or by copying a live object's
 * tree, and brackets both with the World's BeginBuilding and EndBuilding. Cloning takes two
 * passes: CloneInto copies objects and components while filling a CloneMap, then the copied
 * components get RemapReferences with the finished map.
 */
#include "engine/core/Prefab.h"

#include <map>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::map<std::string, Prefab>& Registry() {
  static std::map<std::string, Prefab> r;
  return r;
}

SceneObject& Build(const Prefab& prefab, Transform* parent, const Vec3* pos, const Quat* rot) {
  auto& w = World::Get();
  SceneObject& o = w.NewObject(prefab.name, parent);
  // Built while marked so nothing wakes half made.
  w.BeginBuilding(o);
  // Placed before the builder so it can read the pose, and again afterwards in case it moved the
  // object. With no pose given, the builder's own placement stays.
  if (pos) o.GetTransform().SetPosition(*pos);
  if (rot) o.GetTransform().SetRotation(*rot);
  try {
    if (prefab.build) prefab.build(o);
  } catch (const std::exception& e) {
    // The object is kept as far as the builder got, and EndBuilding below still runs for it.
    Log::Exception(e.what(), "building prefab " + prefab.name);
  }
  if (pos) o.GetTransform().SetPosition(*pos);
  if (rot) o.GetTransform().SetRotation(*rot);
  w.EndBuilding(o);
  return o;
}

// Leaves out the position, rotation and active flag of src itself: the caller sets those on dst
// first, as the child loop below does before it recurses.
void CloneInto(const SceneObject& src, SceneObject& dst, CloneMap& map, std::vector<Component*>& copies) {
  map.Add(src, dst);
  dst.SetTag(src.Tag());
  dst.SetLayer(src.Layer());
  dst.GetTransform().SetLocalScale(src.GetTransform().LocalScale());
  for (auto& c : src.Components()) {
    if (c->EngineState().destroyed) continue;
    auto copy = c->Clone();
    if (!copy) {
      Log::Error(std::string("Component ") + typeid(*c).name() + " cannot be cloned; skipped", src.Name());
      continue;
    }
    Component& added = dst.AddComponent(std::move(copy));
    map.Add(*c, added);
    copies.push_back(&added);
  }
  for (auto& ch : src.Children()) {
    SceneObject& d = SceneObject::Create(ch->Name(), &dst.GetTransform());
    d.GetTransform().SetLocalPosition(ch->GetTransform().LocalPosition());
    d.GetTransform().SetLocalRotation(ch->GetTransform().LocalRotation());
    if (!ch->ActiveSelf()) d.SetActive(false);
    CloneInto(*ch, d, map, copies);
  }
}
}  // namespace

void Prefabs::Register(const std::string& name, std::function<void(SceneObject&)> build) {
  // A known name is replaced in place. Map nodes do not move, so pointers from Find outlast later
  // registrations, until Clear.
  Registry()[name] = Prefab{name, std::move(build)};
}
const Prefab* Prefabs::Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second;
}
void Prefabs::Clear() { Registry().clear(); }

SceneObject& Instantiate(const Prefab& prefab, Transform* parent) { return Build(prefab, parent, nullptr, nullptr); }
SceneObject& Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent) {
  return Build(prefab, parent, &position, &rotation);
}
SceneObject* Instantiate(const std::string& name, Transform* parent) {
  const Prefab* p = Prefabs::Find(name);
  if (!p) {
    Log::Error("Prefab '" + name + "' is not registered");
    return nullptr;
  }
  return &Instantiate(*p, parent);
}

SceneObject& Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays) {
  auto& w = World::Get();
  SceneObject& o = w.NewObject(original.Name() + "(Clone)", parent);
  w.BeginBuilding(o);
  if (!original.ActiveSelf()) o.SetActive(false);
  // Without a parent the world pose is used: an original at local (1,0,0) under an unrotated,
  // unscaled parent at (10,0,0) is cloned to (11,0,0).
  if (worldPositionStays || !parent) {
    o.GetTransform().SetPosition(original.GetTransform().Position());
    o.GetTransform().SetRotation(original.GetTransform().Rotation());
  } else {
    o.GetTransform().SetLocalPosition(original.GetTransform().LocalPosition());
    o.GetTransform().SetLocalRotation(original.GetTransform().LocalRotation());
  }
  CloneMap map;
  std::vector<Component*> copies;
  CloneInto(original, o, map, copies);
  // Must wait for the full tree, since a component on the root may refer to a child that is copied
  // after it.
  for (Component* c : copies) c->RemapReferences(map);
  w.EndBuilding(o);
  return o;
}

}  // namespace engine
