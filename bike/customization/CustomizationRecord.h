// The customization record of one owned bike: JSON text kept in SerializedData of its
// SavedBike. One object without indentation, members in this order:
//   "NameCode"           the model's bike id
//   "CustomizableParts"  [{"PartType": int, "PartId": int, "State": bool, "Bought": bool}, ...]
//                        one per part of the model, in the model's part order
//   "PaintableParts"     [{"ShaderIndex": int, "Color": {"r", "g", "b"}}, ...] one per paint zone
//   "PlacedStickers"     [{"StickerID": int, "Position": vector, "Rotation": vector,
//                          "Size": 0.0, "ParentIndex": int}, ...]
// A vector is {"x", "y", "z", "normalized", "magnitude", "sqrMagnitude"}: the derived
// values are written too, "normalized" as a nested vector that is left out where it
// equals a vector being written (so a unit or zero vector has none). Readers take
// "x", "y" and "z" of a vector and ignore the rest.
//
// Reading: missing members keep the defaults (empty lists), unknown members are
// ignored, a null list reads as empty and null elements of a list are skipped. A
// member of the wrong type, an integer outside 32 bits, a non-finite number, a text
// that is not JSON or a top-level value that is not an object makes the text unreadable.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "bike/customization/BikePart.h"
#include "bike/customization/PaintablePart.h"

namespace Code::Customization {

struct SerializedCustomizablePart {
  BikePart PartType = BikePart::Mirror;
  int PartId = 0;
  bool State = false;
  bool Bought = false;
  bool operator==(const SerializedCustomizablePart&) const = default;
};

struct SerializablePaintablePart {
  int ShaderIndex = 0;
  PaintColor Color;
  bool operator==(const SerializablePaintablePart&) const = default;
};

struct PlacedSticker {
  int StickerID = 0;
  engine::Vec3 Position;  // in the sticker parent's space
  engine::Vec3 Rotation;  // Euler angles in degrees, relative to the sticker parent
  float Size = 0;         // always 0: the size comes from the sticker asset
  int ParentIndex = 0;
  bool operator==(const PlacedSticker&) const = default;
};

struct SerializedBike {
  std::string NameCode;
  std::vector<SerializedCustomizablePart> CustomizableParts;
  std::vector<SerializablePaintablePart> PaintableParts;
  std::vector<PlacedSticker> PlacedStickers;
  bool operator==(const SerializedBike&) const = default;
};

// Why a record text could not be read.
struct CustomizationRecordError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The record's text.
std::string ToJson(const SerializedBike& record);
// Throws CustomizationRecordError naming the problem, also for a literal null record.
SerializedBike ParseSerializedBike(std::string_view json);

}  // namespace Code::Customization
