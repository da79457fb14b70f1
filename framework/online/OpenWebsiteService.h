// The game's external pages, opened in the desktop's browser. Each address is a
// setting (its key below) with the game's page as the default.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Game::Services {

class OpenWebsiteService {
 public:
  static void Execute();  // the promotion page (link an account, get the promotional bike)
  static void OpenPrivacyPolicy();
  static void OpenInstagram();
  static void OpenDiscord();
  static void OpenYoutube();
  static void OpenWhatsapp();
  static void OpenBugReportPage();  // the site's "/bugs" page

  // The address under a settings key, or its default.
  static std::string Address(const std::string& key, const std::string& fallback);
};

// Placed on the channel button of the hub; it has no behaviour of its own.
class CheckYoutubeSubscriptionList : public engine::Component {};

}  // namespace Game::Services
