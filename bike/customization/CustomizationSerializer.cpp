/*
 * Reads the current state of a model into a plain record and turns that record into the JSON text
 * a save stores. The model is not changed, and the record is built anew on each call, so no copy
 * has to be kept in step with edits.
 */
#include "bike/customization/CustomizationSerializer.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "framework/injection/Container.h"

namespace Code::Customization {

SerializedBike CustomizationSerializer::Capture(const CustomizableObject& model) {
  SerializedBike record;
  record.NameCode = model.NameCode;
  for (auto& ref : model.Parts) {
    const CustomizablePart* part = ref.Get();
    if (!part) continue;
    record.CustomizableParts.push_back({part->PartType, part->PartId, part->IsSelected(), part->Bought});
  }
  for (auto& zone : model.PaintableParts) {
    // A zone without a material has no live colour, so its DefaultColor is recorded. The entry is
    // still written, because loading matches paint entries to zones by position.
    PaintColor color = zone.Material ? PaintColor::FromColor(zone.Material->GetColor("_Color")) : PaintColor::FromColor(zone.DefaultColor);
    record.PaintableParts.push_back({zone.ShaderIndex, color});
  }
  for (auto& sticker : model.PlacedStickers) {
    PlacedSticker copy = sticker;
    copy.Size = 0;
    record.PlacedStickers.push_back(copy);
  }
  return record;
}

std::string CustomizationSerializer::GetSaveableData(const CustomizableObject& model) const { return ToJson(Capture(model)); }

void CustomizationSerializer::BindPermanently() {
  taJect::Container::BindPermanent<CustomizationSerializer>().To(std::make_shared<CustomizationSerializer>());
}

}  // namespace Code::Customization
