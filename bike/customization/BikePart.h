// The categories of a bike's optional parts, where an accessory mounts, and how a
// paint is paid. Stored as the integers shown.
#pragma once

namespace Code::Customization {

enum class BikePart : int {
  None = -1,  // no category; also the overview camera's key
  Mirror = 0,
  Exhaust = 1,  // at most one installed
  RearEnd = 2,
  Accessories = 3,
  Plastics = 4,
  HeadUnit = 5,
  InvertedExhaust = 6,  // only a camera key: the exhaust camera of an inverted-exhaust model
};

// The categories that hold parts, in the order authoring numbers them.
inline constexpr BikePart kPartCategories[] = {BikePart::Mirror,      BikePart::Exhaust,  BikePart::RearEnd,
                                               BikePart::Accessories, BikePart::Plastics, BikePart::HeadUnit};

enum class AccessoryPosition : int { None = 0, Front = 1, Middle = 2, Rear = 3 };

enum class PaintType : int {
  SingleUse = 0,  // paid at every application
  MultiUse = 1,   // paid once, then owned (OwnedPaints of the save record)
};

}  // namespace Code::Customization
