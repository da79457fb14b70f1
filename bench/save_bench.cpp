// The save record's JSON form at the size of a long-played save: 50 bikes, each with
// about 2 KB of customization text, and 50 entries in every other list.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "framework/state/LocalData.h"

using namespace Code::MainMenu;

namespace {
std::string Customization(int seed) {
  nlohmann::ordered_json j;
  int i = 0;
  while (j.dump().size() < 2048) {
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
  d.SavedDailies = std::vector<std::string>{};
  d.OwnedPaints = std::vector<int32_t>{};
  for (int i = 0; i < 50; ++i) {
    SavedBike b;
    b.BikeId = "bike_" + std::to_string(i);
    b.LocalBikeId = i;
    b.SerializedData = Customization(i);
    b.CurrentBikeLevel = 1 + i % 20;
    b.BikeTotalXp = i * 977;
    b.TotalDistanceDriven = i * 12.345;
    b.EquippedPoses = std::vector<int32_t>{i % 7, -1, i % 3};
    d.OwnedBikes->push_back(b);
    d.SavedMissions->push_back({"Chapter " + std::to_string(i), i});
    d.SavedDailies->push_back(R"({"Day":"123","DailyId":"GetMoney","Data":"{\"MoneyGained\":)" + std::to_string(i) +
                              R"(,\"MoneyTarget\":1000}","Completed":false,"Rewarded":false})");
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
    if (!r) state.SkipWithError(r.Error.c_str());
    benchmark::DoNotOptimize(r);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseLargeRecord)->Unit(benchmark::kMicrosecond);

// The save history at its cap: 50 records of a typical size (3 bikes).
LocalDataSets FullHistory() {
  auto d = LargeRecord();
  d.OwnedBikes->resize(3);
  LocalDataSets sets;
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
