// A streamed scene named by the value the level stores: the scene asset picked when
// authoring stays out of the run, only its name is used. An empty name names nothing,
// and every user of the field refuses it loudly.
#pragma once
#include <string>

namespace taWorldManager {

class SceneField {
 public:
  SceneField() = default;
  explicit SceneField(std::string sceneName) : _sceneName(std::move(sceneName)) {}

  const std::string& SceneName() const { return _sceneName; }
  bool IsEmpty() const { return _sceneName.empty(); }

 private:
  std::string _sceneAsset;  // authoring only: never read at run time
  std::string _sceneName;
};

}  // namespace taWorldManager
