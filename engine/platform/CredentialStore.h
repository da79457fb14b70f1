// The device's protected store for account passwords, kept apart from the settings
// store and never logged. Two backends:
//   SecretService  the desktop's keyring over D-Bus (libsecret), used when one is running
//   File           "credentials" in the data directory, mode 0600, each entry sealed with
//                  libsodium's secretbox under a random key kept in "credentials.key" (0600)
// Auto picks the Secret Service when its bus name has an owner, else the file;
// $RIDECITY_CREDENTIALS ("file" or "secret-service") overrides Auto. Entries are keyed
// by account (the e-mail) and, in the keyring, by the data directory, so two data
// directories act as two devices. Main thread only.
#pragma once
#include <optional>
#include <string>

namespace engine {

enum class CredentialBackend { Auto, SecretService, File };

class CredentialStore {
 public:
  // Stores (or replaces) the account's password. False (logged, without the password) on failure.
  static bool SetPassword(const std::string& account, const std::string& password);
  // The stored password; empty when there is none or it cannot be read (logged).
  static std::optional<std::string> GetPassword(const std::string& account);
  // Removes the account's password; nothing when there is none.
  static void DeletePassword(const std::string& account);

  static void UseBackend(CredentialBackend backend);
  // The backend the next call uses (Auto resolved).
  static CredentialBackend ActiveBackend();
  // The file backend's paths under the current data directory.
  static std::string FilePath();
  static std::string KeyFilePath();
};

}  // namespace engine
