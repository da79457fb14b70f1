/*
 * Drives the chase HUD from two sources. Each frame Update reads the controller's meter and the
 * mission system's run level and sets the bars and stars from them, while the mission system calls
 * Show, UpdateMoneyGained and UpdateMultiplier on events of the run. Start must come first, since
 * it binds the presenter through which the mission system finds it. The last meter reading is kept
 * between frames so that the swelling and pulsing start and stop on a crossing, not on every
 * frame.
 */
#include "city/cops/CopEscapedCapturedPresenter.h"

#include <cmath>

#include "city/cops/CopControllerEntity.h"
#include "city/cops/CopMissionSystem.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/loop/LevelUpdateSystem.h"

namespace Game::Cops {

using engine::Tweens;
using engine::Vec2;
using engine::Vec3;

namespace {
void Fill(const engine::Ref<engine::Image>& image, float amount) {
  if (auto* i = image.Get()) i->SetFillAmount(amount);
}
// A missing image reads as empty, so a bar that is not wired up does not stop Update.
float FillOf(const engine::Ref<engine::Image>& image) {
  auto* i = image.Get();
  return i ? i->FillAmount() : 0.f;
}
void ScaleTo(const engine::Ref<engine::RectTransform>& r, float scale, float duration) {
  if (auto* rect = r.Get()) Tweens::Scale(rect->GetTransform(), scale, duration).SetLink(*rect);
}
void ScaleTo(const engine::Ref<engine::Image>& i, float scale, float duration) {
  if (auto* image = i.Get()) Tweens::Scale(image->GetTransform(), scale, duration).SetLink(*image);
}
}  // namespace

void CopEscapedCapturedPresenter::Start() {
  // The return comes before the binding, so outside a cop run the presenter does not register
  // itself and the mission system's null checks skip the HUD calls.
  if (!IsCopRun()) {
    GetSceneObject().SetActive(false);
    return;
  }
  // This may find nothing yet; Update looks again each frame until a controller turns up.
  _controller = taJect::Container::Find<CopControllerEntity>();
  taJect::Container::Bind<CopEscapedCapturedPresenter>().To(this);
  Fill(CapturedFillImage, 0);
  Fill(EscapedFillImage, 0);
  for (auto& star : RunLevelStars)
    if (auto* s = star.Get()) s->GetSceneObject().SetActive(false);
  if (auto* money = MoneyGained.Get()) money->SetText("0.00");
  if (auto* multiplier = CurrentMultiplier.Get()) multiplier->SetText("1x");
  Hide();
}

void CopEscapedCapturedPresenter::Hide() {
  if (auto* bar = CaptureBarParent.Get()) bar->SetAnchoredPosition({bar->AnchoredPosition().x, kHiddenY});
  if (auto* stars = StarsParent.Get()) stars->SetAnchoredPosition({stars->AnchoredPosition().x, kHiddenY});
}

void CopEscapedCapturedPresenter::Show() {
  // The mission system calls this at the start of every leg through OnPackageCollected. The flag
  // lets only the first call slide the HUD in.
  if (_showed) return;
  _showed = true;
  if (auto* bar = CaptureBarParent.Get()) Tweens::AnchorPosY(*bar, kBarShownY, 0.3f).SetLink(*bar);
  if (auto* stars = StarsParent.Get()) Tweens::AnchorPosY(*stars, kStarsShownY, 0.3f).SetDelay(0.2f).SetLink(*stars);
}

void CopEscapedCapturedPresenter::UpdateMoneyGained(const std::string& text) {
  taConsole::ConsoleLog::Log(text);
  auto* money = MoneyGained.Get();
  if (!money) return;
  Tweens::TypeText(*money, text, 0.3f).SetLink(*money);
  Tweens::PunchScale(money->GetTransform(), Vec3::One() * 0.4f, 0.3f).SetLink(*money);
}

void CopEscapedCapturedPresenter::UpdateMultiplier(float multiplier) {
  auto* text = CurrentMultiplier.Get();
  if (!text) return;
  // One decimal is kept even for whole values, so 2 is written with a decimal zero.
  text->SetText(engine::Format("{0,0:0.0}x", multiplier));
  Tweens::PunchScale(text->GetTransform(), Vec3::One() * 0.2f, 0.3f).SetLink(*text);
  Tweens::PunchRotation(text->GetTransform(), {0, 0, engine::Random::Range(-30.f, 30.f)}, 0.3f).SetLink(*text);
}

void CopEscapedCapturedPresenter::Update() {
  if (!_controller) _controller = taJect::Container::Find<CopControllerEntity>();
  if (!_missionSystem)
    if (auto* loop = taJect::Container::Find<Systems::Level::LevelUpdateSystem>()) loop->TryGetSystem(_missionSystem);
  auto* controller = _controller.Get();
  if (!controller) return;
  // Without a mission system the level counts as 0 and no star is lit. At run level 2 the stars
  // with index 0 and 1 are on; SetActive is called only for a star whose state differs.
  int runLevel = _missionSystem ? _missionSystem->RunLevel() : 0;
  for (size_t i = 0; i < RunLevelStars.size(); ++i)
    if (auto* s = RunLevelStars[i].Get(); s && s->GetSceneObject().ActiveSelf() != (static_cast<int>(i) < runLevel))
      s->GetSceneObject().SetActive(static_cast<int>(i) < runLevel);

  float meter = controller->RawEscapedCapturedMeter();
  float step = engine::Time::DeltaTime();
  const float hold = CopControllerEntity::kCaptureHold;
  if (meter < 0) {
    Fill(EscapedFillImage, 0);
    // The fill moves on from what is shown now, by at most the frame time. With a fill of 0.2, a
    // meter of -0.5 and a frame of 0.02 s it becomes 0.22.
    Fill(CapturedFillImage, engine::Mathf::MoveTowards(FillOf(CapturedFillImage), std::fabs(meter), step));
    // True only on the frame that crosses below the hold, for example from -0.69 to -0.72 with a
    // hold of -0.7. The old reading is compared with equality included, so a frame that lands
    // exactly on the hold does not lose the crossing.
    if (meter < hold && _lastRawEscapedCapturedMeter >= hold) {
      ScaleTo(CapturedBarParent, 1.3f, 0.3f);
      ScaleTo(CapturedFillImage, 1.3f, 0.3f);
      if (auto* busted = BustedText.Get()) {
        // The pulse loops without end, so an earlier one has to be killed before its handle is
        // overwritten.
        _bustedPulse.Kill();
        _bustedPulse = Tweens::Scale(busted->GetTransform(), 1.3f, 0.3f)
                           .SetEase(engine::Ease::Linear)
                           .SetLoops(-1, engine::LoopType::Yoyo)
                           .SetLink(*busted);
      }
    } else if (meter > hold && _lastRawEscapedCapturedMeter <= hold) {
      ScaleTo(CapturedBarParent, 1, 0.3f);
      ScaleTo(CapturedFillImage, 1, 0.3f);
      // Stopped before the text is scaled back, or the endless pulse and the new tween would both
      // drive the same scale.
      _bustedPulse.Kill();
      ScaleTo(BustedText, 1, 0.2f);
    }
  } else {
    Fill(CapturedFillImage, 0);
    // A meter of exactly 0 empties this side at once instead of letting it run down; the captured
    // side has just been emptied as well.
    Fill(EscapedFillImage, meter == 0 ? 0.f : engine::Mathf::MoveTowards(FillOf(EscapedFillImage), meter, step));
  }
  // Stored last, because the crossing tests above need the previous frame's value.
  _lastRawEscapedCapturedMeter = meter;
}

}  // namespace Game::Cops
