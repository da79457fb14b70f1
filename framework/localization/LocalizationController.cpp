/*
 * Answers text lookups through tasks posted to the main thread. A single lookup is one task; a
 * list runs as a chain in which each answer is appended to a shared Batch and starts the next
 * lookup. The static entry points do not use the controller instance, which Awake records and
 * keeps across scene loads.
 */
#include "framework/localization/LocalizationController.h"

#include <exception>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/localization/StringTables.h"

namespace Game::Localization {

namespace {

// One lookup, answered on the main thread in a later frame.
void Lookup(const std::string& key, std::function<void(std::string)> done) {
  engine::MainThread::Post([key, done = std::move(done)] { done(StringTables::Get(key)); });
}

struct Batch {
  std::vector<std::string> keys;
  std::vector<std::string> texts;
  std::function<void(const std::vector<std::string>&)> callback;
};

// The count of texts doubles as the index of the next key: with two keys and one text, keys[1] is
// looked up. Each pending lambda holds the shared_ptr, which keeps the batch alive between tasks.
void Next(std::shared_ptr<Batch> batch) {
  if (batch->texts.size() == batch->keys.size()) {
    try {
      batch->callback(batch->texts);
    } catch (const std::exception& e) {
      engine::Log::Exception(std::string("[Localization Controller] ") + e.what());
    }
    return;
  }
  Lookup(batch->keys[batch->texts.size()], [batch](std::string text) {
    batch->texts.push_back(std::move(text));
    Next(batch);
  });
}

}  // namespace

void LocalizationController::LocalizeText(const std::string& key,
                                          std::function<void(const std::string&)> onStringLocalized) {
  Lookup(key, [key, cb = std::move(onStringLocalized)](std::string text) {
    engine::Log::Info("[Localization Controller] Localizing for key " + key + " : " + text);
    if (cb) cb(text);
  });
}

void LocalizationController::LocalizeTexts(std::vector<std::string> toLocalize,
                                           std::function<void(const std::vector<std::string>&)> onTextsLocalized) {
  auto batch = std::make_shared<Batch>();
  batch->keys = std::move(toLocalize);
  // Calling an empty std::function throws, so a no-op stands in for a missing callback.
  batch->callback = onTextsLocalized ? std::move(onTextsLocalized) : [](const std::vector<std::string>&) {};
  // Even an empty list answers in a later frame, as a routine would.
  engine::MainThread::Post([batch] { Next(batch); });
}

void LocalizationController::Awake() {
  engine::DontDestroyOnLoad(GetSceneObject());
  _instance = this;
}

}  // namespace Game::Localization
