// Action maps and the asset that holds them, read from our JSON map format (documented
// in engine/input/README.md). Names of maps and actions are matched without regard to
// case. A map file that cannot be read gives an empty asset and logged errors naming
// the file; a single bad entry (an unknown control path, an unknown processor) is
// logged and left out or left inert while the rest of the file still loads.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"

namespace engine {

class InputActionMap {
 public:
  explicit InputActionMap(std::string name, std::string id = "");
  InputActionMap(const InputActionMap&) = delete;
  InputActionMap& operator=(const InputActionMap&) = delete;

  const std::string& Name() const { return _name; }
  const std::string& Id() const { return _id; }

  InputAction& AddAction(std::string name, InputActionType type = InputActionType::Value,
                         std::string expectedControlType = "");
  std::vector<InputAction*> Actions() const;             // in the order added
  InputAction* FindAction(std::string_view name) const;  // null when there is none

  void Enable();   // every action of the map
  void Disable();
  bool Enabled() const;  // true while any of its actions is enabled

 private:
  std::string _name, _id;
  std::vector<std::unique_ptr<InputAction>> _actions;
};

class InputActionAsset {
 public:
  InputActionAsset() = default;
  InputActionAsset(InputActionAsset&&) = default;
  InputActionAsset& operator=(InputActionAsset&&) = default;

  // Parses a map document; source names it in error messages (a file name).
  static InputActionAsset FromJson(std::string_view text, std::string_view source = "input actions");
  static InputActionAsset LoadFile(const std::string& path);
  std::string ToJson() const;  // the same format, indented

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  InputActionMap& AddMap(std::string name, std::string id = "");
  std::vector<InputActionMap*> ActionMaps() const;
  InputActionMap* FindActionMap(std::string_view name) const;
  // "Map/Action", or an action name looked up in every map in order.
  InputAction* FindAction(std::string_view name) const;
  std::vector<InputAction*> Actions() const;  // every action, map by map
  bool Empty() const { return _maps.empty(); }

  void Enable();  // every action of every map
  void Disable();

  // What went wrong while loading, one line each (they are logged too).
  const std::vector<std::string>& LoadErrors() const { return _errors; }

 private:
  std::string _name;
  std::vector<std::unique_ptr<InputActionMap>> _maps;
  std::vector<std::string> _errors;
};

}  // namespace engine
