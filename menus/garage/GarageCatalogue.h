// The bike catalogue as the garage and the dealership read it: the permanently bound
// one, or (in a scene run without the installer) the data asset loaded afresh.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/state/BikeData.h"
#include "framework/state/LocalData.h"

namespace Code::Garage {

std::shared_ptr<const Game::Scriptables::BikeDataCatalogue> BikeCatalogue();

// Index of the first owned bike with that id; -1 when none (or no list).
int IndexOfOwnedBike(const Code::MainMenu::LocalData& save, const std::string& bikeId);
// The first owned bike with that id, or null.
const Code::MainMenu::SavedBike* FirstOwnedBike(const Code::MainMenu::LocalData& save, const std::string& bikeId);
// Owned bikes the catalogue holds (the ones that can be ridden), and the index of the
// first of them (-1 when none). A store kit can grant a bike no catalogue holds yet.
int RideableBikeCount(const Code::MainMenu::LocalData& save, const Game::Scriptables::BikeDataCatalogue& catalogue);
int FirstRideableBike(const Code::MainMenu::LocalData& save, const Game::Scriptables::BikeDataCatalogue& catalogue);
// SelectedBike clamped into OwnedBikes for display; -1 when no bike is owned.
int DisplayedSelection(const Code::MainMenu::LocalData& save);

}  // namespace Code::Garage
