// The account side of the login screens: log-in, guest start, offline start with the
// stored account, password reset and registration. Each runs as a routine on the
// presenter; one flag per kind keeps two of a kind from overlapping (a log-in and a
// guest start share one). Every wait on the backend or the save has a time limit; a
// backend that is not ready, or does not answer in time, counts as no network (19).
//
// The stored account: "LoginEmail" (settings), the password in the credential store,
// "OfflineUser" = {"DisplayName": ...} (settings; the name only, never a token).
#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "engine/online/Auth.h"
#include "framework/injection/ISystem.h"

namespace Game::Presenters {
class UIBootLoginPresenter;
}

namespace Game::Systems::Boot {

// Time limits of the waits, in seconds of real time.
inline constexpr float kBackendReadyLimit = 8.f;
inline constexpr float kAuthCallLimit = 15.f;
inline constexpr float kSaveLoadLimit = 20.f;
inline constexpr float kSaveWriteLimit = 20.f;

class LoginSystem : public ISystem {
 public:
  // Starts the backend readiness check; its answer lands in the presenter's Status and Auth.
  explicit LoginSystem(Game::Presenters::UIBootLoginPresenter* presenter);

  void TryLogin();
  void TryLoginAsGuest();
  void TryResetPassword();
  void TryRegister();
  bool IsUsernameImproper(const std::string& username) const;

  bool TryingLogin() const { return _tryingLogin; }
  bool TryingRegister() const { return _tryingRegister; }
  bool TryingReset() const { return _tryingReset; }

  // The routines (public for the presenter's start-over path).
  engine::Routine Login(std::string email, std::string pass);
  engine::Routine LoginAsGuest();
  engine::Routine PasswordReset(std::string email);
  engine::Routine Register(std::string email, std::string pass, std::string username);

  void Tick() override {}
  void FixedTick() override {}
  void LateTick() override {}

 private:
  engine::Routine CheckBackend();
  engine::Routine OfflineStart();
  // Loads the save into CloudSavingService; _loadFailed says whether it failed.
  engine::Routine FillCloudSavingData();
  void ShowLoginError(engine::online::AuthError code, const std::string& name);
  void ShowRegisterFailure(const std::string& message);

  Game::Presenters::UIBootLoginPresenter* _presenter;
  bool _tryingLogin = false;
  bool _tryingRegister = false;
  bool _tryingReset = false;
  bool _loadFailed = false;
};

}  // namespace Game::Systems::Boot
