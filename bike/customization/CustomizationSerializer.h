// Turns a dressed model into its customization record (format in CustomizationRecord.h):
// one part entry per part (installed = the part's object is active), one paint entry
// per zone (its ShaderIndex and its material's "_Color" without alpha), one entry per
// sticker record (Size written as 0). A plain service without state, bound
// permanently at start-up (BindPermanently is the installer's hook).
#pragma once
#include <string>

#include "bike/customization/CustomizableObject.h"
#include "bike/customization/CustomizationRecord.h"

namespace Code::Customization {

class CustomizationSerializer {
 public:
  // The record of the model as it is now.
  static SerializedBike Capture(const CustomizableObject& model);
  // The record's JSON text.
  std::string GetSaveableData(const CustomizableObject& model) const;

  // Binds one instance in the container's permanent table.
  static void BindPermanently();
};

}  // namespace Code::Customization
