// What the diamond store sells. Every item kind knows how to grant itself to the player
// (Reward, which ends by saving the record) and whether the player already has it
// (CheckOwned). Items come from the store listing's data asset; Kind names the class:
//   {"Kind": "Bike", "Id": "bikeKp", "Name": ..., "Description": ..., "Icon": ...,
//    "Rarity": 0, "IsHardCurrency": true, "IsSingleBuy": true, "IsBonus": false,
//    "PriceHardCurrency": 150, "Preview": "Store/Preview Bike", "Tab": 2, "BikeID": "kp125t"}
// Kinds: Bike (BikeID), Zezo3x6Turbo, CopKit, Tavin, House (HouseIndex), Part (PartId),
// Sticker (StickerId), Diamond (DiamondAmount, BonusCashAmount).
#pragma once
#include <ctime>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace Code::MainMenu {
struct LocalData;
}

namespace Code::InAppPurchase {

enum class IAPTab : int { Diamond = 0, Rider = 1, Bike = 2, Seasonal = 3 };
inline constexpr int kTabCount = 4;

class StoreAssetInfo {
 public:
  virtual ~StoreAssetInfo() = default;

  std::string Id;
  std::string Icon;
  int Rarity = 0;
  std::string Category;  // not read
  bool IsHardCurrency = true;
  bool IsSingleBuy = true;
  bool IsBonus = false;
  std::string Name;
  std::string Description;
  int PriceHardCurrency = 0;
  std::string Preview;  // the preview template's prefab name; empty: none
  IAPTab Tab = IAPTab::Seasonal;

  // Grants the item and saves; false (logged) when nothing could be granted.
  virtual bool Reward() { return false; }
  virtual bool CheckOwned() const { return false; }
  // Whether a grant can succeed at all (a house that exists); tested before charging.
  virtual bool CanReward() const { return true; }
};

class BikeAssetInfo : public StoreAssetInfo {
 public:
  std::string BikeID;
  bool Reward() override;
  bool CheckOwned() const override;
};

class Zezo3x6TurboAssetInfo : public StoreAssetInfo {
 public:
  static constexpr const char* kBikeId = "3x6t";
  static constexpr int kSwatch = 50;
  bool Reward() override;
  bool CheckOwned() const override;
};

class CopKitAssetInfo : public StoreAssetInfo {
 public:
  static constexpr const char* kRiderId = "cop01m";
  static constexpr int kEquipmentId = 18;
  static constexpr const char* kBikeId = "tigrinho900p";
  bool Reward() override;
  bool CheckOwned() const override;
};

class TavinAssetInfo : public StoreAssetInfo {
 public:
  static constexpr const char* kRiderId = "tavin";
  static constexpr const char* kBikeId = "3x6";
  static constexpr const char* kBuyDateKey = "tavinBuyDate";
  bool Reward() override;
  bool CheckOwned() const override;
};

class HouseAssetInfo : public StoreAssetInfo {
 public:
  int HouseIndex = 0;
  bool Reward() override;
  bool CheckOwned() const override;
  bool CanReward() const override;
};

class PartAssetInfo : public StoreAssetInfo {
 public:
  std::string PartId;
  bool Reward() override;
  bool CheckOwned() const override;
};

class StickerAssetInfo : public StoreAssetInfo {
 public:
  int StickerId = 0;
  bool Reward() override;
  bool CheckOwned() const override;
};

class DiamondAssetInfo : public StoreAssetInfo {
 public:
  int DiamondAmount = 20;
  int BonusCashAmount = 0;
  bool Reward() override;
  // A diamond pack can be granted again and again.
};

// The "MM/dd/yyyy HH:mm:ss" text of a local time stored under "tavinBuyDate".
std::string InvariantGeneralDateTime(const std::tm& local);

// An item of the listing asset; null (logged) for an unknown Kind or unreadable fields.
std::shared_ptr<StoreAssetInfo> ReadStoreAssetInfo(const nlohmann::json& j);

}  // namespace Code::InAppPurchase
