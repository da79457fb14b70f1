// Plain HTTP(S) requests for the few places the game asks a web server something.
// Blocking: the caller waits for the answer or the time-out. Nothing throws; a request
// that could not be made or answered comes back with Ok() false and Error set.
#pragma once
#include <map>
#include <optional>
#include <string>

namespace engine {

struct HttpResponse {
  int Status = 0;     // 0 when there was no answer
  std::string Error;  // why there was no answer
  std::multimap<std::string, std::string> Headers;  // names in lower case
  std::string Body;

  bool Ok() const { return Error.empty() && Status > 0; }
  // The first header of that name (any case), or nullopt.
  std::optional<std::string> Header(const std::string& name) const;
};

class HttpClient {
 public:
  // GET url ("http://host[:port][/path]" or "https://..."). timeoutMs bounds the
  // connection and each read and write.
  static HttpResponse Get(const std::string& url, int timeoutMs);
};

}  // namespace engine
