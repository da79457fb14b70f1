/*
 * Keeps a bike model's parts, paint materials and accessories tied to that one instance. Awake
 * gives the model its own paint, and Start hands the model to the accessories below it. For a
 * clone, the copy constructor carries over the authored data and RemapReferences redirects the
 * part and sticker parent references. Both MakePaintOwn and Start can run again without repeating
 * their work.
 */
#include "bike/customization/CustomizableObject.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace Code::Customization {

// _ownMaterials and _accessoriesStarted are left out on purpose: they start empty and false, so
// the clone makes its own material copies and initializes its own accessories.
CustomizableObject::CustomizableObject(const CustomizableObject& o)
    : engine::Cloneable<CustomizableObject>(o),
      NameCode(o.NameCode),
      Parts(o.Parts),
      PaintableParts(o.PaintableParts),
      PlacedStickers(o.PlacedStickers),
      StickerParents(o.StickerParents),
      InvertedExhaust(o.InvertedExhaust) {}

void CustomizableObject::DisableAccessoriesOnPosition(::Code::Customization::AccessoryPosition position) {
  for (RemovablePart* part : GetComponentsInChildren<RemovablePart>(true))
    if (part->AccessoryPosition == position) part->GetSceneObject().SetActive(false);
}

void CustomizableObject::FixPartsIndexes() {
  // Numbering restarts for each category: Mirror, Exhaust, Mirror become 0, 0, 1. Empty references
  // use up no number, and a part whose type is not in kPartCategories keeps its PartId.
  for (BikePart category : kPartCategories) {
    int next = 0;
    for (auto& ref : Parts)
      if (CustomizablePart* part = ref.Get(); part && part->PartType == category) part->PartId = next++;
  }
}

Code::Stickers::StickerParent* CustomizableObject::FindStickerParent(int index) const {
  for (auto& ref : StickerParents)
    if (auto* parent = ref.Get(); parent && parent->Index == index) return parent;
  return nullptr;
}

void CustomizableObject::MakePaintOwn() {
  // Maps each original material to its copy, so zones that share a material go on sharing one:
  // zones using A, A and B produce two copies.
  std::map<const engine::Material*, std::shared_ptr<engine::Material>> copies;
  for (auto& zone : PaintableParts) {
    if (!zone.Material) continue;
    // A material copied by an earlier call is already this model's own; copying it again would cut
    // the zone off from renderers and holders of the first copy.
    if (std::find(_ownMaterials.begin(), _ownMaterials.end(), zone.Material) != _ownMaterials.end()) continue;
    auto& copy = copies[zone.Material.get()];
    if (!copy) {
      copy = std::make_shared<engine::Material>(*zone.Material);
      _ownMaterials.push_back(copy);
    }
    zone.Material = copy;
  }
  // No zone needed a copy, so the renderers need no update.
  if (copies.empty()) return;
  for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(true)) {
    auto materials = renderer->Materials();
    bool changed = false;
    // Materials that belong to no zone stay as they are. An empty slot never matches, because
    // zones without a material were not entered in the map.
    for (auto& m : materials)
      if (auto it = copies.find(m.get()); it != copies.end()) {
        m = it->second;
        changed = true;
      }
    if (changed) renderer->SetMaterials(std::move(materials));
  }
}

void CustomizableObject::Awake() { MakePaintOwn(); }

void CustomizableObject::Start() {
  if (_accessoriesStarted) return;
  _accessoriesStarted = true;
  for (auto& component : GetComponentsInChildren<engine::Component>(true))
    if (auto* accessory = dynamic_cast<IMissionAccessory*>(component)) accessory->Initialize(*this);
}

// The copied lists still refer to the source model's parts and sticker parents; without this step,
// changes made through the clone would reach the source.
void CustomizableObject::RemapReferences(const engine::CloneMap& map) {
  for (auto& part : Parts) map.Remap(part);
  for (auto& parent : StickerParents) map.Remap(parent);
}

}  // namespace Code::Customization
