/*
 * Turns timed text into a sorted list of input changes and plays it into the bike's input object.
 * Load reads the file within a size limit and passes the text to Parse, which builds one entry per
 * usable line through ApplyField. The player keeps its own clock and a cursor into that list, so
 * it relies on the entries being in time order. Held values live in the player's fields between
 * frames, while one-shot requests go straight to the input.
 */
#include "content/RideScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>

#include "bike/vehicle/VelkoBike.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/injection/Container.h"

namespace content {

namespace {

// The whole word must be a number: "1x", an empty string and "+1" are refused. from_chars accepts
// "inf" and "nan", so finiteness is checked separately.
std::optional<float> ParseNumber(std::string_view s) {
  float v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<bool> ParseBool(std::string_view s) {
  if (s == "1" || s == "true" || s == "True") return true;
  if (s == "0" || s == "false" || s == "False") return false;
  return std::nullopt;
}

// Applies one FIELD=VALUE to line; the reason on failure.
std::optional<std::string> ApplyField(std::string_view item, RideScriptLine& line) {
  // The first '=' splits the item, so "Throttle=" gives an empty value, which the number parser
  // then refuses.
  auto eq = item.find('=');
  if (eq == std::string_view::npos) return "expected FIELD=VALUE, got '" + std::string(item) + "'";
  std::string_view field = item.substr(0, eq), value = item.substr(eq + 1);
  // The target is written only after the range check passes; both ends of the range are allowed.
  auto number = [&](std::optional<float>& out, float lo, float hi) -> std::optional<std::string> {
    auto v = ParseNumber(value);
    if (!v || *v < lo || *v > hi)
      return std::string(field) + " needs a number in " + engine::Format("{0}..{1}", lo, hi) + ", got '" +
             std::string(value) + "'";
    out = v;
    return std::nullopt;
  };
  auto flag = [&](bool& out) -> std::optional<std::string> {
    auto v = ParseBool(value);
    if (!v) return std::string(field) + " needs 0 or 1, got '" + std::string(value) + "'";
    out = *v;
    return std::nullopt;
  };
  if (field == "Throttle") return number(line.Throttle, 0, 1);
  if (field == "Brake") return number(line.Brake, 0, 1);
  if (field == "Horizontal") return number(line.Horizontal, -1, 1);
  if (field == "Vertical") return number(line.Vertical, -1, 1);
  if (field == "Clutch") {
    // Clutch is optional, so it goes through a plain bool. That keeps "Clutch=0", which releases
    // it, apart from a line that does not mention it.
    bool held = false;
    if (auto e = flag(held)) return e;
    line.Clutch = held;
    return std::nullopt;
  }
  // A one-shot field set to 0 is accepted and has the same effect as leaving it out.
  if (field == "GearUp") return flag(line.GearUp);
  if (field == "GearDown") return flag(line.GearDown);
  if (field == "Action") return flag(line.Action);
  return "unknown field '" + std::string(field) + "'";
}

}  // namespace

RideScript RideScript::Parse(const std::string& text) {
  RideScript script;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Counted before blank and comment lines are skipped, so logged numbers match the text file.
    ++number;
    // Cut before splitting into words, so a comment may also follow values on the same line.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    std::string first;
    if (!(words >> first)) continue;
    auto fail = [&](const std::string& why) {
      engine::Log::Error("[RideScript] line " + std::to_string(number) + ": " + why);
      ++script._errors;
    };
    auto time = ParseNumber(first);
    if (!time || *time < 0) {
      fail("expected a time in seconds >= 0, got '" + first + "'");
      continue;
    }
    // Fields collect in a local entry first. One bad item drops the whole line: "5 Throttle=1
    // Brake=2" fails on Brake, and the throttle change is lost with it.
    RideScriptLine line;
    line.Time = *time;
    std::string item;
    bool ok = true;
    while (ok && words >> item)
      if (auto why = ApplyField(item, line)) {
        fail(*why);
        ok = false;
      }
    if (ok) script._lines.push_back(line);
  }
  // Playback stops at the first entry that is not yet due, so order is required. A stable sort
  // keeps file order for equal times, letting the later line win.
  std::stable_sort(script._lines.begin(), script._lines.end(),
                   [](const RideScriptLine& a, const RideScriptLine& b) { return a.Time < b.Time; });
  return script;
}

std::optional<RideScript> RideScript::Load(const std::string& path) {
  std::string text, why;
  if (!ReadBoundedFile(path, kMaxFileBytes, text, why)) {
    engine::Log::Error("[RideScript] cannot read '" + path + "': " + why);
    return std::nullopt;
  }
  return Parse(text);
}

bool RideScript::ReadBoundedFile(const std::string& path, size_t maxBytes, std::string& text, std::string& why) {
  // Non-blocking, so a FIFO or device cannot hold the game before it is refused.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = false;
  // Checks the opened descriptor rather than the path, so the type and size belong to the very
  // file that is read.
  if (::fstat(fd, &st) != 0) {
    why = std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    why = "it is a folder";
  } else if (!S_ISREG(st.st_mode)) {
    why = "it is not a regular file";
  } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    why = "it is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MB";
  } else {
    ok = true;
    char buf[8192];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n == 0) break;
      if (n < 0) {
        // A signal interrupted the read before it returned data; trying again loses nothing.
        if (errno == EINTR) continue;
        why = std::strerror(errno);
        ok = false;
        break;
      }
      // Adds to text without clearing it, so pass an empty string. After a failure it may hold
      // part of the file.
      text.append(buf, static_cast<size_t>(n));
      if (text.size() > maxBytes) {  // grew while being read
        why = "it is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MB";
        ok = false;
        break;
      }
    }
  }
  ::close(fd);
  return ok;
}

// The first match wins, so a crashed bike reports "Crashed" even if its wheels are also off the
// ground.
std::string RideScriptPlayer::StateName(const VelkoBike::VelkoBike& bike) {
  if (bike.Crashed) return "Crashed";
  if (bike.OffBike) return "Off bike";
  if (bike.IsWheeling()) return "Wheelie";
  if (bike.IsStoppieing()) return "Stoppie";
  if (bike.GroundType == Plugins::VelkoBike::GroundType::Air) return "Airborne";
  return "Riding";
}

void RideScriptPlayer::Update() {
  _elapsed += engine::Time::DeltaTime();
  BikeInput* input = taJect::Container::Find<BikeInput>();
  const auto& lines = _script.Lines();
  // Takes in every entry now due, so a long frame skips none. The small tolerance covers rounding
  // in the summed frame times, which could otherwise delay an entry by a frame.
  while (_next < lines.size() && lines[_next].Time <= _elapsed + 1e-5f) {
    const RideScriptLine& l = lines[_next++];
    if (l.Throttle) _throttle = *l.Throttle;
    if (l.Brake) _brake = *l.Brake;
    if (l.Horizontal) _horizontal = *l.Horizontal;
    if (l.Vertical) _vertical = *l.Vertical;
    if (l.Clutch) _clutch = *l.Clutch;
    // Without an input object the held values above are still stored and get written once one
    // exists, but one-shot requests due in this frame are passed over.
    if (input) {
      // Writes true alone, so a request already set by something else is not wiped.
      if (l.GearUp) input->GearUp = true;
      if (l.GearDown) input->GearDown = true;
      if (l.Action) input->Action = true;
    }
  }
  if (input) {
    input->Throttle = _throttle;
    input->Brake = _brake;
    input->Horizontal = _horizontal;
    input->Vertical = _vertical;
    input->Clutch = _clutch;
  }
  // Once a second: what the bike is doing.
  while (_elapsed + 1e-5f >= static_cast<float>(_reported + 1)) {
    // Catches up after a long frame: with 1 reported and 3.2 s elapsed, it logs seconds 2 and 3,
    // both with the bike's present state.
    ++_reported;
    if (!_bike) _bike = engine::FindObjectOfType<VelkoBike::VelkoBike>();
    VelkoBike::VelkoBike* bike = _bike.Get();
    if (!bike) {
      engine::Log::Info(engine::Format("[Ride] {0} s: no bike", _reported));
      continue;
    }
    // The gear is logged one higher than CurrentGear() returns, so 2 reads as "gear 3".
    engine::Log::Info(engine::Format("[Ride] {0} s: {1:0.0} km/h, gear {2}, {3}", _reported,
                                     bike->CurrentAirSpeedKph(), bike->CurrentGear() + 1, StateName(*bike)));
  }
}

}  // namespace content
