/*
 * Starts single tweens on transforms, widgets and plain variables, moves engine time on, and
 * checks the values they write and the callbacks they fire. A tween made through Tweens does its
 * work in later time steps, while Kill, Complete and From act at once. The tests cover the life of
 * a tween from its delay to its kill, looking tweens up by target, which of two tweens on one
 * value wins, and special cases such as rotation and typed text. Most halfway checks use a linear
 * ease to keep the numbers simple.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {
class TweenTest : public testing_support::EngineTest {
 protected:
  // Kept beside the transform because one test destroys the whole object while its tween is
  // running.
  SceneObject* obj = nullptr;
  Transform* t = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    obj = &SceneObject::Create("Box");
    t = &obj->GetTransform();
  }
  float X() const { return t->LocalPosition().x; }
};
}  // namespace

TEST_F(TweenTest, AMoveReachesItsEndAtItsDurationAndCompletesOnce) {
  int completes = 0;
  Tween tw = Tweens::LocalMoveX(*t, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
  EXPECT_TRUE(tw.IsActive());
  // Making a tween does not write to its target, so the options chained after it are in place
  // before the first step.
  EXPECT_FLOAT_EQ(X(), 0) << "nothing moves before the next tween step";
  Seconds(0.5f);
  EXPECT_NEAR(X(), 5, 1e-4f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(X(), 10);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(tw.IsActive()) << "killed once complete";
  // Time goes on past the end to show that the finished tween neither writes again nor completes
  // twice.
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(X(), 10);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuad) {
  EXPECT_EQ(Tweens::DefaultEase(), Ease::OutQuad);
  Tweens::LocalMoveX(*t, 100, 1);
  Seconds(0.5f);
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so 75 of 100; a linear ease would give 50.
  EXPECT_NEAR(X(), 75, 1e-3f);
}

TEST_F(TweenTest, ADelayedTweenStartsFromWhereTheValueIsWhenItStarts) {
  int starts = 0;
  Tweens::LocalMoveX(*t, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { ++starts; });
  Seconds(0.25f);
  EXPECT_EQ(starts, 0);
  // The object is moved during the delay. The start value is read when the delay ends, so 1 s
  // after creation the tween is halfway from 4 to 10, at 7, and not halfway from 0.
  t->SetLocalPosition({4, 0, 0});
  Seconds(0.25f + 0.5f);
  EXPECT_EQ(starts, 1);
  EXPECT_NEAR(X(), 7, 1e-3f) << "halfway from 4, where it was when the delay ended";
}

TEST_F(TweenTest, LoopsRestartYoyoOrAddUp) {
  struct Case {
    LoopType type;
    float at15, at2;
  };
  // Positions at 1.5 s and 2 s for two loops of 0 to 10. Restart runs 0 to 10 again, Yoyo runs 10
  // back to 0, and Incremental carries on from 10 to 20, so halfway it stands at 15.
  const Case cases[] = {
      {LoopType::Restart, 5, 10},
      {LoopType::Yoyo, 5, 0},
      {LoopType::Incremental, 15, 20},
  };
  for (const Case& c : cases) {
    // The case before may have left the object at 10, 0 or 20, and the tween takes its start from
    // the current position.
    t->SetLocalPosition({});
    int steps = 0;
    Tweens::LocalMoveX(*t, 10, 1).SetEase(Ease::Linear).SetLoops(2, c.type).OnStepComplete([&] { ++steps; });
    Seconds(1.5f);
    EXPECT_NEAR(X(), c.at15, 1e-3f);
    Seconds(0.5f);
    EXPECT_NEAR(X(), c.at2, 1e-3f);
    // The last loop counts as a step as well, so two loops give two calls.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
  }
}

TEST_F(TweenTest, AnEndlessYoyoReachesBothEndsAgainAndAgain) {
  // No ease is set, so the default one applies; the checks fall on the turning points, where the
  // shape of the curve between them does not matter.
  Tweens::LocalMoveX(*t, 10, 0.5f).SetLoops(-1, LoopType::Yoyo);
  std::vector<float> highs, lows;
  for (int cycle = 0; cycle < 4; ++cycle) {
    Seconds(0.5f);
    highs.push_back(X());
    Seconds(0.5f);
    lows.push_back(X());
  }
  for (float h : highs) EXPECT_NEAR(h, 10, 0.01f);
  for (float l : lows) EXPECT_NEAR(l, 0, 0.01f);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, SnappingRelativeAndFrom) {
  auto& canvas = uitest::MakeCanvas();
  auto& panel = uitest::MakeRect("Panel", canvas, {1000, 0});
  std::vector<float> xs;
  Tweens::AnchorPosX(panel, 0, 0.5f, true).SetEase(Ease::OutCirc).OnUpdate([&] { xs.push_back(panel.AnchoredPosition().x); });
  Seconds(0.5f);
  // Without any recorded update the loop below would pass without checking a thing.
  ASSERT_FALSE(xs.empty());
  // The last argument of AnchorPosX asks for snapping, so each value written on the way is a whole
  // number, not just the last.
  for (float x : xs) EXPECT_EQ(x, std::round(x));
  EXPECT_EQ(panel.AnchoredPosition().x, 0);

  t->SetLocalPosition({10, 0, 0});
  // Relative means that 5 is added to the start: 10 + 5 = 15.
  Tweens::LocalMoveX(*t, 5, 0.5f).SetRelative();
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(X(), 15);

  t->SetLocalScale({1, 1, 1});
  // From turns the tween round: the given 0 becomes the start, and the scale the object had, 1,
  // becomes the end.
  Tweens::Scale(*t, 0, 0.3f).From();
  EXPECT_EQ(t->LocalScale(), (Vec3{0, 0, 0})) << "a from tween jumps to its start at once";
  Seconds(0.3f);
  EXPECT_EQ(t->LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteLandsOnTheEnd) {
  std::vector<std::string> calls;
  Tween a = Tweens::LocalMoveX(*t, 10, 1).OnComplete([&] { calls.push_back("a.complete"); }).OnKill([&] {
    calls.push_back("a.kill");
  });
  Seconds(0.25f);
  float there = X();
  // A plain kill leaves the value where it is and fires OnKill but not OnComplete.
  a.Kill();
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(X(), there);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.kill"}));

  Tween b = Tweens::LocalMoveX(*t, 20, 1).OnComplete([&] { calls.push_back("b.complete"); });
  Seconds(0.25f);
  b.Kill(true);
  EXPECT_FLOAT_EQ(X(), 20);
  EXPECT_EQ(calls.back(), "b.complete");
  EXPECT_FALSE(b.IsActive());
  // The handle outlives its tween. Calls on it, chained ones included, must neither move the
  // object nor fire "b.complete" a second time.
  b.Kill(true);
  b.SetDelay(3).Complete();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "b.complete"), 1) << "an inactive handle does nothing";
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
  auto& canvas = uitest::MakeCanvas();
  auto& img = uitest::MakeImage("Icon", canvas);
  // Four tweens on three targets: two on the box transform, the fade on the image itself, and the
  // slide on the image's rect transform.
  Tweens::LocalMoveX(*t, 10, 1);
  Tweens::Scale(*t, 2, 1);
  Tweens::Fade(img, 0, 1);
  Tweens::AnchorPosY(img.GetRectTransform(), 300, 1);
  EXPECT_TRUE(Tweens::IsTweening(*t));
  EXPECT_EQ(Tweens::Kill(*t), 2);
  EXPECT_FALSE(Tweens::IsTweening(*t));
  // Only the fade belongs to the image as a target, so the count is 1 and the slide keeps running.
  EXPECT_EQ(Tweens::Complete(img), 1);
  EXPECT_FLOAT_EQ(img.Alpha(), 0);
  EXPECT_TRUE(Tweens::IsTweening(img.GetRectTransform())) << "the rect's tweens belong to its transform";
  // The transform and the rect transform of a widget are the same target, so the slide is found
  // through either. Completing it on the way out lands it on 300.
  EXPECT_EQ(Tweens::Kill(img.GetTransform(), true), 1);
  EXPECT_FLOAT_EQ(img.GetRectTransform().AnchoredPosition().y, 300);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
  int completes = 0;
  Tween tw = Tweens::LocalMoveX(*t, 10, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
  Seconds(1.25f);
  // An endless tween has no final end to jump to. At 1.25 s it is in its second loop, which runs
  // from 10 back to 0, so completing lands on 0.
  tw.Complete();
  EXPECT_NEAR(X(), 0, 1e-4f) << "the second loop goes back to the start";
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, ATweenDiesQuietlyWithItsTargetOrItsLink) {
  int calls = 0;
  // Both callbacks raise the same counter, so a count of 0 later shows that neither ran when the
  // object was destroyed.
  Tweens::LocalMoveX(*t, 10, 1).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
  auto& owner = SceneObject::Create("Owner");
  float value = 0;
  // This tween drives a local variable through a callback and has no scene object as its target;
  // the link gives it an owner to die with.
  Tweens::Float(0, 1, 1, [&](float v) { value = v; }).SetLink(owner);
  Seconds(0.25f);
  Destroy(*obj);
  Destroy(owner);
  // Read after the owner is destroyed but before time goes on, so any later write to the variable
  // would show.
  float seen = value;
  Seconds(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(value, seen);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
  auto& other = SceneObject::Create("Other").GetTransform();
  Tweens::LocalMoveX(*t, 10, 0.5f);
  // SetUpdate(true) makes this tween follow unscaled time; the one above follows the time scale
  // and stands still at 0.
  Tweens::LocalMoveX(other, 10, 0.5f).SetUpdate(true);
  Time::SetTimeScale(0);
  Frames(40);
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_FLOAT_EQ(other.LocalPosition().x, 10);
  Time::SetTimeScale(1);
  // The full 0.5 s is still needed here, since none of the paused frames counted for the first
  // tween.
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(X(), 10);
}

TEST_F(TweenTest, APunchShakesAndReturnsExactlyToTheStart) {
  t->SetLocalScale({1, 1, 1});
  float highest = 1, lowest = 1;
  // The swing is over by the time Seconds returns, so its extremes are collected on each update.
  // They must come near 1 + 0.2 and fall below 1.
  Tweens::PunchScale(*t, {0.2f, 0.2f, 0.2f}, 1, 10, 1).OnUpdate([&] {
    highest = std::max(highest, t->LocalScale().x);
    lowest = std::min(lowest, t->LocalScale().x);
  });
  Seconds(1);
  EXPECT_EQ(t->LocalScale(), (Vec3{1, 1, 1}));
  EXPECT_GT(highest, 1.15f);
  EXPECT_LT(lowest, 0.9f) << "with elasticity 1 it swings back past the start";

  Quat start = Quat::Euler(0, 30, 0);
  t->SetLocalRotation(start);
  lowest = 1;
  Tweens::PunchRotation(*t, {0, 0, 20}, 0.5f, 6, 0);
  Seconds(0.5f);
  // This is an exact comparison, so a punch must put the start value itself back and not a sum
  // that comes close to it. The normalized form is what the rotation is compared with.
  EXPECT_EQ(t->LocalRotation(), start.Normalized());
}

TEST_F(TweenTest, RotationTakesTheShortWayUnlessToldOtherwise) {
  // From 350 to 10 the short way is 20 degrees through 0, which puts the halfway point at 0. The
  // long way would be at 180 by then.
  t->SetEulerAngles({0, 350, 0});
  Tweens::Rotate(*t, {0, 10, 0}, 1).SetEase(Ease::Linear);
  Seconds(0.5f);
  float yaw = t->EulerAngles().y;
  // Close to 0 the yaw may read as 0.01 or as 359.99; taking the smaller distance accepts both.
  EXPECT_NEAR(std::min(yaw, 360 - yaw), 0, 0.05f) << "through 0, not through 180";
  Seconds(0.5f);
  EXPECT_NEAR(t->EulerAngles().y, 10, 0.05f);

  t->SetLocalEulerAngles({0, 0, 0});
  // FastBeyond360 keeps the whole 720 degrees instead of taking the short way, which here would be
  // no turn at all. A quarter of the time is then 180 degrees and half of it a full turn.
  Tweens::LocalRotate(*t, {0, 720, 0}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Seconds(0.25f);
  EXPECT_NEAR(t->LocalEulerAngles().y, 180, 0.1f);
  Seconds(0.25f);
  // Adding 0.5 before the remainder moves the check away from the wrap: 359.99 becomes 0.49 and
  // 0.01 becomes 0.51, both near 0.5.
  EXPECT_NEAR(std::fmod(t->LocalEulerAngles().y + 0.5f, 360.f), 0.5f, 0.1f) << "a full turn at half time";

  // The 720 degree turn still has 0.5 s to go, so both tweens write the rotation; the one started
  // later decides what is read.
  Tweens::RotateQuaternion(*t, Quat::Euler(0, 90, 0), 0.5f);
  Seconds(0.5f);
  EXPECT_NEAR(t->EulerAngles().y, 90, 0.05f);
}

TEST_F(TweenTest, TheTweenThatStartedLaterWinsWhileBothRun) {
  // A starts now; B was made first but waits 0.5 s: once B runs, it is the later start.
  Tweens::LocalMoveX(*t, -100, 1).SetDelay(0.5f).SetEase(Ease::Linear);  // B
  Tweens::LocalMoveX(*t, 100, 2).SetEase(Ease::Linear);                  // A
  Seconds(0.25f);
  EXPECT_GT(X(), 0) << "only A runs";
  // At 0.5 s B starts from about 25, where A has brought the object. At 0.75 s it has covered a
  // quarter of the way to -100, 25 - 31.25 = -6.25, while A alone would stand at 37.5.
  Seconds(0.5f);
  EXPECT_LT(X(), 0) << "B started later and wins";
  Seconds(1);
  EXPECT_NEAR(X(), 100 * 1.75f / 2, 0.01f) << "B is done; A goes on alone";
}

TEST_F(TweenTest, WidgetColoursFadesFillsAndPadding) {
  auto& canvas = uitest::MakeCanvas();
  auto& img = uitest::MakeImage("Bar", canvas);
  auto& label = uitest::MakeRect("Label", canvas).GetSceneObject().AddComponent<Text>();
  auto& group = uitest::MakeRect("Group", canvas).GetSceneObject().AddComponent<CanvasGroup>();
  auto& mask = uitest::MakeRect("Mask", canvas).GetSceneObject().AddComponent<RectMask2D>();
  mask.SetPadding({0, 0, 670, 0});
  img.SetFillAmount(0);
  Tweens::ColorTo(img, {1, 0, 0, 1}, 0.5f);
  // 3 is out of range on purpose: the tween passes it on and the image limits it to 1.
  Tweens::FillAmount(img, 3, 0.5f);
  Tweens::Fade(label, 0, 0.5f);
  Tweens::Fade(group, 0.25f, 0.5f);
  Tweens::Padding(mask, {0, 0, 0, 0}, 0.5f);
  Seconds(0.5f);
  EXPECT_EQ(img.Color(), (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(img.FillAmount(), 1) << "the image clamps what the tween asks";
  EXPECT_FLOAT_EQ(label.Alpha(), 0);
  EXPECT_FLOAT_EQ(group.Alpha(), 0.25f);
  EXPECT_EQ(mask.Padding(), (Vec4{0, 0, 0, 0}));
}

TEST_F(TweenTest, TypingWritesTheTextCharacterByCharacter) {
  auto& canvas = uitest::MakeCanvas();
  auto& label = uitest::MakeRect("Level", canvas).GetSceneObject().AddComponent<Text>();
  // The text has 15 characters, so a third of the time writes 5 of them, the space after "Lv.1"
  // included.
  Tweens::TypeText(label, "Lv.1  ->  Lv. 2", 0.6f).SetEase(Ease::Linear);
  Seconds(0.2f);
  EXPECT_EQ(label.GetText(), "Lv.1 ");
  Seconds(0.4f);
  EXPECT_EQ(label.GetText(), "Lv.1  ->  Lv. 2");

  // The old text is replaced from the front: after one step "a" stands before the three remaining
  // x. Tags take no time of their own, the closing one comes in with "b", and "ç" counts as one
  // character although it is more than one byte in UTF-8.
  label.SetText("xxxx");
  Tweens::TypeText(label, "<color=red>ab</color>çd", 0.4f).SetEase(Ease::Linear);
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    Seconds(0.1f);
    seen.push_back(label.GetText());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"<color=red>axxx", "<color=red>ab</color>xx", "<color=red>ab</color>çx",
                                            "<color=red>ab</color>çd"}));
}

TEST_F(TweenTest, CallbacksComeInOrderAndAThrowingOneIsLogged) {
  std::vector<std::string> calls;
  Tweens::LocalMoveX(*t, 1, 0.1f)
      .SetLoops(2)
      .OnStart([&] { calls.push_back("start"); })
      .OnStepComplete([&] { calls.push_back("step"); })
      .OnComplete([&] {
        calls.push_back("complete");
        // A tween made here starts from the next step.
        Tweens::LocalMoveX(*t, 5, 0.1f);
        // The exception must stop at the tween system: it is logged, and "kill" still follows
        // "complete".
        throw std::runtime_error("callback failed");
      })
      .OnKill([&] { calls.push_back("kill"); });
  Seconds(0.2f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "step", "complete", "kill"}));
  EXPECT_TRUE(LogContains("callback failed"));
  EXPECT_FLOAT_EQ(X(), 1);
  // The move made inside the callback did not run in the step that created it, so x was still 1
  // above; now it has its 0.1 s.
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(X(), 5);
}

TEST_F(TweenTest, AnyValueThroughAGetterAndASetter) {
  float volume = 1;
  // The getter supplies the start, the setter receives each value. InQuad at half time is 0.25, so
  // going from 1 to 0 gives 0.75.
  Tweens::To([&] { return volume; }, [&](float v) { volume = v; }, 0.f, 0.5f).SetEase(Ease::InQuad);
  Seconds(0.25f);
  EXPECT_NEAR(volume, 0.75f, 1e-3f);
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(volume, 0);
  Vec2 v{};
  Tweens::To([&] { return v; }, [&](Vec2 x) { v = x; }, Vec2{4, -2}, 0.1f);
  Seconds(0.1f);
  EXPECT_EQ(v, (Vec2{4, -2}));
  // Even with no duration the value is written by a step and not by the call itself, hence the
  // single frame.
  Tween zero = Tweens::LocalMoveX(*t, 3, 0);
  Frames(1);
  EXPECT_FLOAT_EQ(X(), 3) << "a tween of no duration lands at its first step";
  EXPECT_FALSE(zero.IsActive());
}

TEST_F(TweenTest, SlidingAPanelByItsLocalXMovesItsRect) {
  // A chooser panel: placed at anchored x 1000, then slid home along its local x.
  auto& canvas = uitest::MakeCanvas();
  auto& panel = uitest::MakeImage("Panel", canvas, {}, {800, 600});
  auto& content = uitest::MakeImage("Content", panel, {}, {800, 600});
  content.GetRectTransform().SetAnchoredPosition({1000, 0});
  // The content is 800 wide and centred at 1000, so it spans 600 to 1400 and leaves the centre to
  // the panel behind it.
  EXPECT_EQ(EventSystem::Current().ObjectAt(uitest::At({0, 0})), &panel.GetSceneObject());
  // The tween is given the plain transform and writes local x, yet the anchored position and the
  // hit test must follow it.
  Tweens::LocalMoveX(content.GetTransform(), 0, 0.5f, true).SetEase(Ease::OutCirc);
  Seconds(0.25f);
  float x = content.GetRectTransform().AnchoredPosition().x;
  EXPECT_GT(x, 0);
  EXPECT_LT(x, 1000);
  EXPECT_EQ(x, std::round(x));
  Seconds(0.25f);
  EXPECT_EQ(content.GetRectTransform().AnchoredPosition(), (Vec2{0, 0}));
  EXPECT_EQ(EventSystem::Current().ObjectAt(uitest::At({0, 0})), &content.GetSceneObject()) << "it is where it looks";
}

TEST_F(TweenTest, APooledCopyOfAFloatingTextAnimatesOnItsOwn) {
  auto& canvas = uitest::MakeCanvas();
  auto& bar = uitest::MakeRect("Bar", canvas, {0, 0}, {300, 30});
  auto& templ = uitest::MakeRect("XpGained", bar, {}, {100, 30}).GetSceneObject().AddComponent<Text>();
  templ.SetText("10xp");
  templ.GetSceneObject().SetActive(false);
  auto& copyObj = Instantiate(templ.GetSceneObject(), &bar.GetTransform());
  // The template was switched off before it was copied, so the copy is switched on by itself and
  // the template stays hidden.
  copyObj.SetActive(true);
  auto& copy = *copyObj.GetComponent<Text>();
  auto& rect = *copyObj.GetComponent<RectTransform>();
  copy.SetText("25xp");
  Tweens::AnchorPosY(rect, 120, 0.5f, true).SetEase(Ease::OutCirc);
  Tweens::AnchorPosX(rect, 30, 0.4f, true).SetLoops(-1, LoopType::Yoyo);
  // The fade is the tween that ends the show: it completes at 0.6 s and hides the copy while the
  // endless x slide and the 1 s punch are still running.
  Tweens::Fade(copy, 0, 0.6f).OnComplete([&] { copyObj.SetActive(false); });
  Tweens::PunchScale(copyObj.GetTransform(), {0.2f, 0.2f, 0.2f}, 1);
  Seconds(0.6f);
  EXPECT_FALSE(copyObj.ActiveSelf());
  EXPECT_EQ(rect.AnchoredPosition().y, 120);
  EXPECT_EQ(templ.GetText(), "10xp");
  EXPECT_FLOAT_EQ(templ.Alpha(), 1) << "the template is untouched";
  // The x slide has no end of its own, so the tweens left on the copy are removed by target before
  // the count is checked.
  Tweens::Kill(rect);
  Tweens::Kill(copyObj.GetTransform());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}
