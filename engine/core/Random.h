// Random numbers. `Random` is the engine's shared generator, fixed-seeded by default
// and left alone by Application::Reset (seed it explicitly); `RandomGenerator` is an
// instance for code that must not disturb it. Integer ranges exclude the upper
// bound; float ranges include both ends.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/math/Vec.h"

namespace engine {

class RandomGenerator {
 public:
  struct State {
    uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    bool operator==(const State&) const = default;
  };

  // Seeded from a per-process sequence, so runs that create generators in the same
  // order get the same numbers. FromEntropy() is the non-repeatable one.
  RandomGenerator();
  explicit RandomGenerator(uint32_t seed) { InitState(seed); }
  static RandomGenerator FromEntropy();
  virtual ~RandomGenerator() = default;

  void InitState(uint32_t seed);
  State GetState() const { return _state; }
  void SetState(const State& s);

  // The primitive draw: 32 uniform bits. Tests override the draws below to script them.
  virtual uint32_t NextUInt();
  virtual float Value();                     // [0, 1], both ends included
  virtual int Range(int minInclusive, int maxExclusive);  // min..max-1; min when max <= min
  virtual float Range(float minInclusive, float maxInclusive);
  double NextDouble();                       // [0, 1)
  Vec3 InsideUnitSphere();
  Vec3 OnUnitSphere();
  Vec2 InsideUnitCircle();

 private:
  State _state;
};

class Random {
 public:
  static void InitState(uint32_t seed) { Generator().InitState(seed); }
  static RandomGenerator::State GetState() { return Generator().GetState(); }
  static void SetState(const RandomGenerator::State& s) { Generator().SetState(s); }

  static float Value() { return Generator().Value(); }
  static int Range(int minInclusive, int maxExclusive) { return Generator().Range(minInclusive, maxExclusive); }
  static float Range(float minInclusive, float maxInclusive) { return Generator().Range(minInclusive, maxInclusive); }
  static Vec3 InsideUnitSphere() { return Generator().InsideUnitSphere(); }
  static Vec3 OnUnitSphere() { return Generator().OnUnitSphere(); }
  static Vec2 InsideUnitCircle() { return Generator().InsideUnitCircle(); }

  // The generator behind the static calls. Tests swap in their own (nullptr goes back
  // to the built-in one, whose state is kept meanwhile).
  static RandomGenerator& Generator();
  static void SetGenerator(std::unique_ptr<RandomGenerator> generator);

  static constexpr uint32_t kDefaultSeed = 0x5eed1234u;
};

}  // namespace engine
