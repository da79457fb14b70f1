/*
 * Turns listing JSON into items, grants an item by adding its contents to the player's save
 * record, and tells whether that record already holds it. ReadStoreAssetInfo picks the class from
 * Kind; after that callers work through the StoreAssetInfo virtuals. A Reward fetches the record
 * first and gives up before changing anything when there is none, then edits it in memory and
 * saves. CheckOwned looks at the same record, so it sees a grant at once. Apart from the bikes
 * inside the two rider kits, a Reward does not test for ownership, so the caller has to ask
 * CheckOwned first.
 */
#include "menus/store/StoreAssetInfo.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/platform/SettingsStore.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/online/Analytics.h"
#include "framework/state/LocalData.h"
#include "framework/state/PlayerHouseCatalogue.h"

namespace Code::InAppPurchase {

using Code::MainMenu::LocalData;
using Code::MainMenu::SavedBike;
using taConsole::ConsoleLog;

namespace {

void Log(const std::string& line) { ConsoleLog::Log("[IAP] " + line, ConsoleLog::LogType::Normal); }

// Points into the save service's own data, so edits made through it are what Save() writes.
LocalData* Record() {
  auto* save = Game::Services::SaveService();
  if (!save) ConsoleLog::Log("[IAP] No save record to grant the item to", ConsoleLog::LogType::Error);
  return save ? &save->Data : nullptr;
}

void Save() {
  if (auto* save = Game::Services::SaveService()) save->Save();
}

// The purchase event; a failure to record it never undoes the grant.
void LogPurchase(const std::string& item) {
  // Runs after the record is saved, so an exception let out here would make a finished grant look
  // failed to the caller.
  try {
    taAnalytics::Analytics* analytics = nullptr;
    if (taJect::Container::TryResolvePermanent(analytics) && analytics) analytics->LogPurchase("hardCurrency", item);
  } catch (const std::exception& e) {
    ConsoleLog::Log(std::string("[IAP] Purchase event not recorded: ") + e.what(), ConsoleLog::LogType::Warning);
  }
}

// A list that was never created counts as empty, so nothing in it is owned.
template <class T>
bool Contains(const std::optional<std::vector<T>>& list, const T& value) {
  return list && std::find(list->begin(), list->end(), value) != list->end();
}

// Creates the list on first use. It does not look for duplicates: appending 50 twice leaves two
// entries of 50.
template <class T>
void Append(std::optional<std::vector<T>>& list, T value) {
  if (!list) list.emplace();
  list->push_back(std::move(value));
}

// Entries without a BikeId are passed over, as reading an empty optional would be undefined.
bool OwnsBike(const LocalData& record, const std::string& id) {
  if (!record.OwnedBikes) return false;
  for (const auto& b : *record.OwnedBikes)
    if (b.BikeId && *b.BikeId == id) return true;
  return false;
}

void AppendBike(LocalData& record, const std::string& id) {
  SavedBike bike;
  bike.BikeId = id;
  bike.LocalBikeId = 0;
  bike.SerializedData = std::string();
  Append(record.OwnedBikes, std::move(bike));
}

// For kits, whose ownership is judged by the rider alone: a player who already has bike "3x6" can
// still buy Tavin, and then gets the rider without a second "3x6".
void AppendBikeOnce(LocalData& record, const std::string& id) {
  if (OwnsBike(record, id))
    Log("Player already has the bike on this combo, ignoring...");
  else
    AppendBike(record, id);
}

// Like Record() but without the error line, because an ownership check with no save service simply
// answers "not owned".
const LocalData* ReadRecord() {
  auto* save = Game::Services::SaveService();
  return save ? &save->Data : nullptr;
}

// Null when no catalogue is registered; CanReward turns that into a refusal.
const Code::Housing::PlayerHouseCatalogue* Houses() {
  Code::Housing::PlayerHouseCatalogue* catalogue = nullptr;
  taJect::Container::TryResolvePermanent(catalogue);
  return catalogue;
}

}  // namespace

bool BikeAssetInfo::Reward() {
  auto* record = Record();
  if (!record) return false;
  Log("Rewarding Bike " + BikeID + "...");
  AppendBike(*record, BikeID);
  Log("Finished!");
  Save();
  LogPurchase(BikeID);
  return true;
}

bool BikeAssetInfo::CheckOwned() const {
  const auto* record = ReadRecord();
  return record && OwnsBike(*record, BikeID);
}

// The bike and swatch 50 are both added before the one Save, so they reach the saved record
// together.
bool Zezo3x6TurboAssetInfo::Reward() {
  auto* record = Record();
  if (!record) return false;
  Log("Rewarding Bike 3x6t...");
  AppendBike(*record, kBikeId);
  Log("Rewarding Swatch 50...");
  Append(record->OwnedCustomSwatches, kSwatch);
  Log("Finished!");
  Save();
  LogPurchase(kBikeId);
  return true;
}

// The bike alone decides; owning swatch 50 does not make the item owned.
bool Zezo3x6TurboAssetInfo::CheckOwned() const {
  const auto* record = ReadRecord();
  return record && OwnsBike(*record, kBikeId);
}

// The rider and equipment are appended as they are, since CheckOwned already refuses a second kit
// by the rider; only the bike can have come from elsewhere.
bool CopKitAssetInfo::Reward() {
  auto* record = Record();
  if (!record) return false;
  Log("Rewarding Cop Kit...");
  Append(record->OwnedCharacters, std::string(kRiderId));
  Append(record->OwnedEquipment, kEquipmentId);
  AppendBikeOnce(*record, kBikeId);
  Log("Finished!");
  Save();
  LogPurchase("kitCop");
  return true;
}

bool CopKitAssetInfo::CheckOwned() const {
  const auto* record = ReadRecord();
  return record && Contains(record->OwnedCharacters, std::string(kRiderId));
}

// std::tm counts months from 0 and years from 1900, so tm_mon 0 and tm_year 100 print as month 01
// and year 2000. The layout is fixed whatever the device's locale, with a 24-hour clock.
std::string InvariantGeneralDateTime(const std::tm& t) {
  char text[96];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900,
                t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

bool TavinAssetInfo::Reward() {
  auto* record = Record();
  if (!record) return false;
  Log("Rewarding Tavin Valtz...");
  Append(record->OwnedCharacters, std::string(kRiderId));
  AppendBikeOnce(*record, kBikeId);
  Log("Finished!");
  Save();
  // The purchase time goes to the device settings, not the save record, so it needs its own Save.
  // It is written only once the grant itself has been saved.
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  engine::SettingsStore::SetString(kBuyDateKey, InvariantGeneralDateTime(local));
  engine::SettingsStore::Save();
  LogPurchase("tavin");
  return true;
}

bool TavinAssetInfo::CheckOwned() const {
  const auto* record = ReadRecord();
  return record && Contains(record->OwnedCharacters, std::string(kRiderId));
}

// Valid indexes run from 0 to size - 1: with 3 houses, 2 passes and 3 is refused. Reward repeats
// this test, so a direct call cannot index outside the catalogue.
bool HouseAssetInfo::CanReward() const {
  const auto* houses = Houses();
  bool ok = houses && HouseIndex >= 0 && HouseIndex < static_cast<int>(houses->Houses.size());
  if (!ok)
    ConsoleLog::Log("[IAP] House " + std::to_string(HouseIndex) + " is not in the house catalogue",
                    ConsoleLog::LogType::Error);
  return ok;
}

bool HouseAssetInfo::Reward() {
  auto* record = Record();
  if (!record || !CanReward()) return false;
  // Houses() cannot be null here, because CanReward has just looked the catalogue up and checked
  // the index.
  const auto& house = Houses()->Houses[static_cast<size_t>(HouseIndex)];
  record->LastEnteredHouseIndex = HouseIndex;
  Append(record->OwnedHouses, HouseIndex);
  // The house's bike places are added to the current limit, so a limit of 5 and a house adding 3
  // give 8. A repeated grant would raise it again.
  record->MaxBikes += house.MaxBikeAddCount;
  Log("Finished!");
  Save();
  LogPurchase("houseBarracao");
  return true;
}

bool HouseAssetInfo::CheckOwned() const {
  const auto* record = ReadRecord();
  return record && Contains(record->OwnedHouses, HouseIndex);
}

// Parts and stickers, like diamond packs, record no purchase event.
bool PartAssetInfo::Reward() {
  auto* record = Record();
  if (!record) return false;
  Log("Rewarding Part " + PartId + "...");
  Append(record->OwnedParts, PartId);
  Log("Finished!");
  Save();
  return true;
}

bool PartAssetInfo::CheckOwned() const {
  const auto* record = ReadRecord();
  return record && Contains(record->OwnedParts, PartId);
}

bool StickerAssetInfo::Reward() {
  auto* record = Record();
  if (!record) return false;
  Log("Rewarding Sticker " + std::to_string(StickerId) + "...");
  Append(record->OwnedStickers, StickerId);
  Log("Finished!");
  Save();
  return true;
}

bool StickerAssetInfo::CheckOwned() const {
  const auto* record = ReadRecord();
  return record && Contains(record->OwnedStickers, StickerId);
}

// Adds to both balances in one save. With CheckOwned left at the base class's false, a pack is
// never reported as owned.
bool DiamondAssetInfo::Reward() {
  auto* record = Record();
  if (!record) return false;
  Log("Rewarding Diamonds " + std::to_string(DiamondAmount) + " and Bonus Cash " + std::to_string(BonusCashAmount));
  record->HardCurrency += DiamondAmount;
  record->SoftCurrency += BonusCashAmount;
  Log("Finished!");
  Save();
  return true;
}

// A missing field takes the default given here, but a field of the wrong type makes value() throw.
// The catch at the end turns that into a logged null, so one bad item does not stop the rest of
// the listing from loading.
std::shared_ptr<StoreAssetInfo> ReadStoreAssetInfo(const nlohmann::json& j) {
  try {
    const std::string kind = j.value("Kind", std::string());
    std::shared_ptr<StoreAssetInfo> item;
    if (kind == "Bike") {
      auto b = std::make_shared<BikeAssetInfo>();
      b->BikeID = j.value("BikeID", std::string());
      item = b;
    } else if (kind == "Zezo3x6Turbo") {
      item = std::make_shared<Zezo3x6TurboAssetInfo>();
    } else if (kind == "CopKit") {
      item = std::make_shared<CopKitAssetInfo>();
    } else if (kind == "Tavin") {
      item = std::make_shared<TavinAssetInfo>();
    } else if (kind == "House") {
      auto h = std::make_shared<HouseAssetInfo>();
      h->HouseIndex = j.value("HouseIndex", 0);
      item = h;
    } else if (kind == "Part") {
      auto p = std::make_shared<PartAssetInfo>();
      p->PartId = j.value("PartId", std::string());
      item = p;
    } else if (kind == "Sticker") {
      auto s = std::make_shared<StickerAssetInfo>();
      s->StickerId = j.value("StickerId", 0);
      item = s;
    } else if (kind == "Diamond") {
      auto d = std::make_shared<DiamondAssetInfo>();
      d->DiamondAmount = j.value("DiamondAmount", 20);
      d->BonusCashAmount = j.value("BonusCashAmount", 0);
      item = d;
    } else {
      ConsoleLog::Log("[IAP] Unknown store item kind '" + kind + "'", ConsoleLog::LogType::Error);
      return nullptr;
    }
    // The fields shared by all kinds are read after the kind's own, once the object exists.
    item->Id = j.value("Id", std::string());
    item->Icon = j.value("Icon", std::string());
    item->Rarity = j.value("Rarity", 0);
    item->Category = j.value("Category", std::string());
    item->IsHardCurrency = j.value("IsHardCurrency", true);
    item->IsSingleBuy = j.value("IsSingleBuy", true);
    item->IsBonus = j.value("IsBonus", false);
    item->Name = j.value("Name", std::string());
    item->Description = j.value("Description", std::string());
    item->PriceHardCurrency = j.value("PriceHardCurrency", 0);
    item->Preview = j.value("Preview", std::string());
    // The tab is checked as a number before the cast, since casting 4 would give an IAPTab that
    // matches none of the four tabs. A missing Tab means 3, Seasonal; a bad one throws into the
    // catch below and drops the item.
    int tab = j.value("Tab", static_cast<int>(IAPTab::Seasonal));
    if (tab < 0 || tab >= kTabCount) throw std::runtime_error("tab " + std::to_string(tab) + " out of 0..3");
    item->Tab = static_cast<IAPTab>(tab);
    return item;
  } catch (const std::exception& e) {
    ConsoleLog::Log(std::string("[IAP] Store item unreadable: ") + e.what(), ConsoleLog::LogType::Error);
    return nullptr;
  }
}

}  // namespace Code::InAppPurchase
