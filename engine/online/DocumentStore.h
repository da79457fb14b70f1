// The cloud document database: collections of JSON objects addressed by id. Ids and
// collection names are opaque non-empty text (no path syntax). Calls are
// asynchronous and finish on the main thread; a failed call carries a
// DocumentException with a DocumentError.
#pragma once
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Async.h"

namespace engine::online {

using Document = nlohmann::ordered_json;  // always an object; field order is kept

enum class DocumentError : int {
  None = 0,
  Unavailable,       // no connection to the backend
  DeadlineExceeded,  // the call timed out
  InvalidArgument,   // empty collection or id, or a document that is not an object
  WriteFailed,       // the backend refused or could not store the write
  DataLoss,          // the stored document is unreadable
  Internal,
};

const char* DocumentErrorName(DocumentError code);

class DocumentException : public std::runtime_error {
 public:
  DocumentException(DocumentError code, const std::string& message) : std::runtime_error(message), _code(code) {}
  DocumentError Code() const { return _code; }

 private:
  DocumentError _code;
};

// The code of a failed call; Internal for an error that is not a DocumentException.
DocumentError DocumentErrorOf(std::exception_ptr error);

class DocumentStore {
 public:
  virtual ~DocumentStore() = default;
  // The document, or empty when there is none.
  virtual Async<std::optional<Document>> Get(const std::string& collection, const std::string& id) = 0;
  // Replaces the whole document (creates it when missing).
  virtual Async<Unit> Set(const std::string& collection, const std::string& id, const Document& document) = 0;
  // Replaces the given top-level fields and keeps the others (creates the document when missing).
  virtual Async<Unit> Merge(const std::string& collection, const std::string& id, const Document& fields) = 0;
  virtual Async<bool> Exists(const std::string& collection, const std::string& id) = 0;
  // Removing a missing document is not an error.
  virtual Async<Unit> Delete(const std::string& collection, const std::string& id) = 0;
};

}  // namespace engine::online
