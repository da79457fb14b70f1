/*
 * Turns the save record into JSON text and back, and fills the gaps in stored records. Writing
 * sends each struct through the overloaded Field helpers to a JsonWriter; reading moves one
 * JsonCursor over the text and picks a Read overload by key name, filling a default-constructed
 * struct. Key names are spelled out on both sides, so the Write and Read functions must agree on
 * them. ParseWith turns a JsonTextError into a SaveReadResult, and ReadStoredLocalData passes a
 * parsed record on to LocalData::Migrated. A new field needs a line in the writer, the reader and
 * Migrated.
 */
#include "framework/state/LocalData.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "framework/state/JsonText.h"

namespace Code::MainMenu {
namespace {
// ---- writing ----

void WriteString(JsonWriter& w, const std::optional<std::string>& v) {
  if (v)
    w.String(*v);
  else
    w.Null();
}
void WriteInts(JsonWriter& w, const std::vector<int32_t>& list) {
  w.BeginArray();
  for (auto v : list) w.Int(v);
  w.EndArray();
}
void WriteStrings(JsonWriter& w, const std::vector<std::string>& list) {
  w.BeginArray();
  for (auto& v : list) w.String(v);
  w.EndArray();
}
// An absent list is written as null and an empty one as [], and the difference matters on the way
// back: Migrated replaces an absent list with its fallback but keeps an empty one.
template <class T, class F>
void WriteList(JsonWriter& w, const std::optional<std::vector<T>>& list, F&& element) {
  if (!list) {
    w.Null();
    return;
  }
  w.BeginArray();
  for (auto& e : *list) element(w, e);
  w.EndArray();
}
void WriteIntList(JsonWriter& w, const std::optional<std::vector<int32_t>>& list) {
  if (list)
    WriteInts(w, *list);
  else
    w.Null();
}
void WriteStringList(JsonWriter& w, const std::optional<std::vector<std::string>>& list) {
  if (list)
    WriteStrings(w, *list);
  else
    w.Null();
}

// The overload is chosen by the member's declared type, so changing that type changes the JSON
// form too. An int64_t member would not compile here, because its conversions to int32_t, uint64_t
// and double rank equally.
void Field(JsonWriter& w, const char* key, int32_t v) {
  w.Key(key);
  w.Int(v);
}
void Field(JsonWriter& w, const char* key, uint64_t v) {
  w.Key(key);
  w.UInt(v);
}
void Field(JsonWriter& w, const char* key, double v) {
  w.Key(key);
  w.Double(v);
}
void Field(JsonWriter& w, const char* key, const std::optional<std::string>& v) {
  w.Key(key);
  WriteString(w, v);
}
void Field(JsonWriter& w, const char* key, const std::optional<std::vector<int32_t>>& v) {
  w.Key(key);
  WriteIntList(w, v);
}
void Field(JsonWriter& w, const char* key, const std::optional<std::vector<std::string>>& v) {
  w.Key(key);
  WriteStringList(w, v);
}

// Serves both as the element writer for OwnedBikes and as the whole document in ToJson(const
// SavedBike&), so a change of keys shows in both texts.
void WriteBike(JsonWriter& w, const SavedBike& b) {
  w.BeginObject();
  Field(w, "BikeId", b.BikeId);
  Field(w, "LocalBikeId", b.LocalBikeId);
  Field(w, "SerializedData", b.SerializedData);
  Field(w, "CurrentBikeLevel", b.CurrentBikeLevel);
  Field(w, "CurrentBikeXp", b.CurrentBikeXp);
  Field(w, "BikeTotalXp", b.BikeTotalXp);
  Field(w, "BikeXpToNextLevel", b.BikeXpToNextLevel);
  Field(w, "TotalDistanceDriven", b.TotalDistanceDriven);
  Field(w, "EquippedPoses", b.EquippedPoses);
  w.EndObject();
}

void WriteRecord(JsonWriter& w, const LocalData& d) {
  w.BeginObject();
  Field(w, "SoftCurrency", d.SoftCurrency);
  Field(w, "HardCurrency", d.HardCurrency);
  Field(w, "SoftCurrencySpent", d.SoftCurrencySpent);
  Field(w, "HardCurrencySpent", d.HardCurrencySpent);
  Field(w, "CurrentLevel", d.CurrentLevel);
  Field(w, "CurrentXpAmount", d.CurrentXpAmount);
  Field(w, "CurrentXpOnThisLevel", d.CurrentXpOnThisLevel);
  Field(w, "XpToNextLevel", d.XpToNextLevel);
  Field(w, "SelectedBike", d.SelectedBike);
  Field(w, "MaxBikes", d.MaxBikes);
  // Lists of structs have no Field overload, so the key is written by hand and must come directly
  // before its WriteList call.
  w.Key("OwnedBikes");
  WriteList(w, d.OwnedBikes, WriteBike);
  Field(w, "OwnedStickers", d.OwnedStickers);
  Field(w, "LastCompletedMission", d.LastCompletedMission);
  Field(w, "LastChapter", d.LastChapter);
  w.Key("SavedMissions");
  WriteList(w, d.SavedMissions, [](JsonWriter& w, const SavedMissions& m) {
    w.BeginObject();
    Field(w, "Chapter", m.Chapter);
    Field(w, "LastCompletedInChapter", m.LastCompletedInChapter);
    w.EndObject();
  });
  Field(w, "SavedDailies", d.SavedDailies);
  Field(w, "OwnedEquipment", d.OwnedEquipment);
  w.Key("Riders");
  WriteList(w, d.Riders, [](JsonWriter& w, const SavedRider& r) {
    w.BeginObject();
    Field(w, "RiderId", r.RiderId);
    Field(w, "Helmet", r.Helmet);
    w.EndObject();
  });
  Field(w, "OwnedParts", d.OwnedParts);
  Field(w, "OwnedCharacters", d.OwnedCharacters);
  Field(w, "DateTime", d.DateTime);
  Field(w, "IsVirginSave", d.IsVirginSave);
  Field(w, "LastEnteredHouseIndex", d.LastEnteredHouseIndex);
  Field(w, "OwnedHouses", d.OwnedHouses);
  Field(w, "OwnedCustomSwatches", d.OwnedCustomSwatches);
  Field(w, "OwnedPaints", d.OwnedPaints);
  w.EndObject();
}

// ---- reading ----
// A missing member keeps the constructor's value; null keeps it for numbers and makes
// strings and lists absent.

void Read(JsonCursor& c, int32_t& out) {
  // TakeNull comes first because it consumes a null; only when there is none is the value still
  // waiting for the typed read.
  if (!c.TakeNull()) out = c.Int32();
}
void Read(JsonCursor& c, uint64_t& out) {
  if (!c.TakeNull()) out = c.UInt64();
}
void Read(JsonCursor& c, double& out) {
  if (!c.TakeNull()) out = c.Double();
}
void Read(JsonCursor& c, std::optional<std::string>& out) {
  if (c.TakeNull())
    out.reset();
  else
    out = c.String();
}
// Elements are gathered in a local list and moved to out at the end, so an error thrown halfway
// leaves out as it was. An empty array gives a present, empty list.
template <class T, class F>
void ReadList(JsonCursor& c, std::optional<std::vector<T>>& out, F&& element) {
  if (c.TakeNull()) {
    out.reset();
    return;
  }
  std::vector<T> list;
  // The index is ignored, so entries after a dropped null move up: EquippedPoses [4,null,7]
  // becomes {4,7}, PoseInSlot(1) then gives 7 and PoseInSlot(2) gives -1.
  c.ForEachElement([&](size_t) {
    if (c.TakeNull()) return;  // a hole in the list is dropped, not a default entry
    list.push_back(element(c));
  });
  out = std::move(list);
}
int32_t IntElement(JsonCursor& c) { return c.Int32(); }
std::string StringElement(JsonCursor& c) { return c.String(); }
void Read(JsonCursor& c, std::optional<std::vector<int32_t>>& out) { ReadList(c, out, IntElement); }
void Read(JsonCursor& c, std::optional<std::vector<std::string>>& out) { ReadList(c, out, StringElement); }

// Starts from a default SavedBike, so a text without CurrentBikeLevel gives level 1. Each branch
// has to consume the member's value, and the last one skips values of unknown keys so that the
// cursor reaches the next member.
SavedBike ReadBike(JsonCursor& c) {
  SavedBike b;
  c.ForEachMember([&](std::string_view k) {
    if (k == "BikeId") Read(c, b.BikeId);
    else if (k == "LocalBikeId") Read(c, b.LocalBikeId);
    else if (k == "SerializedData") Read(c, b.SerializedData);
    else if (k == "CurrentBikeLevel") Read(c, b.CurrentBikeLevel);
    else if (k == "CurrentBikeXp") Read(c, b.CurrentBikeXp);
    else if (k == "BikeTotalXp") Read(c, b.BikeTotalXp);
    else if (k == "BikeXpToNextLevel") Read(c, b.BikeXpToNextLevel);
    else if (k == "TotalDistanceDriven") Read(c, b.TotalDistanceDriven);
    else if (k == "EquippedPoses") Read(c, b.EquippedPoses);
    else c.Skip();
  });
  return b;
}

SavedRider ReadRider(JsonCursor& c) {
  SavedRider r;
  c.ForEachMember([&](std::string_view k) {
    if (k == "RiderId") Read(c, r.RiderId);
    else if (k == "Helmet") Read(c, r.Helmet);
    else c.Skip();
  });
  return r;
}

SavedMissions ReadMissions(JsonCursor& c) {
  SavedMissions m;
  c.ForEachMember([&](std::string_view k) {
    if (k == "Chapter") Read(c, m.Chapter);
    else if (k == "LastCompletedInChapter") Read(c, m.LastCompletedInChapter);
    else c.Skip();
  });
  return m;
}

// The struct lists name their element reader through ReadList; the other members rely on the Read
// overload for their type. A key that is written but not matched here falls through to Skip and
// its value is lost without an error.
LocalData ReadRecord(JsonCursor& c) {
  LocalData d;
  c.ForEachMember([&](std::string_view k) {
    if (k == "SoftCurrency") Read(c, d.SoftCurrency);
    else if (k == "HardCurrency") Read(c, d.HardCurrency);
    else if (k == "SoftCurrencySpent") Read(c, d.SoftCurrencySpent);
    else if (k == "HardCurrencySpent") Read(c, d.HardCurrencySpent);
    else if (k == "CurrentLevel") Read(c, d.CurrentLevel);
    else if (k == "CurrentXpAmount") Read(c, d.CurrentXpAmount);
    else if (k == "CurrentXpOnThisLevel") Read(c, d.CurrentXpOnThisLevel);
    else if (k == "XpToNextLevel") Read(c, d.XpToNextLevel);
    else if (k == "SelectedBike") Read(c, d.SelectedBike);
    else if (k == "MaxBikes") Read(c, d.MaxBikes);
    else if (k == "OwnedBikes") ReadList(c, d.OwnedBikes, ReadBike);
    else if (k == "OwnedStickers") Read(c, d.OwnedStickers);
    else if (k == "LastCompletedMission") Read(c, d.LastCompletedMission);
    else if (k == "LastChapter") Read(c, d.LastChapter);
    else if (k == "SavedMissions") ReadList(c, d.SavedMissions, ReadMissions);
    else if (k == "SavedDailies") Read(c, d.SavedDailies);
    else if (k == "OwnedEquipment") Read(c, d.OwnedEquipment);
    else if (k == "Riders") ReadList(c, d.Riders, ReadRider);
    else if (k == "OwnedParts") Read(c, d.OwnedParts);
    else if (k == "OwnedCharacters") Read(c, d.OwnedCharacters);
    else if (k == "DateTime") Read(c, d.DateTime);
    else if (k == "IsVirginSave") Read(c, d.IsVirginSave);
    else if (k == "LastEnteredHouseIndex") Read(c, d.LastEnteredHouseIndex);
    else if (k == "OwnedHouses") Read(c, d.OwnedHouses);
    else if (k == "OwnedCustomSwatches") Read(c, d.OwnedCustomSwatches);
    else if (k == "OwnedPaints") Read(c, d.OwnedPaints);
    else c.Skip();
  });
  return d;
}

// Only JsonTextError becomes a failed result; other exceptions, such as a failed allocation, pass
// through to the caller.
template <class T, class F>
SaveReadResult<T> ParseWith(std::string_view text, F&& read) {
  SaveReadResult<T> result;
  try {
    JsonCursor c(text);
    T value = read(c);
    // Finish runs before Value is set, so if it throws, the caller gets an error and no
    // half-accepted value.
    c.Finish();
    result.Value = std::move(value);
  } catch (const JsonTextError& e) {
    result.Error = e.what();
  }
  return result;
}

// Level, XP and poses come from the SavedBike defaults: level 1, 80 XP to the next level and three
// empty slots. Changing those defaults changes the starter bike as well.
SavedBike StarterBike() {
  SavedBike b;
  b.BikeId = kStarterBikeId;
  b.LocalBikeId = 0;
  b.SerializedData = "";
  return b;
}

// Builds progress for the first chapter only. A new record passes 0, and the migration passes the
// old mission index.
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

// Both characters are owned from the start, while StarterRider makes a saved rider entry for
// kStarterRiderId alone.
std::vector<std::string> StarterCharacters() { return {kStarterRiderId, kSecondRiderId}; }

// Moves the list out of the source when it is present, even if empty; the fallback is used only
// for an absent one. The source list must not be read afterwards.
template <class T>
std::vector<T> TakeOr(std::optional<std::vector<T>>& list, std::vector<T> fallback) {
  return list ? std::move(*list) : std::move(fallback);
}
}  // namespace

// Zero and negative values are accepted, since only finiteness is tested.
bool SetProgressNumber(double& field, double value) {
  if (!std::isfinite(value)) return false;
  field = value;
  return true;
}

// The null test must stay first, as the size test reads the list. With the default three poses,
// slots 0 to 2 are read and slot 3 gives -1.
int32_t SavedBike::PoseInSlot(int slot) const {
  if (!EquippedPoses || slot < 0 || slot >= static_cast<int>(EquippedPoses->size())) return -1;
  return (*EquippedPoses)[slot];
}

// Builds a fresh record and copies member by member, so a member left out here would fall back to
// its default each time a stored record is read. src is taken by value, which lets its lists be
// moved out without touching a caller's copy.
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
  // Levels start at 1: a stored 0 or -3 becomes 1, and 7 stays 7.
  d.CurrentLevel = src.CurrentLevel > 1 ? src.CurrentLevel : 1;

  // Bikes that were stored with level 0 are raised to 1 in the loop below; other levels, negative
  // ones included, are left alone.
  d.OwnedBikes = TakeOr(src.OwnedBikes, {StarterBike()});
  for (auto& bike : *d.OwnedBikes)
    if (bike.CurrentBikeLevel == 0) bike.CurrentBikeLevel = 1;

  d.Riders = TakeOr(src.Riders, {StarterRider()});
  // {0} is a list holding one element, index 0, and not an empty list; the {} fallbacks below are
  // the empty ones.
  d.OwnedHouses = TakeOr(src.OwnedHouses, {0});
  d.OwnedCustomSwatches = TakeOr(src.OwnedCustomSwatches, {});
  d.OwnedParts = TakeOr(src.OwnedParts, {});
  d.OwnedStickers = TakeOr(src.OwnedStickers, {});
  d.OwnedPaints = TakeOr(src.OwnedPaints, {});
  d.OwnedCharacters = TakeOr(src.OwnedCharacters, StarterCharacters());
  d.OwnedEquipment = TakeOr(src.OwnedEquipment, {0});

  // A present list wins even when it is empty, and LastCompletedMission is then not consulted.
  // This keeps chapter progress from being overwritten by the old index on later reads.
  if (src.SavedMissions) {
    d.SavedMissions = std::move(src.SavedMissions);
  } else {
    // Records from before chapters: the old mission index becomes the first chapter's.
    int32_t last = src.LastCompletedMission;
    // Indices 46, 47 and 48 all become 45, while 45 and 49 pass unchanged. Only the local copy is
    // altered, so with a stored 47 the chapter gets 45 and d.LastCompletedMission remains 47.
    if (last >= 46 && last <= 48) last = 45;
    // The full qualification is needed because inside LocalData the plain name SavedMissions finds
    // the member, not the struct.
    d.SavedMissions = std::vector<::Code::MainMenu::SavedMissions>{Chapter(last)};
  }
  d.SavedDailies = TakeOr(src.SavedDailies, {});
  // Unlike DateTime, an empty chapter name counts as missing and is replaced.
  d.LastChapter = src.LastChapter && !src.LastChapter->empty() ? std::move(src.LastChapter) : kFirstChapter;
  return d;
}

std::optional<SaveClock::time_point> LocalData::SavedAt() const {
  // Absent and empty texts are turned away before parsing; Migrated lets an empty one through, so
  // the case does occur in migrated records.
  if (!DateTime || DateTime->empty()) return std::nullopt;
  return ParseSaveDateTime(*DateTime);
}

// Valid indices run from 0 to houseCount - 1: with 3 houses, 2 is returned and 3 falls back. With
// houseCount 0 the result is still 0, so a caller has to check for an empty catalogue before
// indexing.
int32_t LocalData::HouseIndexOrFirst(int houseCount) const {
  if (LastEnteredHouseIndex >= 0 && LastEnteredHouseIndex < houseCount) return LastEnteredHouseIndex;
  engine::Log::Error("[LocalData] LastEnteredHouseIndex " + std::to_string(LastEnteredHouseIndex) +
                     " is not one of the " + std::to_string(houseCount) + " houses, using house 0");
  return 0;
}

// Sets every member explicitly, so the starting values do not shift when a default in the struct
// changes. Keep it in step when a member is added.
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
  // SavedDailies and OwnedPaints start absent and are written as null; after a trip through
  // storage Migrated turns them into empty lists, so the reloaded record does not compare equal to
  // this one.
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

std::string ToJson(const LocalData& data) {
  // Room for the fixed part and the long texts, so the buffer grows once at most.
  size_t size = 2048;
  // The added eighth leaves room for escape characters: a bike with 800 bytes of SerializedData
  // reserves 256 + 900. The estimate affects only allocation, as the string still grows if the
  // text turns out longer.
  if (data.OwnedBikes)
    for (auto& b : *data.OwnedBikes) size += 256 + (b.SerializedData ? b.SerializedData->size() * 9 / 8 : 0);
  if (data.SavedDailies)
    for (auto& d : *data.SavedDailies) size += d.size() * 9 / 8 + 4;
  std::string out;
  out.reserve(size);
  JsonWriter w(out);
  WriteRecord(w, data);
  return out;
}

std::string ToJson(const SavedBike& bike) {
  std::string out;
  JsonWriter w(out);
  WriteBike(w, bike);
  return out;
}

// Each entry is already a complete JSON text and is written as a string, so its quotes are escaped
// a second time. An 800-byte entry reserves 800 + 100 + 4 bytes.
std::string ToJson(const LocalDataSets& sets) {
  size_t size = 16;
  for (auto& s : sets.Data) size += s.size() + s.size() / 8 + 4;
  std::string out;
  out.reserve(size);
  JsonWriter w(out);
  w.BeginObject();
  w.Key("Data");
  WriteStrings(w, sets.Data);
  w.EndObject();
  return out;
}

SaveReadResult<LocalData> ParseLocalData(std::string_view text) { return ParseWith<LocalData>(text, ReadRecord); }

SaveReadResult<SavedBike> ParseSavedBike(std::string_view text) { return ParseWith<SavedBike>(text, ReadBike); }

// The entries stay unparsed texts, so a damaged record inside the history does not fail this call;
// it shows only when that entry is parsed itself.
SaveReadResult<LocalDataSets> ParseLocalDataSets(std::string_view text) {
  return ParseWith<LocalDataSets>(text, [](JsonCursor& c) {
    LocalDataSets sets;
    c.ForEachMember([&](std::string_view k) {
      if (k != "Data") return c.Skip();
      std::optional<std::vector<std::string>> list;
      Read(c, list);
      sets.Data = list ? std::move(*list) : std::vector<std::string>{};  // a null list is an empty history
    });
    return sets;
  });
}

// On a parse error the result is returned untouched, with Error set and no Value. No starter
// record is substituted, so that choice is left to the caller.
SaveReadResult<LocalData> ReadStoredLocalData(std::string_view text, SaveClock::time_point now) {
  auto parsed = ParseLocalData(text);
  if (parsed) parsed.Value = LocalData::Migrated(std::move(*parsed.Value), now);
  return parsed;
}

}  // namespace Code::MainMenu
