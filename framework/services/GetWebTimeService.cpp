/*
 * Sets the shared start-up date inside the constructor. A readable date header stores the web time
 * and returns early; each step that fails puts its reason in why and falls through to the device
 * clock, so _now is assigned on both paths. Because _now is static, constructing another instance
 * replaces the date that Get returns everywhere.
 */
#include "framework/services/GetWebTimeService.h"

#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/SettingsStore.h"

namespace Game::Services {

GetWebTimeService::GetWebTimeService() : GetWebTimeService(engine::SettingsStore::GetString(kUrlKey)) {}

GetWebTimeService::GetWebTimeService(const std::string& url, int timeoutMs) {
  engine::Log::Info("[GetWebTimeService] Getting Web Time...");
  std::string why;
  if (url.empty()) {
    why = "no time server is configured";
  } else {
    engine::HttpResponse response = engine::HttpClient::Get(url, timeoutMs);
    if (!response.Ok()) {
      why = "the request failed: " + response.Error;
    } else if (auto header = response.Header("date"); !header) {
      why = "the answer has no date header";
    } else if (auto date = engine::ParseDate(*header, kHeaderPattern, engine::DateTimeKind::Utc); !date) {
      why = "the date header '" + *header + "' cannot be read";
    } else {
      _now = *date;
      engine::Log::Info("[GetWebTimeService] Got Time from Web! Time is " + engine::FormatDate(_now));
      return;
    }
  }
  engine::Log::Info("[GetWebTimeService] " + why);
  engine::Log::Info("[GetWebTimeService] Got Time from LOCAL!");
  _now = engine::Clock::UtcNow();
}

}  // namespace Game::Services
