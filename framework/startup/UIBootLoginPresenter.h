// The login screens of the boot scene (UIBootLoginPresenter) and of the hub's login
// panel (MenuLoginPresenter): the e-mail and password fields, the registration
// fields, three popups (message, create-account, first-boot) and the loading popup.
// The buttons call the presenter; the presenter forwards to its LoginSystem, whose
// routines run on it.
//
// Before its first frame the presenter makes its LoginSystem (which checks that the
// backend is ready), listens to ShowInitScreenSignal (the boot's automatic log-in) and
// LoadGameSignal (screens off, loading screen on), fills the fields from "LoginEmail"
// and the credential store, and hides its screens.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/online/Auth.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace Game::Systems::Boot {
class LoginSystem;
}

namespace Game::Presenters {

class BootScreenErrorMessage;

inline constexpr const char* kLoginEmailKey = "LoginEmail";
inline constexpr const char* kOfflineUserKey = "OfflineUser";
inline constexpr const char* kHasAccountKey = "HasAccount";

// Whether the backend readiness check has answered, and how.
enum class BackendStatus { Checking, Available, Unavailable };

class UIBootLoginPresenter : public engine::Cloneable<UIBootLoginPresenter> {
 public:
  engine::Ref<engine::SceneObject> _loginScreen, _registerScreen, _initScreen, _loadingScreen, _loadingPopup,
      _popUpScreen, _createAccountPopUpScreen, _firstBootPopupScreen;
  engine::Ref<engine::InputField> IdInput, PassInput;
  engine::Ref<engine::InputField> UsernameRegisterInput, EmailRegisterInput, PassRegisterInput,
      PassVerifyRegisterInput;
  engine::Ref<engine::Text> PopupTitle, PopupMessage, CreateAccountPopupTitle, CreateAccountPopupMessage,
      FirstBootPopupTitle, FirstBootPopupMessage;

  BackendStatus Status = BackendStatus::Checking;
  std::shared_ptr<engine::online::Auth> Auth;  // set once the backend is ready

  // Buttons.
  virtual void TryLogin();
  virtual void TryLoginAsGuest();
  virtual void TryRegister();
  void ResetPassword();
  void OpenRegister();
  void CloseRegister();
  void CloseLogin();
  virtual void ClosePopup();
  void ClosePopupAndLoadCreateAccount();
  void LoadPrivacyPolicy();
  // The first-boot popup's button after an unreadable device save: the unreadable copy
  // stays aside, the device record is dropped and the guest start runs again.
  void StartOverAsGuest();
  // The first-boot popup as the way forward after an unreadable device save.
  void ShowStartOverPopup(const std::string& title, const std::string& message);
  // The first-boot popup's button: starts over when that popup offered it, else ClosePopup.
  void CloseFirstBootPopup();

  // ShowInitScreenSignal: log in with the stored account, or start as a guest.
  virtual void BootScreenLogin();
  // After a popup closes: the login screen with the stored account filled in.
  virtual void OnShowLoginScreen();
  virtual void HideLoginScreens();

  void ShowPopup(const std::string& title, const std::string& message);
  void ShowCreateAccountPopup(const std::string& title, const std::string& message);
  void ShowFirstBootPopup(const std::string& title, const std::string& message);
  void ShowLoadingPopup();
  void HideLoadingPopup();
  void ShowLoadingScreen();
  // Appends to the boot message (nothing when the scene has none).
  void PrintError(const std::string& error);

  Game::Systems::Boot::LoginSystem* GetLoginSystem() const { return _loginSystem.get(); }
  // The stored e-mail and its password into IdInput and PassInput.
  void FillStoredAccount();

  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  std::shared_ptr<Game::Systems::Boot::LoginSystem> _loginSystem;
  engine::Ref<BootScreenErrorMessage> _errorMessage;
  bool _startOverOffered = false;
};

// The hub's login panel: the same screens, no automatic log-in; a successful log-in or
// registration reloads the hub.
class MenuLoginPresenter : public engine::Cloneable<MenuLoginPresenter, UIBootLoginPresenter> {
 public:
  engine::Ref<engine::SceneObject> _panel;

  void TryLogin() override;
  void TryRegister() override;
  void ClosePopup() override;
  void HideLoginScreens() override {}
  void ShowLogin();
  void ShowRegister();
  void CloseLoginPanel();
  void CloseRegisterPanel();

  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game::Presenters
