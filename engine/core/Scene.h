// A loaded scene: a name, a path, a build index and its root objects. Scenes are
// built by the builder functions registered with SceneManager (content/ registers
// the game's). While a scene is being built its objects get no callbacks; once the
// builder has returned, every active object is woken in hierarchy order.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

class Scene {
 public:
  Scene(std::string name, std::string path, int buildIndex, int handle)
      : _name(std::move(name)), _path(std::move(path)), _buildIndex(buildIndex), _handle(handle) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  const std::string& Name() const { return _name; }
  const std::string& Path() const { return _path; }
  int BuildIndex() const { return _buildIndex; }
  int Handle() const { return _handle; }
  bool IsLoaded() const { return _loaded; }
  bool IsBuilding() const { return _building; }
  int RootCount() const { return static_cast<int>(_roots.size()); }
  std::vector<SceneObject*> GetRootObjects() const;
  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }

 private:
  friend class World;
  friend class SceneObject;
  friend class Transform;
  std::string _name, _path;
  int _buildIndex;
  int _handle;
  bool _loaded = false;
  bool _building = false;
  std::vector<std::unique_ptr<SceneObject>> _roots;
};

}  // namespace engine
