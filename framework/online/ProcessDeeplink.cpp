/*
 * Grants the promotional bike when a deep link arrives, either at once or after the save record is
 * loaded. Awake subscribes to the link event and the load signal, then feeds a link given at start
 * through the same handler. That handler grants directly when _saveLoaded is set and otherwise
 * leaves one pending grant for Update. Grant finds the save service, adds the bike if it is
 * missing and saves.
 */
#include "framework/online/ProcessDeeplink.h"

#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/online/DeepLinks.h"
#include "framework/signals/SceneBus.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/signals/BootSignals.h"

namespace Game::Services {

using taConsole::ConsoleLog;

std::string ProcessDeeplink::LinkValue(const std::string& link) {
  size_t first = link.find('=');
  if (first == std::string::npos) return {};
  size_t second = link.find('=', first + 1);
  return link.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

std::string ProcessDeeplink::Printable(const std::string& value) {
  std::string out;
  // Read as unsigned, so that the bytes of UTF-8 characters are not negative and don't fall under
  // the control character test.
  for (unsigned char c : value) {
    // The cap is tested before each byte is added, so an escape begun at 63 characters can bring
    // the text to 67 before any dots.
    if (out.size() >= kMaxLoggedValue) {
      out += "...";
      break;
    }
    // The backslash is escaped too, as \x5c, so that an escape written here can't be confused with
    // the same characters in the link.
    if (c < 0x20 || c == 0x7f || c == '<' || c == '>' || c == '\\') {
      char hex[8];
      std::snprintf(hex, sizeof(hex), "\\x%02x", c);
      out += hex;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

void ProcessDeeplink::Awake() {
  if (Instance() && Instance() != this) {
    _duplicate = true;
    engine::Destroy(GetSceneObject());
    return;
  }
  ConsoleLog::Log("[Deep Link Catcher] Initializing...");
  _instance = this;
  _saveLoaded = false;  // a new run: its record is not loaded yet
  // The listener captures nothing and calls a static method, so it doesn't depend on this object's
  // lifetime.
  if (auto* bus = Signals::SceneBus())
    bus->Listen<Signals::Boot::LoadGameSignal>([] { SaveRecordLoaded(); });
  engine::DontDestroyOnLoad(GetSceneObject());
  _activatedId = engine::online::DeepLinks::Activated().Add([self = engine::Ref<ProcessDeeplink>(this)](
                                                                const std::string& link) {
    if (self) self->OnDeepLinkActivated(link);
  });
  const std::string& start = engine::online::DeepLinks::AbsoluteURL();
  if (start.empty()) {
    ConsoleLog::Log("[Deep Link Catcher] Absolute URL is Null or Empty");
    DeeplinkURL = "[none]";
  } else {
    DeeplinkURL = start;
    ConsoleLog::Log("[Deep Link Catcher] URL is " + Printable(start));
    OnDeepLinkActivated(start);
  }
}

void ProcessDeeplink::OnDestroy() {
  // A duplicate left Awake before it added a link handler, so it has nothing to remove.
  if (_duplicate) return;
  engine::online::DeepLinks::Activated().Remove(_activatedId);
  if (_instance.Get() == this) _instance = nullptr;
}

void ProcessDeeplink::OnDeepLinkActivated(const std::string& link) {
  ConsoleLog::Log("[Deep Link Catcher] Deep Link Activated! " + Printable(LinkValue(link)));
  if (!_saveLoaded) {
    // The grant needs the loaded record: it waits (once, however many links came).
    ConsoleLog::Log("[Deep Link Catcher] Waiting for the save record...");
    _pendingGrants = 1;
    return;
  }
  Grant();
}

// The waiting grant runs at the catcher's next frame, once the save services that were
// made with the record have started.
void ProcessDeeplink::SaveRecordLoaded() { _saveLoaded = true; }

void ProcessDeeplink::Update() {
  if (!_saveLoaded || _pendingGrants == 0) return;
  // Cleared before the grant, so that a missing save service is logged once and not again every
  // frame.
  _pendingGrants = 0;
  Grant();
}

void ProcessDeeplink::Grant() {
  auto* saves = taJect::Container::Find<CloudSavingService>();
  if (!saves) {
    ConsoleLog::Log("[Deep Link Catcher] No save record: the link is not applied", ConsoleLog::LogType::Error);
    return;
  }
  auto& bikes = saves->Data.OwnedBikes;
  // A record without a bike list gets an empty one, so that the search and the insertion below
  // have a list to work on.
  if (!bikes) bikes.emplace();
  bool owned = false;
  for (const auto& bike : *bikes)
    if (bike.BikeId && *bike.BikeId == kPromotionalBikeId) owned = true;
  if (owned) {
    ConsoleLog::Log("[Deep Link Catcher] Player already has the bike, ignoring");
  } else {
    Code::MainMenu::SavedBike bike;
    bike.BikeId = kPromotionalBikeId;
    bike.LocalBikeId = 0;
    bike.SerializedData = "";
    bikes->push_back(std::move(bike));
  }
  ConsoleLog::Log("[Deep Link Catcher] Finished!");
  saves->Save();
}

}  // namespace Game::Services
