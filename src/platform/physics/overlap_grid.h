#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

namespace tw::platform {

// Finds which boxes overlap, for the trigger bookkeeping: grids over x and z, rebuilt every step,
// one per band of box widths, each box in the cell of its centre in the grid of its band, with no
// comparison sort, so its cost follows the boxes and the pairs found rather than the square of the
// boxes, and a crowd of small bodies is not sorted into cells as wide as its widest sensors. The
// few boxes much larger than the rest (terrain, a sea's water) are tested against every box.
class OverlapGrid {
 public:
  // Room to start with for what a step's boxes leaving their grown ones need, so that a crowd's
  // first wave of them takes nothing from the heap.
  OverlapGrid();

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
    bool operator==(const Filter&) const = default;
  };

  // Every pair (i < j) of boxes that overlap or touch and whose flags and filters qualify, sorted
  // by (i, j), each once. Non-finite boxes never pair. Without filters every two may pair.
  void FindPairs(const std::vector<Box>& boxes, const std::vector<uint8_t>& flags,
                 std::vector<std::pair<uint32_t, uint32_t>>& out);
  void FindPairs(const std::vector<Box>& boxes, const std::vector<uint8_t>& flags,
                 const std::vector<Filter>& filters, std::vector<std::pair<uint32_t, uint32_t>>& out);
  // The same answer, for boxes that move a little from one call to the next: ids name the boxes
  // (the same id is the same box). The pairs of the boxes grown by margin are kept and only those
  // tested again. A box that changes its flags or filter or leaves its grown one is grown again
  // and only its pairs are found anew, as long as few are; so is one that comes, while the ids
  // rise along the list (otherwise only the same ids in the same order are followed). When many
  // change, all are found anew.
  void TrackPairs(const std::vector<Box>& boxes, const std::vector<uint8_t>& flags,
                  const std::vector<Filter>& filters, const std::vector<uint32_t>& ids, float margin,
                  std::vector<std::pair<uint32_t, uint32_t>>& out);

 private:
  // The grid's levels, by box width: a box sits in the level of its width, and each level is
  // tested against itself and the finer ones.
  static constexpr size_t kLevels = 8;
  static constexpr uint8_t kBig = 0xff;
  struct Item {
    Box bounds;
    uint32_t box;
    Filter filter;
    uint8_t flags;
    uint8_t level;  // or kBig
  };
  // Items in cell order, one array per field, for tests a whole run at a time.
  struct Lanes {
    std::vector<float> lox, loy, loz, hix, hiy, hiz;
    std::vector<uint32_t> flags, layers, mask, body, box;
    void Resize(size_t n);
    void Set(size_t at, const Item& it);
  };
  // A dense grid over x and z, with an empty column on each side and an empty row above and below,
  // so that a cell's neighbours are plain offsets and a row's cells are one run.
  struct Cells {
    float inverse = 1.0f;
    int32_t x0 = 0;
    int32_t z0 = 0;
    int64_t width = 0;
    int64_t rows = 0;
    // At least this wide, made wider until it spans no more than most cells.
    void Fit(float cell, glm::vec2 lo, glm::vec2 hi, int64_t most);
    uint32_t Of(glm::vec2 at) const;
    int64_t Column(float x) const;  // clamped to the grid
    int64_t Row(float z) const;
  };
  struct Level {
    size_t own = 0;  // boxes of this level's width
    float widest = 0.0f;
    glm::vec2 midLo{0.0f};
    glm::vec2 midHi{0.0f};
    Cells cells;
    Lanes lanes;                   // its boxes in cell order
    std::vector<uint32_t> starts;  // per cell, where its run begins; one past the last
    std::vector<uint32_t> order;   // per place in the lanes, the item
  };
  // Gathers into hits the boxes in [from, to) of the lanes that pair with ip; how many.
  size_t Gather(const Lanes& lanes, const Item& ip, size_t from, size_t to, uint32_t* hits);
  void Find(const std::vector<Box>& boxes, const std::vector<uint8_t>& flags,
            const std::vector<Filter>* filters, std::vector<std::pair<uint32_t, uint32_t>>& out);
  static Box Grown(const Box& b, float margin);
  // Whether the kept pairs still hold, were brought up to date and the answer given, or are lost.
  enum class FollowResult { kKept, kAnswered, kLost };
  FollowResult Follow(const std::vector<Box>& boxes, const std::vector<uint8_t>& flags,
                      const std::vector<Filter>& filters, const std::vector<uint32_t>& ids, float margin,
                      std::vector<std::pair<uint32_t, uint32_t>>& out);
  void SortPairs(size_t boxCount, std::vector<std::pair<uint32_t, uint32_t>>& pairs);
  template <class Each, class Meet>
  void SweepEscaped(const std::vector<Filter>& filters, const std::vector<uint8_t>& flags, Each&& gatherEach,
                    Meet&& meet);

  // Reused every step.
  std::vector<float> extents_;
  std::vector<uint32_t> big_;  // indices into items_
  std::vector<Item> items_;    // every finite box, in the boxes' order
  std::vector<Level> levels_;
  std::vector<uint32_t> cellOf_;  // per item, its cell in its level
  std::vector<uint32_t> met_;
  std::vector<uint32_t> hits_;
  std::vector<uint32_t> counts_;
  std::vector<std::pair<uint32_t, uint32_t>> scratch_;
  // What TrackPairs keeps between calls.
  std::vector<Box> grown_;
  std::vector<uint8_t> grownFlags_;
  std::vector<Filter> grownFilters_;
  std::vector<uint32_t> grownIds_;
  std::vector<std::pair<uint32_t, uint32_t>> grownPairs_;
  Lanes grownLanes_;  // the grown boxes in their order, once some have had to be grown again
  bool grownLanesFresh_ = false;
  bool grownRising_ = false;  // whether the ids were in rising order
  std::vector<Box> nextGrown_;
  std::vector<uint32_t> newPlace_;    // per box of the last call, its place in this one
  std::vector<uint32_t> escaped_;     // the boxes grown again
  std::vector<uint8_t> escapedMark_;  // per box, whether it is one of them
  std::vector<std::pair<uint32_t, uint32_t>> fresh_;
  struct Sweeping {
    float lox;
    uint32_t box;
  };
  std::vector<Sweeping> sweep_;  // the grown again, by low x
  std::vector<float> widths_;
  std::vector<std::pair<uint32_t, uint32_t>> merged_;
};

}  // namespace tw::platform
