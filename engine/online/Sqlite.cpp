/*
 * Wraps SQLite's C handles in objects that release them and turns failing result codes into
 * SqliteError. A connection prepares statements, which are bound, stepped and then read column by
 * column. Statements and transactions must be destroyed before their connection, since SQLite will
 * not close one that still has open statements.
 */
#include "engine/online/Sqlite.h"

#include <sqlite3.h>

namespace engine::online {
namespace {
// sqlite3_errmsg describes the latest call on the connection, so this must come right after the
// failure. The mask keeps the primary code: 2067 becomes 19.
[[noreturn]] void Throw(sqlite3* db, int rc, const std::string& what) {
  std::string msg = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  throw SqliteError(rc & 0xff, msg);
}
}  // namespace

bool SqliteError::IsBusy() const { return _code == SQLITE_BUSY || _code == SQLITE_LOCKED; }

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) : _db(db) {
  int rc = sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr);
  if (rc != SQLITE_OK) Throw(db, rc, "prepare");
}
SqliteStatement::~SqliteStatement() { sqlite3_finalize(_stmt); }

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not live until Step.
  int rc = sqlite3_bind_text64(_stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (rc != SQLITE_OK) Throw(_db, rc, "bind");
  return *this;
}
SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
  int rc = sqlite3_bind_int64(_stmt, index, value);
  if (rc != SQLITE_OK) Throw(_db, rc, "bind");
  return *this;
}
bool SqliteStatement::Step() {
  int rc = sqlite3_step(_stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Throw(_db, rc, "step");
}
std::string SqliteStatement::ColumnText(int column) const {
  // Text is fetched before its byte count because the conversion can change the length. NULL comes
  // back as an empty string; ColumnIsNull tells them apart.
  auto* p = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
  int n = sqlite3_column_bytes(_stmt, column);
  return p ? std::string(p, static_cast<size_t>(n)) : std::string();
}
int64_t SqliteStatement::ColumnInt(int column) const { return sqlite3_column_int64(_stmt, column); }
bool SqliteStatement::ColumnIsNull(int column) const { return sqlite3_column_type(_stmt, column) == SQLITE_NULL; }

SqliteConnection::SqliteConnection(const std::string& path, int busyTimeoutMs) {
  // NOMUTEX turns off SQLite's own locking, so two threads must not use one connection at once.
  int rc = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    std::string msg = "open " + path + ": " + (_db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc));
    // A failed open can still leave a handle to close, and the message has to be copied out first.
    sqlite3_close(_db);
    _db = nullptr;
    throw SqliteError(rc & 0xff, msg);
  }
  sqlite3_extended_result_codes(_db, 0);
  sqlite3_busy_timeout(_db, busyTimeoutMs);
  try {
    // Two processes (two devices sharing one backend file) read and write at once.
    if (JournalMode() != "wal") {
      auto s = Prepare("PRAGMA journal_mode=WAL");
      s.Step();
    }
    Exec("PRAGMA synchronous=FULL");
  } catch (...) {
    // The destructor does not run when the constructor throws.
    sqlite3_close(_db);
    _db = nullptr;
    throw;
  }
}

SqliteConnection::~SqliteConnection() { sqlite3_close(_db); }

std::string SqliteConnection::JournalMode() {
  auto s = Prepare("PRAGMA journal_mode");
  return s.Step() ? s.ColumnText(0) : std::string();
}

void SqliteConnection::Exec(const char* sql) {
  char* err = nullptr;
  int rc = sqlite3_exec(_db, sql, nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    std::string msg = std::string("exec: ") + (err ? err : sqlite3_errstr(rc));
    sqlite3_free(err);
    throw SqliteError(rc & 0xff, msg);
  }
}

int SqliteConnection::Changes() const { return sqlite3_changes(_db); }

// IMMEDIATE takes the write lock now, so a conflict shows here and not halfway through the work.
SqliteConnection::Transaction::Transaction(SqliteConnection& c) : _c(c) { _c.Exec("BEGIN IMMEDIATE"); }
SqliteConnection::Transaction::~Transaction() {
  if (!_done) sqlite3_exec(_c._db, "ROLLBACK", nullptr, nullptr, nullptr);
}
void SqliteConnection::Transaction::Commit() {
  _c.Exec("COMMIT");
  // Reached only if COMMIT succeeded; otherwise the destructor rolls back.
  _done = true;
}

}  // namespace engine::online
