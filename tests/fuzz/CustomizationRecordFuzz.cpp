// A bike's customization record (the SerializedData text of a saved bike): reading
// never crashes and fails only with CustomizationRecordError; a record that reads
// writes back to a text that reads as the same record.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bike/customization/CustomizationRecord.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Code::Customization;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::StartEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SerializedBike record;
  try {
    record = ParseSerializedBike(fuzz_support::Text(data, size));
  } catch (const CustomizationRecordError&) {
    return 0;
  }
  SerializedBike again;
  try {
    again = ParseSerializedBike(ToJson(record));
  } catch (const CustomizationRecordError&) {
    std::abort();  // the writer made a text the reader refuses
  }
  if (!(again == record)) std::abort();
  return 0;
}
