// The save record's JSON form at the size of a long-played save: 50 bikes, each with
// about 2 KB of customization text, and 50 entries in every other list; and the
// device part of CloudSavingService.Save with a full history in the store.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/SettingsStore.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/boot/GameServicesController.h"
#include "framework/boot/LocalSaveStore.h"
#include "framework/injection/Container.h"
#include "framework/state/GameData.h"
#include "framework/state/LocalData.h"

using namespace Code::MainMenu;

namespace {
// Builds a large but repeatable save record and times turning it into JSON, reading it back and
// saving it through the real service. Customization feeds LargeRecord, which the record benchmarks
// use whole and FullHistory cuts to three bikes and repeats 50 times. For the service benchmarks,
// SavingDevice sets up the engine, the container and a temporary store and fills the history
// before SaveLocally starts its timed loop. All values derive from loop indices, so runs stay
// comparable.
std::string Customization(int seed) {
  nlohmann::ordered_json j;
  int i = 0;
  // The size is taken from the serialized text on every pass, so the result is the first one of at
  // least 2048 bytes and overshoots by less than one slot.
  while (j.dump().size() < 2048) {
    // The quotes inside Text are escaped by dump() and once more when this whole text becomes a
    // string value in the record's JSON.
    j["Slot" + std::to_string(i)] = {{"PartId", "part_" + std::to_string(seed * 31 + i)},
                                     {"Color", "#a0b1c2"},
                                     {"Metallic", 0.25 * (i % 4)},
                                     {"Sticker", {{"Id", i}, {"Pos", {0.5, 0.25}}, {"Text", "\"quoted\""}}}};
    ++i;
  }
  return j.dump();
}

LocalData LargeRecord() {
  LocalData d = GetVirginSaveData();
  d.OwnedBikes->clear();
  d.SavedMissions->clear();
  // These two get new vectors instead of a clear(), so the push_back calls below work even if the
  // starting record has no list there.
  d.SavedDailies = std::vector<std::string>{};
  d.OwnedPaints = std::vector<int32_t>{};
  for (int i = 0; i < 50; ++i) {
    SavedBike b;
    b.BikeId = "bike_" + std::to_string(i);
    b.LocalBikeId = i;
    b.SerializedData = Customization(i);
    // Levels run from 1 to 20 and wrap: bike 19 has level 20, bike 20 has level 1 again.
    b.CurrentBikeLevel = 1 + i % 20;
    b.BikeTotalXp = i * 977;
    b.TotalDistanceDriven = i * 12.345;
    b.EquippedPoses = std::vector<int32_t>{i % 7, -1, i % 3};
    d.OwnedBikes->push_back(b);
    d.SavedMissions->push_back({"Chapter " + std::to_string(i), i});
    // Each daily is JSON text whose Data field is JSON text again; for i = 7 the inner part reads
    // {"MoneyGained":7,"MoneyTarget":1000}. The raw strings keep the backslashes that this nesting
    // needs.
    d.SavedDailies->push_back(R"({"Day":"123","DailyId":"GetMoney","Data":"{\"MoneyGained\":)" + std::to_string(i) +
                              R"(,\"MoneyTarget\":1000}","Completed":false,"Rewarded":false})");
    // Parts, stickers and houses were not cleared above, so these entries follow whatever the
    // starting record holds.
    d.OwnedParts->push_back("part_" + std::to_string(i));
    d.OwnedStickers->push_back(i);
    d.OwnedPaints->push_back(i);
    d.OwnedHouses->push_back(i);
  }
  return d;
}

void BM_SerializeLargeRecord(benchmark::State& state) {
  auto d = LargeRecord();
  size_t bytes = 0;
  for (auto _ : state) {
    auto text = ToJson(d);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SerializeLargeRecord)->Unit(benchmark::kMicrosecond);

void BM_ParseLargeRecord(benchmark::State& state) {
  auto text = ToJson(LargeRecord());
  for (auto _ : state) {
    auto r = ReadStoredLocalData(text);
    // A failed parse makes the benchmark report the error text instead of passing off a quick
    // failure as a good time.
    if (!r) state.SkipWithError(r.Error.c_str());
    benchmark::DoNotOptimize(r);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseLargeRecord)->Unit(benchmark::kMicrosecond);

// The save history at its cap: 50 records of a typical size (3 bikes).
LocalDataSets FullHistory() {
  // Only the bikes are cut down; the other lists keep their full length.
  auto d = LargeRecord();
  d.OwnedBikes->resize(3);
  LocalDataSets sets;
  // Records go in as finished JSON text, so serializing the history has to escape each one as a
  // string, adding a layer to the customization text within.
  for (int i = 0; i < 50; ++i) sets.Data.push_back(ToJson(d));
  return sets;
}

void BM_SerializeHistoryOf50(benchmark::State& state) {
  auto sets = FullHistory();
  for (auto _ : state) benchmark::DoNotOptimize(ToJson(sets));
}
BENCHMARK(BM_SerializeHistoryOf50)->Unit(benchmark::kMicrosecond);

void BM_ParseHistoryOf50(benchmark::State& state) {
  auto text = ToJson(FullHistory());
  for (auto _ : state) benchmark::DoNotOptimize(ParseLocalDataSets(text));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseHistoryOf50)->Unit(benchmark::kMicrosecond);
}  // namespace

// ---- CloudSavingService.Save on the device: stamp, serialize, store, write the file through ----

namespace {

// A guest's game on a device whose store already holds a full history; Save is then
// exactly the local part: stamp, serialize, store, write through to the file.
class SavingDevice {
 public:
  explicit SavingDevice(const LocalData& record) {
    std::string dir = (std::filesystem::temp_directory_path() / "ridecity-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, hence the writable local string; _dir takes the name only
    // once the folder exists.
    if (!mkdtemp(dir.data())) throw std::runtime_error("mkdtemp failed");
    _dir = dir;
    auto& app = engine::Application::Get();
    app.Reset();
    app.SetHeadless(true);
    engine::Log::SetStderrEnabled(false);
    taJect::Container::Initialize();
    // The store is redirected before the services are created, so what they read and write at
    // start-up already uses the temporary folder.
    engine::SettingsStore::SetDataDirectory(_dir);
    taJect::Container::BindPermanent<Code::GlobalControllers::GameData>().To(
        std::make_shared<Code::GlobalControllers::GameData>());
    auto& boot = engine::SceneObject::Create("Boot Services");
    _saves = &boot.AddComponent<Game::Services::CloudSavingService>();
    boot.AddComponent<Game::Services::GameServicesController>();
    app.RunFrames(1);
    // Guest mode and the record are set after the first frame, so start-up work done in that frame
    // cannot overwrite them.
    Game::Services::GameServicesController::IsGuestMode = true;
    _saves->Data = record;
    for (size_t i = 0; i < Game::Systems::Boot::kSaveHistoryLimit; ++i) _saves->AddSaveToSavesList();
  }
  ~SavingDevice() {
    engine::Application::Get().Reset();
    engine::SettingsStore::SetDataDirectory("");
    // The error_code overload reports a failed removal without throwing, since an exception
    // leaving a destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
  }
  Game::Services::CloudSavingService& Saves() { return *_saves; }
  // Bytes in the store's files: the record's, the history's and the rest.
  size_t StoreBytes() const {
    size_t n = 0;
    for (auto& e : std::filesystem::directory_iterator(_dir)) n += e.file_size();
    return n;
  }

 private:
  std::string _dir;
  // Not owned: the component belongs to the boot object and is gone after the reset in the
  // destructor.
  Game::Services::CloudSavingService* _saves = nullptr;
};

void SaveLocally(benchmark::State& state, const LocalData& record) {
  SavingDevice device(record);
  int xp = 0;
  for (auto _ : state) {
    // A new XP value on each pass means that no two saves in a row write the same record.
    device.Saves().Data.CurrentXpAmount = ++xp;
    device.Saves().Save();
  }
  state.counters["record_bytes"] = static_cast<double>(ToJson(record).size());
  state.counters["store_bytes"] = static_cast<double>(device.StoreBytes());
}

void BM_CloudSavingServiceSave_Local(benchmark::State& state) {
  auto d = LargeRecord();
  d.OwnedBikes->resize(3);
  SaveLocally(state, d);
}
// Real time is reported because CPU time would leave out waiting on the file system.
BENCHMARK(BM_CloudSavingServiceSave_Local)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CloudSavingServiceSave_LocalLargeRecord(benchmark::State& state) { SaveLocally(state, LargeRecord()); }
BENCHMARK(BM_CloudSavingServiceSave_LocalLargeRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
