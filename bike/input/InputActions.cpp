/*
 * Loads the input document, finds its player map and resolves one handle per action name. The
 * constructor and Dispose both go through FindAll, which asks Find for each name; Find falls back
 * to a placeholder in a second asset, _inert. Handles therefore stay usable when the document, map
 * or action is absent. Enable and Disable act on the main asset alone, so placeholders stay off.
 */
#include "bike/input/InputActions.h"

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

#include "engine/core/Resources.h"
#include "framework/console/ConsoleLog.h"

using taConsole::ConsoleLog;

namespace {

// The order must match the handles array in FindAll, because names and handles are paired by
// index. The static_assert there compares only the lengths, so two swapped names would still
// compile.
constexpr const char* kActionNames[] = {"Throttle",    "Brake",         "Clutch",     "GearDown",         "GearUp",
                                        "Horizontal",  "Vertical",      "Horizontal1", "Vertical1",       "CameraHorizontal",
                                        "Crouch",      "Sprint",        "Action",     "HorizontalAim",    "VerticalAim",
                                        "VerticalMove"};

// The document's text, read once per file for the run.
const std::string* DocumentText() {
  // A file that could not be opened is cached as an empty optional, so it is not tried again.
  // Entries are not erased, which keeps the returned pointer valid.
  static std::map<std::string, std::optional<std::string>> cache;
  auto file = engine::Resources::FilePath(InputActions::kDocumentPath);
  if (!file) return nullptr;
  auto it = cache.find(*file);
  if (it == cache.end()) {
    std::optional<std::string> text;
    if (std::ifstream in(*file, std::ios::binary); in) {
      std::stringstream ss;
      ss << in.rdbuf();
      text = ss.str();
    }
    it = cache.emplace(*file, std::move(text)).first;
  }
  return it->second ? &*it->second : nullptr;
}

}  // namespace

InputActions::InputActions() {
  if (const std::string* text = DocumentText())
    _asset = engine::InputActionAsset::FromJson(*text, "Input Actions");
  else
    ConsoleLog::Log("[Input Actions] The document 'Input Actions' could not be read: no gamepad or keyboard input",
                    ConsoleLog::LogType::Error);
  _asset.SetName("Input Actions");
  _playerActions = _asset.FindActionMap(kMapName);
  // An empty asset is left out here, so an unreadable document does not also log a missing map.
  if (!_playerActions && !_asset.Empty())
    ConsoleLog::Log("[Input Actions] The document has no map 'PlayerActions'", ConsoleLog::LogType::Error);
  FindAll();
  _asset.Disable();
}

engine::InputAction* InputActions::Find(const char* name) {
  engine::InputAction* action = _playerActions ? _playerActions->FindAction(name) : nullptr;
  if (action) return action;
  if (_playerActions)
    ConsoleLog::Log(std::string("[Input Actions] The map 'PlayerActions' has no action '") + name + "'",
                    ConsoleLog::LogType::Error);
  // An inert action of that name: never enabled, it reads 0 and never pressed.
  engine::InputActionMap* inert = _inert.FindActionMap("Inert");
  if (!inert) inert = &_inert.AddMap("Inert");
  // FindAll runs again on Dispose, so a placeholder made earlier under this name is reused instead
  // of duplicated.
  if (engine::InputAction* existing = inert->FindAction(name)) return existing;
  return &inert->AddAction(name);
}

void InputActions::FindAll() {
  engine::InputAction** handles[] = {&_throttle,   &_brake,    &_clutch,           &_gearDown, &_gearUp, &_horizontal,
                                     &_vertical,   &_horizontal1, &_vertical1,    &_cameraHorizontal, &_crouch, &_sprint,
                                     &_action,     &_horizontalAim, &_verticalAim, &_verticalMove};
  static_assert(std::size(handles) == std::size(kActionNames));
  for (size_t i = 0; i < std::size(handles); ++i) *handles[i] = Find(kActionNames[i]);
}

std::vector<engine::InputAction*> InputActions::GetEnumerator() const { return _asset.Actions(); }

void InputActions::Dispose() {
  _asset.Disable();
  _asset = engine::InputActionAsset();
  // This pointer led into the asset just replaced. It must be null before FindAll, so that Find
  // skips the map and returns placeholders without logging.
  _playerActions = nullptr;
  FindAll();  // the handles now name inert actions
}

void InputActions::Enable() { _asset.Enable(); }
void InputActions::Disable() { _asset.Disable(); }

// After Dispose, or when the document lacks the map, Get returns null and the call does nothing.
void InputActions::PlayerActionsActions::Enable() const {
  if (auto* map = Get()) map->Enable();
}
void InputActions::PlayerActionsActions::Disable() const {
  if (auto* map = Get()) map->Disable();
}
bool InputActions::PlayerActionsActions::enabled() const {
  auto* map = Get();
  return map && map->Enabled();
}
