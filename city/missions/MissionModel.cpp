/*
 * Converts content flags to names and back by a linear search over two parallel arrays.
 */
#include "city/missions/MissionModel.h"

namespace Game::Missions {

namespace {
// Must keep the order and length of kAllContents: Acai, value 32, is found at index 6 in both.
constexpr const char* kNames[] = {"House",    "Gas",     "Water",       "Parts",   "Criminal",
                                  "Pizza",    "Acai",    "FastFood",    "IceCream", "Padaria",
                                  "Restaurante", "Mercado", "Furniture", "Pub",     "DrugStore"};
}

std::string ContentName(MissionCheckpointContent content) {
  for (size_t i = 0; i < std::size(kAllContents); ++i)
    if (kAllContents[i] == content) return kNames[i];
  return "";
}

// The match is case-sensitive, and content stays unchanged on failure.
bool ContentFromName(const std::string& name, MissionCheckpointContent& content) {
  for (size_t i = 0; i < std::size(kAllContents); ++i)
    if (name == kNames[i]) {
      content = kAllContents[i];
      return true;
    }
  return false;
}

}  // namespace Game::Missions
