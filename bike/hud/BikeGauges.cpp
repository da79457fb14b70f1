/*
 * Turns the bike's readings into label texts, fill amounts and needle angles, polling the bike
 * each frame instead of waiting for changes. Small shared helpers write a label and map a fraction
 * onto an angle range. The pressure and turbo needles keep their angle from frame to frame: Update
 * gathers the inputs and Advance makes the movement. The wheel debug panel shows nothing until
 * SubscribeToDebugEntity hands it a bike.
 */
#include "bike/hud/BikeGauges.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "bike/input/BikeInput.h"
#include "bike/vehicle/BikeEscModule.h"
#include "bike/vehicle/VelkoBike.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/IWheel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game::Presenters {
namespace {

using engine::Mathf;

std::string Fixed2(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// Writes only when the string differs, so a label polled each frame is not set again with the same
// text. A null label is skipped.
void SetText(engine::Text* text, std::string s) {
  if (text && text->GetText() != s) text->SetText(std::move(s));
}

// Turns an image (or any object) to a z angle, keeping x and y.
void SetZ(engine::Transform& t, float z) {
  engine::Vec3 e = t.LocalEulerAngles();
  t.SetLocalEulerAngles({e.x, e.y, z});
}

// Linear and unclamped, so callers clamp where the needle must stop at its limit: (120, -120) at
// 0.25 gives 60, and at 1.8 runs on to -312.
float Along(engine::Vec2 limits, float fraction) { return limits.x + (limits.y - limits.x) * fraction; }

}  // namespace

// Expects keys in ascending time order, as the first key not earlier than t closes the span. With
// keys at 0.2 and 0.6, t = 0.3 blends a quarter of the way. Outside the keys the end colours hold,
// and no keys give white.
engine::Color ColorGradient::Evaluate(float t) const {
  if (Keys.empty()) return engine::Color::White();
  if (t <= Keys.front().Time) return Keys.front().Colour;
  for (size_t i = 1; i < Keys.size(); ++i) {
    if (t > Keys[i].Time) continue;
    const Key &a = Keys[i - 1], &b = Keys[i];
    float f = b.Time > a.Time ? (t - a.Time) / (b.Time - a.Time) : 1.f;
    return {a.Colour.r + (b.Colour.r - a.Colour.r) * f, a.Colour.g + (b.Colour.g - a.Colour.g) * f,
            a.Colour.b + (b.Colour.b - a.Colour.b) * f, a.Colour.a + (b.Colour.a - a.Colour.a) * f};
  }
  return Keys.back().Colour;
}

// ---- BikeCanvas

void BikeCanvas::OnEnable() {
  if (!_bike) {
    SetEnabled(false);
    return;
  }
  // The base colour is read once, because Update later overwrites the image's colour; a second
  // reading could take the blinking red for the base.
  if (_enabledOnce) return;
  _enabledOnce = true;
  if (auto* rpm = _rpm.Get()) _baseRpmColor = rpm->Color();
}

float BikeCanvas::SpeedFraction(float kph, float kphRatio) const {
  // With a panel top speed of 100, 150 km/h gives 1.5, so the needle may pass its full-scale angle
  // up to 1.8. A top speed of zero or less rests it at 0.
  if (_usePanelTopSpeed) return Mathf::Clamp(_panelTopSpeed > 0 ? kph / _panelTopSpeed : 0.f, 0.f, 1.8f);
  return Mathf::Clamp01(kphRatio);
}

engine::Color BikeCanvas::RpmColor(float r, float time) const {
  // The cut colour fills the second half of each tenth of a second, and takes precedence over the
  // gradient.
  if (r >= 0.95f) return std::fmod(time, 0.1f) > 0.05f ? _rpmCutColor : _baseRpmColor;
  if (!_useColorGradient) return _baseRpmColor;
  engine::Color c = _rpmColors.Evaluate(r);
  // The gradient supplies only the hue; the image keeps its own transparency.
  c.a = _baseRpmColor.a;
  return c;
}

void BikeCanvas::Update() {
  VelkoBike::VelkoBike* bike = _bike.Get();
  if (!bike) return;
  SetText(_totalKm.Get(), Fixed2(bike->TotalDistanceDriven));
  // The bike counts gears from 0, the label from 1.
  SetText(_gear.Get(), std::to_string(bike->CurrentGear() + 1));
  float kph = bike->CurrentAirSpeedKph();
  float r = bike->CurrentRpmRatio();
  auto digitalSpeed = [&] { SetText(_speed.Get(), std::to_string(static_cast<long long>(std::trunc(kph)))); };
  // With physical needles the flat speed needle and rev image are left untouched, whatever the
  // digital flags say.
  if (_usePhysicalNeedles) {
    digitalSpeed();
    if (auto* needle = _physicalRpmNeedle.Get()) SetZ(needle->GetTransform(), Along(_physicalRpmAngleLimits, Mathf::Clamp01(r)));
    return;
  }
  if (_digitalSpeed)
    digitalSpeed();
  else if (auto* needle = _speedNeedle.Get())
    SetZ(needle->GetTransform(), Along(_speedAngleLimits, SpeedFraction(kph, bike->CurrentAirSpeedKphRatio())));
  engine::Image* rpm = _rpm.Get();
  if (!rpm) return;
  if (_digital) {
    rpm->SetColor(RpmColor(r, engine::Time::TimeSeconds()));
    rpm->SetFillAmount(Mathf::Clamp(r, 0.08f, 1.f));
  } else {
    SetZ(rpm->GetTransform(), Along(_angleLimits, Mathf::Clamp01(r)));
  }
}

// ---- Pressure and turbo needles

void UIBikePressureCanvas::Awake() {
  if (!_bike) SetEnabled(false);
}

void UIBikePressureCanvas::Update() {
  VelkoBike::VelkoBike* bike = _bike.Get();
  if (!bike || _digital) return;
  Advance(bike->CurrentRpmRatio(), engine::Time::DeltaTime());
}

void UIBikePressureCanvas::Advance(float rpmRatio, float dt) {
  // Smoothed twice: the followed ratio moves at most _speed * dt, then the angle at most 30
  // degrees. At _speed 1 and dt 0.02 a jump from 0 to 1 moves the ratio to 0.02 in the first
  // frame.
  _target = Mathf::MoveTowards(_target, rpmRatio, _speed * dt);
  float desired = Along(_angleLimits, Mathf::Clamp01(_target));
  _angle = Mathf::MoveTowardsAngle(_angle, desired, 30);
  if (auto* needle = _needle.Get()) SetZ(needle->GetTransform(), _angle);
}

void UIBikeTurboCanvas::Awake() {
  if (!_bike) SetEnabled(false);
}

void UIBikeTurboCanvas::Update() {
  VelkoBike::VelkoBike* bike = _bike.Get();
  if (!bike || _digital) return;
  Advance(bike->IsAccelerating(), bike->CurrentTurboPressureFactor());
}

void UIBikeTurboCanvas::Advance(bool accelerating, float pressureFactor) {
  float desired = accelerating ? Along(_angleLimits, Mathf::Clamp01(pressureFactor)) : _angleLimits.x;
  // The rise is a fixed step that may overshoot, and the next frame settles it: from 57 towards 60
  // it goes to 63, then max(51, 60) brings it back to 60.
  if (desired <= _angle)
    _angle = std::max(_angle - 12.f, desired);
  else
    _angle += 6.f;
  if (auto* needle = _needle.Get()) SetZ(needle->GetTransform(), _angle);
}

// ---- ESC button

void UIEscModulePresenter::OnEnable() {
  // A module already stored is kept, so enabling the button again does not search the scene.
  if (_escModule) return;
  if (auto* module = engine::FindObjectOfType<VelkoBike::BikeEscModule>())
    Initialize(*module);
  else
    GetSceneObject().SetActive(false);
}

void UIEscModulePresenter::Initialize(VelkoBike::BikeEscModule& module) {
  _escModule = &module;
  GetSceneObject().SetActive(true);
}

void UIEscModulePresenter::ToggleEsc() {
  VelkoBike::BikeEscModule* module = _escModule.Get();
  if (!module) return;
  if (module->EscEnabled()) {
    if (_image) _image->SetSprite(_disabledSprite);
    module->DisableEsc();
  } else {
    if (_image) _image->SetSprite(_enabledSprite);
    module->EnableEsc();
  }
}

// ---- Debug bars

void UIDebugBar::Tick(float value, float normalizedValue) {
  SetText(_text.Get(), Fixed2(value));
  // The bar shows size only, so a slip of -0.4 fills it like 0.4 while the text keeps the sign.
  if (auto* fill = _fillImage.Get()) fill->SetFillAmount(std::fabs(normalizedValue));
}

void UIBikeRuntimeDebug::Update() {
  if (!Bike) {
    Bike = engine::FindObjectOfType<VelkoBike::VelkoBike>();
    // A bike found now is first read on the next frame.
    return;
  }
  BikeInput* input = Bike->GetInput();
  if (!input) return;
  if (_throttle) _throttle->Tick(input->Throttle, input->Throttle);
  // Shifts -1..1 onto 0..1 so that a centred input fills half the bar, and -0.5 a quarter.
  if (_vertical) _vertical->Tick(input->Vertical, (input->Vertical + 1) / 2);
  if (_horizontal) _horizontal->Tick(input->Horizontal, (input->Horizontal + 1) / 2);
}

void UIDebugInfoPanel::Update() {
  VelkoBike::VelkoBike* bike = _bike.Get();
  if (!bike) return;
  auto show = [](engine::IWheel* wheel, UIDebugBar* load, UIDebugBar* longSlip, UIDebugBar* sideSlip,
                 UIDebugBar* power) {
    if (!wheel) return;
    engine::WheelHit hit;
    // A wheel off the ground shows a load of 0; on the ground, 1000 fills half the bar.
    float force = wheel->GetGroundHit(hit) ? hit.Load : 0.f;
    if (load) load->Tick(force, force / 2000.f);
    if (longSlip) longSlip->Tick(wheel->ForwardSlip(), wheel->ForwardSlip());
    if (sideSlip) sideSlip->Tick(wheel->SidewaysSlip(), wheel->SidewaysSlip());
    if (power) power->Tick(wheel->MotorTorque(), wheel->MotorTorque() / 100.f);
  };
  show(bike->SteerWheel(), _frontWheelLoad.Get(), _frontWheelLongSlip.Get(), _frontWheelSideSlip.Get(),
       _frontWheelPower.Get());
  show(bike->DriveWheel(), _rearWheelLoad.Get(), _rearWheelLongSlip.Get(), _rearWheelSideSlip.Get(),
       _rearWheelPower.Get());
}

void SubscribeToDebugEntity::OnEnable() {
  if (_enabledOnce) return;
  // Set before the bike is checked, so a bike that is not in debug mode at the first enable is not
  // tried again later.
  _enabledOnce = true;
  VelkoBike::VelkoBike* bike = _bike.Get();
  if (!bike || !bike->IsDebug()) return;
  if (auto* panel = engine::FindObjectOfType<UIDebugInfoPanel>(true)) panel->Subscribe(*bike);
}

}  // namespace Game::Presenters
