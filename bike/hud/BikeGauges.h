// The bike's instrument canvases and the developer's debug bars, all read from the bike
// controller each frame:
//   BikeCanvas          speed (digits or needle), gear, odometer "0.00" km, revs as a
//                       bar (filled 0.08..1, blinking red 10 times a second from 0.95 of
//                       the range) or a needle; or a physical 3D rev needle
//   fuel / oil pressure needles that follow the rev ratio at _speed per second and turn
//                       at most 30 degrees a frame
//   turbo               rises 6 degrees a frame while accelerating, falls 12, never
//                       below the pressure's angle
//   UIEscModulePresenter  the ESC button: hidden without a module, toggles it
//   UIDebugBar, UIBikeRuntimeDebug, UIDebugInfoPanel, SubscribeToDebugEntity  the
//                       input and wheel debug bars
// Angle limits are (angle at 0, angle at full scale), degrees about the image's z.
#pragma once
#include <string>
#include <vector>

#include "bike/vehicle/BikeEscModule.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"

namespace engine {
class Image;
class Text;
class SceneObject;
}  // namespace engine

namespace Game::Presenters {

// Colour keys by time 0..1; between two keys the colour is blended.
struct ColorGradient {
  struct Key {
    float Time = 0;
    engine::Color Colour;
  };
  std::vector<Key> Keys;
  engine::Color Evaluate(float t) const;
};

class BikeCanvas : public engine::Component {
 public:
  engine::Ref<VelkoBike::VelkoBike> _bike;
  engine::Ref<engine::Text> _speed;
  engine::Ref<engine::Text> _gear;
  engine::Ref<engine::Text> _totalKm;
  bool _digital = false;
  engine::Ref<engine::Image> _rpm;
  engine::Vec2 _angleLimits;
  bool _digitalSpeed = true;
  engine::Ref<engine::Image> _speedNeedle;
  engine::Vec2 _speedAngleLimits;
  bool _usePanelTopSpeed = false;
  float _panelTopSpeed = 100;
  bool _usePhysicalNeedles = false;
  engine::Ref<engine::SceneObject> _physicalRpmNeedle;
  engine::Vec2 _physicalRpmAngleLimits;
  bool _useColorGradient = false;
  ColorGradient _rpmColors;
  engine::Color _baseRpmColor = engine::Color::White();
  engine::Color _rpmCutColor{1, 0, 0, 1};

  // The speed needle's share of its range (up to 1.8 on a panel top speed).
  float SpeedFraction(float kph, float kphRatio) const;
  // The rev bar's colour at a rev ratio and game time.
  engine::Color RpmColor(float rpmRatio, float time) const;

  void OnEnable() override;
  void Update() override;

 private:
  bool _enabledOnce = false;
};

// Fuel and oil pressure: the needle follows the rev ratio.
class UIBikePressureCanvas : public engine::Component {
 public:
  engine::Ref<VelkoBike::VelkoBike> _bike;
  float _speed = 1;
  bool _digital = false;
  engine::Ref<engine::Image> _needle;
  engine::Vec2 _angleLimits;
  float _angle = 0;
  float _target = 0;

  void Awake() override;  // off without a bike
  void Update() override;
  // One frame of the needle at a rev ratio.
  void Advance(float rpmRatio, float dt);
};
class UIBikeFuelPressureCanvas : public UIBikePressureCanvas {};
// Marks the poses canvas (the pose wheel); it has no behaviour.
class BikeCanvasPoses : public engine::Component {};
class UIBikeOilPressureCanvas : public UIBikePressureCanvas {};

class UIBikeTurboCanvas : public engine::Component {
 public:
  engine::Ref<VelkoBike::VelkoBike> _bike;
  bool _digital = false;
  engine::Ref<engine::Image> _needle;
  engine::Vec2 _angleLimits;
  float _angle = 0;

  void Awake() override;
  void Update() override;
  // One frame of the needle.
  void Advance(bool accelerating, float pressureFactor);
};

class UIEscModulePresenter : public engine::Component {
 public:
  engine::Ref<engine::Image> _image;
  std::string _disabledSprite = "EscOff";
  std::string _enabledSprite = "EscOn";

  void OnEnable() override;  // hides itself when the scene has no ESC module
  void Initialize(VelkoBike::BikeEscModule& module);  // stores it and shows the button
  void ToggleEsc();

 private:
  engine::Ref<VelkoBike::BikeEscModule> _escModule;
};

class UIDebugBar : public engine::Component {
 public:
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::Image> _fillImage;
  void Tick(float value, float normalizedValue);
};

class UIBikeRuntimeDebug : public engine::Component {
 public:
  engine::Ref<UIDebugBar> _throttle, _vertical, _horizontal;
  engine::Ref<VelkoBike::VelkoBike> Bike;
  void Update() override;
};

class UIDebugInfoPanel : public engine::Component {
 public:
  engine::Ref<UIDebugBar> _frontWheelLoad, _frontWheelLongSlip, _frontWheelSideSlip, _frontWheelPower;
  engine::Ref<UIDebugBar> _rearWheelLoad, _rearWheelLongSlip, _rearWheelSideSlip, _rearWheelPower;
  void Subscribe(VelkoBike::VelkoBike& bike) { _bike = &bike; }
  void Update() override;

 private:
  engine::Ref<VelkoBike::VelkoBike> _bike;
};

// On a debug bike: hands the bike to the scene's wheel debug panel.
class SubscribeToDebugEntity : public engine::Component {
 public:
  engine::Ref<VelkoBike::VelkoBike> _bike;
  void OnEnable() override;

 private:
  bool _enabledOnce = false;
};

}  // namespace Game::Presenters
