// The loading scene: picks the scene set of the chosen run (GameData.MissionType and
// SceneInfoId), loads its scenes one after the other additively (base scenes, detail
// scenes by the "detail" setting, the random-mission scenes, the gameplay scene last),
// moves a bar with a bike icon that tilts as it fills, activates everything and then
// unloads itself. The set's minimap calibration goes into GameData.
//
// The scene sets are a data asset ("scenes/Scene Infos"): SceneInfos (story and free
// ride, by SceneInfoId), RandomMissionSceneInfos and CopMissionSceneInfos (two each, by
// whether RandomMissionSpawnIndex is 0). A free ride (MissionType None) uses the story
// sets. An empty load list or a missing set is logged and the loading scene closes.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/state/MinimapInfo.h"

namespace Game::Scriptables {

struct SceneInfo {
  std::string GameplayScene;
  std::vector<std::string> BaseScenes;
  std::vector<std::string> QualityMidScenes;
  std::vector<std::string> QualityHighScenes;
  std::vector<std::string> RandomMissionScenes;
  ::Game::Scriptables::MinimapInfo MinimapInfo;
};

struct SceneInfoTable {
  static constexpr const char* kPath = "scenes/Scene Infos";
  std::vector<SceneInfo> SceneInfos;
  std::vector<SceneInfo> RandomMissionSceneInfos;
  std::vector<SceneInfo> CopMissionSceneInfos;
};

void from_json(const nlohmann::json& j, MinimapInfo& info);
void from_json(const nlohmann::json& j, SceneInfo& info);
void from_json(const nlohmann::json& j, SceneInfoTable& table);

}  // namespace Game::Scriptables

namespace Game::Controllers {

inline constexpr const char* kDetailKey = "detail";

class Loading : public engine::Cloneable<Loading> {
 public:
  engine::Ref<engine::Image> _barFillImage;
  engine::Ref<engine::RectTransform> _bikeIcon;
  std::vector<Game::Scriptables::SceneInfo> SceneInfos;
  std::vector<Game::Scriptables::SceneInfo> RandomMissionSceneInfos;
  std::vector<Game::Scriptables::SceneInfo> CopMissionSceneInfos;

  // The scene paths of a set in load order at a detail level.
  static std::vector<std::string> LoadOrder(const Game::Scriptables::SceneInfo& info, int detail);

  const std::vector<std::string>& Scenes() const { return _scenes; }
  int Stage() const { return _stage; }
  bool IsLoading() const { return _loading; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_barFillImage);
    map.Remap(_bikeIcon);
  }

 private:
  void AddScenes(const Game::Scriptables::SceneInfo& info);
  void StartLoad(size_t index);
  void UpdateLoadingBar();
  engine::Routine LoadNext();
  engine::Routine Close();

  std::vector<std::string> _scenes;
  engine::Scene* _loadingScene = nullptr;
  std::vector<std::shared_ptr<engine::AsyncOperation>> _sceneLoadOperations;
  int _stage = 0;
  engine::RoutineId _lastRoutine = 0;
  bool _loading = false;
  bool _closing = false;
  int _sceneLoadedListener = 0;
};

}  // namespace Game::Controllers
