/*
 * Turns riding, traffic, money, ad, police and level-up events into progress for the daily
 * challenges, and moves that progress in and out of JSON text. GetDailyFromId makes a tracker; its
 * constructor calls Build, which hooks the bike start signal where wanted, takes reward and
 * targets from the pool and asks for the localized text. A restore through ParseSaveableData must
 * come after that, because saved values overwrite the pool's and fall back on them. Counts then
 * grow either per frame in Tick or in event handlers, mostly gated by Enabled, which is cleared
 * once the target is met. Callbacks that capture a tracker check its shared _alive flag first, as
 * they can outlast it.
 */
#include "city/dailies/Daily.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "bike/player/BikeEntity.h"
#include "bike/seams/BikeSignals.h"
#include "bike/seams/BikeXpSignals.h"
#include "bike/vehicle/VelkoBike.h"
#include "city/dailies/DailyBlueprint.h"
#include "city/dailies/DailyText.h"
#include "bike/seams/MissionSignals.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/IWheel.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/signals/GameSignals.h"
#include "framework/signals/SceneBus.h"
#include "framework/state/GameData.h"
#include "framework/state/PlayerWallet.h"

namespace Game::Dailies {

using taConsole::ConsoleLog;
using Json = nlohmann::ordered_json;

namespace {

// A float as JSON with its shortest decimal form (10 -> 10.0, 0.1f -> 0.1).
Json Number(float v) {
  // JSON has no NaN or infinity. The null written instead is skipped by Take on loading, so the
  // field keeps the value it had.
  if (!std::isfinite(v)) return nullptr;
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  // Going through the shortest text avoids widening noise: 0.1f cast straight to double would be
  // saved as 0.10000000149011612. to_chars writes no terminator, so r.ptr marks the end of the
  // string.
  return std::stod(std::string(buf, r.ptr));
}

// Throws for text that is not JSON as well as for valid JSON of another kind, such as an array, so
// the ParseData methods can look up keys without further checks.
Json ParseObject(const std::string& text) {
  Json j = Json::parse(text);  // throws parse_error
  if (!j.is_object()) throw std::runtime_error("Data is not a JSON object");
  return j;
}
// Copies one member into field. A missing or null key leaves field as it was, which lets older or
// partial records load; a value of the wrong type throws from get.
template <class T>
void Take(const Json& j, const char* key, T& field) {
  if (auto it = j.find(key); it != j.end() && !it->is_null()) field = it->get<T>();
}
// A saved target that is not positive (or not finite) gives way to fallback.
template <class T>
void Repair(T& target, T fallback, const char* id) {
  // The cast to double lets one template serve float and integer targets. NaN and infinity fail
  // isfinite; zero and negatives fail the comparison.
  if (std::isfinite(static_cast<double>(target)) && target > 0) return;
  ConsoleLog::Log(std::string("[Daily] ") + id + ": saved target " + std::to_string(target) + " is not positive; using " +
                      std::to_string(fallback),
                  ConsoleLog::LogType::Warning);
  target = fallback;
}
// Widening both sides to double keeps the integer trackers from dividing as integers: 1 of 3 gives
// 0.33, not 0. DailyRatio also covers a target of 0.
template <class T>
float Ratio(T count, T target) {
  return DailyRatio(static_cast<double>(count), static_cast<double>(target));
}

// Rounds to a whole number and pads to at least two digits: 7 gives "07", 120 stays "120". In the
// default rounding mode halves go to the even neighbour, so 12.5 shows as "12".
std::string TwoDigits(double target) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(std::nearbyint(target)));
  return buf;
}
// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again and the loop ends. The searched text must not be empty.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// Null when the pool's entry is of another blueprint type; the ApplyVariant methods then keep the
// tracker's default targets.
template <class B>
const B* VariantOf(const DailyBlueprint& v) {
  return dynamic_cast<const B*>(&v);
}

// Adapts the level's bike controller to DailyBike. Each getter checks the reference first, and its
// substitute values stop counting: an angle factor of 1 fails the trackers' test for less than
// 0.8, and a speed of 0 fails the distance tracker's rolling test.
class VelkoDailyBike : public DailyBike {
 public:
  explicit VelkoDailyBike(VelkoBike::VelkoBike& bike) : _bike(&bike) {}
  bool IsWheeling() const override { return _bike && _bike->IsWheeling(); }
  bool IsStoppieing() const override { return _bike && _bike->IsStoppieing(); }
  float CurrentAngleFactor() const override { return _bike ? _bike->CurrentAngleFactor() : 1.f; }
  float CurrentAirSpeedKph() const override { return _bike ? _bike->CurrentAirSpeedKph() : 0.f; }
  bool DriveWheelGrounded() const override { return _bike && _bike->DriveWheel() && _bike->DriveWheel()->IsGrounded(); }

 private:
  engine::Ref<VelkoBike::VelkoBike> _bike;
};

// The bike of the level's last BikeInitializedSignal, or null.
std::shared_ptr<DailyBike> SceneBike() {
  auto* bus = Signals::SceneBus();
  if (!bus) return nullptr;
  // Reads the payload held by the bus's signal object instead of waiting for a new signal, so a
  // tracker can fetch the bike from inside a handler that receives no arguments.
  auto* entity = bus->GetOrCreate<Signals::BikeInitializedSignal>().Entity;
  if (!entity || !entity->Bike) return nullptr;
  return DailyBike::Of(*entity->Bike);
}

// Adds handler to T on the scene's bus while alive holds.
template <class T>
bool Listen(const std::shared_ptr<bool>& alive, std::function<void()> handler) {
  auto* bus = Signals::SceneBus();
  // False tells the caller that nothing was registered; CloseCallsDaily uses it to try again at
  // the next bike start.
  if (!bus) return false;
  std::weak_ptr<bool> weak = alive;
  bus->Listen<T>([weak, handler = std::move(handler)] {
    // Nothing here takes the handler off the bus, so it may be called after the tracker is
    // destroyed. Both an expired pointer and a flag set false by ~Daily turn the call into a
    // no-op. Handlers capture a raw this, so the check has to come first.
    if (auto a = weak.lock(); a && *a) handler();
  });
  return true;
}

}  // namespace

std::shared_ptr<DailyBike> DailyBike::Of(VelkoBike::VelkoBike& bike) { return std::make_shared<VelkoDailyBike>(bike); }

// ---- the saved record

std::string SavedDailyData::ToJson() const {
  // The ordered JSON type writes members in the order they are assigned here. Data is itself JSON
  // text and is stored as a string, so its quotes come out escaped.
  Json j;
  j["Day"] = Day ? Json(*Day) : Json(nullptr);
  j["DailyId"] = DailyId;
  j["Data"] = Data;
  j["Completed"] = Completed;
  j["Rewarded"] = Rewarded;
  return j.dump();
}

// Reads in two stages so that the error tells broken JSON from a member of the wrong type. Missing
// or null members keep the defaults of SavedDailyData, and unknown ones are ignored.
SavedDailyData SavedDailyData::FromJson(const std::string& text) {
  Json j;
  try {
    j = Json::parse(text);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("not JSON: ") + e.what());
  }
  if (!j.is_object()) throw std::runtime_error("not a JSON object");
  SavedDailyData r;
  try {
    if (auto it = j.find("Day"); it != j.end() && !it->is_null()) r.Day = it->get<std::string>();
    Take(j, "DailyId", r.DailyId);
    Take(j, "Data", r.Data);
    Take(j, "Completed", r.Completed);
    Take(j, "Rewarded", r.Rewarded);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("bad member: ") + e.what());
  }
  return r;
}

// ---- the base

Daily::~Daily() { *_alive = false; }

// Must be called from the constructor of the concrete tracker. It calls the virtual Id,
// ApplyVariant and DescriptionFormat, and during construction these reach only the class whose
// constructor is running; from the constructor of Daily or DistanceDaily, Id would still be pure
// virtual.
void Daily::Build(bool listensForBike) {
  if (listensForBike) Listen<Signals::BikeInitializedSignal>(_alive, [this] { OnBikeInitialized(); });
  if (auto pool = DailyPoolBlueprint::Load())
    if (const auto* variant = pool->GetDailyConfiguration(Id())) {
      // Reward is set only here. Without a pool, or without an entry for this Id, it stays default
      // and the targets keep their initial values.
      _reward = variant->RewardInfo;
      ApplyVariant(*variant);
    }
  // Comes after ApplyVariant because the text may arrive within this call, and DescriptionFormat
  // fills in the targets as they are at that moment.
  RequestDescription();
}

// Asks for the text under a key built from the id, such as "GetMoney_ShortDescription". The
// callback checks _alive in case the text arrives after the tracker is gone.
void Daily::RequestDescription() {
  std::weak_ptr<bool> weak = _alive;
  LocalizeDailyText(Id() + "_ShortDescription", [this, weak](const std::string& text) {
    if (auto a = weak.lock(); a && *a) {
      // The raw text is kept with its placeholders, since the formatted one has lost them and
      // could not be filled again when a restore changes the targets.
      _descriptionText = text;
      _description = DescriptionFormat(text);
    }
  });
}

// Restores count, targets and flags, but leaves Enabled alone. ParseData runs first: if it throws,
// the description and both flags are still untouched.
void Daily::ParseSaveableData(const SavedDailyData& record) {
  ParseData(record.Data);
  // The text arrives with the call here, before a restore: it shows the restored targets.
  if (_descriptionText) _description = DescriptionFormat(*_descriptionText);
  Completed = record.Completed;
  Rewarded = record.Rewarded;
}

// Stores the bike before calling the virtual overload. The riding trackers look up the scene's
// bike only when _bike is null, so the one given here is kept.
void Daily::OnBikeInitialized(std::shared_ptr<DailyBike> bike) {
  _bike = std::move(bike);
  OnBikeInitialized();
}

// The strings must match what each tracker's Id returns, since that id also selects the pool
// variant and the description key.
std::unique_ptr<Daily> GetDailyFromId::Get(const std::string& dailyId) {
  if (dailyId == "TimeInWheelie") return std::make_unique<TimeInWheelieDaily>();
  if (dailyId == "TimeInSpeed") return std::make_unique<TimeInSpeedDaily>();
  if (dailyId == "DistanceInWheelie") return std::make_unique<DistanceInWheelieDaily>();
  if (dailyId == "DistanceInStoppie") return std::make_unique<DistanceInStoppieDaily>();
  if (dailyId == "WatchAds") return std::make_unique<WatchAdsDaily>();
  if (dailyId == "CloseCalls") return std::make_unique<CloseCallsDaily>();
  if (dailyId == "GetMoney") return std::make_unique<GetMoneyDaily>();
  if (dailyId == "RunFromCops") return std::make_unique<RunFromCopsDaily>();
  if (dailyId == "Mastery") return std::make_unique<MasteryDaily>();
  return nullptr;
}

// ---- riding: time in a wheelie

TimeInWheelieDaily::TimeInWheelieDaily() { Build(true); }
void TimeInWheelieDaily::OnBikeInitialized() {
  ConsoleLog::Log("[Time in Wheelie Daily] Initializing...");
  // A bike handed in beforehand takes precedence over the scene's. If neither exists, _bike stays
  // null and Tick adds no time.
  if (!_bike) _bike = SceneBike();
  Enabled = true;
}
void TimeInWheelieDaily::Tick() {
  if (!Enabled) return;
  // A wheelie alone is not enough; the angle factor must also be under 0.8. The frame's whole
  // duration is added, so Time can end slightly above the target.
  if (_bike && _bike->IsWheeling() && _bike->CurrentAngleFactor() < 0.8f) _data.Time += engine::Time::DeltaTime();
  // Checked even on frames that add nothing, so a restored count that already meets the target
  // switches the tracker off at its first enabled Tick.
  if (_data.Time >= _data.TimeTarget) {
    Enabled = false;
    engine::Log::Info("Time in Wheelie Rewarding!");
  }
}
std::string TimeInWheelieDaily::GetSaveableData() const {
  Json j;
  j["Time"] = Number(_data.Time);
  j["TimeTarget"] = Number(_data.TimeTarget);
  return j.dump();
}
void TimeInWheelieDaily::ParseData(const std::string& text) {
  Json j = ParseObject(text);
  // Works on a copy and assigns it last, so a member that throws halfway leaves _data unchanged.
  // The copy starts from the current values, which therefore stand in for missing members.
  Data d = _data;
  Take(j, "Time", d.Time);
  Take(j, "TimeTarget", d.TimeTarget);
  // The fallback is the target already in place, normally the pool's, and 10 seconds only if that
  // is not positive either.
  Repair(d.TimeTarget, _data.TimeTarget > 0 ? _data.TimeTarget : 10.f, "TimeInWheelie");
  _data = d;
}
void TimeInWheelieDaily::ApplyVariant(const DailyBlueprint& v) {
  if (auto* b = VariantOf<TimeInWheelieDailyBlueprint>(v)) _data.TimeTarget = b->TimeTarget;
}
std::string TimeInWheelieDaily::DescriptionFormat(const std::string& text) const {
  return ReplaceAll(text, "{0}", TwoDigits(_data.TimeTarget));
}

// ---- riding: time above a speed

TimeInSpeedDaily::TimeInSpeedDaily() { Build(true); }
void TimeInSpeedDaily::OnBikeInitialized() {
  ConsoleLog::Log("[TimeInSpeedDaily] Initializing...");
  if (!_bike) _bike = SceneBike();
  Enabled = true;
}
void TimeInSpeedDaily::Tick() {
  if (!Enabled) return;
  // Time adds up over separate stretches; dropping below SpeedTarget pauses the count without
  // resetting it.
  if (_bike && _bike->CurrentAirSpeedKph() >= _data.SpeedTarget) _data.Time += engine::Time::DeltaTime();
  if (_data.Time >= _data.TimeTarget) {
    Enabled = false;
    engine::Log::Info("Time in Speed Rewarding!");
  }
}
std::string TimeInSpeedDaily::GetSaveableData() const {
  Json j;
  j["Time"] = Number(_data.Time);
  j["TimeTarget"] = Number(_data.TimeTarget);
  j["SpeedTarget"] = Number(_data.SpeedTarget);
  return j.dump();
}
void TimeInSpeedDaily::ParseData(const std::string& text) {
  Json j = ParseObject(text);
  Data d = _data;
  Take(j, "Time", d.Time);
  Take(j, "TimeTarget", d.TimeTarget);
  Take(j, "SpeedTarget", d.SpeedTarget);
  // Without a positive target DailyRatio would return 0 for good, and the challenge could not be
  // finished.
  Repair(d.TimeTarget, _data.TimeTarget > 0 ? _data.TimeTarget : 10.f, "TimeInSpeed");
  _data = d;
}
void TimeInSpeedDaily::ApplyVariant(const DailyBlueprint& v) {
  if (auto* b = VariantOf<TimeInSpeedDailyBlueprint>(v)) {
    _data.TimeTarget = b->TimeTarget;
    _data.SpeedTarget = b->SpeedTarget;
  }
}
std::string TimeInSpeedDaily::DescriptionFormat(const std::string& text) const {
  // {0} is the speed and {1} the time, the reverse of their order in the saved data.
  return ReplaceAll(ReplaceAll(text, "{0}", TwoDigits(_data.SpeedTarget)), "{1}", TwoDigits(_data.TimeTarget));
}

// ---- riding: distance in a wheelie or a stoppie

void DistanceDaily::OnBikeInitialized() {
  ConsoleLog::Log("[" + Id() + "Daily] Initializing...");
  if (!_bike) _bike = SceneBike();
  Enabled = true;
}
void DistanceDaily::Tick() {
  if (!Enabled) return;
  if (_bike && _bike->CurrentAirSpeedKph() > 2.f && InTrick(*_bike))
    _data.Distance += _bike->CurrentAirSpeedKph() / 3.6f * engine::Time::DeltaTime();
  if (_data.Distance >= _data.DistanceTarget) {
    Enabled = false;
    engine::Log::Info(std::string("Distance in ") + _trick + " Rewarding!");
  }
}
std::string DistanceDaily::GetSaveableData() const {
  Json j;
  j["Distance"] = Number(_data.Distance);
  j["DistanceTarget"] = Number(_data.DistanceTarget);
  return j.dump();
}
void DistanceDaily::ParseData(const std::string& text) {
  Json j = ParseObject(text);
  Data d = _data;
  Take(j, "Distance", d.Distance);
  Take(j, "DistanceTarget", d.DistanceTarget);
  // This code is shared by both distance trackers, so Id supplies the name for the warning.
  Repair(d.DistanceTarget, _data.DistanceTarget > 0 ? _data.DistanceTarget : 10.f, Id().c_str());
  _data = d;
}
std::string DistanceDaily::DescriptionFormat(const std::string& text) const {
  return ReplaceAll(text, "{0}", TwoDigits(_data.DistanceTarget));
}

// Build is called here and not in DistanceDaily's constructor, where Id, InTrick and ApplyVariant
// have no implementation yet.
DistanceInWheelieDaily::DistanceInWheelieDaily() : DistanceDaily("Wheelie") { Build(true); }
// Judges the wheelie by angle factor and a driven wheel on the ground, not by IsWheeling, so
// distance flown with that wheel in the air does not count.
bool DistanceInWheelieDaily::InTrick(const DailyBike& bike) const {
  return bike.CurrentAngleFactor() < 0.8f && bike.DriveWheelGrounded();
}
void DistanceInWheelieDaily::ApplyVariant(const DailyBlueprint& v) {
  if (auto* b = VariantOf<DistanceInWheelieDailyBlueprint>(v)) _data.DistanceTarget = b->DistanceTarget;
}

DistanceInStoppieDaily::DistanceInStoppieDaily() : DistanceDaily("Stoppie") { Build(true); }
bool DistanceInStoppieDaily::InTrick(const DailyBike& bike) const { return bike.IsStoppieing(); }
void DistanceInStoppieDaily::ApplyVariant(const DailyBlueprint& v) {
  if (auto* b = VariantOf<DistanceInStoppieDailyBlueprint>(v)) _data.DistanceTarget = b->DistanceTarget;
}

// ---- ads watched (counted by the panel's ad row)

WatchAdsDaily::WatchAdsDaily() {
  ConsoleLog::Log("[WatchAds Daily] Initializing...");
  // Ads do not depend on a bike, so no start signal is hooked; the count moves only through
  // OnAdWatched.
  Build(false);
}
float WatchAdsDaily::Progress() const { return Ratio(_data.AdsWatched, _data.AdWatchTarget); }
// Counts and checks the target in one step, as this tracker has no Tick. Ads past the target still
// count, so Progress can exceed 1.
void WatchAdsDaily::OnAdWatched() {
  ++_data.AdsWatched;
  if (_data.AdsWatched >= _data.AdWatchTarget) {
    Enabled = false;
    engine::Log::Info("Ads Rewarding!");
  }
}
std::string WatchAdsDaily::GetSaveableData() const {
  Json j;
  j["AdsWatched"] = _data.AdsWatched;
  j["AdWatchTarget"] = _data.AdWatchTarget;
  return j.dump();
}
void WatchAdsDaily::ParseData(const std::string& text) {
  Json j = ParseObject(text);
  Data d = _data;
  Take(j, "AdsWatched", d.AdsWatched);
  Take(j, "AdWatchTarget", d.AdWatchTarget);
  // The target starts at 0 and is normally set by the pool; 3 is used when neither the save nor
  // the pool gives a positive one.
  Repair(d.AdWatchTarget, _data.AdWatchTarget > 0 ? _data.AdWatchTarget : 3, "WatchAds");
  _data = d;
}
void WatchAdsDaily::ApplyVariant(const DailyBlueprint& v) {
  if (auto* b = VariantOf<WatchAdsDailyBlueprint>(v)) _data.AdWatchTarget = b->WatchAdsTarget;
}
std::string WatchAdsDaily::DescriptionFormat(const std::string& text) const {
  return ReplaceAll(text, "{0}", TwoDigits(_data.AdWatchTarget));
}

// ---- close calls with traffic

CloseCallsDaily::CloseCallsDaily() {
  ConsoleLog::Log("[CloseCalls Daily] Initializing...");
  Build(true);
}
float CloseCallsDaily::Progress() const { return Ratio(_data.CloseCalls, _data.CloseCallsTarget); }
void CloseCallsDaily::OnBikeInitialized() {
  // Registers once per tracker. A second handler after another bike start would count each close
  // call twice. The flag stays false while there is no scene bus, so a later start can still
  // register.
  if (!_listening) _listening = Listen<Signals::CloseCallSignal>(_alive, [this] { OnCloseCalls(); });
  Enabled = true;
}
// Only counts; the target is checked in Tick. Several close calls before the next Tick are all
// kept, even if the first already reaches the target.
void CloseCallsDaily::OnCloseCalls() {
  if (Enabled) ++_data.CloseCalls;
}
void CloseCallsDaily::Tick() {
  if (!Enabled) return;
  if (_data.CloseCalls >= _data.CloseCallsTarget) {
    Enabled = false;
    engine::Log::Info("Close Calls Rewarding!");
  }
}
std::string CloseCallsDaily::GetSaveableData() const {
  Json j;
  j["CloseCalls"] = _data.CloseCalls;
  j["CloseCallsTarget"] = _data.CloseCallsTarget;
  return j.dump();
}
void CloseCallsDaily::ParseData(const std::string& text) {
  Json j = ParseObject(text);
  Data d = _data;
  Take(j, "CloseCalls", d.CloseCalls);
  Take(j, "CloseCallsTarget", d.CloseCallsTarget);
  Repair(d.CloseCallsTarget, _data.CloseCallsTarget > 0 ? _data.CloseCallsTarget : 10, "CloseCalls");
  _data = d;
}
void CloseCallsDaily::ApplyVariant(const DailyBlueprint& v) {
  if (auto* b = VariantOf<CloseCallsDailyBlueprint>(v)) _data.CloseCallsTarget = b->CloseCallsTarget;
}
std::string CloseCallsDaily::DescriptionFormat(const std::string& text) const {
  return ReplaceAll(text, "{0}", TwoDigits(_data.CloseCallsTarget));
}

// ---- money gained (every Add of the wallet)

GetMoneyDaily::GetMoneyDaily() {
  ConsoleLog::Log("[GetMoney Daily] Initializing...");
  Build(false);
  // Money can be gained without a bike, so counting starts at construction instead of at a bike
  // start.
  Enabled = true;
  Code::GlobalControllers::PlayerWallet* wallet = nullptr;
  if (taJect::Container::TryResolvePermanent(wallet)) {
    std::weak_ptr<bool> weak = _alive;
    // The handle is kept for the destructor. If no wallet is registered it stays at -1, and the
    // tracker exists but receives no gains.
    _walletHandler = wallet->Subscribe(Code::GlobalControllers::PlayerWallet::WalletOperation::Add,
                                       [this, weak](int32_t amount) {
                                         if (auto a = weak.lock(); a && *a) OnPlayerGainedMoney(amount);
                                       });
  }
}
// Runs before ~Daily, so the wallet lets go of the handler while the tracker's base is still
// whole. The wallet is resolved again instead of stored, which covers one that has since left the
// container.
GetMoneyDaily::~GetMoneyDaily() {
  Code::GlobalControllers::PlayerWallet* wallet = nullptr;
  if (_walletHandler >= 0 && taJect::Container::TryResolvePermanent(wallet))
    wallet->Unsubscribe(Code::GlobalControllers::PlayerWallet::WalletOperation::Add, _walletHandler);
}
float GetMoneyDaily::Progress() const { return Ratio(_data.MoneyGained, _data.MoneyTarget); }
void GetMoneyDaily::OnPlayerGainedMoney(int32_t amount) {
  if (!Enabled) return;
  // The whole amount is added, even past the target: 900 plus 250 against a target of 1000 gives
  // 1150, a Progress of 1.15. Later gains are ignored because Enabled is then off.
  _data.MoneyGained += amount;
  if (_data.MoneyGained >= _data.MoneyTarget) {
    Enabled = false;
    engine::Log::Info("[GetMoney Daily] Rewarding!");
  }
}
std::string GetMoneyDaily::GetSaveableData() const {
  Json j;
  j["MoneyGained"] = _data.MoneyGained;
  j["MoneyTarget"] = _data.MoneyTarget;
  return j.dump();
}
void GetMoneyDaily::ParseData(const std::string& text) {
  Json j = ParseObject(text);
  Data d = _data;
  Take(j, "MoneyGained", d.MoneyGained);
  Take(j, "MoneyTarget", d.MoneyTarget);
  Repair(d.MoneyTarget, _data.MoneyTarget > 0 ? _data.MoneyTarget : 1000, "GetMoney");
  _data = d;
}
void GetMoneyDaily::ApplyVariant(const DailyBlueprint& v) {
  if (auto* b = VariantOf<GetMoneyDailyBlueprint>(v)) _data.MoneyTarget = b->MoneyTarget;
}
std::string GetMoneyDaily::DescriptionFormat(const std::string& text) const {
  return ReplaceAll(text, "{0}", TwoDigits(_data.MoneyTarget));
}

// ---- time fleeing cops (after a cop run's pickup)

RunFromCopsDaily::RunFromCopsDaily() { Build(true); }
// Unlike the other riding trackers, this one does not enable itself at the bike start. It only
// arms the pickup handler, and only in a Cop mission; otherwise Enabled stays as it was and Tick
// adds nothing.
void RunFromCopsDaily::OnBikeInitialized() {
  ConsoleLog::Log("[RunFromCopsDaily] Initializing...");
  if (!_bike) _bike = SceneBike();
  Code::GlobalControllers::GameData* gameData = nullptr;
  if (!taJect::Container::TryResolvePermanent(gameData)) return;
  if (gameData->MissionType != Missions::MissionType::Cop) {
    ConsoleLog::Log("[RunFromCopsDaily] Mission is not Cop, won't add to Daily");
    return;
  }
  // A repeated bike start registers another handler, but it only sets Enabled, so no time is
  // counted twice.
  Listen<Signals::PackageCollectedSignal>(_alive, [this] { OnPackageCollected(); });
}
void RunFromCopsDaily::OnPackageCollected() {
  engine::Log::Info("[RunFromCopsDaily] Starting Timer!");
  Enabled = true;
}
void RunFromCopsDaily::Tick() {
  if (!Enabled) return;
  // Every enabled frame counts, whatever the bike is doing; the clock runs from the pickup until
  // the target is met.
  _data.Time += engine::Time::DeltaTime();
  if (_data.Time >= _data.TimeTarget) {
    Enabled = false;
    engine::Log::Info("[RunFromCopsDaily] Rewarding!");
  }
}
std::string RunFromCopsDaily::GetSaveableData() const {
  Json j;
  j["Time"] = Number(_data.Time);
  j["TimeTarget"] = Number(_data.TimeTarget);
  j["SpeedTarget"] = Number(_data.SpeedTarget);
  return j.dump();
}
void RunFromCopsDaily::ParseData(const std::string& text) {
  Json j = ParseObject(text);
  Data d = _data;
  Take(j, "Time", d.Time);
  Take(j, "TimeTarget", d.TimeTarget);
  Take(j, "SpeedTarget", d.SpeedTarget);
  Repair(d.TimeTarget, _data.TimeTarget > 0 ? _data.TimeTarget : 10.f, "RunFromCops");
  _data = d;
}
void RunFromCopsDaily::ApplyVariant(const DailyBlueprint& v) {
  if (auto* b = VariantOf<RunFromCopsDailyBlueprint>(v)) _data.TimeTarget = b->TimeTargetInSeconds;
}
std::string RunFromCopsDaily::DescriptionFormat(const std::string& text) const {
  return ReplaceAll(text, "{0}", TwoDigits(_data.TimeTarget));
}

// ---- bike level-ups

MasteryDaily::MasteryDaily() {
  Build(true);
  // Hooked at construction, possibly before the bike start. OnBikeLeveledUp ignores level-ups
  // until OnBikeInitialized has set Enabled.
  Listen<Signals::BikeLeveledUpSignal>(_alive, [this] { OnBikeLeveledUp(); });
}
float MasteryDaily::Progress() const { return Ratio(_data.MasteryGained, _data.MasteryTarget); }
void MasteryDaily::OnBikeInitialized() {
  ConsoleLog::Log("[Mastery Daily] Initializing...");
  Enabled = true;
}
// Each signal counts as one level. The target is checked here because this tracker has no Tick.
void MasteryDaily::OnBikeLeveledUp() {
  if (!Enabled) return;
  engine::Log::Info("[Mastery Daily] Bike Leveled Up!");
  ++_data.MasteryGained;
  if (_data.MasteryGained >= _data.MasteryTarget) {
    Enabled = false;
    engine::Log::Info("[Mastery Daily] Rewarding!");
  }
}
std::string MasteryDaily::GetSaveableData() const {
  Json j;
  j["MasteryGained"] = _data.MasteryGained;
  j["MasteryTarget"] = _data.MasteryTarget;
  return j.dump();
}
void MasteryDaily::ParseData(const std::string& text) {
  Json j = ParseObject(text);
  Data d = _data;
  Take(j, "MasteryGained", d.MasteryGained);
  Take(j, "MasteryTarget", d.MasteryTarget);
  // The target starts at 0 until the pool sets it; a single level-up is the last resort.
  Repair(d.MasteryTarget, _data.MasteryTarget > 0 ? _data.MasteryTarget : 1, "Mastery");
  _data = d;
}
void MasteryDaily::ApplyVariant(const DailyBlueprint& v) {
  if (auto* b = VariantOf<MasteryDailyBlueprint>(v)) _data.MasteryTarget = b->MasteryTarget;
}
std::string MasteryDaily::DescriptionFormat(const std::string& text) const {
  return ReplaceAll(text, "{0}", TwoDigits(_data.MasteryTarget));
}

}  // namespace Game::Dailies
