/*
 * Drives the account service of an embedded backend through registration, sign-in, display names
 * and password reset. Calls are asynchronous, so each result is read through Await, and failures
 * are compared by their AuthError code. A successful registration also signs the account in, which
 * is why tests sign out before they check sign-in. Further backends opened on the same database
 * file play the part of another device or another configuration.
 */
#include <gtest/gtest.h>
#include <sodium.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/engine/online/OnlineTestSupport.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using namespace engine::online;
using online_test::Await;

namespace {
class AccountsTest : public testing_support::EngineTest {
 protected:
  // Declaration order matters: the backend's initialiser asks the folder for a path, and members
  // are destroyed in reverse, so the backend goes before the folder. The reference to the accounts
  // is bound last because it comes from the backend.
  online_test::TempFolder folder;
  EmbeddedBackend backend{online_test::TestOptions(folder.File("backend.sqlite"))};
  Auth& auth = backend.Accounts();

  AuthError Code(const Async<AuthUser>& call) { return AuthErrorOf(Await(call).Error()); }
  // A failure is recorded but does not stop the test, and an empty user is returned. The ASSERT
  // macros cannot be used here because they need a function that returns void.
  AuthUser Register(const std::string& email, const std::string& password) {
    auto r = Await(auth.CreateAccount(email, password));
    EXPECT_TRUE(r.IsCompletedSuccessfully()) << r.ErrorMessage();
    return r.IsCompletedSuccessfully() ? r.Value() : AuthUser{};
  }
};
}  // namespace

TEST_F(AccountsTest, RegisterSignOutSignIn) {
  auto user = Register("Rafa@Example.com", "segredo1");
  EXPECT_FALSE(user.UserId.empty());
  // The address is kept with the capitals it was registered with.
  EXPECT_EQ(user.Email, "Rafa@Example.com");
  EXPECT_EQ(auth.CurrentUser(), user);

  auth.SignOut();
  EXPECT_EQ(auth.CurrentUser(), std::nullopt);

  auto in = Await(auth.SignIn("rafa@example.com", "segredo1"));  // addresses compare without case
  ASSERT_TRUE(in.IsCompletedSuccessfully()) << in.ErrorMessage();
  // Signing in with lower-case letters still yields the stored user, including the original
  // spelling of the address.
  EXPECT_EQ(in.Value(), user);
  EXPECT_EQ(auth.CurrentUser(), user);
}

TEST_F(AccountsTest, SignInErrorsCarryTheirCodes) {
  Register("rafa@example.com", "segredo1");
  auth.SignOut();
  struct Case {
    std::string email, password;
    AuthError expected;
  };
  // The rows also fix the order of the checks: with both fields empty the missing email is
  // reported first. Passwords are compared exactly, so a capital letter or a trailing space makes
  // them wrong.
  for (auto& c : std::vector<Case>{
           {"", "segredo1", AuthError::MissingEmail},
           {"", "", AuthError::MissingEmail},
           {"rafa@example.com", "", AuthError::MissingPassword},
           {"rafa", "segredo1", AuthError::InvalidEmail},
           {"rafa@@example.com", "segredo1", AuthError::InvalidEmail},
           {"rafa@example", "segredo1", AuthError::InvalidEmail},
           {"ra fa@example.com", "segredo1", AuthError::InvalidEmail},
           {"nobody@example.com", "segredo1", AuthError::UserNotFound},
           {"rafa@example.com", "segredo2", AuthError::WrongPassword},
           {"rafa@example.com", "Segredo1", AuthError::WrongPassword},
           {"rafa@example.com", "segredo1 ", AuthError::WrongPassword},
       }) {
    // The call is kept in a variable so that its message can still be printed after Code has
    // waited for it.
    auto call = auth.SignIn(c.email, c.password);
    EXPECT_EQ(Code(call), c.expected) << "'" << c.email << "' / '" << c.password << "': " << call.ErrorMessage();
    EXPECT_EQ(auth.CurrentUser(), std::nullopt);
  }
  EXPECT_STREQ(AuthErrorName(AuthError::WrongPassword), "WrongPassword");
  // The numbers are pinned as well as the names, so adding an enumerator before these would fail
  // here.
  EXPECT_EQ(static_cast<int>(AuthError::WrongPassword), 12);
  EXPECT_EQ(static_cast<int>(AuthError::NetworkRequestFailed), 19);
}

TEST_F(AccountsTest, RegistrationErrorsCarryTheirCodes) {
  Register("rafa@example.com", "segredo1");
  struct Case {
    std::string email, password;
    AuthError expected;
  };
  // The first account is still signed in while these run. Length is counted in characters and not
  // bytes, and an address already in use is found regardless of case.
  for (auto& c : std::vector<Case>{
           {"", "segredo1", AuthError::MissingEmail},
           {"nova@example.com", "", AuthError::MissingPassword},
           {"nova.example.com", "segredo1", AuthError::InvalidEmail},
           {"nova@example.com", "12345", AuthError::WeakPassword},
           {"nova@example.com", "çãõéí", AuthError::WeakPassword},  // five characters, ten bytes
           {"rafa@example.com", "outrasenha", AuthError::EmailAlreadyInUse},
           {"RAFA@EXAMPLE.COM", "outrasenha", AuthError::EmailAlreadyInUse},
       })
    EXPECT_EQ(Code(auth.CreateAccount(c.email, c.password)), c.expected) << c.email << " / " << c.password;
  // Six characters are enough by default; the minimum is a setting.
  EXPECT_TRUE(Await(auth.CreateAccount("seis@example.com", "123456")).IsCompletedSuccessfully());
  // This second backend opens the same file with a stricter minimum: seven characters would pass
  // the default of six but fail eight.
  auto strict = online_test::TestOptions(folder.File("backend.sqlite"));
  strict.MinPasswordLength = 8;
  EmbeddedBackend other(strict);
  EXPECT_EQ(Code(other.Accounts().CreateAccount("sete@example.com", "1234567")), AuthError::WeakPassword);
}

TEST_F(AccountsTest, PasswordsAreStoredOnlyAsArgon2idHashes) {
  // The fixture's backend was already built with the test options, so a different hash cost needs
  // a backend and a file of its own.
  online_test::TempFolder own;
  auto options = online_test::TestOptions(own.File("backend.sqlite"));
  options.HashCost = PasswordHashCost::Interactive;  // the cost the game uses
  EmbeddedBackend real(options);
  const std::string password = "uma senha bem longa 123";
  ASSERT_TRUE(Await(real.Accounts().CreateAccount("rafa@example.com", password)).IsCompletedSuccessfully());

  sqlite3* db = nullptr;
  // A separate connection reads the raw row while the backend is still open.
  ASSERT_EQ(sqlite3_open(real.FilePath().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT password_hash FROM accounts", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  // SQLite owns this text and frees it when the statement is finalised, so it is copied into a
  // string first.
  std::string hash = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  sqlite3_close(db);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
  // Zero means a match. The encoded hash carries its own salt and cost settings, so nothing but
  // the password is needed to verify it.
  EXPECT_EQ(crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()), 0);
  EXPECT_EQ(hash.find(password), std::string::npos);

  // Not in the file either (main database and its write-ahead log).
  for (auto path : {real.FilePath(), real.FilePath() + "-wal"}) {
    // Recent writes can stay in the write-ahead log until a checkpoint, so both files are searched
    // byte by byte.
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find(password), std::string::npos) << path;
  }
  real.Accounts().SignOut();
  EXPECT_TRUE(Await(real.Accounts().SignIn("rafa@example.com", password)).IsCompletedSuccessfully());
}

TEST_F(AccountsTest, DisplayNameIsSetForTheSignedInAccount) {
  // With nobody signed in there is no account to rename, and the call reports the general Failure
  // code.
  auto noOne = auth.SetDisplayName("Ninguém");
  EXPECT_EQ(AuthErrorOf(Await(noOne).Error()), AuthError::Failure);

  Register("rafa@example.com", "segredo1");
  ASSERT_TRUE(Await(auth.SetDisplayName("Rafa")).IsCompletedSuccessfully());
  // The current user shows the new name at once, without another sign-in.
  EXPECT_EQ(auth.CurrentUser()->DisplayName, "Rafa");

  // Another device signing in to the same account sees the name.
  EmbeddedBackend device2(online_test::TestOptions(backend.FilePath()));
  auto in = Await(device2.Accounts().SignIn("rafa@example.com", "segredo1"));
  ASSERT_TRUE(in.IsCompletedSuccessfully()) << in.ErrorMessage();
  EXPECT_EQ(in.Value().DisplayName, "Rafa");
}

TEST_F(AccountsTest, PasswordResetChecksTheAddress) {
  EXPECT_EQ(AuthErrorOf(Await(auth.SendPasswordReset("")).Error()), AuthError::MissingEmail);
  EXPECT_EQ(AuthErrorOf(Await(auth.SendPasswordReset("nope")).Error()), AuthError::InvalidEmail);
  // No such account was registered here, yet the request succeeds, so the reply does not tell
  // whether an address is known.
  EXPECT_TRUE(Await(auth.SendPasswordReset("anyone@example.com")).IsCompletedSuccessfully());
}
