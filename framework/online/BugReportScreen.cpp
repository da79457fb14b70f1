/*
 * Opens and closes the dialog by toggling its canvas, replays a short pop-in at each opening and
 * passes the typed text to the report service it owns. Awake binds the screen, Start creates the
 * service and records each part's resting pose, and Show animates back to those recorded poses.
 */
#include "framework/online/BugReportScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "framework/injection/Container.h"

namespace Game::Services {

void BugReportScreen::Awake() {
  engine::DontDestroyOnLoad(GetSceneObject());
  taJect::Container::BindPermanent<BugReportScreen>().To(this, *this);
}

// The service registers its console command: it is made once the console is there.
void BugReportScreen::Start() {
  _sendBugReportService = std::make_unique<SendBugReportService>();
  // An empty slot still gets an entry, so that one index means the same part in both lists.
  for (auto& part : _animatedParts)
    _restPoses.push_back(part ? std::pair{part->GetTransform().LocalScale(), part->GetTransform().LocalEulerAngles()}
                              : std::pair{engine::Vec3{1, 1, 1}, engine::Vec3{}});
  Hide();
}

void BugReportScreen::Show() {
  if (!_canvas) return;
  _canvas->SetEnabled(true);
  for (size_t i = 0; i < _animatedParts.size() && i < _restPoses.size(); ++i) {
    auto& part = _animatedParts[i];
    if (!part) continue;
    auto& t = part->GetTransform();
    // Starting from the stored pose, not the current one, keeps an interrupted opening from
    // becoming the new target.
    auto [scale, euler] = _restPoses[i];
    engine::Tweens::Kill(t);
    t.SetLocalScale(scale * 0.9f);
    engine::Tweens::Scale(t, scale, 0.2f);
    t.SetLocalEulerAngles({0, 0, 0});
    engine::Tweens::LocalRotate(t, euler, 0.3f);
  }
}

void BugReportScreen::SendReport() {
  if (_inputField && _sendBugReportService) _sendBugReportService->SendBugReport(_inputField->GetText());
  Hide();
}

void BugReportScreen::Hide() {
  if (_canvas) _canvas->SetEnabled(false);
}

bool BugReportScreen::IsShown() const { return _canvas && _canvas->Enabled(); }

}  // namespace Game::Services
