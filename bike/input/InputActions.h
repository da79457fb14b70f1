// The rider's action map: a wrapper over the document "Input Actions"
// (assets/input/Input Actions.json) and its map "PlayerActions", with one handle per
// action. Each reader owns its own instance; a new one starts disabled.
//
// The document is read from disk once per run and parsed anew for every instance. If
// it is missing, or the map or an action is not in it, the problem is logged and the
// missing actions are inert ones that read 0, so the touch controls still work.
#pragma once
#include <string>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"

// Callback receivers of the map: nothing registers one.
class IPlayerActionsActions {
 public:
  virtual ~IPlayerActionsActions() = default;
};

class InputActions {
 public:
  static constexpr const char* kDocumentPath = "input/Input Actions";
  static constexpr const char* kMapName = "PlayerActions";

  InputActions();
  InputActions(const InputActions&) = delete;
  InputActions& operator=(const InputActions&) = delete;

  // The map's actions, as handles.
  struct PlayerActionsActions {
    InputActions* _wrapper;
    engine::InputAction* Throttle() const { return _wrapper->_throttle; }
    engine::InputAction* Brake() const { return _wrapper->_brake; }
    engine::InputAction* Clutch() const { return _wrapper->_clutch; }
    engine::InputAction* GearDown() const { return _wrapper->_gearDown; }
    engine::InputAction* GearUp() const { return _wrapper->_gearUp; }
    engine::InputAction* Horizontal() const { return _wrapper->_horizontal; }
    engine::InputAction* Vertical() const { return _wrapper->_vertical; }
    engine::InputAction* CameraHorizontal() const { return _wrapper->_cameraHorizontal; }
    engine::InputAction* Crouch() const { return _wrapper->_crouch; }
    engine::InputAction* Sprint() const { return _wrapper->_sprint; }
    engine::InputAction* Action() const { return _wrapper->_action; }
    engine::InputAction* HorizontalAim() const { return _wrapper->_horizontalAim; }
    engine::InputAction* VerticalAim() const { return _wrapper->_verticalAim; }
    engine::InputAction* VerticalMove() const { return _wrapper->_verticalMove; }
    engine::InputActionMap* Get() const { return _wrapper->_playerActions; }
    void Enable() const;
    void Disable() const;
    bool enabled() const;
  };

  engine::InputActionAsset& asset() { return _asset; }
  PlayerActionsActions PlayerActions() { return {this}; }

  // Every action of the asset, map by map.
  std::vector<engine::InputAction*> GetEnumerator() const;
  void Dispose();  // disables and drops the asset; the handles then read 0
  void Enable();
  void Disable();

 private:
  engine::InputAction* Find(const char* name);
  void FindAll();

  engine::InputActionAsset _asset;
  engine::InputActionMap* _playerActions = nullptr;
  std::vector<IPlayerActionsActions*> _playerActionsActionsCallbackInterfaces;
  engine::InputAction* _throttle = nullptr;
  engine::InputAction* _brake = nullptr;
  engine::InputAction* _clutch = nullptr;
  engine::InputAction* _gearDown = nullptr;
  engine::InputAction* _gearUp = nullptr;
  engine::InputAction* _horizontal = nullptr;
  engine::InputAction* _vertical = nullptr;
  engine::InputAction* _horizontal1 = nullptr;
  engine::InputAction* _vertical1 = nullptr;
  engine::InputAction* _cameraHorizontal = nullptr;
  engine::InputAction* _crouch = nullptr;
  engine::InputAction* _sprint = nullptr;
  engine::InputAction* _action = nullptr;
  engine::InputAction* _horizontalAim = nullptr;
  engine::InputAction* _verticalAim = nullptr;
  engine::InputAction* _verticalMove = nullptr;
  engine::InputActionAsset _inert;  // stand-ins for missing actions
};
