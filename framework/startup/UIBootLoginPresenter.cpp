/*
 * Switches the login screens, popups and loading views on and off, and hands every account action
 * to the LoginSystem made in Start, so Start has to run before a button handler does. The two
 * input fields also carry state: the stored account is written into them first, and the automatic
 * log-in then reads them back to choose between log-in and guest start. Settings hold the e-mail
 * and the has-account mark, which together decide whether the welcome popup appears.
 * MenuLoginPresenter builds on the same Start, but overrides the hiding and popup steps and adds a
 * scene change when the game loads.
 */
#include "framework/online/OpenWebsiteService.h"
#include "framework/startup/UIBootLoginPresenter.h"

#include "engine/core/World.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/SettingsStore.h"
#include "framework/boot/LocalSaveStore.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/services/LoadPlayerHouse.h"
#include "framework/signals/BootSignals.h"
#include "framework/signals/SceneBus.h"
#include "framework/startup/BootScreenErrorMessage.h"
#include "framework/startup/LoginSystem.h"

namespace Game::Presenters {

using engine::SettingsStore;
using Game::Signals::Boot::LoadGameSignal;
using Game::Signals::Boot::ShowInitScreenSignal;

namespace {
// An unassigned reference is skipped, so a scene may leave out screens it does not use.
void SetActive(const engine::Ref<engine::SceneObject>& o, bool active) {
  if (o) o->SetActive(active);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (t) t->SetText(s);
}
}  // namespace

void UIBootLoginPresenter::Start() {
  // Made before the listeners, since BootScreenLogin goes straight to _loginSystem. The presenter
  // owns the system, which holds only a raw pointer back.
  _loginSystem = std::make_shared<Game::Systems::Boot::LoginSystem>(this);
  Game::Signals::ListenWhile<ShowInitScreenSignal>(*this, [this] { BootScreenLogin(); });
  Game::Signals::ListenWhile<LoadGameSignal>(*this, [this] {
    // Virtual: in MenuLoginPresenter this call hides nothing, so there only the loading screen
    // changes.
    HideLoginScreens();
    ShowLoadingScreen();
  });
  FillStoredAccount();
  _errorMessage.Reset(engine::FindObjectOfType<BootScreenErrorMessage>(true));
  HideLoginScreens();
}

// With no stored e-mail the credential store is not asked and both fields end up empty. An e-mail
// without a stored password fills only IdInput, which BootScreenLogin then treats as no account.
void UIBootLoginPresenter::FillStoredAccount() {
  const std::string email = SettingsStore::GetString(kLoginEmailKey);
  if (IdInput) IdInput->SetTextWithoutNotify(email);
  if (PassInput) PassInput->SetTextWithoutNotify(email.empty() ? "" : engine::CredentialStore::GetPassword(email).value_or(""));
}

void UIBootLoginPresenter::TryLogin() { _loginSystem->TryLogin(); }
void UIBootLoginPresenter::TryLoginAsGuest() { _loginSystem->TryLoginAsGuest(); }
void UIBootLoginPresenter::TryRegister() { _loginSystem->TryRegister(); }
void UIBootLoginPresenter::ResetPassword() { _loginSystem->TryResetPassword(); }

void UIBootLoginPresenter::OpenRegister() {
  SetActive(_loginScreen, false);
  SetActive(_registerScreen, true);
}

void UIBootLoginPresenter::CloseRegister() {
  SetActive(_registerScreen, false);
  SetActive(_loginScreen, true);
}

// Of these three screens only _initScreen is left on.
void UIBootLoginPresenter::CloseLogin() {
  SetActive(_initScreen, false);
  SetActive(_registerScreen, false);
  SetActive(_loginScreen, false);
  SetActive(_initScreen, true);
}

// Going through OnShowLoginScreen refills the fields, overwriting what was typed, and can bring up
// the first-boot popup.
void UIBootLoginPresenter::ClosePopup() {
  SetActive(_popUpScreen, false);
  SetActive(_createAccountPopUpScreen, false);
  OnShowLoginScreen();
}

// Does not go through ClosePopup, which would turn the login screen on and might raise the
// first-boot popup again over the registration.
void UIBootLoginPresenter::ClosePopupAndLoadCreateAccount() {
  SetActive(_popUpScreen, false);
  SetActive(_createAccountPopUpScreen, false);
  SetActive(_firstBootPopupScreen, false);
  OpenRegister();
}

void UIBootLoginPresenter::LoadPrivacyPolicy() { Game::Services::OpenWebsiteService::OpenPrivacyPolicy(); }

void UIBootLoginPresenter::StartOverAsGuest() {
  SetActive(_firstBootPopupScreen, false);
  // Checked before the deletion, so the device record is not dropped while a log-in or guest start
  // is still running.
  if (_loginSystem->TryingLogin()) return;
  // The unreadable text was copied aside when the load failed; start from a new record.
  SettingsStore::DeleteKey(Game::Systems::Boot::kLocalSaveKey);
  // The deletion is saved before the guest start, which must not find the unreadable record again.
  SettingsStore::Save();
  _loginSystem->TryLoginAsGuest();
}

// The flag changes what the popup's button does: CloseFirstBootPopup then starts over instead of
// just hiding the popup.
void UIBootLoginPresenter::ShowStartOverPopup(const std::string& title, const std::string& message) {
  _startOverOffered = true;
  ShowFirstBootPopup(title, message);
}

void UIBootLoginPresenter::CloseFirstBootPopup() {
  if (_startOverOffered) {
    // Cleared before starting over, so one offer is used once and a later first-boot popup closes
    // normally.
    _startOverOffered = false;
    StartOverAsGuest();
    return;
  }
  SetActive(_firstBootPopupScreen, false);
}

void UIBootLoginPresenter::BootScreenLogin() {
  FillStoredAccount();
  // Both fields must exist and hold text; a missing field counts as no stored account and leads to
  // the guest start.
  const bool stored = IdInput && PassInput && !IdInput->GetText().empty() && !PassInput->GetText().empty();
  if (stored) {
    PrintError("Found Account Info, trying login...");
    TryLogin();
  } else {
    PrintError("Did not find Account Info, login as guest...");
    SetActive(_registerScreen, false);
    SetActive(_loginScreen, false);
    TryLoginAsGuest();
  }
}

// Three outcomes: no e-mail and HasAccount 0 shows the welcome popup; no e-mail but HasAccount 1
// shows just the login screen; an e-mail sets HasAccount to 1. The mark therefore keeps the
// welcome away even after the stored e-mail is gone.
void UIBootLoginPresenter::OnShowLoginScreen() {
  SetActive(_registerScreen, false);
  SetActive(_loginScreen, true);
  FillStoredAccount();
  const bool emailEmpty = !IdInput || IdInput->GetText().empty();
  if (emailEmpty && SettingsStore::GetInt(kHasAccountKey, 0) == 0) {
    ShowFirstBootPopup("Bem Vindo!",
                       "Parece que você ainda não tem uma Conta Tamsik! Clique para criar uma agora mesmo!");
  } else if (!emailEmpty) {
    SettingsStore::SetInt(kHasAccountKey, 1);
    SettingsStore::Save();
  }
}

void UIBootLoginPresenter::HideLoginScreens() {
  SetActive(_initScreen, false);
  SetActive(_registerScreen, false);
  SetActive(_loginScreen, false);
}

void UIBootLoginPresenter::ShowPopup(const std::string& title, const std::string& message) {
  SetText(PopupTitle, title);
  SetText(PopupMessage, message);
  SetActive(_popUpScreen, true);
}

void UIBootLoginPresenter::ShowCreateAccountPopup(const std::string& title, const std::string& message) {
  SetText(CreateAccountPopupTitle, title);
  SetText(CreateAccountPopupMessage, message);
  SetActive(_createAccountPopUpScreen, true);
}

void UIBootLoginPresenter::ShowFirstBootPopup(const std::string& title, const std::string& message) {
  SetText(FirstBootPopupTitle, title);
  SetText(FirstBootPopupMessage, message);
  SetActive(_firstBootPopupScreen, true);
}

void UIBootLoginPresenter::ShowLoadingPopup() { SetActive(_loadingPopup, true); }
void UIBootLoginPresenter::HideLoadingPopup() { SetActive(_loadingPopup, false); }
void UIBootLoginPresenter::ShowLoadingScreen() { SetActive(_loadingScreen, true); }

void UIBootLoginPresenter::PrintError(const std::string& error) {
  if (_errorMessage) _errorMessage->PrintResponse(error);
}

// Points the scene references at the clone's own objects. A new reference member has to join the
// list of its type, or the clone keeps the original's object; the lists are separate because a
// braced list in a range-for needs one element type.
void UIBootLoginPresenter::RemapReferences(const engine::CloneMap& map) {
  for (auto* r : {&_loginScreen, &_registerScreen, &_initScreen, &_loadingScreen, &_loadingPopup, &_popUpScreen,
                  &_createAccountPopUpScreen, &_firstBootPopupScreen})
    map.Remap(*r);
  for (auto* r : {&IdInput, &PassInput, &UsernameRegisterInput, &EmailRegisterInput, &PassRegisterInput,
                  &PassVerifyRegisterInput})
    map.Remap(*r);
  for (auto* r : {&PopupTitle, &PopupMessage, &CreateAccountPopupTitle, &CreateAccountPopupMessage,
                  &FirstBootPopupTitle, &FirstBootPopupMessage})
    map.Remap(*r);
}

// ---- the hub's login panel ----

void MenuLoginPresenter::Start() {
  UIBootLoginPresenter::Start();
  // Added on top of the base listener for the same signal, so both handlers answer it.
  Game::Signals::ListenWhile<LoadGameSignal>(*this, [] {
    taJect::Container::ClearAllBindings();  // the hub comes again with bindings of its own
    Code::Housing::LoadPlayerHouse::LoadHouseScene();
  });
}

void MenuLoginPresenter::TryLogin() { _loginSystem->TryLogin(); }
void MenuLoginPresenter::TryRegister() { _loginSystem->TryRegister(); }

// Unlike the base version, it hides only the message popup: the login screen is not forced on, the
// fields keep what was typed and no welcome popup can follow.
void MenuLoginPresenter::ClosePopup() {
  if (_popUpScreen) _popUpScreen->SetActive(false);
}

// Turns the sibling screen off as well, because login and registration share _panel and either may
// have been open before.
void MenuLoginPresenter::ShowLogin() {
  SetActive(_panel, true);
  SetActive(_registerScreen, false);
  SetActive(_loginScreen, true);
}

void MenuLoginPresenter::ShowRegister() {
  SetActive(_panel, true);
  SetActive(_loginScreen, false);
  SetActive(_registerScreen, true);
}

void MenuLoginPresenter::CloseLoginPanel() {
  SetActive(_panel, false);
  SetActive(_loginScreen, false);
}

void MenuLoginPresenter::CloseRegisterPanel() {
  SetActive(_panel, false);
  SetActive(_registerScreen, false);
}

void MenuLoginPresenter::RemapReferences(const engine::CloneMap& map) {
  // The base call covers the inherited references; only _panel is added here.
  UIBootLoginPresenter::RemapReferences(map);
  map.Remap(_panel);
}

}  // namespace Game::Presenters
