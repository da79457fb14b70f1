#include "framework/state/LocalData.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"

namespace Code::MainMenu {
namespace {
using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

// ---- writing ----

template <class T>
ordered_json OptionalValue(const std::optional<T>& v) {
  return v ? ordered_json(*v) : ordered_json(nullptr);
}

ordered_json BikeObject(const SavedBike& b) {
  ordered_json j = ordered_json::object();
  j["BikeId"] = OptionalValue(b.BikeId);
  j["LocalBikeId"] = b.LocalBikeId;
  j["SerializedData"] = OptionalValue(b.SerializedData);
  j["CurrentBikeLevel"] = b.CurrentBikeLevel;
  j["CurrentBikeXp"] = b.CurrentBikeXp;
  j["BikeTotalXp"] = b.BikeTotalXp;
  j["BikeXpToNextLevel"] = b.BikeXpToNextLevel;
  j["TotalDistanceDriven"] = b.TotalDistanceDriven;
  j["EquippedPoses"] = OptionalValue(b.EquippedPoses);
  return j;
}

template <class T, class F>
ordered_json OptionalList(const std::optional<std::vector<T>>& list, F&& toJson) {
  if (!list) return nullptr;
  ordered_json a = ordered_json::array();
  for (auto& e : *list) a.push_back(toJson(e));
  return a;
}

ordered_json RecordObject(const LocalData& d) {
  ordered_json j = ordered_json::object();
  j["SoftCurrency"] = d.SoftCurrency;
  j["HardCurrency"] = d.HardCurrency;
  j["SoftCurrencySpent"] = d.SoftCurrencySpent;
  j["HardCurrencySpent"] = d.HardCurrencySpent;
  j["CurrentLevel"] = d.CurrentLevel;
  j["CurrentXpAmount"] = d.CurrentXpAmount;
  j["CurrentXpOnThisLevel"] = d.CurrentXpOnThisLevel;
  j["XpToNextLevel"] = d.XpToNextLevel;
  j["SelectedBike"] = d.SelectedBike;
  j["MaxBikes"] = d.MaxBikes;
  j["OwnedBikes"] = OptionalList(d.OwnedBikes, BikeObject);
  j["OwnedStickers"] = OptionalValue(d.OwnedStickers);
  j["LastCompletedMission"] = d.LastCompletedMission;
  j["LastChapter"] = OptionalValue(d.LastChapter);
  j["SavedMissions"] = OptionalList(d.SavedMissions, [](const SavedMissions& m) {
    ordered_json o = ordered_json::object();
    o["Chapter"] = OptionalValue(m.Chapter);
    o["LastCompletedInChapter"] = m.LastCompletedInChapter;
    return o;
  });
  j["SavedDailies"] = OptionalValue(d.SavedDailies);
  j["OwnedEquipment"] = OptionalValue(d.OwnedEquipment);
  j["Riders"] = OptionalList(d.Riders, [](const SavedRider& r) {
    ordered_json o = ordered_json::object();
    o["RiderId"] = OptionalValue(r.RiderId);
    o["Helmet"] = r.Helmet;
    return o;
  });
  j["OwnedParts"] = OptionalValue(d.OwnedParts);
  j["OwnedCharacters"] = OptionalValue(d.OwnedCharacters);
  j["DateTime"] = OptionalValue(d.DateTime);
  j["IsVirginSave"] = d.IsVirginSave;
  j["LastEnteredHouseIndex"] = d.LastEnteredHouseIndex;
  j["OwnedHouses"] = OptionalValue(d.OwnedHouses);
  j["OwnedCustomSwatches"] = OptionalValue(d.OwnedCustomSwatches);
  j["OwnedPaints"] = OptionalValue(d.OwnedPaints);
  return j;
}

// Compact; a string that is not valid UTF-8 is written with replacement characters
// rather than failing the save.
std::string Dump(const ordered_json& j) { return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace); }

// ---- reading ----

struct Unreadable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const char* KindName(const json& v) { return v.type_name(); }

[[noreturn]] void Fail(const std::string& path, const std::string& what) { throw Unreadable(path + ": " + what); }

std::string Child(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

// The value of key, or null when the key is missing or null (both leave the field as is).
const json* Find(const json& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return nullptr;
  return &*it;
}

int32_t AsInt32(const json& v, const std::string& path) {
  if (v.is_number_unsigned()) {
    auto u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) Fail(path, "number out of range");
    return static_cast<int32_t>(u);
  }
  if (v.is_number_integer()) {
    auto s = v.get<int64_t>();
    if (s < std::numeric_limits<int32_t>::min() || s > std::numeric_limits<int32_t>::max())
      Fail(path, "number out of range");
    return static_cast<int32_t>(s);
  }
  Fail(path, std::string("expected an integer, found ") + (v.is_number_float() ? "a fraction" : KindName(v)));
}

uint64_t AsUInt64(const json& v, const std::string& path) {
  if (v.is_number_unsigned()) return v.get<uint64_t>();
  if (v.is_number_integer()) Fail(path, "number out of range");  // negative
  Fail(path, std::string("expected an integer, found ") + (v.is_number_float() ? "a fraction" : KindName(v)));
}

std::string AsString(const json& v, const std::string& path) {
  if (!v.is_string()) Fail(path, std::string("expected a string, found ") + KindName(v));
  return v.get<std::string>();
}

void ReadInt(const json& obj, const char* key, int32_t& out, const std::string& path) {
  if (auto* v = Find(obj, key)) out = AsInt32(*v, Child(path, key));
}
void ReadUInt64(const json& obj, const char* key, uint64_t& out, const std::string& path) {
  if (auto* v = Find(obj, key)) out = AsUInt64(*v, Child(path, key));
}
void ReadDouble(const json& obj, const char* key, double& out, const std::string& path) {
  if (auto* v = Find(obj, key)) {
    if (!v->is_number()) Fail(Child(path, key), std::string("expected a number, found ") + KindName(*v));
    out = v->get<double>();
  }
}
// A present key sets the optional field; null makes it absent.
void ReadString(const json& obj, const char* key, std::optional<std::string>& out, const std::string& path) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  if (it->is_null())
    out.reset();
  else
    out = AsString(*it, Child(path, key));
}

template <class T, class F>
void ReadList(const json& obj, const char* key, std::optional<std::vector<T>>& out, const std::string& path,
              F&& element) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  if (it->is_null()) {
    out.reset();
    return;
  }
  auto p = Child(path, key);
  if (!it->is_array()) Fail(p, std::string("expected an array, found ") + KindName(*it));
  std::vector<T> list;
  list.reserve(it->size());
  for (size_t i = 0; i < it->size(); ++i) {
    const json& e = (*it)[i];
    if (e.is_null()) continue;  // a hole in the list is dropped, not a default entry
    list.push_back(element(e, Index(p, i)));
  }
  out = std::move(list);
}

void RequireObject(const json& v, const std::string& path) {
  if (!v.is_object()) Fail(path.empty() ? "record" : path, std::string("expected an object, found ") + KindName(v));
}

SavedBike BikeFrom(const json& o, const std::string& path) {
  RequireObject(o, path);
  SavedBike b;
  ReadString(o, "BikeId", b.BikeId, path);
  ReadInt(o, "LocalBikeId", b.LocalBikeId, path);
  ReadString(o, "SerializedData", b.SerializedData, path);
  ReadInt(o, "CurrentBikeLevel", b.CurrentBikeLevel, path);
  ReadInt(o, "CurrentBikeXp", b.CurrentBikeXp, path);
  ReadInt(o, "BikeTotalXp", b.BikeTotalXp, path);
  ReadInt(o, "BikeXpToNextLevel", b.BikeXpToNextLevel, path);
  ReadDouble(o, "TotalDistanceDriven", b.TotalDistanceDriven, path);
  ReadList(o, "EquippedPoses", b.EquippedPoses, path, AsInt32);
  return b;
}

SavedRider RiderFrom(const json& o, const std::string& path) {
  RequireObject(o, path);
  SavedRider r;
  ReadString(o, "RiderId", r.RiderId, path);
  ReadInt(o, "Helmet", r.Helmet, path);
  return r;
}

SavedMissions MissionsFrom(const json& o, const std::string& path) {
  RequireObject(o, path);
  SavedMissions m;
  ReadString(o, "Chapter", m.Chapter, path);
  ReadInt(o, "LastCompletedInChapter", m.LastCompletedInChapter, path);
  return m;
}

LocalData RecordFrom(const json& o) {
  const std::string path;
  RequireObject(o, path);
  LocalData d;
  ReadInt(o, "SoftCurrency", d.SoftCurrency, path);
  ReadInt(o, "HardCurrency", d.HardCurrency, path);
  ReadUInt64(o, "SoftCurrencySpent", d.SoftCurrencySpent, path);
  ReadUInt64(o, "HardCurrencySpent", d.HardCurrencySpent, path);
  ReadInt(o, "CurrentLevel", d.CurrentLevel, path);
  ReadInt(o, "CurrentXpAmount", d.CurrentXpAmount, path);
  ReadInt(o, "CurrentXpOnThisLevel", d.CurrentXpOnThisLevel, path);
  ReadInt(o, "XpToNextLevel", d.XpToNextLevel, path);
  ReadInt(o, "SelectedBike", d.SelectedBike, path);
  ReadInt(o, "MaxBikes", d.MaxBikes, path);
  ReadList(o, "OwnedBikes", d.OwnedBikes, path, BikeFrom);
  ReadList(o, "OwnedStickers", d.OwnedStickers, path, AsInt32);
  ReadInt(o, "LastCompletedMission", d.LastCompletedMission, path);
  ReadString(o, "LastChapter", d.LastChapter, path);
  ReadList(o, "SavedMissions", d.SavedMissions, path, MissionsFrom);
  ReadList(o, "SavedDailies", d.SavedDailies, path, AsString);
  ReadList(o, "OwnedEquipment", d.OwnedEquipment, path, AsInt32);
  ReadList(o, "Riders", d.Riders, path, RiderFrom);
  ReadList(o, "OwnedParts", d.OwnedParts, path, AsString);
  ReadList(o, "OwnedCharacters", d.OwnedCharacters, path, AsString);
  ReadString(o, "DateTime", d.DateTime, path);
  ReadInt(o, "IsVirginSave", d.IsVirginSave, path);
  ReadInt(o, "LastEnteredHouseIndex", d.LastEnteredHouseIndex, path);
  ReadList(o, "OwnedHouses", d.OwnedHouses, path, AsInt32);
  ReadList(o, "OwnedCustomSwatches", d.OwnedCustomSwatches, path, AsInt32);
  ReadList(o, "OwnedPaints", d.OwnedPaints, path, AsInt32);
  return d;
}

template <class T, class F>
SaveReadResult<T> ParseWith(std::string_view text, F&& from) {
  SaveReadResult<T> result;
  try {
    json j = json::parse(text.begin(), text.end());
    result.Value = from(j);
  } catch (const json::exception& e) {
    result.Error = std::string("not valid JSON: ") + e.what();
  } catch (const Unreadable& e) {
    result.Error = e.what();
  }
  return result;
}

SavedBike StarterBike() {
  SavedBike b;
  b.BikeId = kStarterBikeId;
  b.LocalBikeId = 0;
  b.SerializedData = "";
  return b;
}

SavedMissions Chapter(int32_t lastCompleted) {
  SavedMissions m;
  m.Chapter = kFirstChapter;
  m.LastCompletedInChapter = lastCompleted;
  return m;
}

SavedRider StarterRider() {
  SavedRider r;
  r.RiderId = kStarterRiderId;
  r.Helmet = 0;
  return r;
}

std::vector<std::string> StarterCharacters() { return {kStarterRiderId, kSecondRiderId}; }

template <class T>
std::vector<T> TakeOr(std::optional<std::vector<T>>& list, std::vector<T> fallback) {
  return list ? std::move(*list) : std::move(fallback);
}
}  // namespace

int32_t SavedBike::PoseInSlot(int slot) const {
  if (!EquippedPoses || slot < 0 || slot >= static_cast<int>(EquippedPoses->size())) return -1;
  return (*EquippedPoses)[slot];
}

LocalData LocalData::Migrated(LocalData src, SaveClock::time_point now) {
  LocalData d;
  d.SoftCurrency = src.SoftCurrency;
  d.HardCurrency = src.HardCurrency;
  d.SoftCurrencySpent = src.SoftCurrencySpent;
  d.HardCurrencySpent = src.HardCurrencySpent;
  d.XpToNextLevel = src.XpToNextLevel;
  d.CurrentXpAmount = src.CurrentXpAmount;
  d.CurrentXpOnThisLevel = src.CurrentXpOnThisLevel;
  d.SelectedBike = src.SelectedBike;
  d.MaxBikes = src.MaxBikes;
  d.LastCompletedMission = src.LastCompletedMission;
  d.IsVirginSave = src.IsVirginSave;
  d.LastEnteredHouseIndex = src.LastEnteredHouseIndex;

  // An empty text is kept as it is; SavedAt() reads it as missing.
  d.DateTime = src.DateTime ? std::move(src.DateTime) : FormatSaveDateTime(now);
  d.CurrentLevel = src.CurrentLevel > 1 ? src.CurrentLevel : 1;

  d.OwnedBikes = TakeOr(src.OwnedBikes, {StarterBike()});
  for (auto& bike : *d.OwnedBikes)
    if (bike.CurrentBikeLevel == 0) bike.CurrentBikeLevel = 1;

  d.Riders = TakeOr(src.Riders, {StarterRider()});
  d.OwnedHouses = TakeOr(src.OwnedHouses, {0});
  d.OwnedCustomSwatches = TakeOr(src.OwnedCustomSwatches, {});
  d.OwnedParts = TakeOr(src.OwnedParts, {});
  d.OwnedStickers = TakeOr(src.OwnedStickers, {});
  d.OwnedPaints = TakeOr(src.OwnedPaints, {});
  d.OwnedCharacters = TakeOr(src.OwnedCharacters, StarterCharacters());
  d.OwnedEquipment = TakeOr(src.OwnedEquipment, {0});

  if (src.SavedMissions) {
    d.SavedMissions = std::move(src.SavedMissions);
  } else {
    // Records from before chapters: the old mission index becomes the first chapter's.
    int32_t last = src.LastCompletedMission;
    if (last >= 46 && last <= 48) last = 45;
    d.SavedMissions = std::vector<::Code::MainMenu::SavedMissions>{Chapter(last)};
  }
  d.SavedDailies = TakeOr(src.SavedDailies, {});
  d.LastChapter = src.LastChapter && !src.LastChapter->empty() ? std::move(src.LastChapter) : kFirstChapter;
  return d;
}

std::optional<SaveClock::time_point> LocalData::SavedAt() const {
  if (!DateTime || DateTime->empty()) return std::nullopt;
  return ParseSaveDateTime(*DateTime);
}

int32_t LocalData::HouseIndexOrFirst(int houseCount) const {
  if (LastEnteredHouseIndex >= 0 && LastEnteredHouseIndex < houseCount) return LastEnteredHouseIndex;
  engine::Log::Error("[LocalData] LastEnteredHouseIndex " + std::to_string(LastEnteredHouseIndex) +
                     " is not one of the " + std::to_string(houseCount) + " houses, using house 0");
  return 0;
}

LocalData GetVirginSaveData(SaveClock::time_point now) {
  LocalData d;
  d.SoftCurrency = 8000;
  d.HardCurrency = 0;
  d.SoftCurrencySpent = 0;
  d.HardCurrencySpent = 0;
  d.CurrentLevel = 1;
  d.CurrentXpAmount = 0;
  d.CurrentXpOnThisLevel = 0;
  d.XpToNextLevel = 82;
  d.SelectedBike = 0;
  d.MaxBikes = 3;
  d.OwnedBikes = std::vector<SavedBike>{StarterBike()};
  d.OwnedStickers = std::vector<int32_t>{};
  d.LastCompletedMission = 0;
  d.LastChapter = kFirstChapter;
  d.SavedMissions = std::vector<SavedMissions>{Chapter(0)};
  d.SavedDailies.reset();
  d.OwnedEquipment = std::vector<int32_t>{};
  d.Riders = std::vector<SavedRider>{StarterRider()};
  d.OwnedParts = std::vector<std::string>{};
  d.OwnedCharacters = StarterCharacters();
  d.DateTime = FormatSaveDateTime(now);
  d.IsVirginSave = 1;
  d.LastEnteredHouseIndex = 0;
  d.OwnedHouses = std::vector<int32_t>{0};
  d.OwnedCustomSwatches = std::vector<int32_t>{};
  d.OwnedPaints.reset();
  return d;
}

std::string ToJson(const LocalData& data) { return Dump(RecordObject(data)); }
std::string ToJson(const SavedBike& bike) { return Dump(BikeObject(bike)); }
std::string ToJson(const LocalDataSets& sets) {
  ordered_json j = ordered_json::object();
  j["Data"] = sets.Data;
  return Dump(j);
}

SaveReadResult<LocalData> ParseLocalData(std::string_view text) { return ParseWith<LocalData>(text, RecordFrom); }

SaveReadResult<SavedBike> ParseSavedBike(std::string_view text) {
  return ParseWith<SavedBike>(text, [](const json& j) { return BikeFrom(j, "bike"); });
}

SaveReadResult<LocalDataSets> ParseLocalDataSets(std::string_view text) {
  return ParseWith<LocalDataSets>(text, [](const json& j) {
    RequireObject(j, "history");
    LocalDataSets sets;
    std::optional<std::vector<std::string>> list;
    ReadList(j, "Data", list, "history", AsString);
    if (list) sets.Data = std::move(*list);  // a null list reads as an empty history
    return sets;
  });
}

SaveReadResult<LocalData> ReadStoredLocalData(std::string_view text, SaveClock::time_point now) {
  auto parsed = ParseLocalData(text);
  if (parsed) parsed.Value = LocalData::Migrated(std::move(*parsed.Value), now);
  return parsed;
}

}  // namespace Code::MainMenu
