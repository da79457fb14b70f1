// The store's listing: the items in display order (data asset "store/In App Store
// Listing": {"StoreInfo": [item, ...]}, items as StoreAssetInfo.h reads them).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "menus/store/StoreAssetInfo.h"

namespace Code::InAppPurchase {

struct InAppStoreListing {
  static constexpr const char* kResourcePath = "store/In App Store Listing";

  std::vector<std::shared_ptr<StoreAssetInfo>> StoreInfo;

  // The first item with that id, or null.
  StoreAssetInfo* GetAssetInfo(const std::string& id) const;

  // The asset; unreadable items are logged and left out; an unreadable asset is an
  // empty listing (logged).
  static std::shared_ptr<InAppStoreListing> Load(const std::string& path = kResourcePath);
};

}  // namespace Code::InAppPurchase
