/*
 * Loads the rider list from its asset and looks riders up by id, with one JSON reader for the list
 * and one for a single rider.
 */
#include "bike/rider/RiderCatalogue.h"

#include "framework/state/AssetJson.h"

namespace Plugins::VelkoBike::Riders {

// Ids must match exactly, case included. The pointer refers into Riders, so whoever keeps it must
// keep the catalogue alive too.
const RiderData* RiderCatalogue::Find(const std::string& id) const {
  for (const auto& r : Riders)
    if (r.Id == id) return &r;
  return nullptr;
}

std::shared_ptr<const RiderCatalogue> RiderCatalogue::Load(const std::string& path) {
  return AssetJson::LoadOrEmpty<RiderCatalogue>(path, "[Rider Catalogue]", "no rider is known");
}

void from_json(const nlohmann::json& j, RiderData& d) {
  AssetJson::Read(j, "Id", d.Id);
  AssetJson::Read(j, "Template", d.Template);
  AssetJson::Read(j, "Name", d.Name);
  AssetJson::Read(j, "Icon", d.Icon);
  AssetJson::Read(j, "Price", d.Price);
  AssetJson::Read(j, "Rarity", d.Rarity);
  AssetJson::Read(j, "IsNewCharacter", d.IsNewCharacter);
}

void from_json(const nlohmann::json& j, RiderCatalogue& c) {
  c.Riders = AssetJson::ReadEntries<RiderData>(AssetJson::ListAt(j, "Riders"), "Rider", "skipped");
}

}  // namespace Plugins::VelkoBike::Riders
