/*
 * Prepares a device and a cloud for a boot test, starts the game on them and reads back what the
 * screen shows. MakeAccount fills the cloud and StoreAccount the device, and both come before a
 * launch. Launch renews the engine state but keeps DataDir and Backend, so a second call acts as a
 * restart on the same device. The readers look their objects up again on every call, so no pointer
 * is kept from one frame to the next. The settings and credential stores are reached through
 * static calls, which is why TearDown has to put them back.
 */
#include "tests/content/BootTestSupport.h"

#include <sstream>

#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/core/Async.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/online/BackendPaths.h"
#include "engine/online/OnlineServices.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "framework/boot/GameServicesController.h"
#include "framework/injection/Container.h"
#include "framework/services/GameInstaller.h"
#include "framework/startup/BootScreenErrorMessage.h"

namespace boot_test {

namespace {
engine::SceneObject* Child(engine::SceneObject& o, const std::string& name) {
  for (auto& c : o.Children())
    if (c->Name() == name) return c.get();
  return nullptr;
}
// Depth first, starting with the object itself, so a scene root can match as well as anything
// below it.
engine::SceneObject* Anywhere(engine::SceneObject& o, const std::string& name) {
  if (o.Name() == name) return &o;
  for (auto& c : o.Children())
    if (auto* f = Anywhere(*c, name)) return f;
  return nullptr;
}
// A hidden or missing popup gives an empty string, while a visible one gives at least " / ", so a
// test can tell a popup without texts from no popup.
std::string Shown(const engine::Ref<engine::SceneObject>& popup, const engine::Ref<engine::Text>& title,
                  const engine::Ref<engine::Text>& message) {
  if (!popup || !popup->ActiveInHierarchy()) return "";
  return (title ? title->GetText() : "") + " / " + (message ? message->GetText() : "");
}
}  // namespace

// For "A/B/C", A may sit at any depth, but B must be a direct child of A and C of B. Only the
// first A under each root is tried; if the rest of the path is not below it, the search goes on
// with the next root. An empty path gives null.
engine::SceneObject* FindPath(const std::string& path) {
  std::vector<std::string> parts;
  std::stringstream s(path);
  for (std::string part; std::getline(s, part, '/');) parts.push_back(part);
  if (parts.empty()) return nullptr;
  auto& world = engine::World::Get();
  for (auto& scene : world.LoadedScenes())
    for (auto& root : scene->Roots()) {
      engine::SceneObject* o = Anywhere(*root, parts[0]);
      for (size_t i = 1; o && i < parts.size(); ++i) o = Child(*o, parts[i]);
      if (o) return o;
    }
  return nullptr;
}

// Nothing is launched here, so a test can still prepare accounts. The backend is made once per
// test, which lets cloud accounts outlive several launches.
void BootTest::SetUp() {
  EngineTest::SetUp();
  DataDir = folder.File("device");
  engine::CredentialStore::UseBackend(engine::CredentialBackend::File);
  Backend = std::make_shared<engine::online::EmbeddedBackend>(online_test::TestOptions(folder.File("cloud.sqlite")));
}

void BootTest::TearDown() {
  // Background jobs finish first, so none is still running when the application is reset under it.
  engine::WaitForWorkerIdle();
  engine::Application::Get().Reset();
  Game::Services::GameServicesController::ResetAccountState();
  engine::SettingsStore::SetDataDirectory("");
  engine::SettingsStore::Reload();
  engine::CredentialStore::UseBackend(engine::CredentialBackend::Auto);
  EngineTest::TearDown();
}

// The order matters: the data directory is set before the reload that reads from it, the container
// is initialised before the installer fills it, and the boot scene comes last because its objects
// rely on all of this.
void BootTest::Launch() {
  engine::WaitForWorkerIdle();
  auto& app = engine::Application::Get();
  app.Reset();
  app.SetHeadless(true);
  app.SetSettleWorkerEachFrame(true);
  engine::EventSystem::Current().Reset();
  Game::Services::GameServicesController::ResetAccountState();
  engine::SettingsStore::SetDataDirectory(DataDir);
  engine::SettingsStore::Reload();
  engine::online::OnlineServices::Use(Backend);
  content::RegisterAll();
  taJect::Container::Initialize();
  Code::GlobalControllers::GameInstaller::Install(content::InstallHooks());
  engine::SceneManager::LoadScene(content::kBootScene);
}

void BootTest::LaunchWithTheGamesOwnBackend() {
  engine::SettingsStore::SetDataDirectory(DataDir);
  engine::SettingsStore::SetString(engine::online::kBackendFileKey, Backend->FilePath());
  // Launch reloads the settings, so the backend path has to be saved first to survive that.
  engine::SettingsStore::Save();
  Launch();
  // Launch has just handed over Backend. Taking it away before any frame runs leaves the game to
  // open the file named in the setting.
  engine::online::OnlineServices::Clear();
}

// The condition is tested before each frame and once more after the last one. If it already holds,
// no frame runs, and a success on the final frame still counts.
bool BootTest::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

// SetDisplayName takes no email: it works on the account signed in by the creation before it. The
// sign-out at the end keeps that session from leaking into the game. A failed ASSERT leaves only
// this helper, not the calling test.
void BootTest::MakeAccount(const std::string& email, const std::string& password, const std::string& name) {
  auto made = online_test::Await(Backend->Accounts().CreateAccount(email, password));
  ASSERT_TRUE(made.IsCompletedSuccessfully()) << made.ErrorMessage();
  auto named = online_test::Await(Backend->Accounts().SetDisplayName(name));
  ASSERT_TRUE(named.IsCompletedSuccessfully()) << named.ErrorMessage();
  Backend->Accounts().SignOut();
}

void BootTest::StoreAccount(const std::string& email, const std::string& password, const std::string& displayName) {
  engine::SettingsStore::SetDataDirectory(DataDir);
  engine::SettingsStore::SetString(Game::Presenters::kLoginEmailKey, email);
  if (!displayName.empty())
    engine::SettingsStore::SetString(Game::Presenters::kOfflineUserKey, "{\"DisplayName\":\"" + displayName + "\"}");
  engine::SettingsStore::Save();
  engine::CredentialStore::SetPassword(email, password);
}

Game::Presenters::UIBootLoginPresenter* BootTest::Presenter() const {
  return engine::FindObjectOfType<Game::Presenters::UIBootLoginPresenter>(true);
}

Game::Menus::MainMenuController* BootTest::Menu() const {
  return engine::FindObjectOfType<Game::Menus::MainMenuController>();
}

std::string BootTest::BootMessage() const {
  auto* m = engine::FindObjectOfType<Game::Presenters::BootScreenErrorMessage>(true);
  return m ? m->Text() : "";
}

std::string BootTest::PopupText() const {
  auto* p = Presenter();
  return p ? Shown(p->_popUpScreen, p->PopupTitle, p->PopupMessage) : "";
}
std::string BootTest::CreateAccountPopupText() const {
  auto* p = Presenter();
  return p ? Shown(p->_createAccountPopUpScreen, p->CreateAccountPopupTitle, p->CreateAccountPopupMessage) : "";
}
std::string BootTest::FirstBootPopupText() const {
  auto* p = Presenter();
  return p ? Shown(p->_firstBootPopupScreen, p->FirstBootPopupTitle, p->FirstBootPopupMessage) : "";
}
bool BootTest::LoadingPopupShown() const {
  auto* p = Presenter();
  return p && p->_loadingPopup && p->_loadingPopup->ActiveInHierarchy();
}

// An EXPECT does not stop the function, hence the explicit returns before each pointer is used. A
// refused click only returns false and records no failure, so callers should check the result.
bool BootTest::Tap(const std::string& path) {
  auto* o = FindPath(path);
  EXPECT_NE(o, nullptr) << "nothing at " << path;
  if (!o) return false;
  auto* button = o->GetComponent<engine::Button>();
  EXPECT_NE(button, nullptr) << "no button at " << path;
  if (!button) return false;
  return engine::EventSystem::Current().Click(*button);
}

// Every name is followed by a semicolon, so scenes A and B give "A;B;".
std::string BootTest::CurrentSceneNames() const {
  std::string out;
  for (auto& s : engine::World::Get().LoadedScenes()) out += s->Name() + ";";
  return out;
}

}  // namespace boot_test
