// Timed rider input for headless runs: a text file of lines "SECONDS FIELD=VALUE ...",
// e.g.
//     # launch, then brake
//     0     Throttle=1
//     20.5  Throttle=0 Brake=1
//     24    Brake=0 GearDown=1
// Fields are those of BikeInput a rider writes: Throttle, Brake, Horizontal, Vertical
// (numbers), Clutch (held), GearUp, GearDown, Action (one-shot). Held values stay until
// a later line changes them and are written every frame, as the controls do; one-shot
// requests are written once at their time. Blank lines and '#' comments are skipped;
// a malformed line is logged with its number and skipped, the rest still plays.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "bike/input/BikeInput.h"
#include "engine/core/Component.h"

namespace VelkoBike {
class VelkoBike;
}

namespace content {

struct RideScriptLine {
  float Time = 0;
  std::optional<float> Throttle, Brake, Horizontal, Vertical;
  std::optional<bool> Clutch;
  bool GearUp = false, GearDown = false, Action = false;
};

class RideScript {
 public:
  // Parses text; errors are logged ("[RideScript] line N: ...") and the line skipped.
  static RideScript Parse(const std::string& text);
  // Reads a file; nullopt with a logged error when it cannot be read, is not a regular
  // file or is larger than kMaxFileBytes.
  static std::optional<RideScript> Load(const std::string& path);
  static constexpr size_t kMaxFileBytes = 1024 * 1024;
  // The whole of a regular file of at most maxBytes; false with why otherwise (a folder,
  // a FIFO or device, too large, unreadable). Never blocks on a FIFO.
  static bool ReadBoundedFile(const std::string& path, size_t maxBytes, std::string& text, std::string& why);

  const std::vector<RideScriptLine>& Lines() const { return _lines; }
  int ErrorCount() const { return _errors; }

 private:
  std::vector<RideScriptLine> _lines;  // in time order
  int _errors = 0;
};

// Plays a script into the level's BikeInput (resolved from the container) and logs the
// bike's speed, gear and state once a second: "[Ride] 12 s: 87.3 km/h, gear 3, Riding".
class RideScriptPlayer : public engine::Component {
 public:
  void SetScript(RideScript script) { _script = std::move(script); }
  void Update() override;
  // The bike's state as the report names it.
  static std::string StateName(const VelkoBike::VelkoBike& bike);

 private:
  RideScript _script;
  size_t _next = 0;
  float _elapsed = 0;
  int _reported = 0;
  float _throttle = 0, _brake = 0, _horizontal = 0, _vertical = 0;
  bool _clutch = false;
  engine::Ref<VelkoBike::VelkoBike> _bike;  // found once, again only after it is gone
};

}  // namespace content
