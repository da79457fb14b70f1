// The date of start-up, read once from a web server's "date" header while the game
// installs its services (a blocking request: the only one the game makes), else the
// device's UTC clock. It is never refreshed: "today" for the daily challenges is the
// day the game started.
//
// The server's address is the settings key "WebTimeUrl" (no built-in address); empty
// means the device clock. The request gives up after 3 s.
#pragma once
#include <string>

#include "engine/core/DateTime.h"

namespace Game::Services {

class GetWebTimeService {
 public:
  static constexpr const char* kUrlKey = "WebTimeUrl";
  static constexpr int kTimeoutMs = 3000;
  static constexpr const char* kHeaderPattern = "ddd, dd MMM yyyy HH:mm:ss 'GMT'";

  // Asks the server at the configured address.
  GetWebTimeService();
  // Asks the server at url ("" for none).
  explicit GetWebTimeService(const std::string& url, int timeoutMs = kTimeoutMs);

  // The start-up date, UTC.
  static engine::DateTime Get() { return _now; }

 private:
  static inline engine::DateTime _now;
};

}  // namespace Game::Services
