/*
 * Builds sequences of tweens, lets engine time run with Seconds or Frames, and compares positions
 * and callback logs with the timeline worked out by hand. Appended parts extend the timeline,
 * while joined and inserted ones share time already on it. The tests go on to loops, delays,
 * killing, replaying, and who controls a tween once a sequence holds it. Time adds up within a
 * test, so each expected value depends on all the waits before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {
class SequenceTest : public testing_support::EngineTest {
 protected:
  // Points into the "Box" object made anew for each test in SetUp; it is null until then.
  Transform* t = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    t = &SceneObject::Create("Box").GetTransform();
  }
  float X() const { return t->LocalPosition().x; }
  float Y() const { return t->LocalPosition().y; }
  // Linear easing makes the share of time equal the share of distance, so the expected positions
  // can be worked out in the head.
  Tween MoveX(float to, float d) { return Tweens::LocalMoveX(*t, to, d).SetEase(Ease::Linear); }
  Tween MoveY(float to, float d) { return Tweens::LocalMoveY(*t, to, d).SetEase(Ease::Linear); }
};
}  // namespace

TEST_F(SequenceTest, AppendJoinIntervalInsertAndCallbacksShareOneTimeline) {
  std::vector<std::string> calls;
  Sequence s = Tweens::NewSequence();
  // The timeline: x goes to 10 from 0 to 1 s while the joined y move runs from 0 to 0.5 s, then
  // comes a rest until 1.5 s and x goes back by 2.5 s. "quarter" sits at 0.25 s and does not
  // lengthen anything; "end" sits at 2.5 s.
  s.Append(MoveX(10, 1))
      .Join(MoveY(10, 0.5f))
      .AppendInterval(0.5f)
      .Append(MoveX(0, 1))
      .InsertCallback(0.25f, [&] { calls.push_back("quarter"); })
      .AppendCallback([&] { calls.push_back("end"); });
  s.OnComplete([&] { calls.push_back("complete"); });
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  EXPECT_EQ(Tweens::ActiveCount(), 1) << "the sequence holds its tweens";

  Seconds(0.5f);
  EXPECT_NEAR(X(), 5, 1e-3f);
  EXPECT_NEAR(Y(), 10, 1e-3f);
  EXPECT_EQ(calls, (std::vector<std::string>{"quarter"}));
  Seconds(0.75f);
  EXPECT_NEAR(X(), 10, 1e-3f) << "resting through the interval";
  // The clock is now at 0.5 + 0.75 + 0.75 = 2 s, halfway through the way back that began at 1.5 s.
  Seconds(0.75f);
  EXPECT_NEAR(X(), 5, 1e-3f);
  Seconds(0.5f);
  EXPECT_NEAR(X(), 0, 1e-3f);
  EXPECT_EQ(calls, (std::vector<std::string>{"quarter", "end", "complete"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ABannerSlidesInWaitsAndSlidesOut) {
  auto& canvas = uitest::MakeCanvas();
  auto& banner = uitest::MakeImage("Banner", canvas, {-500, 0});
  Sequence s = Tweens::NewSequence();
  // Slide in until 0.3 s, fade until 0.5 s, wait until 1.5 s, slide out until 1.6 s. The waits
  // below stop at 0.3, 1.5 and 1.6 s, the edges of those parts.
  s.Append(Tweens::AnchorPosX(banner.GetRectTransform(), 0, 0.3f).SetEase(Ease::OutBack))
      .Append(Tweens::Fade(banner, 0, 0.2f))
      .AppendInterval(1)
      .Append(Tweens::AnchorPosX(banner.GetRectTransform(), -500, 0.1f).SetEase(Ease::InBack));
  Seconds(0.3f);
  EXPECT_NEAR(banner.GetRectTransform().AnchoredPosition().x, 0, 1e-3f);
  Seconds(1.2f);
  EXPECT_NEAR(banner.GetRectTransform().AnchoredPosition().x, 0, 1e-3f);
  EXPECT_FLOAT_EQ(banner.Alpha(), 0);
  Seconds(0.1f);
  EXPECT_NEAR(banner.GetRectTransform().AnchoredPosition().x, -500, 1e-3f);
}

TEST_F(SequenceTest, ARestartingSequencePlaysFromItsStartEachLoop) {
  int steps = 0;
  // One pass takes 2 s, so 1.5 s is halfway from 10 to 20, 2.5 s is halfway through the first move
  // of the second pass, and 6 s ends the third. The step callback counts passes of the whole
  // sequence, not its two moves.
  Tweens::NewSequence().Append(MoveX(10, 1)).Append(MoveX(20, 1)).SetLoops(3).Tween::OnStepComplete([&] { ++steps; });
  Seconds(1.5f);
  EXPECT_NEAR(X(), 15, 1e-3f);
  Seconds(1);
  EXPECT_NEAR(X(), 5, 1e-3f) << "the second loop starts again from 0";
  Seconds(3.5f);
  EXPECT_NEAR(X(), 20, 1e-3f);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, AYoyoSequenceGoesBackThroughItsTweens) {
  // A pass is 2 s each way. At 2.5 s the way back has undone half of the y move and has not yet
  // reached the x move; at 4 s both are undone.
  Tweens::NewSequence().Append(MoveX(10, 1)).Append(MoveY(10, 1)).SetLoops(-1, LoopType::Yoyo);
  Seconds(2);
  EXPECT_NEAR(X(), 10, 1e-3f);
  EXPECT_NEAR(Y(), 10, 1e-3f);
  Seconds(0.5f);
  EXPECT_NEAR(Y(), 5, 1e-3f) << "back down the second tween first";
  EXPECT_NEAR(X(), 10, 1e-3f);
  Seconds(1.5f);
  EXPECT_NEAR(X(), 0, 1e-3f);
  EXPECT_NEAR(Y(), 0, 1e-3f);
  Seconds(2);
  EXPECT_NEAR(X(), 10, 1e-3f) << "and forward again";
}

TEST_F(SequenceTest, AnEndlessCarouselKeepsItsRhythm) {
  auto& canvas = uitest::MakeCanvas();
  auto& picture = uitest::MakeImage("Picture", canvas, {520, 0}).GetRectTransform();
  // A cycle is three rests of 1.2 s and three slides of 0.8 s, 6 s in all. It ends at 520, where
  // it began, so the restart shows no jump.
  Tweens::NewSequence()
      .AppendInterval(1.2f)
      .Append(Tweens::AnchorPosX(picture, 0, 0.8f, true))
      .AppendInterval(1.2f)
      .Append(Tweens::AnchorPosX(picture, -520, 0.8f, true))
      .AppendInterval(1.2f)
      .Append(Tweens::AnchorPosX(picture, 520, 0.8f, true))
      .SetLoops(-1);
  for (int loop = 0; loop < 3; ++loop) {
    Seconds(1.2f);
    EXPECT_NEAR(picture.AnchoredPosition().x, 520, 1e-3f) << "loop " << loop;
    // This wait covers a slide of 0.8 s and the rest of 1.2 s after it, so the check falls just
    // before the next slide sets off. Three cycles, 18 s, would show any drift in the timing.
    Seconds(2.0f);
    EXPECT_NEAR(picture.AnchoredPosition().x, 0, 1e-3f) << "loop " << loop;
    Seconds(2.0f);
    EXPECT_NEAR(picture.AnchoredPosition().x, -520, 1e-3f) << "loop " << loop;
    Seconds(0.8f);
    EXPECT_NEAR(picture.AnchoredPosition().x, 520, 1e-3f) << "loop " << loop;
  }
}

TEST_F(SequenceTest, ATweensDelayShiftsItOnTheTimeline) {
  Tweens::NewSequence().Append(MoveX(10, 1).SetDelay(0.5f));
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(X(), 0);
  Seconds(0.5f);
  EXPECT_NEAR(X(), 5, 1e-3f);
}

TEST_F(SequenceTest, KillingATargetStopsTheSequencesThatMoveIt) {
  auto& other = SceneObject::Create("Other").GetTransform();
  Sequence s = Tweens::NewSequence();
  s.Append(MoveX(10, 1)).Join(Tweens::LocalMoveX(other, 10, 1));
  Seconds(0.5f);
  // The count is of sequences, not of the tweens inside: one tween on the target is enough to take
  // down the sequence, and with it the joined move of the other object.
  EXPECT_EQ(Tweens::Kill(*t), 1);
  EXPECT_FALSE(s.IsActive());
  float x = other.LocalPosition().x;
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(other.LocalPosition().x, x) << "the whole sequence stopped";

  Sequence done = Tweens::NewSequence();
  done.Append(MoveX(3, 1)).Append(MoveY(4, 1));
  Seconds(0.2f);
  // At 0.2 s the y move has not begun, yet completing must still carry it to its end.
  done.Kill(true);
  EXPECT_FLOAT_EQ(X(), 3);
  EXPECT_FLOAT_EQ(Y(), 4) << "completing a sequence runs every tween to its end";
}

TEST_F(SequenceTest, ATweenInsideASequenceIsTheSequences) {
  Tween inner = MoveX(10, 1);
  Sequence s = Tweens::NewSequence();
  s.Append(inner);
  // From here on the handle still names a live tween, but Kill and SetLoops through it change
  // nothing.
  inner.Kill();
  inner.SetLoops(5);
  EXPECT_TRUE(inner.IsActive()) << "its own controls are the sequence's now";
  Sequence other = Tweens::NewSequence();
  other.Append(inner);
  EXPECT_TRUE(LogContains("no other sequence"));
  Seconds(1);
  EXPECT_NEAR(X(), 10, 1e-3f);
  // A tween without an end would leave no point in time for whatever follows it, so putting one in
  // a sequence is reported in the log.
  Tweens::NewSequence().Append(Tweens::LocalMoveY(*t, 1, 0.5f).SetLoops(-1));
  EXPECT_TRUE(LogContains("endless tween inside a sequence"));
}

TEST_F(SequenceTest, DelayedCallsAndCallbacksAtTheStart) {
  std::vector<std::string> calls;
  Tweens::DelayedCall(0.5f, [&] { calls.push_back("later"); });
  Tweens::NewSequence().InsertCallback(0, [&] { calls.push_back("now"); }).Append(MoveX(1, 1));
  // A callback at time 0 runs with the first step of the sequence, not at the moment it is
  // inserted.
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"now"}));
  Seconds(0.5f);
  EXPECT_EQ(calls, (std::vector<std::string>{"now", "later"}));
  Seconds(1);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SequenceTest, ASequenceKeptAliveCanBePlayedAgain) {
  std::vector<std::string> calls;
  Sequence s = Tweens::NewSequence();
  s.InsertCallback(0, [&] { calls.push_back("begin"); }).Append(MoveX(10, 0.5f)).Append(MoveY(5, 0.5f));
  // Without this the sequence would be killed on completing and Restart would have no live
  // sequence to act on.
  s.SetAutoKill(false);
  Seconds(1);
  EXPECT_TRUE(s.IsComplete());
  EXPECT_TRUE(s.IsActive());
  s.Restart();
  EXPECT_FLOAT_EQ(X(), 0) << "back at the start at once";
  EXPECT_FLOAT_EQ(Y(), 0);
  // The x move ends at 0.5 s, which leaves 0.25 s of the 0.5 s y move: half of 5. The callback at
  // time 0 has run again in this second play.
  Seconds(0.75f);
  EXPECT_NEAR(X(), 10, 1e-3f);
  EXPECT_NEAR(Y(), 2.5f, 1e-3f);
  EXPECT_EQ(calls, (std::vector<std::string>{"begin", "begin"}));
  s.Pause();
  Seconds(0.5f);
  EXPECT_NEAR(Y(), 2.5f, 1e-3f) << "paused";
  s.Play();
  Seconds(0.25f);
  EXPECT_NEAR(Y(), 5, 1e-3f);
  // With auto-kill off, completing does not end the sequence, so the test ends it itself.
  s.Kill();
}
