#pragma once

#include <limits>

namespace tw::core {

// a + b held at the ends of int's range instead of overflowing: counters and experience come
// back from the store at whatever value it held.
constexpr int SaturatingSum(int a, int b) {
  if (b > 0 && a > std::numeric_limits<int>::max() - b) return std::numeric_limits<int>::max();
  if (b < 0 && a < std::numeric_limits<int>::min() - b) return std::numeric_limits<int>::min();
  return a + b;
}

}  // namespace tw::core
