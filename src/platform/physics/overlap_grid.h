#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

namespace tw::platform {

// Finds which boxes overlap, for the trigger bookkeeping: a uniform grid over x and z, rebuilt
// every step, each box in the cell of its centre, with no comparison sort, so its cost follows
// the boxes and the pairs found rather than the square of the boxes. The few boxes much larger
// than the rest (terrain, a sea's water) are tested against every box instead.
class OverlapGrid {
 public:
  struct Box {
    glm::vec3 lo;
    glm::vec3 hi;
  };
  // What a box is; a pair is kept when at least one side is a trigger and at least one is on a body.
  enum Flags : uint8_t { kTrigger = 1, kOnBody = 2 };
  // The rest of the pairing rule, so that pairs it refuses are never gathered: each side's layer
  // bits must be in the other's mask, and two boxes of one body (the same non-zero id) never pair.
  struct Filter {
    uint32_t layers = ~0u;
    uint32_t mask = ~0u;
    uint32_t body = 0;
  };

  // Every pair (i < j) of boxes that overlap or touch and whose flags and filters qualify, sorted
  // by (i, j), each once. Non-finite boxes never pair. Without filters every two may pair.
  void FindPairs(const std::vector<Box>& boxes, const std::vector<uint8_t>& flags,
                 std::vector<std::pair<uint32_t, uint32_t>>& out);
  void FindPairs(const std::vector<Box>& boxes, const std::vector<uint8_t>& flags,
                 const std::vector<Filter>& filters, std::vector<std::pair<uint32_t, uint32_t>>& out);

 private:
  struct Item {
    Box bounds;
    uint32_t bucket;
    uint32_t box;
    int32_t cx;  // the cell of the box's centre
    int32_t cz;
    Filter filter;
    uint8_t flags;
    bool big;
  };
  void Find(const std::vector<Box>& boxes, const std::vector<uint8_t>& flags,
            const std::vector<Filter>* filters, std::vector<std::pair<uint32_t, uint32_t>>& out);
  void SortPairs(size_t boxCount, std::vector<std::pair<uint32_t, uint32_t>>& pairs);

  // Reused every step.
  std::vector<float> extents_;
  std::vector<uint32_t> big_;  // indices into items_
  std::vector<Item> items_;    // every finite box, in the boxes' order
  std::vector<Item> sorted_;
  std::vector<uint32_t> hits_;
  std::vector<uint32_t> counts_;
  std::vector<uint32_t> starts_;
  std::vector<std::pair<uint32_t, uint32_t>> scratch_;
};

}  // namespace tw::platform
