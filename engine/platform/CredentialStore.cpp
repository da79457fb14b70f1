/*
 * Stores, looks up and deletes one password per account, sending each call to the desktop keyring
 * or to a sealed file according to ActiveBackend. A change to the file reads the whole JSON
 * object, alters one entry and writes everything back through a temporary file. Entries are sealed
 * under a key from a separate file, which FileSet creates when missing. libsodium must be
 * initialised before sealing or opening, so SetPassword and GetPassword go through SodiumReady
 * first.
 */
#include "engine/platform/CredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include <gio/gio.h>
#include <libsecret/secret.h>
#include <nlohmann/json.hpp>
#include <sodium.h>

#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"

namespace engine {

namespace {

constexpr const char* kTag = "[Credentials] ";
constexpr const char* kFileName = "credentials";
constexpr const char* kKeyFileName = "credentials.key";

CredentialBackend& Chosen() {
  static CredentialBackend b = CredentialBackend::Auto;
  return b;
}

// ---- Secret Service ----

const SecretSchema* Schema() {
  // The schema name and both attribute names are part of what a lookup matches, so changing one
  // makes passwords already in the keyring unfindable.
  static const SecretSchema schema = {"org.ridecity.Account",
                                      SECRET_SCHEMA_NONE,
                                      {{"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {"device", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &schema;
}

// Whether a Secret Service owns its name on the session bus (asked without starting one).
bool SecretServiceRunning() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Without this address GIO could try to launch a bus of its own, so unset or empty counts as no
  // service.
  if (!address || !*address) return false;
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!bus) {
    if (error) g_error_free(error);
    return false;
  }
  // NameHasOwner asks only the bus daemon and does not activate the service. The call gives up
  // after 1000 ms, and a failure leaves owned false, so Auto falls to the file.
  GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus", "NameHasOwner",
                                                g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(b)"),
                                                G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, &error);
  bool owned = false;
  if (reply) {
    gboolean has = FALSE;
    g_variant_get(reply, "(b)", &has);
    owned = has;
    g_variant_unref(reply);
  }
  if (error) g_error_free(error);
  g_object_unref(bus);
  return owned;
}

// Takes ownership of error and frees it, so callers must not touch it afterwards.
void LogGError(const char* what, GError* error) {
  Log::Error(std::string(kTag) + what + ": " + (error && error->message ? error->message : "unknown error"));
  if (error) g_error_free(error);
}

bool SecretSet(const std::string& account, const std::string& password) {
  GError* error = nullptr;
  const std::string device = DataPaths::DataDirectory();
  // The data directory goes in as the "device" attribute; SecretGet and SecretDelete must pass the
  // same pair of attributes to find this item.
  gboolean ok = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, "RideCity account",
                                           password.c_str(), nullptr, &error, "account", account.c_str(), "device",
                                           device.c_str(), nullptr);
  if (!ok) LogGError("cannot store the password in the keyring", error);
  return ok;
}

std::optional<std::string> SecretGet(const std::string& account) {
  GError* error = nullptr;
  const std::string device = DataPaths::DataDirectory();
  gchar* found = secret_password_lookup_sync(Schema(), nullptr, &error, "account", account.c_str(), "device",
                                             device.c_str(), nullptr);
  // A null result means either a failure or no such password. Only error tells them apart, so it
  // is checked first.
  if (error) {
    LogGError("cannot read the keyring", error);
    return std::nullopt;
  }
  if (!found) return std::nullopt;
  std::string out(found);
  secret_password_free(found);
  return out;
}

void SecretDelete(const std::string& account) {
  GError* error = nullptr;
  const std::string device = DataPaths::DataDirectory();
  secret_password_clear_sync(Schema(), nullptr, &error, "account", account.c_str(), "device", device.c_str(),
                             nullptr);
  if (error) LogGError("cannot remove the password from the keyring", error);
}

// ---- sealed file ----

bool ReadWhole(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Writes data to path through a 0600 temporary file renamed over it.
bool WritePrivate(const std::string& path, const std::string& data) {
  // The temporary file sits beside path because rename cannot cross file systems. A reader of path
  // sees either the old file or the complete new one.
  const std::string tmp = path + ".tmp";
  // The mode given to open applies only to a newly created file, so fchmod sets it again for a
  // leftover temporary one.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log::Error(std::string(kTag) + "cannot write '" + tmp + "': " + std::strerror(errno));
    return false;
  }
  ::fchmod(fd, 0600);
  size_t done = 0;
  // write may take fewer bytes than asked, so the loop goes on from done.
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      Log::Error(std::string(kTag) + "cannot write '" + tmp + "': " + std::strerror(errno));
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  ::fsync(fd);
  ::close(fd);
  // The data is synced before the rename, so that a crash does not leave path naming a file whose
  // contents never reached the disk.
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    Log::Error(std::string(kTag) + "cannot replace '" + path + "': " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

// The sealing key, made on first need. Empty when it cannot be read or made.
std::vector<unsigned char> Key(bool create) {
  std::vector<unsigned char> key;
  std::string text;
  const std::string path = CredentialStore::KeyFilePath();
  if (ReadWhole(path, text)) {
    if (text.size() == crypto_secretbox_KEYBYTES) return {text.begin(), text.end()};
    Log::Error(std::string(kTag) + "the key file '" + path + "' is damaged; stored passwords cannot be read");
    // With create set, a damaged key is replaced by a new one. Entries sealed under the old key
    // then fail to open in FileGet until they are set again.
    if (!create) return key;
  }
  if (!create) return key;
  if (!DataPaths::EnsureDirectory(DataPaths::DataDirectory())) return key;
  key.resize(crypto_secretbox_KEYBYTES);
  crypto_secretbox_keygen(key.data());
  // A key that could not be saved is dropped, as nothing sealed with it could be opened later.
  if (!WritePrivate(path, std::string(key.begin(), key.end()))) key.clear();
  return key;
}

nlohmann::json ReadEntries() {
  std::string text;
  if (!ReadWhole(CredentialStore::FilePath(), text)) return nlohmann::json::object();
  // Exceptions are off: bad JSON yields a discarded value, which is_object rejects along with
  // valid JSON of another kind, such as an array.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    Log::Error(std::string(kTag) + "the credentials file is damaged; it starts empty");
    return nlohmann::json::object();
  }
  return j;
}

std::string ToBase64(const std::vector<unsigned char>& bytes) {
  // ENCODED_LEN counts the closing NUL: 48 bytes need a size of 65, cut back to 64 characters
  // below.
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.resize(std::strlen(out.c_str()));
  return out;
}

bool FromBase64(const std::string& text, std::vector<unsigned char>& out) {
  // Decoded data is never longer than its text, so this is enough room; len then gives the real
  // size, 48 for 64 characters.
  out.resize(text.size());
  size_t len = 0;
  if (sodium_base642bin(out.data(), out.size(), text.c_str(), text.size(), nullptr, &len, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0)
    return false;
  out.resize(len);
  return true;
}

bool FileSet(const std::string& account, const std::string& password) {
  auto key = Key(true);
  if (key.empty()) return false;
  // The layout is a 24-byte nonce, a 16-byte tag, then ciphertext as long as the password, so an
  // 8-character password takes 48 bytes.
  std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + password.size());
  // Each call draws a new random nonce, because reusing one under the same key would break the
  // encryption. It need not be secret, so it is stored in front.
  randombytes_buf(sealed.data(), crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(password.data()), password.size(), sealed.data(),
                        key.data());
  sodium_memzero(key.data(), key.size());
  auto entries = ReadEntries();
  entries[account] = ToBase64(sealed);
  return WritePrivate(CredentialStore::FilePath(), entries.dump());
}

std::optional<std::string> FileGet(const std::string& account) {
  auto entries = ReadEntries();
  auto it = entries.find(account);
  if (it == entries.end() || !it->is_string()) return std::nullopt;
  // Reading must not create a key: a new one could open nothing already stored.
  auto key = Key(false);
  if (key.empty()) return std::nullopt;
  std::vector<unsigned char> sealed;
  // The size check must come before the subtraction below, which would wrap round for anything
  // under 40 bytes. Exactly 40 is an empty password.
  if (!FromBase64(it->get<std::string>(), sealed) ||
      sealed.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
    Log::Error(std::string(kTag) + "a stored password is damaged");
    return std::nullopt;
  }
  std::string plain(sealed.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
  // Opening verifies the tag, so an altered entry or a different key gives a failure, not wrong
  // text.
  const bool ok = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                             sealed.data() + crypto_secretbox_NONCEBYTES,
                                             sealed.size() - crypto_secretbox_NONCEBYTES, sealed.data(),
                                             key.data()) == 0;
  sodium_memzero(key.data(), key.size());
  if (!ok) {
    Log::Error(std::string(kTag) + "a stored password does not open with the device key");
    return std::nullopt;
  }
  return plain;
}

// Needs no key, so an entry can be removed even when it can no longer be opened.
void FileDelete(const std::string& account) {
  auto entries = ReadEntries();
  if (!entries.contains(account)) return;
  entries.erase(account);
  WritePrivate(CredentialStore::FilePath(), entries.dump());
}

bool SodiumReady() {
  // sodium_init returns 1 when the library is already initialised, so only a negative value is a
  // failure.
  static const bool ready = sodium_init() >= 0;
  if (!ready) Log::Error(std::string(kTag) + "libsodium did not start");
  return ready;
}

}  // namespace

void CredentialStore::UseBackend(CredentialBackend backend) { Chosen() = backend; }

// A choice made with UseBackend wins, then the environment, read again at each call. An
// unrecognised value there falls through to detection.
CredentialBackend CredentialStore::ActiveBackend() {
  if (Chosen() != CredentialBackend::Auto) return Chosen();
  const char* env = std::getenv("RIDECITY_CREDENTIALS");
  if (env && std::strcmp(env, "file") == 0) return CredentialBackend::File;
  if (env && std::strcmp(env, "secret-service") == 0) return CredentialBackend::SecretService;
  // The bus is asked once per process, so a keyring that starts or stops later does not switch
  // Auto to the other backend during a run.
  static const bool running = SecretServiceRunning();
  return running ? CredentialBackend::SecretService : CredentialBackend::File;
}

std::string CredentialStore::FilePath() { return DataPaths::File(kFileName); }
std::string CredentialStore::KeyFilePath() { return DataPaths::File(kKeyFileName); }

bool CredentialStore::SetPassword(const std::string& account, const std::string& password) {
  if (account.empty()) return false;
  if (ActiveBackend() == CredentialBackend::SecretService) return SecretSet(account, password);
  return SodiumReady() && FileSet(account, password);
}

std::optional<std::string> CredentialStore::GetPassword(const std::string& account) {
  if (account.empty()) return std::nullopt;
  if (ActiveBackend() == CredentialBackend::SecretService) return SecretGet(account);
  if (!SodiumReady()) return std::nullopt;
  return FileGet(account);
}

void CredentialStore::DeletePassword(const std::string& account) {
  if (account.empty()) return;
  if (ActiveBackend() == CredentialBackend::SecretService) return SecretDelete(account);
  FileDelete(account);
}

}  // namespace engine
