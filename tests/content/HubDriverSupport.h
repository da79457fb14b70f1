// A game-driver fixture for the hub: the embedded backend in the test's data folder and
// the real installer, so a start from the boot scene reaches the hub as a guest would.
#pragma once
#include <functional>
#include <memory>

#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/math/Quat.h"
#include "engine/online/EmbeddedBackend.h"
#include "engine/online/OnlineServices.h"
#include "engine/platform/CredentialStore.h"
#include "framework/services/GameInstaller.h"
#include "tests/engine/online/OnlineTestSupport.h"
#include "tests/support/GameDriver.h"

namespace hub_driver {

class HubDriverTest : public testing_support::GameTest {
 protected:
  void InstallServices() override {
    engine::Application::Get().SetSettleWorkerEachFrame(true);
    engine::CredentialStore::UseBackend(engine::CredentialBackend::File);
    engine::online::OnlineServices::Use(
        std::make_shared<engine::online::EmbeddedBackend>(online_test::TestOptions(DataDir + "/cloud.sqlite")));
    Code::GlobalControllers::GameInstaller::Install(content::InstallHooks());
  }
  void TearDown() override {
    engine::CredentialStore::UseBackend(engine::CredentialBackend::Auto);
    GameTest::TearDown();
  }
  // Frames until the top bar's money shows (at most 300), then two more.
  bool AtHub() {
    for (int i = 0; i < 300 && !testing_support::Shown("Menu Canvas/Top Bar/Money"); ++i) Frames(1);
    Frames(2);
    return testing_support::Shown("Menu Canvas/Top Bar/Money");
  }
  // The hub, with the guest's invitation put aside.
  bool EnterHub() {
    bool ok = AtHub();
    if (testing_support::Shown("Menu Canvas/Login Popup")) testing_support::Press("Menu Canvas/Login Popup/Box/Later");
    Frames(1);
    return ok;
  }
  // Frames until done() (at most maxFrames); true when it came.
  bool Until(const std::function<bool()>& done, int maxFrames = 400) {
    for (int i = 0; i < maxFrames && !done(); ++i) Frames(1);
    return done();
  }
  // Play, free ride, walk up to the bike in the house and use it, until the city level runs.
  bool RideIntoTheCity() {
    if (!testing_support::Press("Menu Canvas/Main Panel/Play")) return false;
    Frames(40);
    if (!testing_support::Press("Menu Canvas/Game Modes/Content/Free Ride")) return false;
    if (!Until([] { return testing_support::Shown("House Walker"); }, 60)) return false;
    auto* walker = testing_support::Find("House Walker");
    walker->GetTransform().SetPosition({1.5f, 0.02f, -1.2f});  // before the bike, facing it
    walker->GetTransform().SetRotation(engine::Quat::Identity());
    Frames(3);
    engine::InputSystem::Virtual().PressKey("f");
    Frames(1);
    engine::InputSystem::Virtual().ReleaseKey("f");
    return Until([] { return engine::SceneManager::GetSceneByName("city") != nullptr &&
                             engine::SceneManager::GetSceneByName("Loading") == nullptr; },
                 900);
  }
};

}  // namespace hub_driver
