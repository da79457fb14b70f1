// The city level's missions, built into its scene: the mission hosts (the loader and
// the story, random and cop hosts), the older mission controller, the leg template
// (pickup and delivery volumes on the "Mission Trigger" layer, which only the bike
// meets, with a visible column for the active one), the set spawn markers and the
// random-mission checkpoints (asset "missions/City Mission Points"), the mission HUD
// with its panels and reward tile template and the toast banner.
#pragma once
#include <optional>

#include "engine/core/Scene.h"
#include "framework/state/MissionKinds.h"

namespace content {

struct MissionContent {
  static constexpr const char* kLegTemplate = "Mission Leg";
  static constexpr const char* kRewardTile = "Reward Tile";
  static constexpr const char* kPointsAsset = "missions/City Mission Points";
  static constexpr const char* kTriggerLayer = "Mission Trigger";
  static constexpr int kTriggerLayerIndex = 16;

  static void Build(engine::Scene& scene);
  // The layer of the mission volumes: named, and meeting only the bike's layer.
  static int TriggerLayer();
};

// The reward and cargo icons ("Icons/Money", "Icons/Diamond", "Icons/Xp", ...), added
// to the sprite atlas once.
void AddRewardSprites();

// A level started without the hub: with a set id, that story set ("missionId" and the
// run's mission kind, as the hub writes them); without, a free ride with no mission.
void ChooseRun(std::optional<int> storySet);
// The hub's choice of a random delivery of that cargo category (three legs).
void ChooseRandomRun(Game::Missions::MissionContentMain content);

}  // namespace content
