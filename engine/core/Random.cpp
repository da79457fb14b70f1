/*
 * Turns a stream of 32-bit words into floats, ranges and points. The point methods draw through
 * the virtual Value and Range, so a subclass that scripts those also steers the points. Draws
 * advance the state, so their number and order decide the results that follow.
 */
#include "engine/core/Random.h"

#include <atomic>
#include <cmath>
#include <random>

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530717958f;
std::atomic<uint32_t> gNextDefaultSeed{0x2545f491u};
}  // namespace

// fetch_add returns the old value, so each generator gets its own seed; the step is odd, so seeds
// repeat only after 2^32 generators.
RandomGenerator::RandomGenerator() { InitState(gNextDefaultSeed.fetch_add(0x9e3779b9u)); }

RandomGenerator RandomGenerator::FromEntropy() {
  std::random_device rd;
  return RandomGenerator(rd());
}

void RandomGenerator::InitState(uint32_t seed) {
  // Spread the seed over the four words (the multiplier of the classic 32-bit MT init).
  _state.s0 = seed;
  // The added 1 keeps the four words from all being zero: seed 0 gives 0, 1, 1812433254 and so on.
  _state.s1 = _state.s0 * 1812433253u + 1u;
  _state.s2 = _state.s1 * 1812433253u + 1u;
  _state.s3 = _state.s2 * 1812433253u + 1u;
}

void RandomGenerator::SetState(const State& s) {
  _state = s;
  // xorshift never leaves the all-zero state; treat it as seed 0.
  if (!(_state.s0 | _state.s1 | _state.s2 | _state.s3)) InitState(0);
}

uint32_t RandomGenerator::NextUInt() {
  // Marsaglia's xorshift128.
  uint32_t t = _state.s0 ^ (_state.s0 << 11);
  _state.s0 = _state.s1;
  _state.s1 = _state.s2;
  _state.s2 = _state.s3;
  _state.s3 = _state.s3 ^ (_state.s3 >> 19) ^ t ^ (t >> 8);
  return _state.s3;
}

float RandomGenerator::Value() {
  // 23 bits over 2^23 - 1 steps: 0 and 1 are both reachable and exact.
  return static_cast<float>(NextUInt() & 0x7fffffu) / 8388607.f;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
  // An empty range returns without drawing, so the state stays as it was.
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Takes the high half of a 64-bit product: for Range(0, 6) a draw of 0x80000000 gives 3. The
  // span is at most 2^32 - 1, so the product fits.
  uint64_t pick = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(pick));
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
  float t = Value();
  // Written so t = 0 and t = 1 give the ends exactly.
  float v = (1.f - t) * minInclusive + t * maxInclusive;
  // Rounding can push v just past an end, and the ends may come reversed, so v is clamped to the
  // sorted pair.
  float lo = std::fmin(minInclusive, maxInclusive), hi = std::fmax(minInclusive, maxInclusive);
  return v < lo ? lo : (v > hi ? hi : v);
}

double RandomGenerator::NextDouble() {
  uint64_t hi = NextUInt() >> 5, lo = NextUInt() >> 6;  // 53 bits
  return static_cast<double>((hi << 26) | lo) / 9007199254740992.0;
}

Vec3 RandomGenerator::OnUnitSphere() {
  float z = Range(-1.f, 1.f);
  float a = Range(0.f, kTwoPi);
  // A uniform height and angle spread points evenly over the surface; z = 0.6 gives r = 0.8.
  float r = std::sqrt(std::fmax(0.f, 1.f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

Vec3 RandomGenerator::InsideUnitSphere() {
  Vec3 d = OnUnitSphere();
  // Volume grows with the cube of the radius, so the cube root keeps points from crowding the
  // centre: 0.125 gives radius 0.5.
  return d * std::cbrt(Value());
}

Vec2 RandomGenerator::InsideUnitCircle() {
  float a = Range(0.f, kTwoPi);
  float r = std::sqrt(Value());
  return {r * std::cos(a), r * std::sin(a)};
}

namespace {
struct Shared {
  RandomGenerator builtIn{Random::kDefaultSeed};
  std::unique_ptr<RandomGenerator> swapped;
};
Shared& SharedState() {
  static Shared s;
  return s;
}
}  // namespace

RandomGenerator& Random::Generator() {
  auto& s = SharedState();
  // A reference to a swapped-in generator dies at the next SetGenerator.
  return s.swapped ? *s.swapped : s.builtIn;
}

void Random::SetGenerator(std::unique_ptr<RandomGenerator> generator) { SharedState().swapped = std::move(generator); }

}  // namespace engine
