/*
 * Reads the story missions from JSON, from the loader down through sets and legs to each leg's
 * info. A missing or null key keeps the field's default, while a value of the wrong shape throws,
 * and the exception climbs to the entry reader that handles one set at a time. Each reader fills a
 * fresh local value and moves it out at the end, so a throw leaves the caller's object as it was.
 */
#include "city/missions/MissionAssets.h"

#include <stdexcept>

#include "framework/state/AssetJson.h"

namespace Game::Missions {

using AssetJson::ReadUnlessNull;

namespace {

void ReadVec3(const nlohmann::json& j, const char* key, engine::Vec3& field) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  // Exactly three elements are required, so the indexing below stays within the array; [1, 2]
  // throws instead of leaving a half-read position.
  if (!it->is_array() || it->size() != 3) throw std::invalid_argument(std::string(key) + " must be [x, y, z]");
  field = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// A content given by its enum name or its integer value.
void ReadContent(const nlohmann::json& j, const char* key, MissionCheckpointContent& field) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if (it->is_string()) {
    // An unknown name is an error, not a fallback to the default, so a misspelt cargo shows up
    // when the asset loads.
    if (!ContentFromName(it->get<std::string>(), field))
      throw std::invalid_argument(std::string(key) + " '" + it->get<std::string>() + "' is no content");
    return;
  }
  // Anything that is not a string must read as an int and is cast as it stands, without a lookup
  // among the known names.
  field = static_cast<MissionCheckpointContent>(it->get<int>());
}

}  // namespace

void from_json(const nlohmann::json& j, MissionInfo& info) {
  MissionInfo v;
  ReadUnlessNull(j, "MissionNumber", v.MissionNumber);
  ReadUnlessNull(j, "MissionTimeLimitInSeconds", v.MissionTimeLimitInSeconds);
  ReadUnlessNull(j, "MissionDistanceInMeters", v.MissionDistanceInMeters);
  ReadUnlessNull(j, "CheckpointText", v.CheckpointText);
  ReadUnlessNull(j, "PickupItemName", v.PickupItemName);
  ReadUnlessNull(j, "SkipShowGet", v.SkipShowGet);
  ReadUnlessNull(j, "SkipShowCollected", v.SkipShowCollected);
  ReadUnlessNull(j, "SkipShowDelivered", v.SkipShowDelivered);
  ReadUnlessNull(j, "IsCheckpoint", v.IsCheckpoint);
  ReadContent(j, "Content", v.Content);
  info = std::move(v);
}

void from_json(const nlohmann::json& j, MissionConfigBlueprint& leg) {
  MissionConfigBlueprint v;
  // Info is read by its own from_json, so a bad field inside it fails the whole leg.
  if (auto it = j.find("Info"); it != j.end() && !it->is_null()) v.Info = it->get<MissionInfo>();
  // The reward is a nested object whose three amounts are read one by one; each may be absent by
  // itself.
  if (auto it = j.find("MissionReward"); it != j.end() && !it->is_null()) {
    ReadUnlessNull(*it, "SoftCurrencyReward", v.Reward.SoftCurrencyReward);
    ReadUnlessNull(*it, "HardCurrencyReward", v.Reward.HardCurrencyReward);
    ReadUnlessNull(*it, "ExperienceReward", v.Reward.ExperienceReward);
  }
  ReadVec3(j, "PickupPosition", v.PickupPosition);
  ReadVec3(j, "DeliveryPosition", v.DeliveryPosition);
  ReadUnlessNull(j, "ExtraObjects", v.ExtraObjects);
  leg = std::move(v);
}

void from_json(const nlohmann::json& j, MissionSet& set) {
  MissionSet v;
  ReadUnlessNull(j, "Chapter", v.Chapter);
  ReadUnlessNull(j, "MissionSetId", v.MissionSetId);
  ReadUnlessNull(j, "SpawnPositionId", v.SpawnPositionId);
  if (auto it = j.find("Missions"); it != j.end() && !it->is_null()) {
    if (!it->is_array()) throw std::invalid_argument("Missions must be a list");
    // Legs keep their order in the list. One that throws takes its whole set with it, so a set is
    // not loaded with a gap in its sequence.
    for (const auto& leg : *it) v.Missions.push_back(leg.get<MissionConfigBlueprint>());
  }
  // Covers a missing key, a null and an empty list alike, since each leaves the vector empty.
  if (v.Missions.empty()) throw std::invalid_argument("a mission set needs at least one leg");
  ReadUnlessNull(j, "MissionName", v.MissionName);
  ReadUnlessNull(j, "MissionDescription", v.MissionDescription);
  ReadUnlessNull(j, "MissionIcon", v.MissionIcon);
  ReadUnlessNull(j, "Repeatable", v.Repeatable);
  ReadUnlessNull(j, "HideMission", v.HideMission);
  ReadUnlessNull(j, "CurrencyReward", v.CurrencyReward);
  ReadUnlessNull(j, "HardCurrencyReward", v.HardCurrencyReward);
  ReadUnlessNull(j, "ExperienceReward", v.ExperienceReward);
  int tag = 0;
  // Read through an int and then cast, so the asset gives this tag as a number, not by name.
  ReadUnlessNull(j, "EventTagType", tag);
  v.EventTag = static_cast<EventTagType>(tag);
  set = std::move(v);
}

void from_json(const nlohmann::json& j, MissionLoader& loader) {
  MissionLoader v;
  // Sets are read entry by entry, so one bad set is dropped and the others still load.
  v.MissionSets = AssetJson::ReadEntries<MissionSet>(AssetJson::ListAt(j, "MissionSets"), "[Mission Loader] Set",
                                                     "could not be read");
  loader = std::move(v);
}

std::shared_ptr<MissionLoader> MissionLoader::Load(const std::string& path) {
  return AssetJson::LoadOrEmpty<MissionLoader>(path, "[Mission Loader]", "no story missions are known");
}

}  // namespace Game::Missions
