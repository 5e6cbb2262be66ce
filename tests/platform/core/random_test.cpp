/*
 * Checks the random generator's integer and float ranges, its unit values, its chance test and its
 * seeding. The generators use fixed seeds, so the statistical checks see the same draws on each
 * run and do not fail by bad luck. Changing a seed, a draw count or the order of calls changes the
 * numbers drawn.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace tw::platform {
namespace {

struct IntRangeCase {
  int a;
  int b;
};

TEST(Random, IntRangeIncludesBothBoundsAndEveryValueBetween) {
  const IntRangeCase cases[] = {{3, 7}, {7, 3}, {-2, 2}, {0, 1}, {5, 5}, {0, 9}};
  Random random(7);
  // Reversed bounds are accepted, so the expected limits are sorted first; 7..3 must behave as
  // 3..7.
  for (const IntRangeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << ".." << c.b);
    const int lo = std::min(c.a, c.b);
    const int hi = std::max(c.a, c.b);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = random.Range(c.a, c.b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      seen.insert(v);
    }
    // The widest case has ten values, so 2000 draws leave practically no chance of missing one.
    EXPECT_EQ(static_cast<int>(seen.size()), hi - lo + 1);
  }
}

TEST(Random, IntRangeIsEvenAcrossTheValues) {
  Random random(11);
  std::vector<int> counts(6, 0);
  const int draws = 60000;
  for (int i = 0; i < draws; ++i) ++counts[random.Range(0, 5)];
  // Each of the six values is expected 10000 times, give or take 1000.
  for (int c : counts) EXPECT_NEAR(c, draws / 6, draws / 60);
}

TEST(Random, FullIntRangeStaysInside) {
  Random random(3);
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 1000; ++i) {
    // The span of this range does not fit in an int, so computing it as high minus low would
    // overflow.
    const int v = random.Range(INT_MIN, INT_MAX);
    negative = negative || v < 0;
    positive = positive || v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(Random, SameSeedSameSequenceOtherSeedOtherSequence) {
  Random a(42);
  Random b(42);
  Random c(43);
  bool differs = false;
  for (int i = 0; i < 200; ++i) {
    const int x = a.Range(0, 1000);
    ASSERT_EQ(x, b.Range(0, 1000));
    ASSERT_EQ(a.Value(), b.Value());
    ASSERT_EQ(a.Range(-5.0f, 5.0f), b.Range(-5.0f, 5.0f));
    differs = differs || x != c.Range(0, 1000);
    // These results are dropped; the draws keep this generator in step with the other two, so only
    // the seed differs.
    c.Value();
    c.Range(-5.0f, 5.0f);
  }
  EXPECT_TRUE(differs);

  a.Seed(9);
  const int first = a.Range(0, 1 << 30);
  a.Seed(9);
  EXPECT_EQ(a.Range(0, 1 << 30), first) << "reseeding restarts the sequence";
}

TEST(Random, ValueIsInUnitIntervalAndSpreadsOverIt) {
  Random random(5);
  double sum = 0.0;
  float lowest = 1.0f;
  float highest = 0.0f;
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) {
    const float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    sum += v;
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_NEAR(sum / draws, 0.5, 0.01);
  // Together with the mean, the extremes show that the values reach both ends and do not cluster
  // in the middle.
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
}

TEST(Random, FloatRangeStaysWithinItsBounds) {
  const std::pair<float, float> cases[] = {{1.2f, 1.8f}, {-3.0f, -1.0f}, {5.0f, 2.0f}, {0.0f, 0.0f}};
  Random random(8);
  for (const auto& [a, b] : cases) {
    SCOPED_TRACE(::testing::Message() << a << ".." << b);
    for (int i = 0; i < 2000; ++i) {
      const float v = random.Range(a, b);
      ASSERT_GE(v, std::min(a, b));
      ASSERT_LE(v, std::max(a, b));
    }
  }
}

TEST(Random, ChanceZeroNeverOneAlways) {
  Random random(2);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_FALSE(random.Chance(0.0f));
    ASSERT_TRUE(random.Chance(1.0f));
  }
}

}  // namespace
}  // namespace tw::platform
