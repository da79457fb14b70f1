// UI and tween figures: hit-testing a pointer against a tree of 2,000 widgets, and
// advancing 1,000 running tweens by one frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// Gives a benchmark an empty application to build in. Each benchmark here calls it before creating
// objects and ends with its own Reset, so no scene carries over into the next one.
void FreshEngine() {
  MainThread::Adopt();
  Log::SetStderrEnabled(false);
  Application::Get().Reset();
  Application::Get().SetHeadless(true);
}

// The parent is any Component, so a Canvas and a RectTransform both serve: only its transform is
// used. Callers reach the new object through the returned RectTransform to add an Image, a Button
// or a Text.
RectTransform& Rect(const std::string& name, Component& parent, Vec2 pos, Vec2 size) {
  auto& o = SceneObject::Create(name, &parent.GetTransform());
  auto& r = o.AddComponent<RectTransform>();
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(pos);
  return r;
}

// 20 panels of 10 rows of 5 buttons, each button with a label: 2,000 widgets, all of
// them raycast targets.
void BuildTree() {
  auto& canvas = SceneObject::Create("Canvas").AddComponent<Canvas>();
  // Counts graphics, not objects: a panel is one, a button two (its Image and its label's Text)
  // and a row none. The nested loops give 20 + 20 * 10 * 4 * 2 = 1,620.
  int widgets = 0;
  for (int p = 0; p < 20; ++p) {
    // Five columns 400 apart and four rows 250 apart. Panel 7 is column 2, row 1: x = -800 + 2 *
    // 400 = 0 and y = -400 + 250 = -150. The division p / 5 has to stay an integer one.
    auto& panel = Rect("Panel", canvas, {-800.f + (p % 5) * 400.f, -400.f + (p / 5) * 250.f}, {380, 230});
    panel.GetSceneObject().AddComponent<Image>();
    ++widgets;
    for (int row = 0; row < 10; ++row) {
      auto& line = Rect("Row", panel, {0, -100.f + row * 22.f}, {370, 20});
      for (int b = 0; b < 4 && widgets < 2000; ++b) {
        auto& button = Rect("Button", line, {-135.f + b * 90.f, 0}, {80, 18});
        button.GetSceneObject().AddComponent<Image>();
        button.GetSceneObject().AddComponent<Button>();
        auto& label = Rect("Label", button, {}, {70, 14}).GetSceneObject().AddComponent<Text>();
        label.SetText("Botão");
        widgets += 2;
      }
    }
  }
  // Adds the remaining 380 as small images directly under the canvas, all at the same spot, so
  // they overlap one another.
  while (widgets < 2000) {
    Rect("Extra", canvas, {0, 0}, {10, 10}).GetSceneObject().AddComponent<Image>();
    ++widgets;
  }
}

const Vec2 kPoints[] = {{960, 540}, {100, 100}, {1800, 1000}, {400, 700}, {1500, 300}, {5, 1075}, {1200, 820}, {700, 200}};

void BM_UiHitTest2000Widgets(benchmark::State& state) {
  FreshEngine();
  BuildTree();
  // Done before the timed loop, so the first refresh of the new tree isn't charged to the hit
  // tests.
  UISystem::Refresh();
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    UIRaycastHit h = UISystem::Raycast(kPoints[i++ % std::size(kPoints)]);
    hits += h ? 1 : 0;
    benchmark::DoNotOptimize(h);
  }
  // The loop raises i once per raycast, so this is the fraction that hit something. The floor of 1
  // avoids a division by zero if no iteration ran.
  state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(std::max<size_t>(i, 1));
  Application::Get().Reset();
}
BENCHMARK(BM_UiHitTest2000Widgets)->Unit(benchmark::kMicrosecond);

// The whole pointer-event path: hit test, then exit/enter and move handling.
void BM_UiPointerMoveEvent2000Widgets(benchmark::State& state) {
  FreshEngine();
  BuildTree();
  UISystem::Refresh();
  EventSystem& es = EventSystem::Current();
  size_t i = 0;
  for (auto _ : state) es.PointerMove(kPoints[i++ % std::size(kPoints)]);
  Application::Get().Reset();
}
BENCHMARK(BM_UiPointerMoveEvent2000Widgets)->Unit(benchmark::kMicrosecond);

// Layout and geometry rebuild of the same tree after a change (once per frame at most).
void BM_UiRebuild2000Widgets(benchmark::State& state) {
  FreshEngine();
  BuildTree();
  for (auto _ : state) {
    // Marked on each pass, so that every timed Refresh has a change to process.
    UISystem::MarkDirty();
    UISystem::Refresh();
  }
  Application::Get().Reset();
}
BENCHMARK(BM_UiRebuild2000Widgets)->Unit(benchmark::kMicrosecond);

// 1,000 endless tweens of the kinds the HUD runs: moves, anchored slides, fades, scales.
void BM_Advance1000Tweens(benchmark::State& state) {
  FreshEngine();
  auto& canvas = SceneObject::Create("Canvas").AddComponent<Canvas>();
  // Two tweens on each of 250 things and two on each of 250 toasts make 1,000. The moves last from
  // 1 s to 1.249 s, so they turn round on different frames, and endless loops keep tweens from
  // finishing during the run.
  for (int i = 0; i < 250; ++i) {
    auto& o = SceneObject::Create("Thing");
    Tweens::LocalMove(o.GetTransform(), {10, 5, 0}, 1.f + i * 0.001f).SetLoops(-1, LoopType::Yoyo);
    Tweens::Scale(o.GetTransform(), 2, 0.7f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
  }
  for (int i = 0; i < 250; ++i) {
    auto& r = Rect("Toast", canvas, {-500, 0}, {100, 40});
    auto& img = r.GetSceneObject().AddComponent<Image>();
    Tweens::AnchorPosX(r, 0, 0.3f, true).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutCirc);
    Tweens::Fade(img, 0, 0.5f).SetLoops(-1, LoopType::Yoyo);
  }
  auto& manager = tween_detail::TweenManager::Get();
  // This step stays outside the timed loop, so the cost of starting the tweens isn't measured.
  manager.Update(1.f / 60, 1.f / 60);  // all started
  state.counters["tweens"] = Tweens::ActiveCount();
  for (auto _ : state) manager.Update(1.f / 60, 1.f / 60);
  Application::Get().Reset();
}
BENCHMARK(BM_Advance1000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
