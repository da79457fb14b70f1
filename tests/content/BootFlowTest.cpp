// Every branch of the start-up, from the boot scene to the hub: first start, guest,
// stored credentials, each log-in error code, offline with and without the stored
// account, an unreachable backend and an unreadable device save.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/online/OnlineServices.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/SettingsStore.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/boot/GameServicesController.h"
#include "framework/boot/LocalSaveStore.h"
#include "framework/boot/SaveSystem.h"
#include "framework/state/LocalData.h"
#include "engine/core/World.h"
#include "framework/startup/LoginSystem.h"
#include "tests/content/BootTestSupport.h"

namespace {

using boot_test::BootTest;
using engine::SettingsStore;
using engine::online::AuthError;
using Game::Services::GameServicesController;

constexpr const char* kEmail = "rafa@gmail.com";
// The e-mail above serves as the sign-in name, as the credential store's key for this password and
// as the id of the account's cloud record.
constexpr const char* kPassword = "segredo-123";

// An account service that refuses every sign-in with one code.
class RefusingAuth : public engine::online::Auth {
 public:
  explicit RefusingAuth(AuthError code) : _code(code) {}
  engine::Async<engine::online::AuthUser> SignIn(const std::string&, const std::string&) override {
    // The result has already failed when it is returned. Its message "refused" is what the boot
    // message later shows after "Login Exception: ".
    return engine::Async<engine::online::AuthUser>::FromError(
        std::make_exception_ptr(engine::online::AuthException(_code, "refused")));
  }
  // Creating an account is refused with the same code, as it goes through SignIn.
  engine::Async<engine::online::AuthUser> CreateAccount(const std::string& e, const std::string& p) override {
    return SignIn(e, p);
  }
  engine::Async<engine::Unit> SetDisplayName(const std::string&) override {
    return engine::Async<engine::Unit>::FromValue({});
  }
  engine::Async<engine::Unit> SendPasswordReset(const std::string&) override {
    return engine::Async<engine::Unit>::FromValue({});
  }
  // Reports nobody signed in, so no earlier session can stand in for a SignIn call.
  std::optional<engine::online::AuthUser> CurrentUser() const override { return std::nullopt; }
  void SignOut() override {}

 private:
  AuthError _code;
};

// The tests share one pattern: put accounts, settings or faults in place, launch, run frames until
// a log line, popup or the hub appears, then check what the player sees and what the device keeps.
class BootFlowTest : public BootTest {
 protected:
  // The device's record with this much money.
  void StoreDeviceMoney(int money) {
    // The directory is set before anything is written, so the record lands in this test's own
    // data. It starts from a new player's record, which leaves the money as the only difference.
    SettingsStore::SetDataDirectory(DataDir);
    auto record = Code::MainMenu::GetVirginSaveData();
    record.SoftCurrency = money;
    SettingsStore::SetString(Game::Systems::Boot::kLocalSaveKey, Code::MainMenu::ToJson(record));
    SettingsStore::Save();
  }
  // Gives an empty text while the hub's menu or its money label does not exist, so it can be
  // called at any stage of the start.
  std::string MoneyShown() const { return Menu() && Menu()->_softCurrencyAmount ? Menu()->_softCurrencyAmount->GetText() : ""; }
};

TEST_F(BootFlowTest, AFirstStartIsAGuestStartThatReachesTheHub) {
  Launch();
  ASSERT_TRUE(ReachHub());
  EXPECT_TRUE(LogContains("[Boot] Show Login Screen"));
  EXPECT_TRUE(LogContains("[Login System] Sign In as Guest: Convidado"));
  EXPECT_TRUE(GameServicesController::IsGuestMode);
  // Guest and offline are separate states: a guest start with the backend reachable sets only the
  // first.
  EXPECT_FALSE(GameServicesController::IsOfflineMode);
  EXPECT_EQ(GameServicesController::GuestUser.DisplayName, "Convidado");
  // Comparing the whole list shows that the hub is the only scene left and that the boot scene is
  // gone.
  EXPECT_EQ(CurrentSceneNames(), "Barracao;");
  // The new player's record: its money on the top bar; a guest is invited to log in.
  EXPECT_EQ(MoneyShown(), std::to_string(Code::MainMenu::GetVirginSaveData().SoftCurrency));
  ASSERT_TRUE(Menu()->_loginPopup);
  EXPECT_TRUE(Menu()->_loginPopup->ActiveSelf());
  EXPECT_EQ(boot_test::FindPath("Top Bar/Player Name")->GetComponent<engine::Text>()->GetText(), "Convidado");
}

TEST_F(BootFlowTest, TheBootMessageTellsEachStepOfAGuestStart) {
  Launch();
  std::string message;  // the last text seen before the boot scene goes
  ASSERT_TRUE(RunUntil([&] {
    // An empty text is ignored. Otherwise the frame in which the boot scene has gone and the menu
    // exists could overwrite the message being kept.
    if (auto now = BootMessage(); !now.empty()) message = now;
    return Menu() != nullptr;
  }));
  EXPECT_EQ(message, "Cloud Services: True\nDid not find Account Info, login as guest...\n");
}

TEST_F(BootFlowTest, StoredCredentialsLogInAndLoadTheCloudRecord) {
  MakeAccount(kEmail, kPassword, "Rafa");
  StoreAccount(kEmail, kPassword, "");
  Launch();
  // Waits for the log line and not for the hub, because the boot messages checked next can only be
  // read while the boot scene is still there.
  ASSERT_TRUE(RunUntil([this] { return LogContains("Sign In Successful"); }));
  EXPECT_NE(BootMessage().find("Found Account Info, trying login..."), std::string::npos);
  EXPECT_NE(BootMessage().find("Login Successful!"), std::string::npos);
  ASSERT_TRUE(ReachHub());
  EXPECT_TRUE(LogContains("[Login System] Sign In Successful: Rafa, rafa@gmail.com"));
  // Stops here if nobody is signed in, as the next line dereferences User.
  ASSERT_TRUE(GameServicesController::User);
  EXPECT_EQ(GameServicesController::User->Email, kEmail);
  EXPECT_FALSE(GameServicesController::IsGuestMode);
  EXPECT_FALSE(Menu()->_loginPopup->ActiveSelf());
  // What a log-in leaves on the device: the e-mail and the display name only.
  EXPECT_EQ(SettingsStore::GetString("LoginEmail"), kEmail);
  EXPECT_EQ(SettingsStore::GetString("OfflineUser"), "{\"DisplayName\":\"Rafa\"}");
  // The password is read from the credential store under the e-mail, apart from the settings
  // checked above.
  EXPECT_EQ(engine::CredentialStore::GetPassword(kEmail), kPassword);
}

TEST_F(BootFlowTest, WithTheGamesOwnBackendTheLogInLoadsAndSavesTheCloudRecord) {
  MakeAccount(kEmail, kPassword, "Rafa");
  StoreAccount(kEmail, kPassword, "");
  LaunchWithTheGamesOwnBackend();
  ASSERT_TRUE(RunUntil([this] { return LogContains("Sign In Successful"); }));
  ASSERT_TRUE(ReachHub()) << BootMessage() << " | " << PopupText();
  EXPECT_FALSE(LogContains("no cloud database")) << BootMessage();
  EXPECT_FALSE(LogContains("No cloud database"));
  EXPECT_TRUE(PopupText().empty()) << PopupText();
  // Money earned and saved reaches the account's cloud record.
  Game::Services::SaveService()->Data.SoftCurrency = 4321;
  // Save does not wait for the cloud, so the record is polled below. A failed read or a record
  // that does not exist yet counts as not saved and is tried again on a later frame. Searching the
  // dumped text for 4321 keeps the check independent of where the record holds its money.
  Game::Services::SaveService()->Save();
  ASSERT_TRUE(RunUntil([this] {
    auto saved = online_test::Await(Backend->Documents().Get(Game::Systems::Boot::kSavesCollection, kEmail));
    return saved.IsCompletedSuccessfully() && saved.Value().has_value() &&
           saved.Value()->dump().find("4321") != std::string::npos;
  }));
  // The services are registered statically and would outlive this test, so they are dropped before
  // the next one.
  engine::online::OnlineServices::Clear();
}

// Runs one full start per code. The flag in each case tells which of two popups must carry the
// text: the plain one, or the one that also offers to create an account, as for UserNotFound.
TEST_F(BootFlowTest, EachLogInErrorCodeShowsItsPopup) {
  struct Case {
    AuthError code;
    std::string text;
    bool createAccountPopup;
  };
  const std::vector<Case> cases = {
      {AuthError::InvalidCredential, "Erro de Login / Senha ou email errados, por favor verifique.", true},
      {AuthError::InvalidEmail, "Erro de Login / Email errado.", false},
      {AuthError::WrongPassword, "Erro de Login / Senha errada.", false},
      {AuthError::TooManyRequests, "Erro de Login / Erro 13 | TooManyRequests.", false},
      {AuthError::UserNotFound, "Erro de Login / Conta não registrada, por favor crie uma.", true},
      {AuthError::NetworkRequestFailed,
       "Erro de Login / Você precisa estar conectado a internet para fazer login.", false},
      {AuthError::MissingEmail, "Erro de Login / Você precisa colocar um email.", true},
      {AuthError::MissingPassword, "Erro de Login / Você precisa colocar uma senha.", false},
  };
  for (const auto& c : cases) {
    // All rounds fail at the same source lines, so the code's number is added to the failure
    // message.
    SCOPED_TRACE(static_cast<int>(c.code));
    StoreAccount(kEmail, kPassword, "");
    Launch();
    // Replaces the account service after Launch and before any further frame runs, so that the
    // log-in meets the refusal.
    engine::online::OnlineServices::UseAccounts(std::make_shared<RefusingAuth>(c.code));
    ASSERT_TRUE(RunUntil([this] { return LogContains("Login Exception"); }));
    // Gives the popup two frames to appear after the exception is logged.
    Frames(2);
    EXPECT_EQ(c.createAccountPopup ? CreateAccountPopupText() : PopupText(), c.text);
    EXPECT_FALSE(LoadingPopupShown());
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_NE(BootMessage().find("Login Exception: refused"), std::string::npos);
    EXPECT_FALSE(Presenter()->GetLoginSystem()->TryingLogin());  // the log-in can be tried again
    // The log must be empty before the next round. An old "Login Exception" line would end that
    // round's wait at once, before its own log-in had failed.
    ClearLog();
  }
}

// The same network error that ends in a popup in the test above leads to the hub here, because the
// device holds a stored account to play as. The name and the money must both come from the device.
TEST_F(BootFlowTest, WithoutNetworkTheStoredAccountPlaysOfflineOnTheDevicesRecord) {
  StoreAccount(kEmail, kPassword, "Rafa");
  StoreDeviceMoney(1500);
  Launch();
  // Only the sign-in is refused here. The next test makes the whole backend unreachable and
  // expects the same outcome.
  engine::online::OnlineServices::UseAccounts(std::make_shared<RefusingAuth>(AuthError::NetworkRequestFailed));
  ASSERT_TRUE(ReachHub());
  EXPECT_TRUE(GameServicesController::IsOfflineMode);
  EXPECT_EQ(GameServicesController::GuestUser.DisplayName, "Rafa");
  EXPECT_EQ(MoneyShown(), "1500");
  EXPECT_TRUE(PopupText().empty());
}

TEST_F(BootFlowTest, AnUnreachableBackendCountsAsNoNetwork) {
  StoreAccount(kEmail, kPassword, "Rafa");
  Backend->SetFaults(engine::online::BackendFaults::Parse("offline"));
  Launch();
  ASSERT_TRUE(ReachHub());
  EXPECT_TRUE(LogContains("[Login System] Could not resolve all backend dependencies"));
  EXPECT_TRUE(GameServicesController::IsOfflineMode);
  EXPECT_EQ(GameServicesController::GuestUser.DisplayName, "Rafa");

  // Without the stored account there is no way to play offline: the popup stays.
  SettingsStore::DeleteKey("OfflineUser");
  // Writes the deletion out before the second launch, which still runs against the faulty backend.
  SettingsStore::Save();
  ClearLog();
  Launch();
  ASSERT_TRUE(RunUntil([this] { return !PopupText().empty(); }));
  EXPECT_EQ(PopupText(), "Erro de Login / Você precisa estar conectado a internet para fazer login.");
  EXPECT_FALSE(LoadingPopupShown());
  // The popup alone would not show that the start has stopped, so 30 more frames give a wrongly
  // loading hub time to appear.
  Frames(30);
  EXPECT_EQ(Menu(), nullptr);
}

TEST_F(BootFlowTest, AGuestWithAnUnreadableSaveCanStartOver) {
  SettingsStore::SetDataDirectory(DataDir);
  // The brace is never closed and no key follows it, so the text cannot be parsed as JSON.
  SettingsStore::SetString(Game::Systems::Boot::kLocalSaveKey, "{ this is not a save");
  SettingsStore::Save();
  Launch();
  ASSERT_TRUE(RunUntil([this] { return !FirstBootPopupText().empty(); }));
  EXPECT_NE(FirstBootPopupText().find("Erro ao Carregar"), std::string::npos);
  EXPECT_EQ(Menu(), nullptr);
  // The start waits on this popup: there is no menu before the tap, and closing it lets the guest
  // go on with a new player's record.
  ASSERT_TRUE(Tap("First Boot Popup/Box/Close"));
  ASSERT_TRUE(ReachHub());
  EXPECT_EQ(MoneyShown(), std::to_string(Code::MainMenu::GetVirginSaveData().SoftCurrency));
  // The unreadable text is kept aside under a key of its own.
  bool kept = false;
  // The end of the key is not known to the test, so it cannot ask the store for it. It reads the
  // settings file as plain text and looks for the fixed beginning.
  std::ifstream in(SettingsStore::FilePath());
  std::stringstream text;
  text << in.rdbuf();
  kept = text.str().find("LocalSave.unreadable-") != std::string::npos;
  EXPECT_TRUE(kept);
}

TEST_F(BootFlowTest, ClosingPopupsLeadsToRegistrationOrTheWelcome) {
  StoreAccount(kEmail, kPassword, "");
  Launch();
  // UserNotFound is one of the codes whose popup offers to create an account, which is the button
  // tapped next.
  engine::online::OnlineServices::UseAccounts(std::make_shared<RefusingAuth>(AuthError::UserNotFound));
  ASSERT_TRUE(RunUntil([this] { return !CreateAccountPopupText().empty(); }));
  ASSERT_TRUE(Tap("Create Account Popup/Box/Create Account"));
  EXPECT_TRUE(Presenter()->_registerScreen->ActiveSelf());
  EXPECT_FALSE(Presenter()->_loginScreen->ActiveSelf());

  // With no stored e-mail and no "HasAccount", closing a popup shows the welcome.
  SettingsStore::DeleteKey("LoginEmail");
  // Shows the popup directly, with no log-in behind it. The e-mail key is deleted first because
  // closing the popup is what chooses between staying and the welcome.
  Presenter()->ShowPopup("Erro de Login", "Senha errada.");
  ASSERT_TRUE(Tap("Popup/Box/Ok"));
  EXPECT_EQ(FirstBootPopupText(),
            "Bem Vindo! / Parece que você ainda não tem uma Conta Tamsik! Clique para criar uma agora mesmo!");
  ASSERT_TRUE(Tap("First Boot Popup/Box/Close"));
  EXPECT_TRUE(FirstBootPopupText().empty());
}

// The first case uses an address for which the test makes no account and still expects the message
// that a mail was sent, so the answer does not reveal whether an account exists. A missing or
// malformed address and a lost connection get messages of their own.
TEST_F(BootFlowTest, PasswordResetAnswersOnlyWhatThePlayerCanFix) {
  struct Case {
    std::string email;
    std::string faults;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"ninguem@gmail.com", "",
       "Reset de Senha / Um email foi enviado para o email colocado acima com instruções para resetar a senha."},
      {"", "", "Reset de Senha / Você precisa colocar um email."},
      {"not an address", "", "Reset de Senha / Email errado."},
      {"ninguem@gmail.com", "offline", "Reset de Senha / Você precisa estar conectado a internet para resetar a senha."},
  };
  Launch();
  // The reset is tried from the hub, so the boot itself runs before any case sets its faults.
  ASSERT_TRUE(ReachHub());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.email + " " + c.faults);
    Backend->SetFaults(engine::online::BackendFaults::Parse(c.faults));
    // Looked up again for each case, so no pointer is carried from one round to the next.
    auto* login = engine::FindObjectOfType<Game::Presenters::MenuLoginPresenter>();
    ASSERT_NE(login, nullptr);
    login->ShowLogin();
    login->IdInput->SetText(c.email);
    login->ResetPassword();
    // The reset finishes on a later frame, and TryingReset turning false marks its end on success
    // and on failure alike.
    ASSERT_TRUE(RunUntil([login] { return !login->GetLoginSystem()->TryingReset(); }));
    // The four expected texts all differ, so a popup left over from the previous case cannot pass
    // for the new answer.
    EXPECT_EQ(Presenter()->PopupTitle->GetText() + " / " + Presenter()->PopupMessage->GetText(), c.text);
  }
}

}  // namespace
