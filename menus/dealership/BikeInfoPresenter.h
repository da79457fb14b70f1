// The dealership's stats panel of the bike on show: name, brand logo, power ("92HP"),
// torque ("6.4Kgfm"), acceleration ("3.9s") and top speed ("214Km/h"), each with a bar
// filled against the range's best (for acceleration: the best time over this one's).
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/state/BikeData.h"

namespace Code::Dealership {

class BikeInfoPresenter : public engine::Component {
 public:
  engine::Ref<engine::Text> _name;
  engine::Ref<engine::Image> _logo;
  engine::Ref<engine::Text> _power;
  engine::Ref<engine::Text> _torque;
  engine::Ref<engine::Text> _accel;
  engine::Ref<engine::Text> _topSpeed;
  // Bars (filled images) and the values that fill them; a bar may be left unset.
  engine::Ref<engine::Image> _powerBar, _torqueBar, _accelBar, _topSpeedBar;
  float _bestPower = 100, _bestTorque = 7, _bestAccel = 3.5f, _bestTopSpeed = 220;

  void ShowValues(const Game::Scriptables::BikeData& data);

  static std::string PowerText(const Game::Scriptables::BikeData& data);
  static std::string TorqueText(const Game::Scriptables::BikeData& data);
  static std::string AccelText(const Game::Scriptables::BikeData& data);
  static std::string TopSpeedText(const Game::Scriptables::BikeData& data);
  // The bars' fills, 0..1 (an unreadable acceleration fills nothing).
  struct Fills {
    float Power, Torque, Accel, TopSpeed;
  };
  Fills BarFills(const Game::Scriptables::BikeData& data) const;
};

}  // namespace Code::Dealership
