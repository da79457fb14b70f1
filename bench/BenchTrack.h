// The test track started for a benchmark: headless at 50 frames per second, a data
// folder of its own under the temporary folder, the starter bike and its scripted rider,
// brought up to speed in top gear on the long straight.
#pragma once
#include <functional>

struct BikeInput;
namespace VelkoBike {
class VelkoBike;
}

namespace bench_support {

struct TrackRide {
  VelkoBike::VelkoBike* bike = nullptr;
  BikeInput* input = nullptr;
};

// ready runs on the loaded track before the 25 s at full throttle (a rider, the sound).
TrackRide StartTestTrack(const char* dataFolderName, const std::function<void(TrackRide&)>& ready = {});
// Back to the start of the straight, keeping speed and pose, before it runs out.
void KeepOnTheStraight(VelkoBike::VelkoBike& bike);
// Forgets the track and the data folder setting.
void EndTestTrack();

}  // namespace bench_support
