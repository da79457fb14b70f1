/*
 * Start chooses a scene set and AddScenes turns it into a list of names, of which one loads at a
 * time. Update watches the load at _stage, allows its activation near the end and starts LoadNext,
 * which waits for it, advances _stage and begins the next load. Success and failure both end in
 * Close, which tells them apart by _stage: equal to the number of scenes means everything loaded,
 * -1 marks a scene that could not be started.
 */
#include "framework/startup/Loading.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/platform/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/services/LoadPlayerHouse.h"
#include "framework/state/GameData.h"

namespace Game::Scriptables {

namespace {
template <class T>
void Read(const nlohmann::json& j, const char* key, T& out) {
  // A missing key or a null leaves out as it was, so the default stands; a value of the wrong type
  // makes get throw.
  if (auto it = j.find(key); it != j.end() && !it->is_null()) out = it->get<T>();
}
engine::Vec2 ReadVec2(const nlohmann::json& j, const char* key, engine::Vec2 fallback) {
  auto it = j.find(key);
  // Only an array of exactly two is taken: [10, 20] gives (10, 20), while [10] keeps the fallback.
  if (it == j.end() || !it->is_array() || it->size() != 2) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}
}  // namespace

void from_json(const nlohmann::json& j, MinimapInfo& info) {
  info.MapSize = ReadVec2(j, "MapSize", info.MapSize);
  info.MapRealWorldSize = ReadVec2(j, "MapRealWorldSize", info.MapRealWorldSize);
  info.MapOrigin = ReadVec2(j, "MapOrigin", info.MapOrigin);
  Read(j, "MaxZoom", info.MaxZoom);
  Read(j, "MinZoom", info.MinZoom);
  Read(j, "Map", info.Map);
}

void from_json(const nlohmann::json& j, SceneInfo& info) {
  Read(j, "GameplayScene", info.GameplayScene);
  Read(j, "BaseScenes", info.BaseScenes);
  Read(j, "QualityMidScenes", info.QualityMidScenes);
  Read(j, "QualityHighScenes", info.QualityHighScenes);
  Read(j, "RandomMissionScenes", info.RandomMissionScenes);
  if (auto it = j.find("MinimapInfo"); it != j.end() && it->is_object()) info.MinimapInfo = it->get<MinimapInfo>();
}

void from_json(const nlohmann::json& j, SceneInfoTable& table) {
  Read(j, "SceneInfos", table.SceneInfos);
  Read(j, "RandomMissionSceneInfos", table.RandomMissionSceneInfos);
  Read(j, "CopMissionSceneInfos", table.CopMissionSceneInfos);
}

}  // namespace Game::Scriptables

namespace Game::Controllers {

using Game::Missions::MissionType;
using taConsole::ConsoleLog;

namespace {
constexpr float kActivationProgress = 0.9f;
constexpr float kBarSeconds = 0.5f;
constexpr float kTiltDegrees = 60.f;
}  // namespace

// With base A, mid B, high C, mission D and gameplay E, detail 0 gives A D E, 1 gives A B D E and
// 2 gives A B C D E.
std::vector<std::string> Loading::LoadOrder(const Game::Scriptables::SceneInfo& info, int detail) {
  std::vector<std::string> out = info.BaseScenes;
  if (detail == 1 || detail == 2) out.insert(out.end(), info.QualityMidScenes.begin(), info.QualityMidScenes.end());
  if (detail == 2) out.insert(out.end(), info.QualityHighScenes.begin(), info.QualityHighScenes.end());
  out.insert(out.end(), info.RandomMissionScenes.begin(), info.RandomMissionScenes.end());
  if (!info.GameplayScene.empty()) out.push_back(info.GameplayScene);
  return out;
}

void Loading::Start() {
  _loading = true;
  _loadingScene = GetSceneObject().GetScene();
  Code::GlobalControllers::GameData* gameData = nullptr;
  if (!taJect::Container::TryResolvePermanent(gameData)) gameData = nullptr;

  const std::vector<Game::Scriptables::SceneInfo>* sets = &SceneInfos;
  int index = 0;
  MissionType type = gameData ? gameData->MissionType : MissionType::Story;
  // An id out of range is set back to 0 in the shared GameData itself, whatever the mission type.
  if (gameData && (gameData->SceneInfoId < 0 || gameData->SceneInfoId >= static_cast<int>(SceneInfos.size())))
    gameData->SceneInfoId = 0;
  // Without GameData the type is Story, so gameData is not null inside this branch.
  if (type == MissionType::Random || type == MissionType::Cop) {
    sets = type == MissionType::Random ? &RandomMissionSceneInfos : &CopMissionSceneInfos;
    index = gameData->RandomMissionSpawnIndex != 0 ? 1 : 0;
  } else {
    // A story run, and a free ride (None): the story sets.
    index = gameData ? gameData->SceneInfoId : 0;
  }
  // Catches an empty list too, where index 0 is already past the end. _scenes stays empty, which
  // Close reads as a failed run.
  if (index >= static_cast<int>(sets->size())) {
    ConsoleLog::Log("[Loading] There is no scene set " + std::to_string(index) + " for this run; nothing to load",
                    ConsoleLog::LogType::Error);
    StartRoutine(Close());
    return;
  }
  AddScenes((*sets)[static_cast<size_t>(index)]);
  if (gameData) gameData->MinimapInfo = (*sets)[static_cast<size_t>(index)].MinimapInfo;
}

void Loading::OnDestroy() {
  // The event is not part of this component, so a handler left on it would go on switching the
  // active scene in later loads.
  if (_sceneLoadedListener) engine::SceneManager::SceneLoaded().Remove(_sceneLoadedListener);
  _sceneLoadedListener = 0;
}

void Loading::AddScenes(const Game::Scriptables::SceneInfo& info) {
  // Detail counts as 1 when the setting is absent.
  _scenes = LoadOrder(info, engine::SettingsStore::GetInt(kDetailKey, 1));
  // Objects the gameplay scene makes as it starts belong to it, not to this scene
  // (which goes away): it becomes the active scene as soon as it is built.
  const std::string gameplay = info.GameplayScene;
  _sceneLoadedListener = engine::SceneManager::SceneLoaded().Add([gameplay](engine::Scene& scene, engine::LoadSceneMode) {
    if (scene.Path() == gameplay || scene.Name() == gameplay) engine::SceneManager::SetActiveScene(scene);
  });
  // One slot per scene, filled by StartLoad as its turn comes; a null slot means not started.
  _sceneLoadOperations.assign(_scenes.size(), nullptr);
  _stage = 0;
  if (_scenes.empty()) {
    ConsoleLog::Log("[Loading] The scene set lists no scenes; nothing to load", ConsoleLog::LogType::Error);
    StartRoutine(Close());
    return;
  }
  StartLoad(0);
}

void Loading::StartLoad(size_t index) {
  auto op = engine::SceneManager::HasScene(_scenes[index])
                ? engine::SceneManager::LoadSceneAsync(_scenes[index], engine::LoadSceneMode::Additive)
                : nullptr;
  if (!op) {
    ConsoleLog::Log("[Loading] No scene named '" + _scenes[index] + "'", ConsoleLog::LogType::Error);
    // Clearing _loading stops Update, and -1 sends Close back to the hub.
    _loading = false;
    _stage = -1;
    StartRoutine(Close());
    return;
  }
  // Holds the finished scene back until Update allows it, so scenes activate in list order.
  op->AllowSceneActivation = false;
  _sceneLoadOperations[index] = std::move(op);
}

void Loading::Update() {
  if (!_loading || _stage < 0 || _stage >= static_cast<int>(_scenes.size())) return;
  auto& op = _sceneLoadOperations[static_cast<size_t>(_stage)];
  // The last test makes this happen once per stage; without it every frame would start another
  // LoadNext.
  if (op && op->Progress() >= kActivationProgress && !op->AllowSceneActivation) {
    op->AllowSceneActivation = true;
    if (_lastRoutine) StopRoutine(_lastRoutine);
    _lastRoutine = StartRoutine(LoadNext());
  }
  UpdateLoadingBar();
}

engine::Routine Loading::LoadNext() {
  if (_stage >= static_cast<int>(_scenes.size())) co_return;
  // A copy of the shared pointer, so the operation stays alive through the waits.
  auto op = _sceneLoadOperations[static_cast<size_t>(_stage)];
  while (op && !op->IsDone()) co_await engine::WaitForSeconds{0.1f};
  ++_stage;
  UpdateLoadingBar();
  // The next load starts only after the previous scene is done. Its own LoadNext comes from
  // Update, so this routine ends here.
  if (_stage < static_cast<int>(_scenes.size())) {
    StartLoad(static_cast<size_t>(_stage));
    co_return;
  }
  for (auto& o : _sceneLoadOperations)
    if (o) o->AllowSceneActivation = true;
  _loading = false;
  co_await Close();
}

engine::Routine Loading::Close() {
  // Only the first call goes on; the ones after it return at once.
  if (_closing) co_return;
  _closing = true;
  co_await engine::WaitForSeconds{1.f};
  // With five scenes, only _stage 5 passes; an empty list is tested separately because 0 < 0 is
  // false.
  if (_stage < 0 || _stage < static_cast<int>(_scenes.size()) || _scenes.empty()) {
    // Nothing (or not everything) loaded: back to the hub rather than an empty world.
    ConsoleLog::Log("[Loading] The run could not be loaded; back to the hub", ConsoleLog::LogType::Error);
    Code::Housing::LoadPlayerHouse::LoadHouseScene();
    co_return;
  }
  // Logged first: the unload destroys this component, and its routines with it.
  ConsoleLog::Log("Scene unloaded!");
  if (_loadingScene) {
    auto unload = engine::SceneManager::UnloadSceneAsync(*_loadingScene);
    _loadingScene = nullptr;
    if (unload) co_await *unload;
  }
}

void Loading::UpdateLoadingBar() {
  if (!_barFillImage || _scenes.empty()) return;
  // Two of four scenes done gives 0.5.
  const float target = static_cast<float>(_stage) / static_cast<float>(_scenes.size());
  auto& bar = *_barFillImage;
  // The icon leans back with the bar's fill as it animates (a bike lifting its front).
  auto tilt = [bar = engine::Ref<engine::Image>(&bar), icon = _bikeIcon] {
    // A half-filled bar tilts the icon by 30 degrees, a full one by 60.
    if (bar && icon)
      icon->GetTransform().SetLocalEulerAngles({0, 0, engine::Mathf::Clamp01(bar->FillAmount()) * kTiltDegrees});
  };
  // Update comes here each frame while loading, so the running tween is ended first; otherwise
  // tweens would pile up on the same bar.
  engine::Tweens::Kill(&bar);
  engine::Tweens::FillAmount(bar, target, kBarSeconds).SetTarget(&bar).OnUpdate(tilt);
  tilt();
  if (!_bikeIcon) return;
  auto* barRect = bar.GetSceneObject().GetComponent<engine::RectTransform>();
  if (barRect) {
    const auto rect = barRect->GetRect();
    auto& icon = *_bikeIcon;
    engine::Tweens::Kill(&icon);
    // The icon aims at the edge of the current fill, not at target: XMin -200, width 400 and fill
    // 0.5 give x = 0.
    engine::Tweens::AnchorPosX(icon, rect.XMin() + rect.Width * bar.FillAmount(), kBarSeconds).SetTarget(&icon);
  }
}

}  // namespace Game::Controllers
