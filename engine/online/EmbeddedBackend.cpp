#include "engine/online/EmbeddedBackend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sodium.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/online/BackendPaths.h"
#include "engine/online/Sqlite.h"
#include "engine/platform/DataPaths.h"

namespace engine::online {

// ---- error names ----

const char* AuthErrorName(AuthError code) {
  switch (code) {
    case AuthError::None: return "None";
    case AuthError::Failure: return "Failure";
    case AuthError::InvalidCredential: return "InvalidCredential";
    case AuthError::EmailAlreadyInUse: return "EmailAlreadyInUse";
    case AuthError::InvalidEmail: return "InvalidEmail";
    case AuthError::WrongPassword: return "WrongPassword";
    case AuthError::TooManyRequests: return "TooManyRequests";
    case AuthError::UserNotFound: return "UserNotFound";
    case AuthError::NetworkRequestFailed: return "NetworkRequestFailed";
    case AuthError::WeakPassword: return "WeakPassword";
    case AuthError::MissingEmail: return "MissingEmail";
    case AuthError::MissingPassword: return "MissingPassword";
  }
  return "Failure";
}

AuthError AuthErrorOf(std::exception_ptr error) {
  if (!error) return AuthError::None;
  try {
    std::rethrow_exception(error);
  } catch (const AuthException& e) {
    return e.Code();
  } catch (...) {
    return AuthError::Failure;
  }
}

const char* DocumentErrorName(DocumentError code) {
  switch (code) {
    case DocumentError::None: return "None";
    case DocumentError::Unavailable: return "Unavailable";
    case DocumentError::DeadlineExceeded: return "DeadlineExceeded";
    case DocumentError::InvalidArgument: return "InvalidArgument";
    case DocumentError::WriteFailed: return "WriteFailed";
    case DocumentError::DataLoss: return "DataLoss";
    case DocumentError::Internal: return "Internal";
  }
  return "Internal";
}

DocumentError DocumentErrorOf(std::exception_ptr error) {
  if (!error) return DocumentError::None;
  try {
    std::rethrow_exception(error);
  } catch (const DocumentException& e) {
    return e.Code();
  } catch (...) {
    return DocumentError::Internal;
  }
}

bool LooksLikeEmail(std::string_view email) {
  if (email.size() > 254) return false;
  auto at = email.find('@');
  if (at == std::string_view::npos || email.find('@', at + 1) != std::string_view::npos) return false;
  auto local = email.substr(0, at), domain = email.substr(at + 1);
  if (local.empty() || local.size() > 64 || domain.size() < 3) return false;
  for (unsigned char c : email)
    if (c <= 0x20 || c == 0x7f) return false;
  if (domain.front() == '.' || domain.back() == '.' || domain.find('.') == std::string_view::npos ||
      domain.find("..") != std::string_view::npos)
    return false;
  for (unsigned char c : domain)
    if (!(c >= 0x80 || std::isalnum(c) || c == '-' || c == '.')) return false;
  return true;
}

BackendFaults BackendFaults::Parse(std::string_view text) {
  BackendFaults f;
  while (!text.empty()) {
    auto comma = text.find(',');
    auto word = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
    while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
    if (word == "offline")
      f.NoNetwork = true;
    else if (word == "timeout")
      f.Timeout = true;
    else if (word == "write-error")
      f.WriteErrors = true;
    else if (word.substr(0, 8) == "latency=")
      f.LatencyMs = std::max(0, std::atoi(std::string(word.substr(8)).c_str()));
  }
  return f;
}

// ---- shared state ----

namespace {
enum class CallKind { Read, Write };

int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string EmailKey(std::string_view email) {
  std::string k(email);
  for (auto& c : k)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return k;
}

size_t CharacterCount(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Which error a fault or a database failure becomes, per side.
struct AuthSide {
  [[noreturn]] static void Offline() {
    throw AuthException(AuthError::NetworkRequestFailed, "network request failed: the backend is unreachable");
  }
  [[noreturn]] static void TimedOut() {
    throw AuthException(AuthError::NetworkRequestFailed, "network request failed: the request timed out");
  }
  [[noreturn]] static void WriteRefused() { throw AuthException(AuthError::Failure, "the backend refused the write"); }
  [[noreturn]] static void Database(const SqliteError& e, CallKind) {
    if (e.IsBusy()) TimedOut();
    throw AuthException(AuthError::Failure, std::string("backend error: ") + e.what());
  }
};
struct DocumentSide {
  [[noreturn]] static void Offline() {
    throw DocumentException(DocumentError::Unavailable, "the backend is unreachable");
  }
  [[noreturn]] static void TimedOut() {
    throw DocumentException(DocumentError::DeadlineExceeded, "the request timed out");
  }
  [[noreturn]] static void WriteRefused() {
    throw DocumentException(DocumentError::WriteFailed, "the backend refused the write");
  }
  [[noreturn]] static void Database(const SqliteError& e, CallKind kind) {
    if (e.IsBusy()) TimedOut();
    throw DocumentException(kind == CallKind::Write ? DocumentError::WriteFailed : DocumentError::Internal,
                            std::string("backend error: ") + e.what());
  }
};

struct AccountRow {
  std::string userId, email, passwordHash, displayName;
};
}  // namespace

struct EmbeddedBackend::State {
  BackendOptions options;
  std::string path;

  mutable std::mutex faultMutex;
  BackendFaults faults;

  std::mutex userMutex;
  std::optional<AuthUser> currentUser;  // set by completions on the main thread

  std::mutex dbMutex;  // calls run on the worker, but keep the connection safe anyway
  std::unique_ptr<SqliteConnection> db;

  BackendFaults Faults() const {
    std::lock_guard lock(faultMutex);
    return faults;
  }

  // Makes file (created when create says so) readable and writable by its owner only.
  static void OwnerOnly(const std::string& file, bool create) {
    int fd = ::open(file.c_str(), (create ? O_CREAT : 0) | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return;  // missing: sqlite creates it with the database's permissions
    if (::fchmod(fd, 0600) != 0) Log::Warning("[Backend] cannot make '" + file + "' private: " + std::strerror(errno));
    ::close(fd);
  }

  // The connection, opened and given its tables on first use. Throws SqliteError.
  SqliteConnection& Db() {
    if (db) return *db;
    if (auto parent = std::filesystem::path(path).parent_path(); !parent.empty() && !DataPaths::EnsureDirectory(parent))
      throw SqliteError(SQLITE_CANTOPEN, "cannot create the folder for " + path);
    // Account hashes live here: the file is the owner's alone, also when an earlier
    // version or another program made it with looser permissions.
    OwnerOnly(path, true);
    auto c = std::make_unique<SqliteConnection>(path, options.BusyTimeoutMs);
    OwnerOnly(path + "-wal", false);  // the journal holds the same rows
    OwnerOnly(path + "-shm", false);
    {
      SqliteConnection::Transaction t(*c);
      c->Exec(
          "CREATE TABLE IF NOT EXISTS accounts ("
          " user_id TEXT PRIMARY KEY,"
          " email TEXT NOT NULL,"
          " email_key TEXT NOT NULL UNIQUE,"
          " password_hash TEXT NOT NULL,"
          " display_name TEXT NOT NULL DEFAULT '',"
          " created_at INTEGER NOT NULL);"
          "CREATE TABLE IF NOT EXISTS documents ("
          " collection TEXT NOT NULL,"
          " id TEXT NOT NULL,"
          " body TEXT NOT NULL,"
          " updated_at INTEGER NOT NULL,"
          " PRIMARY KEY (collection, id)) WITHOUT ROWID;"
          "PRAGMA user_version = 1;");
      t.Commit();
    }
    db = std::move(c);
    return *db;
  }

  // Latency, then the faults that apply to this call; throws as Side says.
  template <class Side>
  void ApplyFaults(CallKind kind) {
    auto f = Faults();
    if (f.LatencyMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(f.LatencyMs));
    if (f.NoNetwork) Side::Offline();
    if (f.Timeout) {
      std::this_thread::sleep_for(std::chrono::milliseconds(options.TimeoutMs));
      Side::TimedOut();
    }
    if (f.WriteErrors && kind == CallKind::Write) Side::WriteRefused();
  }

  // Runs fn(connection) under the faults, turning database failures into Side's errors.
  template <class Side, class F>
  auto Run(CallKind kind, F&& fn) {
    ApplyFaults<Side>(kind);
    std::lock_guard lock(dbMutex);
    try {
      return fn(Db());
    } catch (const SqliteError& e) {
      if (e.Code() == SQLITE_CANTOPEN || e.Code() == SQLITE_NOTADB || e.Code() == SQLITE_PERM) {
        db.reset();
        Side::Offline();
      }
      Side::Database(e, kind);
    }
  }

  std::optional<AccountRow> FindAccount(SqliteConnection& c, std::string_view email) {
    auto s = c.Prepare("SELECT user_id, email, password_hash, display_name FROM accounts WHERE email_key = ?1");
    s.Bind(1, EmailKey(email));
    if (!s.Step()) return std::nullopt;
    return AccountRow{s.ColumnText(0), s.ColumnText(1), s.ColumnText(2), s.ColumnText(3)};
  }
};

namespace {
using State = EmbeddedBackend::State;

template <class T, class F>
Async<T> OnWorker(F&& work) {
  return Async<T>::Run(std::forward<F>(work));
}

void CheckEmail(const std::string& email) {
  if (email.empty()) throw AuthException(AuthError::MissingEmail, "an e-mail address is required");
}
void CheckPassword(const std::string& password) {
  if (password.empty()) throw AuthException(AuthError::MissingPassword, "a password is required");
}
void CheckEmailShape(const std::string& email) {
  if (!LooksLikeEmail(email)) throw AuthException(AuthError::InvalidEmail, "the e-mail address is badly formatted");
}

// ---- accounts ----

class EmbeddedAuth final : public Auth {
 public:
  explicit EmbeddedAuth(std::shared_ptr<State> s) : _s(std::move(s)) {}

  Async<AuthUser> SignIn(const std::string& email, const std::string& password) override {
    auto s = _s;
    auto result = OnWorker<AuthUser>([s, email, password]() -> AuthUser {
      CheckEmail(email);
      CheckPassword(password);
      CheckEmailShape(email);
      auto row = s->Run<AuthSide>(CallKind::Read, [&](SqliteConnection& c) { return s->FindAccount(c, email); });
      if (!row) throw AuthException(AuthError::UserNotFound, "there is no account with this e-mail address");
      if (crypto_pwhash_str_verify(row->passwordHash.c_str(), password.data(), password.size()) != 0)
        throw AuthException(AuthError::WrongPassword, "the password is wrong");
      return AuthUser{row->userId, row->email, row->displayName};
    });
    BecomeCurrentOnSuccess(result);
    return result;
  }

  Async<AuthUser> CreateAccount(const std::string& email, const std::string& password) override {
    auto s = _s;
    auto result = OnWorker<AuthUser>([s, email, password]() -> AuthUser {
      CheckEmail(email);
      CheckPassword(password);
      CheckEmailShape(email);
      if (CharacterCount(password) < static_cast<size_t>(s->options.MinPasswordLength))
        throw AuthException(AuthError::WeakPassword, "the password must have at least " +
                                                         std::to_string(s->options.MinPasswordLength) + " characters");
      if (password.size() > 4096) throw AuthException(AuthError::Failure, "the password is too long");
      return s->Run<AuthSide>(CallKind::Write, [&](SqliteConnection& c) {
        if (s->FindAccount(c, email))
          throw AuthException(AuthError::EmailAlreadyInUse, "the e-mail address is already in use by another account");
        char hash[crypto_pwhash_STRBYTES];
        bool cheap = s->options.HashCost == PasswordHashCost::Minimum;
        if (crypto_pwhash_str_alg(hash, password.data(), password.size(),
                                  cheap ? crypto_pwhash_argon2id_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                  cheap ? crypto_pwhash_argon2id_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE,
                                  crypto_pwhash_ALG_ARGON2ID13) != 0)
          throw AuthException(AuthError::Failure, "could not hash the password (out of memory)");
        unsigned char raw[16];
        randombytes_buf(raw, sizeof raw);
        char id[sizeof raw * 2 + 1];
        sodium_bin2hex(id, sizeof id, raw, sizeof raw);
        auto insert = c.Prepare(
            "INSERT INTO accounts (user_id, email, email_key, password_hash, display_name, created_at)"
            " VALUES (?1, ?2, ?3, ?4, '', ?5)");
        insert.Bind(1, std::string_view(id)).Bind(2, email).Bind(3, EmailKey(email)).Bind(4, std::string_view(hash));
        insert.Bind(5, NowSeconds());
        try {
          insert.Step();
        } catch (const SqliteError& e) {
          if (e.Code() == SQLITE_CONSTRAINT)  // the same address registered from another device meanwhile
            throw AuthException(AuthError::EmailAlreadyInUse, "the e-mail address is already in use by another account");
          throw;
        }
        return AuthUser{id, email, ""};
      });
    });
    BecomeCurrentOnSuccess(result);
    return result;
  }

  Async<Unit> SetDisplayName(const std::string& displayName) override {
    auto s = _s;
    auto user = CurrentUser();
    auto result = OnWorker<Unit>([s, user, displayName]() -> Unit {
      if (!user) throw AuthException(AuthError::Failure, "no account is signed in");
      s->Run<AuthSide>(CallKind::Write, [&](SqliteConnection& c) {
        auto update = c.Prepare("UPDATE accounts SET display_name = ?1 WHERE user_id = ?2");
        update.Bind(1, displayName).Bind(2, user->UserId);
        update.Step();
        if (c.Changes() == 0) throw AuthException(AuthError::UserNotFound, "the signed-in account no longer exists");
        return 0;
      });
      return {};
    });
    result.Then([s, user, displayName](const Async<Unit>& a) {
      if (!a.IsCompletedSuccessfully()) return;
      std::lock_guard lock(s->userMutex);
      if (s->currentUser && user && s->currentUser->UserId == user->UserId) s->currentUser->DisplayName = displayName;
    });
    return result;
  }

  Async<Unit> SendPasswordReset(const std::string& email) override {
    auto s = _s;
    // The embedded backend sends no mail; the call checks the address and the connection.
    return OnWorker<Unit>([s, email]() -> Unit {
      CheckEmail(email);
      CheckEmailShape(email);
      s->Run<AuthSide>(CallKind::Read, [](SqliteConnection&) { return 0; });
      return {};
    });
  }

  std::optional<AuthUser> CurrentUser() const override {
    std::lock_guard lock(_s->userMutex);
    return _s->currentUser;
  }

  void SignOut() override {
    std::lock_guard lock(_s->userMutex);
    _s->currentUser.reset();
  }

 private:
  void BecomeCurrentOnSuccess(Async<AuthUser>& call) {
    auto s = _s;
    call.Then([s](const Async<AuthUser>& a) {
      if (!a.IsCompletedSuccessfully()) return;
      std::lock_guard lock(s->userMutex);
      s->currentUser = a.Value();
    });
  }
  std::shared_ptr<State> _s;
};

// ---- documents ----

void CheckAddress(const std::string& collection, const std::string& id) {
  if (collection.empty()) throw DocumentException(DocumentError::InvalidArgument, "the collection name is empty");
  if (id.empty()) throw DocumentException(DocumentError::InvalidArgument, "the document id is empty");
}

std::string BodyText(const Document& document) {
  if (!document.is_object()) throw DocumentException(DocumentError::InvalidArgument, "a document must be an object");
  try {
    return document.dump();
  } catch (const nlohmann::json::exception& e) {
    throw DocumentException(DocumentError::InvalidArgument, std::string("the document cannot be stored: ") + e.what());
  }
}

Document ParseBody(const std::string& text, const std::string& collection, const std::string& id) {
  try {
    auto d = Document::parse(text);
    if (d.is_object()) return d;
  } catch (const nlohmann::json::exception&) {
  }
  throw DocumentException(DocumentError::DataLoss, "the stored document " + collection + "/" + id + " is unreadable");
}

std::optional<std::string> SelectBody(SqliteConnection& c, const std::string& collection, const std::string& id) {
  auto s = c.Prepare("SELECT body FROM documents WHERE collection = ?1 AND id = ?2");
  s.Bind(1, collection).Bind(2, id);
  if (!s.Step()) return std::nullopt;
  return s.ColumnText(0);
}

void Upsert(SqliteConnection& c, const std::string& collection, const std::string& id, const std::string& body) {
  auto s = c.Prepare(
      "INSERT INTO documents (collection, id, body, updated_at) VALUES (?1, ?2, ?3, ?4)"
      " ON CONFLICT (collection, id) DO UPDATE SET body = excluded.body, updated_at = excluded.updated_at");
  s.Bind(1, collection).Bind(2, id).Bind(3, body).Bind(4, NowSeconds());
  s.Step();
}

class EmbeddedDocuments final : public DocumentStore {
 public:
  explicit EmbeddedDocuments(std::shared_ptr<State> s) : _s(std::move(s)) {}

  Async<std::optional<Document>> Get(const std::string& collection, const std::string& id) override {
    auto s = _s;
    return OnWorker<std::optional<Document>>([s, collection, id]() -> std::optional<Document> {
      CheckAddress(collection, id);
      auto body = s->Run<DocumentSide>(CallKind::Read,
                                       [&](SqliteConnection& c) { return SelectBody(c, collection, id); });
      if (!body) return std::nullopt;
      return ParseBody(*body, collection, id);
    });
  }

  Async<Unit> Set(const std::string& collection, const std::string& id, const Document& document) override {
    auto s = _s;
    return OnWorker<Unit>([s, collection, id, document]() -> Unit {
      CheckAddress(collection, id);
      auto body = BodyText(document);
      s->Run<DocumentSide>(CallKind::Write, [&](SqliteConnection& c) {
        Upsert(c, collection, id, body);
        return 0;
      });
      return {};
    });
  }

  Async<Unit> Merge(const std::string& collection, const std::string& id, const Document& fields) override {
    auto s = _s;
    return OnWorker<Unit>([s, collection, id, fields]() -> Unit {
      CheckAddress(collection, id);
      BodyText(fields);  // checks it can be stored
      s->Run<DocumentSide>(CallKind::Write, [&](SqliteConnection& c) {
        // Read and write in one transaction, so a merge from another process cannot be lost.
        SqliteConnection::Transaction t(c);
        auto body = SelectBody(c, collection, id);
        Document merged = body ? ParseBody(*body, collection, id) : Document::object();
        for (auto& [key, value] : fields.items()) merged[key] = value;
        Upsert(c, collection, id, merged.dump());
        t.Commit();
        return 0;
      });
      return {};
    });
  }

  Async<bool> Exists(const std::string& collection, const std::string& id) override {
    auto s = _s;
    return OnWorker<bool>([s, collection, id]() -> bool {
      CheckAddress(collection, id);
      return s->Run<DocumentSide>(CallKind::Read, [&](SqliteConnection& c) {
        auto q = c.Prepare("SELECT 1 FROM documents WHERE collection = ?1 AND id = ?2");
        q.Bind(1, collection).Bind(2, id);
        return q.Step();
      });
    });
  }

  Async<Unit> Delete(const std::string& collection, const std::string& id) override {
    auto s = _s;
    return OnWorker<Unit>([s, collection, id]() -> Unit {
      CheckAddress(collection, id);
      s->Run<DocumentSide>(CallKind::Write, [&](SqliteConnection& c) {
        auto q = c.Prepare("DELETE FROM documents WHERE collection = ?1 AND id = ?2");
        q.Bind(1, collection).Bind(2, id);
        q.Step();
        return 0;
      });
      return {};
    });
  }

 private:
  std::shared_ptr<State> _s;
};
}  // namespace

// ---- the backend ----

EmbeddedBackend::EmbeddedBackend(BackendOptions options) : _state(std::make_shared<State>()) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
  _state->path = options.FilePath.empty() ? DefaultBackendFile() : options.FilePath;
  _state->options = std::move(options);
  if (const char* f = std::getenv("RIDECITY_BACKEND_FAULTS")) _state->faults = BackendFaults::Parse(f);
  _auth = std::make_unique<EmbeddedAuth>(_state);
  _documents = std::make_unique<EmbeddedDocuments>(_state);
}

EmbeddedBackend::~EmbeddedBackend() = default;

Auth& EmbeddedBackend::Accounts() { return *_auth; }
DocumentStore& EmbeddedBackend::Documents() { return *_documents; }

void EmbeddedBackend::SetFaults(const BackendFaults& faults) {
  std::lock_guard lock(_state->faultMutex);
  _state->faults = faults;
}
BackendFaults EmbeddedBackend::Faults() const { return _state->Faults(); }
const std::string& EmbeddedBackend::FilePath() const { return _state->path; }

Async<bool> EmbeddedBackend::CheckAvailability() {
  auto s = _state;
  return Async<bool>::Run([s]() -> bool {
    try {
      s->Run<DocumentSide>(CallKind::Read, [](SqliteConnection&) { return 0; });
      return true;
    } catch (const DocumentException&) {
      return false;
    }
  });
}

}  // namespace engine::online
