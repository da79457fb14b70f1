/*
 * Resolves a page's address through the settings store and asks the browser to open it. The public
 * methods that open a page each pass a settings key and a default address to the file-local Open,
 * which calls Address, logs the result and launches it.
 */
#include "framework/online/OpenWebsiteService.h"

#include "engine/platform/Browser.h"
#include "engine/platform/SettingsStore.h"
#include "framework/console/ConsoleLog.h"

namespace Game::Services {

namespace {
// Has no trailing slash, since the paths appended to it bring their own.
constexpr const char* kSite = "https://ridecity.example.com";

void Open(const char* key, const std::string& fallback) {
  std::string url = OpenWebsiteService::Address(key, fallback);
  taConsole::ConsoleLog::Log("[Website] Opening " + url);
  if (!engine::Browser::OpenURL(url))
    taConsole::ConsoleLog::Log("[Website] Could not open " + url, taConsole::ConsoleLog::LogType::Error);
}
}  // namespace

std::string OpenWebsiteService::Address(const std::string& key, const std::string& fallback) {
  // A stored value replaces the whole address and not just its path: one under "urlBugReports" is
  // opened instead of kSite plus "/bugs".
  return engine::SettingsStore::GetString(key, fallback);
}

void OpenWebsiteService::Execute() { Open("urlPromotion", std::string(kSite) + "/promo"); }
void OpenWebsiteService::OpenPrivacyPolicy() { Open("urlPrivacyPolicy", std::string(kSite) + "/privacy"); }
void OpenWebsiteService::OpenInstagram() { Open("urlInstagram", "https://www.instagram.com/ridecity.game"); }
void OpenWebsiteService::OpenDiscord() { Open("urlDiscord", "https://discord.gg/ridecity"); }
void OpenWebsiteService::OpenYoutube() { Open("urlYoutube", "https://www.youtube.com/@ridecity/videos"); }
void OpenWebsiteService::OpenWhatsapp() { Open("urlWhatsapp", "https://wa.me/5500000000000"); }
void OpenWebsiteService::OpenBugReportPage() { Open("urlBugReports", std::string(kSite) + "/bugs"); }

}  // namespace Game::Services
