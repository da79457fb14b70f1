// Registration from the hub's login panel: the checks' message table, the service's
// refusals, a guest's progress carried over, and the new account logging in again
// after a restart without its password in the settings file or the log.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/World.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/SettingsStore.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/boot/GameServicesController.h"
#include "framework/boot/SaveSystem.h"
#include "framework/startup/AccountDatabases.h"
#include "framework/startup/LoginSystem.h"
#include "tests/content/BootTestSupport.h"

namespace {

using boot_test::BootTest;
using engine::SettingsStore;
using Game::Presenters::MenuLoginPresenter;
using Game::Services::GameServicesController;

// The four texts in the order the brace lists below rely on; verify is the second entry of the
// password, kept apart so that a case can make the two differ.
struct Form {
  std::string username, email, password, verify;
};

class RegistrationTest : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    // The service asks for 8 characters, the game's own check for 6.
    auto options = online_test::TestOptions(folder.File("cloud.sqlite"));
    // The gap between the two limits lets a test reach the service's refusal: "123456" has six
    // characters, so it passes the game's check and comes back with the service's message about 8.
    options.MinPasswordLength = 8;
    Backend = std::make_shared<engine::online::EmbeddedBackend>(options);
  }
  MenuLoginPresenter* Login() const { return engine::FindObjectOfType<MenuLoginPresenter>(); }
  // Fills the register screen and taps "Registrar"; the popup shown at the end.
  std::string Register(const Form& f) {
    // ASSERT_NE needs a function returning void, so the null check here is an EXPECT followed by
    // an early return.
    auto* login = Login();
    EXPECT_NE(login, nullptr);
    if (!login) return "";
    // Clears what may cover the form, the hub's login popup and the message left by an earlier
    // attempt, so that a test can call Register again and again on one panel.
    if (auto* menu = Menu()) menu->CloseLoginPopup();
    if (login->_popUpScreen->ActiveSelf()) {
      EXPECT_TRUE(Tap("Login Panel/Popup/Box/Ok"));
    }
    login->ShowRegister();
    login->UsernameRegisterInput->SetText(f.username);
    login->EmailRegisterInput->SetText(f.email);
    login->PassRegisterInput->SetText(f.password);
    login->PassVerifyRegisterInput->SetText(f.verify);
    Frames(1);
    EXPECT_TRUE(Tap("Login Panel/Register Screen/Register"));
    // A successful registration reloads the hub, and the panel goes with it.
    engine::Ref<MenuLoginPresenter> panel(login);
    // Two ways out: the panel is gone, or the attempt is over with the panel still there. The
    // panel is tested first, so that GetLoginSystem is not called through a dead one.
    RunUntil([panel] { return !panel || !panel->GetLoginSystem()->TryingRegister(); });
    // An empty string stands for a panel that went away with the hub, which is how a success looks
    // from here; a refusal gives "title / message", the form used by the expected texts below.
    if (!panel) return "";
    return panel->PopupTitle->GetText() + " / " + panel->PopupMessage->GetText();
  }
  // Reads the whole file into one string for searching; a file that cannot be opened gives an
  // empty string.
  static std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST(AccountDatabases, RefusedNamesAndAllowedDomainsAreExact) {
  using Game::Services::ImproperUsernameDatabase;
  using Game::Services::ProperEmailDatabase;
  EXPECT_TRUE(ImproperUsernameDatabase::Contains(""));
  EXPECT_TRUE(ImproperUsernameDatabase::Contains("a"));
  EXPECT_TRUE(ImproperUsernameDatabase::Contains("."));
  // The lookup minds case: "a" is refused while "A" passes, and "ab" shows that a refused name
  // inside a longer one does not count.
  EXPECT_FALSE(ImproperUsernameDatabase::Contains("A"));
  EXPECT_FALSE(ImproperUsernameDatabase::Contains("ab"));
  EXPECT_FALSE(ProperEmailDatabase::DoesntContain("rafa@gmail.com"));
  EXPECT_TRUE(ProperEmailDatabase::DoesntContain("rafa@GMAIL.com"));
  // It ends in an allowed domain and is refused all the same, so a check of the ending alone would
  // not do.
  EXPECT_TRUE(ProperEmailDatabase::DoesntContain("rafa@gmail.com@gmail.com"));
  EXPECT_TRUE(ProperEmailDatabase::DoesntContain("rafa.gmail.com"));
  // Five characters but ten bytes in UTF-8. Counting bytes would let this text pass the game's
  // minimum of 6, which the table below also tries as a password.
  EXPECT_EQ(Game::Services::CodePointCount("çãõéà"), 5u);
}

TEST_F(RegistrationTest, EachRefusalShowsItsMessage) {
  struct Case {
    Form form;
    std::string popup;
  };
  const std::vector<Case> cases = {
      {{"", "rafa@gmail.com", "segredo123", "segredo123"}, "Erro de Registro / Nome de usuário impróprio!"},
      {{"a", "rafa@gmail.com", "segredo123", "segredo123"}, "Erro de Registro / Nome de usuário impróprio!"},
      {{"a", "rafa@foo.bar", "segredo123", "segredo123"}, "Erro de Registro / Email impróprio!"},
      {{"Rafa", "rafa@foo.bar", "segredo123", "segredo123"}, "Erro de Registro / Email impróprio!"},
      {{"Rafa", "rafa@gmail.com", "segredo123", "segredo124"}, "Erro de Registro / As senhas não são iguais!"},
      {{"Rafa", "rafa@gmail.com", "segredo123", " segredo123 "}, "Erro de Registro / As senhas não são iguais!"},
      {{"Rafa", "rafa@gmail.com", "12345", "12345"}, "Erro de Registro / A senha deve ter ao menos 6 caracteres!"},
      {{"Rafa", "rafa@gmail.com", "çãõéà", "çãõéà"}, "Erro de Registro / A senha deve ter ao menos 6 caracteres!"},
      {{"Rafa", "rafa@gmail.com", "123456", "123456"}, "Erro de Registro / Sua senha deve ter no mínimo 8 caracteres."},
  };
  // One launch serves all the rows, since a refusal leaves the panel in place.
  Launch();
  ASSERT_TRUE(ReachHub());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form.username + " " + c.form.email + " [" + c.form.password + "]");
    EXPECT_EQ(Register(c.form), c.popup);
    EXPECT_FALSE(GameServicesController::User);
    // The entered texts stay for another try.
    EXPECT_EQ(Login()->EmailRegisterInput->GetText(), c.form.email);
  }
}

TEST_F(RegistrationTest, ServiceRefusalsAndNameConflicts) {
  MakeAccount("bia@gmail.com", "segredo-bia", "Bia");
  {
    // Takes the name with a save document alone, no account behind it, so the second refusal below
    // can come only from the name.
    auto put = online_test::Await(Backend->Documents().Set("save-games", "Tomada", {{"accountName", "Tomada"}}));
    ASSERT_TRUE(put.IsCompletedSuccessfully());
  }
  Launch();
  ASSERT_TRUE(ReachHub());
  // A new name with the address of the account made above, which leaves the email as the one thing
  // to refuse.
  EXPECT_EQ(Register({"Bia2", "bia@gmail.com", "segredo-123", "segredo-123"}),
            "Erro de Registro / Email já registrado para outra conta.");
  EXPECT_EQ(Register({"Tomada", "novo@gmail.com", "segredo-123", "segredo-123"}),
            "Erro de Registro / Um usuário já existe com o mesmo nome!");
  // Comes last because the two refusals above need a service that answers.
  Backend->SetFaults(engine::online::BackendFaults::Parse("offline"));
  EXPECT_EQ(Register({"Novo", "novo@gmail.com", "segredo-123", "segredo-123"}),
            "Erro de Rede / Conecte-se a Internet ou jogue como convidado.");
}

TEST_F(RegistrationTest, AGuestsProgressBecomesTheNewAccountsAndItLogsInAgainAfterARestart) {
  const std::string password = " segredo-do-rafa ";  // typed with spaces: only the password is trimmed
  Launch();
  ASSERT_TRUE(ReachHub());
  // The amount to follow: 1500 is set as a guest, then expected in the hub after registration, in
  // the cloud document and in the hub after the restart.
  Game::Services::SaveService()->Data.SoftCurrency = 1500;
  Game::Services::SaveService()->Save();
  Frames(2);

  // The result is not used, as a success leaves no popup to read; the wait below decides. The
  // second entry has no spaces, and matches because the password is trimmed before the two are
  // compared.
  Register({"Rafa", "rafa@gmail.com", password, "segredo-do-rafa"});
  // The log-in after registration reloads the hub as the account holder.
  ASSERT_TRUE(RunUntil([] { return GameServicesController::User && !GameServicesController::IsGuestMode; }));
  ASSERT_TRUE(ReachHub());
  EXPECT_TRUE(LogContains("[Login System] Sign In Successful: Rafa, rafa@gmail.com"));
  EXPECT_EQ(Menu()->_softCurrencyAmount->GetText(), "1500");
  auto doc = online_test::Await(Backend->Documents().Get("saves", "rafa@gmail.com"));
  ASSERT_TRUE(doc.IsCompletedSuccessfully() && doc.Value());
  // The document's "data" field holds the record as text, so it is parsed a second time to reach
  // the amount.
  auto cloud = Code::MainMenu::ParseLocalData((*doc.Value())["data"].get<std::string>());
  ASSERT_TRUE(cloud.Value);
  EXPECT_EQ(cloud.Value->SoftCurrency, 1500);

  // A restart: the stored account logs in by itself.
  ClearLog();
  Launch();
  // The log was cleared before this launch; with the first log-in's line still in it, the wait
  // would end at once and prove nothing.
  ASSERT_TRUE(RunUntil([this] { return LogContains("Sign In Successful"); }));
  ASSERT_TRUE(ReachHub());
  EXPECT_EQ(Menu()->_softCurrencyAmount->GetText(), "1500");
  EXPECT_FALSE(GameServicesController::IsGuestMode);

  // The password is in the credential store only.
  EXPECT_EQ(FileText(SettingsStore::FilePath()).find("segredo-do-rafa"), std::string::npos);
  for (const auto& line : Logged()) EXPECT_EQ(line.message.find("segredo-do-rafa"), std::string::npos) << line.message;
  EXPECT_EQ(engine::CredentialStore::GetPassword("rafa@gmail.com"), "segredo-do-rafa");
}

}  // namespace
