/*
 * Each view's Start reads the account state or the locale once and fills a text or switches its
 * object off; later changes do not reach it.
 */
#include "framework/startup/AccountViews.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/SceneObject.h"
#include "framework/boot/GameServicesController.h"

namespace Game::Presenters {

using Game::Services::GameServicesController;

std::string SystemLanguage() {
  // The first variable with a usable value wins, in the usual POSIX order of precedence.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (!v || !*v || std::string(v) == "C" || std::string(v) == "POSIX") continue;
    std::string code;
    // Reading stops at the first non-letter, so "pt_BR.UTF-8" gives "pt".
    for (const char* c = v; *c && std::isalpha(static_cast<unsigned char>(*c)) && code.size() < 3; ++c)
      code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*c))));
    if (!code.empty()) return code;
  }
  return "en";
}

void FillPlayerName::Start() {
  if (!_text) return;
  // Guest and offline modes are tested first, so they win even while User is set.
  if (GameServicesController::IsGuestMode || GameServicesController::IsOfflineMode)
    _text->SetText(GameServicesController::GuestUser.DisplayName);
  else if (GameServicesController::User)
    _text->SetText(GameServicesController::User->DisplayName);
}

void UIDisableOnGuest::Start() {
  if (GameServicesController::IsGuestMode) GetSceneObject().SetActive(false);
}

void UIEnableOnPtBr::Start() {
  if (SystemLanguage() != "pt") GetSceneObject().SetActive(false);
}

void UIEnableOnTurkish::Start() {
  if (SystemLanguage() != "tr") GetSceneObject().SetActive(false);
}

}  // namespace Game::Presenters
