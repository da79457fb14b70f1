// A scene with sound for the effect and music tests: its own settings store, the
// container with a signal bus bound, the game's generated sounds, and the effect
// controller with every configured effect and its UI-sound listener.
#pragma once
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioResources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "framework/audio/GeneratedSounds.h"
#include "framework/audio/SfxController.h"
#include "framework/audio/SfxControllerListener.h"
#include "framework/injection/Container.h"
#include "framework/signals/SignalSystem.h"
#include "tests/engine/online/OnlineTestSupport.h"
#include "tests/support/EngineTest.h"

namespace sound_test {

class SoundTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SettingsStore::SetDataDirectory(folder.Path());
    taJect::Container::Initialize();
    bus = std::make_shared<Game::Signals::SignalSystem>();
    taJect::Container::Bind<Game::Signals::SignalSystem>().To(bus);
    Game::Audio::RegisterGeneratedSounds();
    mixer = engine::AudioMixer::Load("MainAudioMixer");
  }
  void TearDown() override {
    engine::SettingsStore::SetDataDirectory("");
    engine::SettingsStore::Reload();
    EngineTest::TearDown();
  }

  Game::Audio::SfxController& MakeController() {
    auto& o = engine::SceneObject::Create("Sfx Controller");
    engine::World::Get().BeginBuilding(o);
    auto& c = o.AddComponent<Game::Audio::SfxController>();
    c._sfxMixer = mixer->FindGroup("Effects");
    c._bgmMixer = mixer->FindGroup("Music");
    c.SfxFolders = Game::Audio::LoadSfxFolders();
    o.AddComponent<Game::Audio::SfxControllerListener>();
    engine::World::Get().EndBuilding(o);
    return c;
  }

  float Exposed(const char* parameter) const {
    float db = 999;
    mixer->GetFloat(parameter, db);
    return db;
  }

  online_test::TempFolder folder;
  std::shared_ptr<Game::Signals::SignalSystem> bus;
  std::shared_ptr<engine::AudioMixer> mixer;
};

}  // namespace sound_test
