/*
 * Turns key presses and a console command into clicks on the mission canvas's buttons. Both routes
 * end in Tap, which maps a short name to a path below the canvas and clicks the button it finds
 * through the event system. Start must have cached the canvas before Update can act on a key.
 */
#include "content/MissionStandIns.h"

#include "bike/player/BikeEntity.h"
#include "framework/signals/SceneBus.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "city/missions/MissionCanvas.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/console/ConsoleLog.h"
#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"
#include "framework/signals/GameSignals.h"

namespace content {

namespace {
// Paths run from the canvas's own transform, so they must match the names in its hierarchy. An
// unknown name gives null, which Tap reports like a button that is not shown.
const char* ButtonPath(const std::string& name) {
  if (name == "start") return "Start Panel/Start Button";
  if (name == "cancel") return "Start Panel/Cancel Button";
  if (name == "next") return "End Panel/Next Mission Button";
  if (name == "free") return "End Panel/Free Mode Button";
  if (name == "menu") return "End Panel/Menu Button";
  return nullptr;
}
}  // namespace

bool MissionPanelKeys::Tap(const std::string& button) {
  using taConsole::ConsoleLog;
  auto* canvas = engine::FindObjectOfType<Game::Presenters::MissionCanvas>(true);
  const char* path = ButtonPath(button);
  engine::Transform* t = canvas && path ? canvas->GetTransform().Find(path) : nullptr;
  // A button that exists on a hidden panel counts as not found, so a console command can't press
  // it out of turn.
  engine::Button* b = t && t->GetSceneObject().ActiveInHierarchy() ? t->GetSceneObject().GetComponent<engine::Button>()
                                                                   : nullptr;
  if (!b) {
    ConsoleLog::Log("[Mission Panel] No shown button '" + button + "' (start, cancel, next, free, menu)",
                    ConsoleLog::LogType::Warning);
    return false;
  }
  engine::EventSystem::Current().Click(*b);
  return true;
}

void MissionPanelKeys::Start() {
  _canvas = GetComponent<Game::Presenters::MissionCanvas>();
  if (auto* console = taConsole::TaConsole::Instance())
    console->SubscribeMethod<std::string>("missionPanel", *this, [](std::string button) { Tap(button); });
}

void MissionPanelKeys::Update() {
  auto* keys = engine::InputSystem::Get().GetKeyboard();
  auto* canvas = _canvas.Get();
  if (!keys || !canvas || engine::EventSystem::Current().WantsTextInput()) return;  // typing in the console
  bool start = canvas->_startPanel.Parent && canvas->_startPanel.Parent->ActiveInHierarchy();
  bool end = canvas->_endPanel.Parent && canvas->_endPanel.Parent->ActiveInHierarchy();
  if (keys->WasPressedThisFrame("enter")) {
    // The start panel wins if both are active, and with neither active the key does nothing.
    if (start) Tap("start");
    else if (end) Tap("next");
  } else if (keys->WasPressedThisFrame("backspace")) {
    if (start) Tap("cancel");
    else if (end) Tap("free");
  }
}

}  // namespace content
