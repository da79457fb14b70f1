// The house's garage: the row of parking spots where the owned bikes stand (BikeLoader),
// the bike-selection preview spot (BikeSelectSpawner) and the bike-selection screen in
// the menu's bike-select panel: the owned bikes' buttons, the chosen bike's name, level
// and XP bar, the two currencies, the sell button and its confirmation.
//
//   House/Garage Row/Spot 1..4          parking spots (ModelLoader each), the row's models
//   House/Bike Preview                  the preview (ModelLoader + BikeSelectSpawner)
//   Menu Canvas/Bike Select Panel/
//     Bikes/Content/Bike Button(...)    one per owned bike (Caption: the bike's name)
//     Info/Name, Info/Level, Info/XP, Info/XP Bar/Fill
//     Money, Diamonds, Sell
//     Sell Panel/Box/{Name, Price, Sell, Cancel}
#pragma once

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace content {

// Builds the row, the preview and the panel's contents; panel is the bike-select panel.
// Returns the first parking spot (the selected bike's, with its ModelLoader).
engine::SceneObject& BuildGarage(engine::SceneObject& houseRoot, engine::RectTransform& panel);

}  // namespace content
