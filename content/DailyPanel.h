// The daily challenges panel as the hub shows it: a titled card with the day's three
// rows and a close button, and the three row templates it makes them from (registered
// as prefabs). The hub's menu builds it with BuildDailyPanel under its own canvas, left
// inactive, and its "Dailies" button shows it: the panel starts (and draws or rebuilds
// its rows) the first time it is shown. The hub's scene binds the bus the ad row
// listens on. The scene "Dailies" shows the panel alone over the run's save record.
//
// Paths a player (and a test) reads, each row named by its challenge id:
//   Daily Missions/Rows/<Id>/Incomplete/Title, .../Counter, .../Incomplete/Reward Amount
//   Daily Missions/Rows/<Id>/Collect/Collect Button, .../Complete, .../Next In
//   Daily Missions/Rows/WatchAds/Incomplete/Ad Button
#pragma once
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace Game::Presenters {
class UIDailyMissionPresenter;
}

namespace content {

constexpr int kDailiesScene = 91;  // build index (not used by the game)

// Registers the three row prefabs (once).
void RegisterDailyRowTemplates();
// The panel under parent (a canvas or a rect in one).
Game::Presenters::UIDailyMissionPresenter& BuildDailyPanel(engine::Transform& parent);
// The stand-in scene: a camera, a canvas and the panel.
void BuildDailiesScene(engine::Scene&);

}  // namespace content
