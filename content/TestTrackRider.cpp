/*
 * Awake binds the rider's own input first, so the container already holds it when Start mounts the
 * bike, if one is set.
 */
#include "content/TestTrackRider.h"

#include "bike/vehicle/VelkoBike.h"
#include "framework/injection/Container.h"

namespace content {

void TestTrackRider::Awake() { taJect::Container::Bind<BikeInput>().To(&_input, *this); }

void TestTrackRider::Start() {
  if (Bike) Mount(*Bike);
}

void TestTrackRider::Mount(VelkoBike::VelkoBike& bike) {
  Bike = &bike;
  bike.Initialize();
  bike.Riding = true;
  bike.OffBike = false;
  bike.TurnOn();
}

}  // namespace content
