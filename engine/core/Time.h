// Frame and physics time. Scaled time stops when TimeScale is 0; unscaled and real
// time go on. During FixedUpdate, DeltaTime() reads the fixed step.
#pragma once

namespace engine {

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float dt);
  static float TimeSeconds();  // scaled time since start
  static double TimeAsDouble();
  static float FixedTime();
  static float UnscaledTime();
  static double RealtimeSinceStartup();  // the real clock (simulated in headless runs)
  static float TimeScale();
  static void SetTimeScale(float s);
  static long long FrameCount();
  static bool InFixedStep();
  static float MaximumDeltaTime();

  // Driven by the main loop.
  struct Clock {
    float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1;
    double time = 0, fixedTime = 0, unscaledTime = 0, realtime = 0;
    long long frameCount = 0;
    bool inFixedStep = false;
    float maximumDeltaTime = 0.3333333f;
  };
  static Clock& Internal();
  static void Reset();
};

}  // namespace engine
