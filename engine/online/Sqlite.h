// A thin RAII layer over one SQLite connection: prepared statements with bound
// parameters (never text pasted into SQL), transactions, and errors as exceptions.
#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::online {

class SqliteError : public std::runtime_error {
 public:
  SqliteError(int code, const std::string& message) : std::runtime_error(message), _code(code) {}
  int Code() const { return _code; }   // primary SQLite result code
  bool IsBusy() const;                 // locked by another connection past the busy timeout

 private:
  int _code;
};

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, const char* sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters count from 1.
  SqliteStatement& Bind(int index, std::string_view text);
  SqliteStatement& Bind(int index, int64_t value);
  // Advances; true while there is a row.
  bool Step();
  std::string ColumnText(int column) const;  // columns count from 0
  int64_t ColumnInt(int column) const;
  bool ColumnIsNull(int column) const;

 private:
  sqlite3* _db;
  sqlite3_stmt* _stmt = nullptr;
};

class SqliteConnection {
 public:
  // Opens (creating when missing) with a busy timeout, WAL journal and full sync.
  SqliteConnection(const std::string& path, int busyTimeoutMs);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  void Exec(const char* sql);
  SqliteStatement Prepare(const char* sql) { return SqliteStatement(_db, sql); }
  int Changes() const;
  std::string JournalMode();

  // BEGIN IMMEDIATE ... COMMIT; rolls back when destroyed uncommitted.
  class Transaction {
   public:
    explicit Transaction(SqliteConnection& c);
    ~Transaction();
    void Commit();

   private:
    SqliteConnection& _c;
    bool _done = false;
  };

 private:
  sqlite3* _db = nullptr;
};

}  // namespace engine::online
