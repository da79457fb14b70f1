/*
 * Turns a bike's figures into texts and bar fills, and writes both to those widgets that are set.
 * ShowValues gets the fills from BarFills, which touches no widget.
 */
#include "menus/dealership/BikeInfoPresenter.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Format.h"

namespace Code::Dealership {

std::string BikeInfoPresenter::PowerText(const Game::Scriptables::BikeData& data) {
  return std::to_string(data.Power) + "HP";
}
std::string BikeInfoPresenter::TorqueText(const Game::Scriptables::BikeData& data) {
  return engine::ToString(data.Torque, {}, engine::Culture::Invariant()) + "Kgfm";
}
std::string BikeInfoPresenter::AccelText(const Game::Scriptables::BikeData& data) { return data.Accel + "s"; }
std::string BikeInfoPresenter::TopSpeedText(const Game::Scriptables::BikeData& data) {
  return std::to_string(data.TopSpeed) + "Km/h";
}

BikeInfoPresenter::Fills BikeInfoPresenter::BarFills(const Game::Scriptables::BikeData& data) const {
  // A best value of 0 or less gives an empty bar instead of a division by zero, and a value above
  // the best is cut to a full bar. A power of 92 against 100 fills 0.92.
  const auto share = [](float value, float best) { return best > 0 ? std::clamp(value / best, 0.f, 1.f) : 0.f; };
  char* end = nullptr;
  const float accel = std::strtof(data.Accel.c_str(), &end);
  // Accel is text: strtof leaves end at the start when it finds no number. Zero is refused too, as
  // the fill divides by it.
  const bool readable = end != data.Accel.c_str() && accel > 0;
  // Acceleration is turned round since a shorter time is better: 3.5 over 3.9 fills about 0.9.
  return {share(static_cast<float>(data.Power), _bestPower), share(data.Torque, _bestTorque),
          readable ? std::clamp(_bestAccel / accel, 0.f, 1.f) : 0.f,
          share(static_cast<float>(data.TopSpeed), _bestTopSpeed)};
}

void BikeInfoPresenter::ShowValues(const Game::Scriptables::BikeData& data) {
  if (_name) _name->SetText(data.Name);
  if (_logo) _logo->SetSprite(data.LogoPath);
  if (_power) _power->SetText(PowerText(data));
  if (_torque) _torque->SetText(TorqueText(data));
  if (_accel) _accel->SetText(AccelText(data));
  if (_topSpeed) _topSpeed->SetText(TopSpeedText(data));
  const Fills f = BarFills(data);
  if (_powerBar) _powerBar->SetFillAmount(f.Power);
  if (_torqueBar) _torqueBar->SetFillAmount(f.Torque);
  if (_accelBar) _accelBar->SetFillAmount(f.Accel);
  if (_topSpeedBar) _topSpeedBar->SetFillAmount(f.TopSpeed);
}

}  // namespace Code::Dealership
