// The save record as another device or a person may have left it: the device's
// "LocalSave" text, the save history, one bike's entry and the cloud's account
// document. Whatever the bytes, reading never crashes; a record that reads writes back
// to a text that reads as the same record.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "framework/boot/AccountData.h"
#include "framework/state/LocalData.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Code::MainMenu;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::StartEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz_support::Text(data, size);

  if (auto parsed = ParseLocalData(text)) {
    const LocalData& record = *parsed.Value;
    (void)record.SavedAt();
    (void)record.HouseIndexOrFirst(4);
    auto again = ParseLocalData(ToJson(record));
    if (!again || !(*again.Value == record)) std::abort();  // the writer lost or changed something
    // The migration of a stored record is settled: migrating its text again changes nothing.
    const auto now = SaveClock::time_point(std::chrono::seconds(1777636800));  // 1 May 2026
    auto stored = ReadStoredLocalData(text, now);
    if (!stored) std::abort();  // it parsed a moment ago
    auto again2 = ReadStoredLocalData(ToJson(*stored.Value), now);
    if (!again2 || !(*again2.Value == *stored.Value)) std::abort();
  }
  if (auto bike = ParseSavedBike(text)) {
    auto again = ParseSavedBike(ToJson(*bike.Value));
    if (!again || !(*again.Value == *bike.Value)) std::abort();
  }
  if (auto sets = ParseLocalDataSets(text)) {
    auto again = ParseLocalDataSets(ToJson(*sets.Value));
    if (!again || !(*again.Value == *sets.Value)) std::abort();
  }
  // The cloud's account document.
  auto document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_discarded()) {
    std::string why;
    if (auto account = Game::Systems::Boot::AccountData::FromDocument(document, &why))
      (void)ReadStoredLocalData(account->data);
  }
  return 0;
}
