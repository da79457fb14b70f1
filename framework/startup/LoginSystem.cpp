/*
 * Runs the account flows of the boot screen as routines on the presenter: backend check, log-in,
 * guest start, password reset and registration. A Try method drops the request while its flag is
 * set, and the routine it starts clears that flag on every way out. Online, offline and guest
 * starts meet in FillCloudSavingData, which reports through _loadFailed; on success they raise
 * LoadGameSignal. The check publishes Auth and Status on the presenter, and log-in and
 * registration wait for Status before they use Auth. GameServicesController's static fields hold
 * who is playing.
 */
#include "framework/startup/LoginSystem.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/online/OnlineServices.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/SettingsStore.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/boot/GameServicesController.h"
#include "framework/boot/LocalSaveStore.h"
#include "framework/boot/SaveSystem.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/signals/BootSignals.h"
#include "framework/signals/SceneBus.h"
#include "framework/startup/AccountDatabases.h"
#include "framework/startup/UIBootLoginPresenter.h"

namespace Game::Systems::Boot {

using engine::SettingsStore;
using engine::online::AuthError;
using Game::Services::GameServicesController;
using taConsole::ConsoleLog;

namespace {

constexpr const char* kLoginErrorTitle = "Erro de Login";
constexpr const char* kRegisterErrorTitle = "Erro de Registro";
constexpr const char* kNetworkErrorTitle = "Erro de Rede";

// A wait that ends when done() is true or limit seconds have passed, counted both on
// the game's real-time clock and on the wall clock (headless frames run faster than
// real time; a backend call does not).
engine::WaitUntil DoneOr(std::function<bool()> done, float limit) {
  const double gameDeadline = engine::Time::RealtimeSinceStartup() + limit;
  const auto wallDeadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
  // The wait does not tell which condition ended it, so callers must look at the call again
  // afterwards.
  return engine::WaitUntil{[done = std::move(done), gameDeadline, wallDeadline] {
    return done() || (engine::Time::RealtimeSinceStartup() >= gameDeadline &&
                      std::chrono::steady_clock::now() >= wallDeadline);
  }};
}

template <class T>
engine::WaitUntil DoneOr(const engine::Async<T>& call, float limit) {
  // The predicate holds its own copy of the call, so it does not depend on the caller's variable.
  return DoneOr([call] { return call.IsDone(); }, limit);
}

// The outcome of a backend call that may not have answered in time.
struct CallOutcome {
  AuthError code = AuthError::None;
  std::string message;
};
template <class T>
CallOutcome OutcomeOf(const engine::Async<T>& call) {
  // No answer in time counts as a network failure, so it takes the same paths as a lost
  // connection, the offline start included. This must be tested first, as a pending call has no
  // result to read.
  if (!call.IsDone()) return {AuthError::NetworkRequestFailed, "the account service did not answer in time"};
  if (!call.IsFaulted()) return {};
  return {engine::online::AuthErrorOf(call.Error()), call.ErrorMessage()};
}

Game::Services::CloudSavingService* Saves() { return Game::Services::SaveService(); }

GameServicesController* Services() {
  // Stays null when nothing is bound; callers test for that.
  GameServicesController* services = nullptr;
  taJect::Container::TryResolvePermanent(services);
  return services;
}

std::string First32(const std::string& s) {
  // Whole code points only, so the popup never shows half a character.
  size_t bytes = 0, points = 0;
  while (bytes < s.size() && points < 32) {
    // Takes one lead byte, then the loop below takes its continuation bytes: "ação" is six bytes
    // but four points. The result can therefore be longer than 32 bytes.
    ++bytes;
    while (bytes < s.size() && (static_cast<unsigned char>(s[bytes]) & 0xC0) == 0x80) ++bytes;
    ++points;
  }
  return s.substr(0, bytes);
}

}  // namespace

// The presenter is used at once and must not be null. The routines run on it but work on this
// object, which has to stay alive as long as they do.
LoginSystem::LoginSystem(Game::Presenters::UIBootLoginPresenter* presenter) : _presenter(presenter) {
  _presenter->StartRoutine(CheckBackend());
}

engine::Routine LoginSystem::CheckBackend() {
  auto presenter = _presenter;
  auto check = engine::online::OnlineServices::Start();
  {
    // The wait is a named local so that it lives in the routine's frame across the suspension; the
    // braces end it right after. The other waits here follow the same pattern.
    auto wait1 = DoneOr(check, kBackendReadyLimit);
    co_await wait1;
  }
  // A completed start is not enough: it must also have returned true and there must be an account
  // service.
  if (check.IsCompletedSuccessfully() && check.Value() && engine::online::OnlineServices::Accounts()) {
    ConsoleLog::Log("[Login System] Initializing Auth Service");
    // Auth is set before Status, because a waiting log-in or registration goes on when Status
    // leaves Checking and then tests Auth. The signal comes last, when both can be read.
    presenter->Auth = engine::online::OnlineServices::Accounts();
    presenter->Status = Game::Presenters::BackendStatus::Available;
    Game::Signals::TriggerOnBus<Game::Signals::Boot::BackendInitializedSignal>();
  } else {
    const std::string why = !check.IsDone() ? "no answer in time" : check.IsFaulted() ? check.ErrorMessage() : "unavailable";
    ConsoleLog::Log("[Login System] Could not resolve all backend dependencies: " + why, ConsoleLog::LogType::Error);
    presenter->Status = Game::Presenters::BackendStatus::Unavailable;
  }
}

void LoginSystem::TryLogin() {
  // Shown even for a repeated press; the routine already running hides it when it ends.
  _presenter->ShowLoadingPopup();
  if (_tryingLogin) return;
  _tryingLogin = true;
  const std::string email = _presenter->IdInput ? Game::Services::Trimmed(_presenter->IdInput->GetText()) : "";
  const std::string pass = _presenter->PassInput ? Game::Services::Trimmed(_presenter->PassInput->GetText()) : "";
  _presenter->StartRoutine(Login(email, pass));
}

void LoginSystem::TryLoginAsGuest() {
  if (_tryingLogin) return;
  _tryingLogin = true;
  _presenter->StartRoutine(LoginAsGuest());
}

void LoginSystem::TryResetPassword() {
  _presenter->ShowLoadingPopup();
  if (_tryingReset) return;
  _tryingReset = true;
  const std::string email = _presenter->IdInput ? Game::Services::Trimmed(_presenter->IdInput->GetText()) : "";
  _presenter->StartRoutine(PasswordReset(email));
}

void LoginSystem::TryRegister() {
  _presenter->ShowLoadingPopup();
  if (_tryingRegister) return;
  _tryingRegister = true;
  auto text = [](const engine::Ref<engine::InputField>& f) { return f ? Game::Services::Trimmed(f->GetText()) : ""; };
  _presenter->StartRoutine(
      Register(text(_presenter->EmailRegisterInput), text(_presenter->PassRegisterInput),
               text(_presenter->UsernameRegisterInput)));
}

bool LoginSystem::IsUsernameImproper(const std::string& username) const {
  return Game::Services::ImproperUsernameDatabase::Contains(username);
}

engine::Routine LoginSystem::FillCloudSavingData() {
  // Failure is assumed from the start, so each early return below reports it without further work;
  // only the last line clears it.
  _loadFailed = true;
  auto* saves = Saves();
  auto* services = Services();
  auto* system = services ? services->GetSaveSystem() : nullptr;
  if (!saves || !system) {
    ConsoleLog::Log("[Login System] There is no save holder to load into", ConsoleLog::LogType::Error);
    co_return;
  }
  auto load = system->LoadGameAsync();
  {
    auto wait2 = DoneOr(load, kSaveLoadLimit);
    co_await wait2;
  }
  // Covers both a fault and a wait that ran out; the error text is read only when the call is
  // done.
  if (!load.IsCompletedSuccessfully()) {
    ConsoleLog::Log("[Login System] Loading the save failed: " +
                        (load.IsDone() ? load.ErrorMessage() : std::string("no answer in time")),
                    ConsoleLog::LogType::Error);
    co_return;
  }
  saves->Data = load.Value();
  system->FillPlayerData();
  if (system->ShouldUpdateOnlineSave) {
    // Cleared before saving, so one request leads to one write.
    system->ShouldUpdateOnlineSave = false;
    saves->Save();
  }
  _loadFailed = false;
}

// The strings are taken by value because the routine goes on after TryLogin or Register has moved
// past its own copies.
engine::Routine LoginSystem::Login(std::string email, std::string pass) {
  auto* presenter = _presenter;
  CallOutcome outcome;
  std::optional<engine::online::AuthUser> user;
  // A log-in pressed during the backend check waits for its result. If the limit passes first,
  // Auth is still null and the attempt counts as a network failure.
  if (presenter->Status == Game::Presenters::BackendStatus::Checking)
    {
      auto wait3 = DoneOr([presenter] { return presenter->Status != Game::Presenters::BackendStatus::Checking; },
                    kBackendReadyLimit);
      co_await wait3;
    }
  if (!presenter->Auth) {
    outcome = {AuthError::NetworkRequestFailed, "the account service is not reachable"};
  } else {
    auto call = presenter->Auth->SignIn(email, pass);
    {
      auto wait4 = DoneOr(call, kAuthCallLimit);
      co_await wait4;
    }
    outcome = OutcomeOf(call);
    // user is set only on success, and from here on it alone decides between the two halves of the
    // routine.
    if (outcome.code == AuthError::None) user = call.Value();
  }

  if (user) {
    GameServicesController::User = user;
    // Both modes are cleared along with setting User, since FillPlayerName tests them first and
    // would go on showing the guest's name.
    GameServicesController::IsGuestMode = false;
    GameServicesController::IsOfflineMode = false;
    ConsoleLog::Log("[Login System] Sign In Successful: " + user->DisplayName + ", " + user->Email);
    presenter->PrintError("Login Successful!");
    // Stores a JSON object with the display name. The presence of this key is what later permits
    // an offline start.
    SettingsStore::SetString(Game::Presenters::kOfflineUserKey,
                             nlohmann::json{{"DisplayName", user->DisplayName}}.dump());
    SettingsStore::SetString(Game::Presenters::kLoginEmailKey, user->Email);
    SettingsStore::Save();
    // The password goes to the credential store under the e-mail, while the settings hold only the
    // e-mail and the name.
    engine::CredentialStore::SetPassword(user->Email, pass);
    co_await FillCloudSavingData();
    // The player stays signed in but the game does not start. The flag is cleared below, so log-in
    // can be pressed again.
    if (_loadFailed) {
      presenter->ShowPopup(kNetworkErrorTitle, "Não foi possível carregar o seu progresso. Tente de novo.");
    } else {
      Game::Signals::TriggerOnBus<Game::Signals::Boot::LoadGameSignal>();
    }
    presenter->HideLoadingPopup();
    _tryingLogin = false;
    co_return;
  }

  ConsoleLog::Log("[Login System] Login Exception: " + outcome.message, ConsoleLog::LogType::Error);
  presenter->PrintError("Login Exception: " + outcome.message);
  // Only a network failure leads to an offline start, and only on a device where someone has
  // signed in before. A wrong password shows its error even when the key exists.
  if (outcome.code == AuthError::NetworkRequestFailed && SettingsStore::HasKey(Game::Presenters::kOfflineUserKey)) {
    co_await OfflineStart();
    // OfflineStart has already hidden the loading popup and cleared _tryingLogin.
    co_return;
  }
  ShowLoginError(outcome.code, engine::online::AuthErrorName(outcome.code));
  presenter->HideLoadingPopup();
  _tryingLogin = false;
}

void LoginSystem::ShowLoginError(AuthError code, const std::string& name) {
  // Cases where the account may not exist, or no e-mail was given, use the popup that offers to
  // create one; the rest only inform. Codes without a text of their own show their number and
  // name.
  switch (code) {
    case AuthError::InvalidCredential:
      return _presenter->ShowCreateAccountPopup(kLoginErrorTitle, "Senha ou email errados, por favor verifique.");
    case AuthError::InvalidEmail:
      return _presenter->ShowPopup(kLoginErrorTitle, "Email errado.");
    case AuthError::WrongPassword:
      return _presenter->ShowPopup(kLoginErrorTitle, "Senha errada.");
    case AuthError::UserNotFound:
      return _presenter->ShowCreateAccountPopup(kLoginErrorTitle, "Conta não registrada, por favor crie uma.");
    case AuthError::NetworkRequestFailed:
      return _presenter->ShowPopup(kLoginErrorTitle, "Você precisa estar conectado a internet para fazer login.");
    case AuthError::MissingEmail:
      return _presenter->ShowCreateAccountPopup(kLoginErrorTitle, "Você precisa colocar um email.");
    case AuthError::MissingPassword:
      return _presenter->ShowPopup(kLoginErrorTitle, "Você precisa colocar uma senha.");
    default:
      return _presenter->ShowPopup(kLoginErrorTitle,
                                   "Erro " + std::to_string(static_cast<int>(code)) + " | " + name + ".");
  }
}

engine::Routine LoginSystem::OfflineStart() {
  auto* presenter = _presenter;
  // Stays set until a later log-in succeeds.
  GameServicesController::IsOfflineMode = true;
  // With exceptions turned off, unreadable text gives a discarded value. That is not an object, so
  // GuestUser keeps what it had.
  auto stored = nlohmann::json::parse(SettingsStore::GetString(Game::Presenters::kOfflineUserKey), nullptr, false);
  if (stored.is_object()) {
    std::string name;
    // A missing name, or one that is not a string, leaves name empty.
    if (auto it = stored.find("DisplayName"); it != stored.end() && it->is_string()) name = it->get<std::string>();
    GameServicesController::GuestUser = ::Code::Services::GuestUser(name);
  }
  ConsoleLog::Log("[Login System] Offline Mode: " + GameServicesController::GuestUser.DisplayName);
  co_await FillCloudSavingData();
  // Both outcomes go on to the shared ending below, which releases the popup and the flag.
  if (_loadFailed)
    presenter->ShowStartOverPopup("Erro ao Carregar",
                                  "Não foi possível ler o progresso salvo neste aparelho. Toque para começar de "
                                  "novo; a cópia ilegível fica guardada.");
  else
    Game::Signals::TriggerOnBus<Game::Signals::Boot::LoadGameSignal>();
  presenter->HideLoadingPopup();
  _tryingLogin = false;
}

engine::Routine LoginSystem::LoginAsGuest() {
  auto* presenter = _presenter;
  // Without the controller the mode is left alone; the load below then fails for the same reason
  // and the popup is shown.
  if (Services()) {
    GameServicesController::IsGuestMode = true;
    GameServicesController::GuestUser = ::Code::Services::GuestUser("Convidado");
  }
  co_await FillCloudSavingData();
  // The signal is not raised after a failed load, so the boot screen stays and the guest start can
  // be pressed again.
  if (_loadFailed) {
    presenter->ShowStartOverPopup("Erro ao Carregar",
                                  "Não foi possível ler o progresso salvo neste aparelho. Toque para começar de "
                                  "novo; a cópia ilegível fica guardada.");
    _tryingLogin = false;
    co_return;
  }
  ConsoleLog::Log("[Login System] Sign In as Guest: " + GameServicesController::GuestUser.DisplayName);
  Game::Signals::TriggerOnBus<Game::Signals::Boot::LoadGameSignal>();
  _tryingLogin = false;
}

engine::Routine LoginSystem::PasswordReset(std::string email) {
  auto* presenter = _presenter;
  CallOutcome outcome;
  // An empty address is answered here without a call to the backend.
  if (email.empty()) {
    outcome = {AuthError::MissingEmail, "no e-mail"};
  } else if (!presenter->Auth) {
    outcome = {AuthError::NetworkRequestFailed, "the account service is not reachable"};
  } else {
    auto call = presenter->Auth->SendPasswordReset(email);
    {
      auto wait5 = DoneOr(call, kAuthCallLimit);
      co_await wait5;
    }
    // An answer that did not come in time arrives here as NetworkRequestFailed and gets the
    // connection text.
    outcome = OutcomeOf(call);
  }
  // The neutral text whether or not the address has an account; only a failure that
  // is the player's to fix is told.
  switch (outcome.code) {
    case AuthError::NetworkRequestFailed:
      presenter->ShowPopup("Reset de Senha", "Você precisa estar conectado a internet para resetar a senha.");
      break;
    case AuthError::MissingEmail:
      presenter->ShowPopup("Reset de Senha", "Você precisa colocar um email.");
      break;
    case AuthError::InvalidEmail:
      presenter->ShowPopup("Reset de Senha", "Email errado.");
      break;
    default:
      presenter->ShowPopup("Reset de Senha",
                           "Um email foi enviado para o email colocado acima com instruções para resetar a senha.");
  }
  presenter->HideLoadingPopup();
  _tryingReset = false;
}

void LoginSystem::ShowRegisterFailure(const std::string& message) {
  _presenter->ShowPopup(kRegisterErrorTitle,
                        "Erro não planejado, mande um print com o código " + First32(message) + " pra gente.");
}

engine::Routine LoginSystem::Register(std::string email, std::string pass, std::string username) {
  auto* presenter = _presenter;
  // The confirmation is taken as typed.
  const std::string verify = presenter->PassVerifyRegisterInput ? presenter->PassVerifyRegisterInput->GetText() : "";
  // Must run before every return. Otherwise the loading popup stays up and TryRegister ignores all
  // later presses.
  auto end = [this, presenter] {
    presenter->HideLoadingPopup();
    _tryingRegister = false;
  };
  // Holds end by reference, which works because both live in this routine's frame until it
  // finishes.
  auto refuse = [presenter, &end](const char* message, const char* log) {
    ConsoleLog::Log(log, ConsoleLog::LogType::Error);
    presenter->ShowPopup(kRegisterErrorTitle, message);
    end();
  };

  // Tested before the lookup below, which uses the name as its key.
  if (username.empty()) {
    refuse("Nome de usuário impróprio!", "[Login System] Missing Username");
    co_return;
  }
  if (presenter->Status == Game::Presenters::BackendStatus::Checking)
    {
      auto wait6 = DoneOr([presenter] { return presenter->Status != Game::Presenters::BackendStatus::Checking; },
                    kBackendReadyLimit);
      co_await wait6;
    }
  auto documents = engine::online::OnlineServices::Documents();
  // Both services are needed: documents to look up the name, Auth to create the account.
  if (!presenter->Auth || !documents) {
    presenter->ShowPopup(kNetworkErrorTitle, "Conecte-se a Internet ou jogue como convidado.");
    end();
    co_return;
  }
  {
    // The name is a document key in the older collection, never a path.
    auto older = documents->Get(kOlderSavesCollection, username);
    {
      auto wait7 = DoneOr(older, kAuthCallLimit);
      co_await wait7;
    }
    // A lookup that failed or ran out of time does not show that the name is free, so registration
    // stops here.
    if (!older.IsCompletedSuccessfully()) {
      presenter->ShowPopup(kNetworkErrorTitle, "Conecte-se a Internet ou jogue como convidado.");
      end();
      co_return;
    }
    // A value means that a document with this name exists.
    if (older.Value()) {
      refuse("Um usuário já existe com o mesmo nome!", "[Login System] User Conflict");
      co_return;
    }
  }
  // From here to the account call the tests are local, and the first that fails ends the routine,
  // so one attempt shows one message.
  if (Game::Services::ProperEmailDatabase::DoesntContain(email)) {
    refuse("Email impróprio!", "[Login System] Improper Email");
    co_return;
  }
  // The empty name is already out, so this catches single small letters and ".", while "ab"
  // passes.
  if (IsUsernameImproper(username)) {
    refuse("Nome de usuário impróprio!", "[Login System] Missing Username");
    co_return;
  }
  if (pass != verify) {
    refuse("As senhas não são iguais!", "[Login System] Password Does Not Match!");
    co_return;
  }
  // Counts characters rather than bytes: "ção12" is seven bytes but five code points and is
  // refused; "ção123" passes.
  if (Game::Services::CodePointCount(pass) <= 5) {
    refuse("A senha deve ter ao menos 6 caracteres!", "[Login System] Password Too Small!");
    co_return;
  }

  // Stays empty unless the account was created, so the one test after the switch ends every failed
  // case.
  std::optional<engine::online::AuthUser> user;
  {
    auto create = presenter->Auth->CreateAccount(email, pass);
    {
      auto wait8 = DoneOr(create, kAuthCallLimit);
      co_await wait8;
    }
    auto outcome = OutcomeOf(create);
    switch (outcome.code) {
      case AuthError::None:
        user = create.Value();
        break;
      case AuthError::WeakPassword:
        presenter->ShowPopup(kRegisterErrorTitle, "Sua senha deve ter no mínimo 8 caracteres.");
        break;
      case AuthError::NetworkRequestFailed:
        presenter->ShowPopup(kNetworkErrorTitle, "Conecte-se a Internet ou jogue como convidado.");
        break;
      case AuthError::EmailAlreadyInUse:
        presenter->ShowPopup(kRegisterErrorTitle, "Email já registrado para outra conta.");
        break;
      default:
        ConsoleLog::Log("[Login System] Failed to register task with " + outcome.message + "!",
                        ConsoleLog::LogType::Error);
        ShowRegisterFailure(outcome.message);
    }
  }
  if (!user) {
    end();
    co_return;
  }
  // Set before the naming step, which on success writes the new name through User. The local user
  // keeps the name that CreateAccount returned.
  GameServicesController::User = user;
  {
    auto named = presenter->Auth->SetDisplayName(username);
    {
      auto wait9 = DoneOr(named, kAuthCallLimit);
      co_await wait9;
    }
    auto outcome = OutcomeOf(named);
    // The account already exists at this point; a failure here ends the routine before anything is
    // stored on the device or the first save is sent.
    if (outcome.code != AuthError::None) {
      if (outcome.code == AuthError::EmailAlreadyInUse) {
        presenter->ShowPopup(kRegisterErrorTitle, "Email já registrado para outra conta.");
        engine::Log::Warning(std::string("Failed to register task with ") +
                             engine::online::AuthErrorName(outcome.code));
      } else {
        ShowRegisterFailure(outcome.message);
        engine::Log::Warning("Failed to register task with " + outcome.message);
      }
      end();
      co_return;
    }
    GameServicesController::User->DisplayName = username;
  }

  presenter->ShowPopup("Registro", "A conta foi registrada com sucesso!");
  SettingsStore::SetString(Game::Presenters::kLoginEmailKey, user->Email);
  SettingsStore::Save();
  engine::CredentialStore::SetPassword(user->Email, pass);
  auto* saves = Saves();
  auto* services = Services();
  auto* system = services ? services->GetSaveSystem() : nullptr;
  // Without a save holder this step is skipped and the routine goes straight on to the log-in.
  if (saves && system) {
    // The device's record goes to the new account; an unreadable one is kept aside once.
    saves->Data = LocalSaveStore::ReadDeviceRecord().OrNewPlayer();
    system->SaveGame(true);
    {
      // Completion is polled through FinishedSaving, and asked again below because the wait may
      // have ended by time.
      auto wait10 = DoneOr([system] { return system->FinishedSaving(); }, kSaveWriteLimit);
      co_await wait10;
    }
    if (!system->FinishedSaving()) {
      // The account exists and the device keeps the record: the next log-in merges it.
      ConsoleLog::Log("[Login System] The first cloud save of the new account did not finish",
                      ConsoleLog::LogType::Error);
      presenter->ShowPopup(kNetworkErrorTitle, "Conecte-se a Internet ou jogue como convidado.");
      end();
      co_return;
    }
  }
  // Calls Login directly with the new account's data, since TryLogin would read the log-in fields.
  // The flag is taken here as TryLogin does, so a log-in already under way is not doubled; Login
  // clears it.
  if (!_tryingLogin) {
    _tryingLogin = true;
    co_await Login(user->Email, pass);
  }
  // Login may have hidden the popup already, but _tryingRegister is still set and is cleared only
  // here.
  end();
}

}  // namespace Game::Systems::Boot
