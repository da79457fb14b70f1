// Accounts: e-mail and password sign-in with a display name. Calls are asynchronous
// (they finish on the main thread); a failed call carries an AuthException whose
// code says what went wrong, and AuthErrorOf reads it from the Async's error.
//
// The numeric values of AuthError are the codes the game's login and registration
// popups are written against; keep them.
#pragma once
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Async.h"

namespace engine::online {

enum class AuthError : int {
  None = 0,
  Failure = 1,               // anything without a code of its own
  InvalidCredential = 4,     // e-mail and password do not match an account
  EmailAlreadyInUse = 8,     // registration: the e-mail has an account
  InvalidEmail = 11,         // not an e-mail address
  WrongPassword = 12,        // the account exists, the password is wrong
  TooManyRequests = 13,
  UserNotFound = 14,         // no account with this e-mail
  NetworkRequestFailed = 19, // the backend could not be reached (or timed out)
  WeakPassword = 23,         // registration: password below the minimum length
  MissingEmail = 37,
  MissingPassword = 38,
};

// "WrongPassword", "UserNotFound", ...
const char* AuthErrorName(AuthError code);

class AuthException : public std::runtime_error {
 public:
  AuthException(AuthError code, const std::string& message) : std::runtime_error(message), _code(code) {}
  AuthError Code() const { return _code; }

 private:
  AuthError _code;
};

// The code of a failed call; Failure for an error that is not an AuthException, None for no error.
AuthError AuthErrorOf(std::exception_ptr error);

struct AuthUser {
  std::string UserId;  // opaque, stable
  std::string Email;
  std::string DisplayName;  // empty until set
  bool operator==(const AuthUser&) const = default;
};

class Auth {
 public:
  virtual ~Auth() = default;
  // Signs in; on success the account becomes CurrentUser().
  virtual Async<AuthUser> SignIn(const std::string& email, const std::string& password) = 0;
  // Creates an account and signs it in.
  virtual Async<AuthUser> CreateAccount(const std::string& email, const std::string& password) = 0;
  // Sets the display name of the signed-in account.
  virtual Async<Unit> SetDisplayName(const std::string& displayName) = 0;
  // Asks for a password-reset message to the address; succeeds whether or not it has an account.
  virtual Async<Unit> SendPasswordReset(const std::string& email) = 0;
  virtual std::optional<AuthUser> CurrentUser() const = 0;
  virtual void SignOut() = 0;
};

}  // namespace engine::online
