/*
 * Loads the store's item list from its JSON asset and finds items in it by id; Load hands back a
 * listing, empty or partial on bad data, so callers need no null test.
 */
#include "menus/store/InAppStoreListing.h"

#include "engine/core/Resources.h"
#include "framework/console/ConsoleLog.h"

namespace Code::InAppPurchase {

// The pointer is borrowed: the listing keeps ownership, so it must outlive every use.
StoreAssetInfo* InAppStoreListing::GetAssetInfo(const std::string& id) const {
  for (const auto& item : StoreInfo)
    if (item && item->Id == id) return item.get();
  return nullptr;
}

std::shared_ptr<InAppStoreListing> InAppStoreListing::Load(const std::string& path) {
  auto listing = std::make_shared<InAppStoreListing>();
  auto json = engine::Resources::LoadJson(path);
  if (!json) return listing;  // Resources logs the missing asset
  auto items = json->find("StoreInfo");
  if (items == json->end() || !items->is_array()) {
    taConsole::ConsoleLog::Log("[IAP] The store listing '" + path + "' has no StoreInfo list",
                               taConsole::ConsoleLog::LogType::Error);
    return listing;
  }
  // One bad entry costs only itself; the others keep their order.
  for (const auto& j : *items)
    if (auto item = ReadStoreAssetInfo(j)) listing->StoreInfo.push_back(std::move(item));
  return listing;
}

}  // namespace Code::InAppPurchase
