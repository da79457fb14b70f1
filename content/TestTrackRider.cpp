#include "content/TestTrackRider.h"

#include "bike/vehicle/VelkoBike.h"
#include "framework/injection/Container.h"

namespace content {

void TestTrackRider::Awake() { taJect::Container::Bind<BikeInput>().To(&_input, *this); }

void TestTrackRider::Start() {
  if (!Bike) return;
  Bike->Initialize();
  Bike->Riding = true;
  Bike->OffBike = false;
  Bike->TurnOn();
}

}  // namespace content
