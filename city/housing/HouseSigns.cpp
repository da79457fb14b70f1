/*
 * Animates the door sign with two endless tweens that last as long as the component, and writes
 * the garage counter. The counter is worked out afresh at each enable from the save record and the
 * bike catalogue.
 */
#include "city/housing/HouseSigns.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/injection/Container.h"
#include "framework/state/BikeData.h"
#include "framework/state/LocalData.h"

namespace Game::Entities {

void TriggerSign::Start() {
  auto& t = GetTransform();
  _bob = engine::Tweens::MoveY(t, kBob, kBobSeconds).SetRelative().SetLoops(-1, engine::LoopType::Yoyo);
  // FastBeyond360 keeps the full 360 degrees, which would otherwise count as no turn. Linear
  // easing avoids a slowdown at each loop's seam.
  _turn = engine::Tweens::LocalRotate(t, {0, 360, 0}, kTurnSeconds, engine::RotateMode::FastBeyond360)
              .SetEase(engine::Ease::Linear)
              .SetRelative()
              .SetLoops(-1, engine::LoopType::Incremental);
}

void TriggerSign::OnDestroy() {
  // Endless loops never finish by themselves, so they are stopped before their transform goes.
  _bob.Kill();
  _turn.Kill();
}

int UIBikeCountPresenter::UsedSlots(const Code::MainMenu::LocalData& data,
                                    const Scriptables::BikeDataCatalogue* catalogue) {
  int used = 0;
  if (!data.OwnedBikes || !catalogue) return used;
  // Negative weights count as 0: weights 2, 1 and -1 give 3.
  for (const auto& bike : *data.OwnedBikes)
    if (bike.BikeId)
      if (const auto* entry = catalogue->Find(*bike.BikeId)) used += std::max(0, entry->PlayerInventoryWeight);
  return used;
}

void UIBikeCountPresenter::OnEnable() {
  auto* saves = Services::SaveService();
  if (!saves || !_bikeCountText) return;
  Scriptables::BikeDataCatalogue* catalogue = nullptr;
  taJect::Container::TryResolvePermanent(catalogue);
  _bikeCountText->SetText(std::to_string(UsedSlots(saves->Data, catalogue)) + " / " +
                          std::to_string(saves->Data.MaxBikes));
}

}  // namespace Game::Entities
