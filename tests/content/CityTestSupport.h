// Rides in the city level: a fresh game per test through the game driver (its own data
// folder, container, permanent services and guest save holders), the city loaded with
// the player seated on the spawned bike; the driver's Ride/Place/Hold ride it and
// RestartFromSave() starts the game again from the device's save.
#pragma once
#include <functional>
#include <string>

#include "bike/input/BikeInput.h"
#include "bike/input/HumanoidInput.h"
#include "bike/player/BikeEntity.h"
#include "bike/player/PlayerEntity.h"
#include "bike/vehicle/VelkoBike.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/loop/LevelUpdateSystem.h"
#include "framework/signals/SignalSystem.h"
#include "framework/state/LocalData.h"
#include "tests/support/GameDriver.h"

namespace city_test {

class CityTest : public testing_support::GameTest {
 protected:
  void SetUp() override;

  // A start of the game: engine, container and services anew, the settings store read
  // from the data directory, prepare (if any) run on the save record before the city
  // loads, then two frames.
  void StartGame(const std::function<void(Code::MainMenu::LocalData&)>& prepare = {});

  Game::Entities::BikeEntity* Entity() const;
  VelkoBike::VelkoBike* Bike() const;
  Game::Entities::PlayerEntity* Player() const;
  BikeInput* Input() const;
  HumanoidInput* Walking() const;
  Game::Services::CloudSavingService* Saves() const;
  Game::Systems::Level::LevelUpdateSystem* Loop() const;
  Game::Signals::SignalSystem* Bus() const;
  // The device's stored record.
  Code::MainMenu::LocalData StoredRecord() const;

  VelkoBike::VelkoBike* RiddenBike() const override { return Bike(); }
  BikeInput* RiddenInput() const override { return Input(); }
  void InstallServices() override;

  // Full throttle, steering to hold the line x = lineX heading +z.
  static void HoldLine(BikeInput& in, const VelkoBike::VelkoBike& bike, float lineX);
};

}  // namespace city_test
