// The save record: all of a player's progress in one value, stored as JSON text on
// the device and in the account's cloud document.
//
// Fields keep their declaration order, which is also the key order of the JSON text.
// A std::optional field can be absent, which is not the same as empty: an absent
// string or array is written as null. Every record read from storage goes through
// LocalData::Migrated before anyone uses it (ReadStoredLocalData does both steps).
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/state/SaveDateTime.h"

namespace Code::MainMenu {

inline constexpr const char* kFirstChapter = "Vida no Morro";
inline constexpr const char* kStarterBikeId = "bike";
inline constexpr const char* kStarterRiderId = "ch02m";
inline constexpr const char* kSecondRiderId = "ch01f";

struct SavedBike {
  std::optional<std::string> BikeId;          // model id in the bike catalogue
  int32_t LocalBikeId = 0;                    // tells apart copies of one model
  std::optional<std::string> SerializedData;  // customization JSON text; "" for a stock bike
  int32_t CurrentBikeLevel = 1;
  int32_t CurrentBikeXp = 0;  // within the current level
  int32_t BikeTotalXp = 0;
  int32_t BikeXpToNextLevel = 80;
  double TotalDistanceDriven = 0;  // km
  std::optional<std::vector<int32_t>> EquippedPoses = std::vector<int32_t>{-1, -1, -1};  // -1: empty slot

  // The pose in a slot; -1 when the slot is empty, missing or the list is absent.
  int32_t PoseInSlot(int slot) const;
  bool operator==(const SavedBike&) const = default;
};

struct SavedRider {
  std::optional<std::string> RiderId;
  int32_t Helmet = 0;
  bool operator==(const SavedRider&) const = default;
};

struct SavedMissions {
  std::optional<std::string> Chapter;
  int32_t LastCompletedInChapter = 0;
  bool operator==(const SavedMissions&) const = default;
};

struct LocalData {
  int32_t SoftCurrency = 0;
  int32_t HardCurrency = 0;
  uint64_t SoftCurrencySpent = 0;
  uint64_t HardCurrencySpent = 0;
  int32_t CurrentLevel = 1;
  int32_t CurrentXpAmount = 0;
  int32_t CurrentXpOnThisLevel = 0;
  int32_t XpToNextLevel = 0;
  int32_t SelectedBike = 0;  // index into OwnedBikes
  int32_t MaxBikes = 0;
  std::optional<std::vector<SavedBike>> OwnedBikes;
  std::optional<std::vector<int32_t>> OwnedStickers;
  int32_t LastCompletedMission = 0;  // from before chapters; read only by the migration
  std::optional<std::string> LastChapter;
  std::optional<std::vector<::Code::MainMenu::SavedMissions>> SavedMissions;
  std::optional<std::vector<std::string>> SavedDailies;  // one JSON text per daily challenge
  std::optional<std::vector<int32_t>> OwnedEquipment;
  std::optional<std::vector<SavedRider>> Riders;
  std::optional<std::vector<std::string>> OwnedParts;
  std::optional<std::vector<std::string>> OwnedCharacters;
  std::optional<std::string> DateTime;  // last save, UTC, see SaveDateTime.h
  int32_t IsVirginSave = 0;
  int32_t LastEnteredHouseIndex = 0;  // index into the house catalogue
  std::optional<std::vector<int32_t>> OwnedHouses;
  std::optional<std::vector<int32_t>> OwnedCustomSwatches;
  std::optional<std::vector<int32_t>> OwnedPaints;

  // The migration every stored record passes through when read. Arrays move over
  // from the source, which is used up.
  static LocalData Migrated(LocalData convertedData, SaveClock::time_point now = SaveClock::now());

  // DateTime as a moment; empty when the text is absent, empty or unreadable.
  std::optional<SaveClock::time_point> SavedAt() const;
  // LastEnteredHouseIndex when it names one of houseCount houses; otherwise logs an
  // error and gives house 0.
  int32_t HouseIndexOrFirst(int houseCount) const;

  bool operator==(const LocalData&) const = default;
};

// Sets a progress number of the record (a distance). A NaN or infinite value is
// refused: the field keeps its last finite value and false is returned, so the record
// never holds (or writes) a number that would read back as nothing.
bool SetProgressNumber(double& field, double value);

// The local save history: complete LocalData JSON texts, oldest first.
struct LocalDataSets {
  std::vector<std::string> Data;
  bool operator==(const LocalDataSets&) const = default;
};

// The record a new player starts with (used as it is, without the migration).
LocalData GetVirginSaveData(SaveClock::time_point now = SaveClock::now());

// A read that can fail: the value, or what was wrong with the text.
template <class T>
struct SaveReadResult {
  std::optional<T> Value;
  std::string Error;
  explicit operator bool() const { return Value.has_value(); }
};

// Compact JSON, keys in declaration order, every key written, absent as null.
std::string ToJson(const LocalData& data);
std::string ToJson(const SavedBike& bike);
std::string ToJson(const LocalDataSets& sets);

// Parsing without the migration. Missing keys keep the constructor's values, unknown
// keys are ignored, null elements of arrays are skipped; a value of the wrong type or
// a number out of its field's range makes the whole text unreadable.
SaveReadResult<LocalData> ParseLocalData(std::string_view json);
SaveReadResult<SavedBike> ParseSavedBike(std::string_view json);
SaveReadResult<LocalDataSets> ParseLocalDataSets(std::string_view json);

// A record from storage: parsed, then migrated.
SaveReadResult<LocalData> ReadStoredLocalData(std::string_view json, SaveClock::time_point now = SaveClock::now());

}  // namespace Code::MainMenu
