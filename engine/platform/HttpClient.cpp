/*
 * Splits the address into origin and path, sends one blocking GET through httplib and copies the
 * answer into an HttpResponse. Failures become text in Error. A status such as 404 is still an
 * answer, so Ok() holds for it.
 */
#include "engine/platform/HttpClient.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>

namespace engine {

namespace {
std::string Lower(std::string s) {
  // The unsigned char parameter keeps tolower defined for bytes above 127.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
}  // namespace

std::optional<std::string> HttpResponse::Header(const std::string& name) const {
  auto it = Headers.find(Lower(name));
  if (it == Headers.end()) return std::nullopt;
  return it->second;
}

HttpResponse HttpClient::Get(const std::string& url, int timeoutMs) {
  HttpResponse out;
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos || (url.compare(0, scheme, "http") != 0 && url.compare(0, scheme, "https") != 0)) {
    out.Error = "not an http or https address";
    return out;
  }
  const size_t pathStart = url.find('/', scheme + 3);
  const std::string origin = url.substr(0, pathStart);
  const std::string path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
  if (origin.size() <= scheme + 3) {
    out.Error = "the address has no host";
    return out;
  }
  try {
    httplib::Client client(origin);
    if (!client.is_valid()) {
      out.Error = "the address cannot be used";
      return out;
    }
    // Zero or a negative time-out becomes 1 ms. The limit applies to each phase separately, so the
    // whole call can take longer than timeoutMs.
    const auto timeout = std::chrono::milliseconds(std::max(1, timeoutMs));
    client.set_connection_timeout(timeout);
    client.set_read_timeout(timeout);
    client.set_write_timeout(timeout);
    auto result = client.Get(path);
    if (!result) {
      out.Error = httplib::to_string(result.error());
      return out;
    }
    out.Status = result->status;
    for (auto& [name, value] : result->headers) out.Headers.emplace(Lower(name), value);
    out.Body = std::move(result->body);
  } catch (const std::exception& e) {
    out.Error = e.what();
  }
  return out;
}

}  // namespace engine
