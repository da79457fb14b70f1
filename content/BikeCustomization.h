// The customization data of the bike models ("bike", "kp125t" and the rest of the range
// in their frames' layouts): paint zones, sticker parents and optional parts, built as
// child objects of a given bike root. They need nothing of the bike controller, so the
// gameplay bike, the garage row and the customization scene share them.
//
//   <root>                 CustomizableObject (NameCode = the bike code)
//     Customization
//       Panels             one mesh per body panel; the paint zones' materials, the
//                          sticker-carrying panels carry a StickerParent
//       <part objects>     one per optional part (RemovablePart or SwitchablePart),
//                          active exactly when installed; authored in the default look
//
// Every build makes its own materials, so two models never share paint.
#pragma once
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace Code::Customization {
class CustomizableObject;
}

namespace content {

// The codes that have customization data: every bike of the range.
const std::vector<std::string>& CustomizableBikeCodes();

// Adds the customization model of a bike code to root; null (logged) for a code
// without customization data.
Code::Customization::CustomizableObject* AddBikeCustomization(engine::SceneObject& root, const std::string& nameCode);
Code::Customization::CustomizableObject& AddBikeCustomizationUrbana(engine::SceneObject& root);  // "bike"
Code::Customization::CustomizableObject& AddBikeCustomizationKp125t(engine::SceneObject& root);  // "kp125t"

// A plain frame and two wheels for a display model ("Body" under root).
void AddBikeDisplayBody(engine::SceneObject& root);

// Registers the display models "Bikes/<code>/Customization": body plus customization.
void RegisterCustomizationModels();

}  // namespace content
