// The workshop (customization scene) opened straight from a fresh game: permanent
// services and a guest save holder, prepare run on the save record before the scene
// loads. The player's steps (WorkshopSteps, also mixed into other game-driver
// fixtures) tap the panels by path, tap a spot of the 3D bike with a finger, and read
// the selected bike's customization record.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "bike/customization/CustomizableObject.h"
#include "bike/customization/CustomizationRecord.h"
#include "engine/math/Vec.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/state/LocalData.h"
#include "menus/customization/CustomizationController.h"
#include "menus/customization/CustomizationUIController.h"
#include "tests/support/GameDriver.h"

namespace workshop_test {

class WorkshopSteps {
 protected:
  Game::Services::CloudSavingService* Saves() const;
  Code::MainMenu::LocalData& Data() const { return Saves()->Data; }
  Code::MainMenu::SavedBike& Bike() const;
  Code::Customization::CustomizationController* Controller() const;
  Code::Customization::CustomizationUIController* Ui() const;
  Code::Customization::CustomizableObject* Model() const;
  // The selected bike's stored record (the save holder's copy).
  Code::Customization::SerializedBike Record() const;
  // Taps a widget and runs a frame.
  bool Tap(const std::string& path);
  // The n-th child of an object at path (list entries), or "" when there is none.
  std::string Child(const std::string& path, int n) const;
  int Children(const std::string& path) const;
  // Taps the n-th list entry under path and runs a frame; false when it is missing or
  // the tap did not land.
  bool TapEntry(const std::string& path, int n);
  // Taps the picker's cell of the sticker with that id; false when there is none.
  bool TapSticker(int stickerId);
  // A finger down and up at a screen point (pixels, origin bottom-left), with optional
  // drag moves between; a frame after each step.
  void TouchScreen(engine::Vec2 at, const std::vector<engine::Vec2>& dragTo = {});
  // The screen point of a world position through the main camera.
  engine::Vec2 ScreenOf(const engine::Vec3& world) const;
  // Ends the run before the data folder goes, so nothing of it writes there afterwards.
  static void EndRun();

 private:
  static void Step(int frames);
};

class WorkshopTest : public testing_support::GameTest, protected WorkshopSteps {
 protected:
  using WorkshopSteps::Data;  // the save record, not the data folder
  void SetUp() override;
  void TearDown() override;
  void InstallServices() override;

  void Open(const std::function<void(Code::MainMenu::LocalData&)>& prepare = {});
};

}  // namespace workshop_test
