/*
 * Evaluates colour gradients at, between and outside their keys and checks how the key lists are
 * tidied. Colour and alpha have separate key lists with their own times, and a result joins one
 * value from each. Blend mode interpolates between neighbouring keys, while fixed mode holds the
 * earlier one.
 */
#include "platform/sky/gradient.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tw::platform {
namespace {

void ExpectColor(const Color& c, const Color& want) {
  EXPECT_NEAR(c.r, want.r, 1e-5f);
  EXPECT_NEAR(c.g, want.g, 1e-5f);
  EXPECT_NEAR(c.b, want.b, 1e-5f);
  EXPECT_NEAR(c.a, want.a, 1e-5f);
}

// Alpha falls from 1 to 0 over the whole range with no key at the middle, so at 0.5 it is blended
// although the colour sits on a key.
Gradient RedGreenBlue(GradientMode mode = GradientMode::Blend) {
  return Gradient({{Color::Red(), 0.0f}, {Color::Green(), 0.5f}, {Color::Blue(), 1.0f}},
                  {{1.0f, 0.0f}, {0.0f, 1.0f}}, mode);
}

struct EvalCase {
  float t;
  Color want;
};

TEST(Gradient, EvaluatesAtKeysAndBetweenThem) {
  const Gradient g = RedGreenBlue();
  const EvalCase cases[] = {
      {0.0f, {1, 0, 0, 1}},
      {0.5f, {0, 1, 0, 0.5f}},
      {1.0f, {0, 0, 1, 0}},
      {0.25f, {0.5f, 0.5f, 0, 0.75f}},
      {0.75f, {0, 0.5f, 0.5f, 0.25f}},
      {0.1f, {0.8f, 0.2f, 0, 0.9f}},
      {-3.0f, {1, 0, 0, 1}},
      {7.0f, {0, 0, 1, 0}},
  };
  // For example, 0.1 is a fifth of the way from red at 0 to green at 0.5, giving (0.8, 0.2, 0),
  // while alpha is 1 - 0.1 = 0.9.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    ExpectColor(g.Evaluate(c.t), c.want);
  }
}

TEST(Gradient, FixedModeHoldsEachKeyUntilTheNext) {
  const Gradient g = RedGreenBlue(GradientMode::Fixed);
  ExpectColor(g.Evaluate(0.0f), {1, 0, 0, 1});
  ExpectColor(g.Evaluate(0.49f), {1, 0, 0, 1});
  // A key takes over exactly at its own time; alpha holds 1 until its next key at 1.0.
  ExpectColor(g.Evaluate(0.5f), {0, 1, 0, 1});
  ExpectColor(g.Evaluate(0.99f), {0, 1, 0, 1});
  ExpectColor(g.Evaluate(1.0f), {0, 0, 1, 0});
}

TEST(Gradient, ValuesOutsideTheKeysHoldTheEndKeys) {
  // The single alpha key applies at all times, whichever side of 0.4 is asked for.
  const Gradient g({{Color::Red(), 0.25f}, {Color::Blue(), 0.75f}}, {{0.5f, 0.4f}});
  ExpectColor(g.Evaluate(0.0f), {1, 0, 0, 0.5f});
  ExpectColor(g.Evaluate(0.5f), {0.5f, 0, 0.5f, 0.5f});
  ExpectColor(g.Evaluate(1.0f), {0, 0, 1, 0.5f});
}

TEST(Gradient, KeysAreSortedClampedAndLimitedToEight) {
  std::vector<GradientColorKey> keys;
  // Added from latest to earliest, eleven keys in all with the blue one. The key at time 0 comes
  // tenth and must survive, so sorting has to come before the cut to eight.
  for (int i = 9; i >= 0; --i) keys.push_back({Color(i / 10.0f, 0, 0), i / 10.0f});
  keys.push_back({Color::Blue(), 5.0f});
  const Gradient g(keys, {});
  ASSERT_EQ(g.ColorKeys().size(), 8u);
  for (size_t i = 1; i < g.ColorKeys().size(); ++i)
    EXPECT_LE(g.ColorKeys()[i - 1].time, g.ColorKeys()[i].time);
  EXPECT_FLOAT_EQ(g.ColorKeys().front().time, 0.0f);
  ASSERT_EQ(g.AlphaKeys().size(), 1u);  // an empty list leaves an opaque key
  EXPECT_FLOAT_EQ(g.Evaluate(0.3f).a, 1.0f);
  EXPECT_FLOAT_EQ(g.Evaluate(0.3f).r, 0.3f);
}

TEST(Gradient, NewGradientIsOpaqueWhiteAndCopiesAreIndependent) {
  Gradient a;
  ExpectColor(a.Evaluate(0.3f), Color::White());
  EXPECT_EQ(a.ColorKeys().size(), 2u);
  EXPECT_EQ(a.AlphaKeys().size(), 2u);
  Gradient b = RedGreenBlue();
  a = b;
  EXPECT_EQ(a, b);
  // Changed after the assignment, so a must still give the old colours.
  b.SetKeys({{Color::Black(), 0.0f}}, {});
  EXPECT_FALSE(a == b);
  ExpectColor(a.Evaluate(0.5f), {0, 1, 0, 0.5f});
}

TEST(Gradient, NonFiniteTimesDoNotBreakEvaluation) {
  // Comparisons with NaN are false, which would upset both sorting and the search for a key. The
  // key with the NaN time ends up first, and a NaN query reads the first key.
  const Gradient g({{Color::Red(), std::nanf("")}, {Color::Blue(), 1.0f}}, {{1.0f, 0.0f}});
  ExpectColor(g.Evaluate(std::nanf("")), {1, 0, 0, 1});
  ExpectColor(g.Evaluate(1.0f), {0, 0, 1, 1});
}

}  // namespace
}  // namespace tw::platform
