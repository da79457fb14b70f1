// The data assets read from assets/ at run time, as a person editing them may leave
// them: the first byte picks the reader (the catalogues, the stickers, the console's
// player list, a bike template, the colour swatches, the input-action map, the audio
// mixer), the rest is the file. Whatever the text, each reader logs and falls back;
// nothing escapes it and nothing crashes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bike/customization/SerializedSticker.h"
#include "bike/rider/EquipmentCatalogue.h"
#include "content/BikeTemplates.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioResources.h"
#include "engine/core/Resources.h"
#include "engine/input/InputActionAsset.h"
#include "framework/console/AuthenticatedPlayerList.h"
#include "framework/state/BikeData.h"
#include "framework/state/PaintMaterialCatalogue.h"
#include "framework/state/PlayerHouseCatalogue.h"
#include "menus/customization/ColorSwatchConfig.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
std::string gRoot;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::StartEngine();
  gRoot = fuzz_support::Folder() + "/assets";
  engine::Resources::SetRoot(gRoot);
  engine::AudioResources::SetRoot(gRoot);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(fuzz_support::Text(data + 1, size - 1));
  switch (data[0] % 10) {
    case 0:
      fuzz_support::WriteFile(gRoot + "/fuzz.json", text);
      (void)Game::Scriptables::BikeDataCatalogue::Load("fuzz");
      break;
    case 1:
      fuzz_support::WriteFile(gRoot + "/fuzz.json", text);
      (void)Code::Housing::PlayerHouseCatalogue::Load("fuzz");
      break;
    case 2:
      fuzz_support::WriteFile(gRoot + "/fuzz.json", text);
      (void)Game::Scriptables::Paint::PaintMaterialCatalogue::Load("fuzz");
      break;
    case 3:
      fuzz_support::WriteFile(gRoot + "/fuzz.json", text);
      (void)Game::Scriptables::EquipmentCatalogue::Load("fuzz");
      break;
    case 4:
      fuzz_support::WriteFile(gRoot + "/Stickers/00 Fuzz.json", text);
      (void)Code::Stickers::SerializedSticker::LoadAll("Stickers");
      break;
    case 5:
      fuzz_support::WriteFile(gRoot + "/fuzz.json", text);
      (void)engine::Resources::Load<taConsole::AuthenticatedPlayerList>("fuzz");
      break;
    case 6:
      fuzz_support::WriteFile(gRoot + "/bikes/fuzz.json", text);
      (void)content::LoadBikeTemplate("fuzz");
      break;
    case 7:
      fuzz_support::WriteFile(gRoot + "/fuzz.json", text);
      if (auto config = engine::Resources::Load<Code::Customization::ColorSwatchConfig>("fuzz")) config->Reserialize();
      break;
    case 8:
      (void)engine::InputActionAsset::FromJson(text, "fuzz.json");
      break;
    case 9:
      fuzz_support::WriteFile(gRoot + "/audio/Fuzz.json", text);
      engine::AudioMixer::ClearLoaded();
      (void)engine::AudioMixer::Load("Fuzz");
      break;
  }
  return 0;
}
