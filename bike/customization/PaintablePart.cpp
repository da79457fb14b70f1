/*
 * Copies a zone's colour between its material and DefaultColor; a zone without a material is left
 * unchanged.
 */
#include "bike/customization/PaintablePart.h"

namespace Code::Customization {

void PaintablePart::FillDefaultColor() {
  if (Material) DefaultColor = Material->GetColor("_Color");
}

void PaintablePart::SetMaterialColor() {
  if (Material) Material->SetColor("_Color", DefaultColor);
}

}  // namespace Code::Customization
