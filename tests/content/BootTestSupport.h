// A device for the boot tests: its own data folder (settings, credentials), a cloud in
// an embedded backend file (cheap password hashes), the game started from the boot
// scene exactly as `ridecity` starts it, and helpers that read what the player sees.
// Each backend call lands one frame after it was made (the settled headless run).
#pragma once
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/online/EmbeddedBackend.h"
#include "engine/ui/Button.h"
#include "framework/startup/UIBootLoginPresenter.h"
#include "menus/menu/MainMenuController.h"
#include "tests/engine/online/OnlineTestSupport.h"
#include "tests/support/EngineTest.h"

namespace boot_test {

class BootTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A start of the game: fresh engine and container, the content, the permanent
  // services, then the boot scene. Frames are not run.
  void Launch();
  // The same start, but the game opens the cloud file itself from the device's
  // "BackendFile" setting, as `ridecity` does, instead of being handed Backend.
  void LaunchWithTheGamesOwnBackend();
  // Runs frames until done() or the frame count runs out; true when done.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600);
  // Runs until the hub's menu is there and has started.
  bool ReachHub(int maxFrames = 600) {
    if (!RunUntil([this] { return Menu() != nullptr; }, maxFrames)) return false;
    Frames(2);
    return Menu() != nullptr;
  }

  // An account in the cloud, as registered earlier on some device.
  void MakeAccount(const std::string& email, const std::string& password, const std::string& name);
  // The account stored on this device as a successful log-in leaves it.
  void StoreAccount(const std::string& email, const std::string& password, const std::string& displayName);

  Game::Presenters::UIBootLoginPresenter* Presenter() const;
  Game::Menus::MainMenuController* Menu() const;
  std::string BootMessage() const;
  // Title and message of a popup while it shows; empty when hidden.
  std::string PopupText() const;
  std::string CreateAccountPopupText() const;
  std::string FirstBootPopupText() const;
  bool LoadingPopupShown() const;
  // Taps a button found by the path of names under the object named first.
  bool Tap(const std::string& path);
  std::string CurrentSceneNames() const;

  online_test::TempFolder folder;
  std::string DataDir;
  std::shared_ptr<engine::online::EmbeddedBackend> Backend;
};

// A scene object by path "Root/Child/Grandchild", inactive ones included; null when missing.
engine::SceneObject* FindPath(const std::string& path);

}  // namespace boot_test
