/*
 * Answers the garage's questions about owned bikes: where a bike sits in the list, which ones the
 * catalogue knows and which one to show as selected. The lookups read the save without changing
 * it, and those returning an index use -1 for no result.
 */
#include "menus/garage/GarageCatalogue.h"

#include <algorithm>

#include "framework/injection/Container.h"

namespace Code::Garage {

std::shared_ptr<const Game::Scriptables::BikeDataCatalogue> BikeCatalogue() {
  // A bound catalogue stays the container's property: the pointer is built on an empty owner, so
  // releasing it deletes nothing and holding it does not keep the catalogue alive.
  if (auto* bound = taJect::Container::Find<Game::Scriptables::BikeDataCatalogue>())
    return std::shared_ptr<const Game::Scriptables::BikeDataCatalogue>(std::shared_ptr<void>(), bound);
  return Game::Scriptables::BikeDataCatalogue::Load();
}

int IndexOfOwnedBike(const Code::MainMenu::LocalData& save, const std::string& bikeId) {
  if (!save.OwnedBikes) return -1;
  const auto& bikes = *save.OwnedBikes;
  for (size_t i = 0; i < bikes.size(); ++i)
    if (bikes[i].BikeId == bikeId) return static_cast<int>(i);
  return -1;
}

// The result points into OwnedBikes, so adding or removing bikes can invalidate it.
const Code::MainMenu::SavedBike* FirstOwnedBike(const Code::MainMenu::LocalData& save, const std::string& bikeId) {
  const int i = IndexOfOwnedBike(save, bikeId);
  return i < 0 ? nullptr : &(*save.OwnedBikes)[static_cast<size_t>(i)];
}

int RideableBikeCount(const Code::MainMenu::LocalData& save, const Game::Scriptables::BikeDataCatalogue& catalogue) {
  if (!save.OwnedBikes) return 0;
  int n = 0;
  // Two owned bikes with the same id count as two.
  for (auto& bike : *save.OwnedBikes)
    if (catalogue.Find(bike.BikeId.value_or(""))) ++n;
  return n;
}

int FirstRideableBike(const Code::MainMenu::LocalData& save, const Game::Scriptables::BikeDataCatalogue& catalogue) {
  if (!save.OwnedBikes) return -1;
  const auto& bikes = *save.OwnedBikes;
  for (size_t i = 0; i < bikes.size(); ++i)
    if (catalogue.Find(bikes[i].BikeId.value_or(""))) return static_cast<int>(i);
  return -1;
}

int DisplayedSelection(const Code::MainMenu::LocalData& save) {
  if (!save.OwnedBikes || save.OwnedBikes->empty()) return -1;
  // With three bikes, 7 becomes 2 and -4 becomes 0. The empty case must return earlier, since
  // clamp needs an upper bound no lower than 0.
  return std::clamp(save.SelectedBike, 0, static_cast<int>(save.OwnedBikes->size()) - 1);
}

}  // namespace Code::Garage
