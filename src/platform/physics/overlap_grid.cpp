#include "platform/physics/overlap_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tw::platform {
namespace {

// A box this many times wider than nine in ten of the boxes is tested against every box instead.
constexpr float kBigAboveUsual = 2.0f;
constexpr float kSmallestCell = 0.25f;
constexpr double kFarthestCell = 1 << 30;

bool Finite(const OverlapGrid::Box& b) {
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(b.lo[i]) || !std::isfinite(b.hi[i]) || b.lo[i] > b.hi[i]) return false;
  }
  return true;
}

float Extent(const OverlapGrid::Box& b) { return std::max(b.hi.x - b.lo.x, b.hi.z - b.lo.z); }

bool Touch(const OverlapGrid::Box& a, const OverlapGrid::Box& b) {
  return (a.lo.x <= b.hi.x) & (b.lo.x <= a.hi.x) & (a.lo.y <= b.hi.y) & (b.lo.y <= a.hi.y) &
         (a.lo.z <= b.hi.z) & (b.lo.z <= a.hi.z);
}

// Branch-free: in a crowd whether two qualify is as much a coin toss as whether they meet.
bool Qualify(uint32_t a, uint32_t b, const OverlapGrid::Filter& fa, const OverlapGrid::Filter& fb) {
  const uint32_t both = a | b;
  return ((both & OverlapGrid::kTrigger) != 0) & ((both & OverlapGrid::kOnBody) != 0) &
         ((fa.mask & fb.layers) != 0) & ((fb.mask & fa.layers) != 0) &
         ((fa.body == 0) | (fa.body != fb.body));
}

int32_t CellOf(float x, float inverseCell) {
  const double c = std::floor(static_cast<double>(x) * inverseCell);
  return static_cast<int32_t>(std::clamp(c, -kFarthestCell, kFarthestCell));
}

}  // namespace

void OverlapGrid::Lanes::Resize(size_t n) {
  for (auto* v : {&lox, &loy, &loz, &hix, &hiy, &hiz}) v->resize(n);
  for (auto* v : {&flags, &layers, &mask, &body, &box}) v->resize(n);
}

void OverlapGrid::Lanes::Set(size_t at, const Item& it) {
  lox[at] = it.bounds.lo.x;
  loy[at] = it.bounds.lo.y;
  loz[at] = it.bounds.lo.z;
  hix[at] = it.bounds.hi.x;
  hiy[at] = it.bounds.hi.y;
  hiz[at] = it.bounds.hi.z;
  flags[at] = it.flags;
  layers[at] = it.filter.layers;
  mask[at] = it.filter.mask;
  body[at] = it.filter.body;
  box[at] = it.box;
}

void OverlapGrid::FindPairs(const std::vector<Box>& boxes, const std::vector<uint8_t>& flags,
                            std::vector<std::pair<uint32_t, uint32_t>>& out) {
  Find(boxes, flags, nullptr, out);
}

void OverlapGrid::FindPairs(const std::vector<Box>& boxes, const std::vector<uint8_t>& flags,
                            const std::vector<Filter>& filters,
                            std::vector<std::pair<uint32_t, uint32_t>>& out) {
  Find(boxes, flags, filters.size() == boxes.size() ? &filters : nullptr, out);
}

void OverlapGrid::TrackPairs(const std::vector<Box>& boxes, const std::vector<uint8_t>& flags,
                             const std::vector<Filter>& filters, const std::vector<uint32_t>& ids,
                             float margin, std::vector<std::pair<uint32_t, uint32_t>>& out) {
  out.clear();
  const size_t n = boxes.size();
  if (flags.size() != n || filters.size() != n || ids.size() != n) {
    grownIds_.clear();
    Find(boxes, flags, nullptr, out);
    return;
  }
  bool kept = ids == grownIds_ && flags == grownFlags_ && filters == grownFilters_;
  for (size_t i = 0; kept && i < n; ++i) {
    const Box& b = boxes[i];
    const Box& g = grown_[i];
    kept = Finite(b) & (b.lo.x >= g.lo.x) & (b.lo.y >= g.lo.y) & (b.lo.z >= g.lo.z) & (b.hi.x <= g.hi.x) &
           (b.hi.y <= g.hi.y) & (b.hi.z <= g.hi.z);
  }
  if (!kept) {
    // A box that is not finite gets no grown box: none can hold it, so it is looked at anew each time.
    const float m = std::isfinite(margin) ? std::max(margin, 0.0f) : 0.0f;
    grown_.resize(n);
    for (size_t i = 0; i < n; ++i) {
      const Box& b = boxes[i];
      grown_[i] = Finite(b) ? Box{b.lo - m, b.hi + m}
                            : Box{glm::vec3(std::numeric_limits<float>::quiet_NaN()),
                                  glm::vec3(std::numeric_limits<float>::quiet_NaN())};
    }
    grownFlags_ = flags;
    grownFilters_ = filters;
    grownIds_ = ids;
    Find(grown_, flags, &filters, grownPairs_);
  }
  // Two boxes that touch lie inside grown boxes that touch, whose pair is kept: in order.
  for (const auto& [i, j] : grownPairs_) {
    if (Touch(boxes[i], boxes[j])) out.emplace_back(i, j);
  }
}

void OverlapGrid::Find(const std::vector<Box>& boxes, const std::vector<uint8_t>& flags,
                       const std::vector<Filter>* filters, std::vector<std::pair<uint32_t, uint32_t>>& out) {
  out.clear();
  const size_t n = std::min(boxes.size(), flags.size());
  extents_.clear();
  items_.clear();
  for (size_t i = 0; i < n; ++i) {
    const Box& b = boxes[i];
    if (!Finite(b)) continue;
    extents_.push_back(Extent(b));
    items_.push_back(
        Item{b, static_cast<uint32_t>(i), 0, filters ? (*filters)[i] : Filter{}, flags[i], false});
  }
  if (items_.size() < 2) return;
  // Boxes well above the usual size are the few big ones; the cell is as wide as the largest
  // of the others, so that two of those that meet sit in the same or neighbouring cells.
  const auto nth = extents_.begin() + static_cast<std::ptrdiff_t>(extents_.size() * 9 / 10);
  std::nth_element(extents_.begin(), nth, extents_.end());
  const float bigAbove = *nth * kBigAboveUsual;
  float cell = 0.0f;
  for (float e : extents_) {
    if (e <= bigAbove) cell = std::max(cell, e);
  }
  // A little wider than the widest, so that rounding never puts two that touch two cells apart.
  cell = std::max(cell, kSmallestCell) * 1.001f;

  big_.clear();
  size_t small = 0;
  glm::vec2 midLo(std::numeric_limits<float>::max());
  glm::vec2 midHi(std::numeric_limits<float>::lowest());
  for (size_t k = 0; k < items_.size(); ++k) {
    Item& it = items_[k];
    if (Extent(it.bounds) > bigAbove) {
      it.big = true;
      big_.push_back(static_cast<uint32_t>(k));
      continue;
    }
    const glm::vec3 mid = it.bounds.lo * 0.5f + it.bounds.hi * 0.5f;  // never overflows
    midLo = glm::min(midLo, glm::vec2(mid.x, mid.z));
    midHi = glm::max(midHi, glm::vec2(mid.x, mid.z));
    ++small;
  }

  if (small > 0) {
    // A dense grid over the cells the small boxes' centres occupy, with an empty column on each
    // side and an empty row above, so that a cell's neighbours are plain offsets: east is the
    // next cell, and the three above are one run. Wider cells keep the grid to a few per box.
    const int64_t most = std::max<int64_t>(1024, static_cast<int64_t>(small) * 4);
    int32_t x0 = 0;
    int32_t z0 = 0;
    int64_t width = 0;
    int64_t cells = 0;
    for (;;) {
      const float inverse = 1.0f / cell;
      x0 = CellOf(midLo.x, inverse);
      z0 = CellOf(midLo.y, inverse);
      width = int64_t{CellOf(midHi.x, inverse)} - x0 + 3;
      cells = (int64_t{CellOf(midHi.y, inverse)} - z0 + 2) * width;
      if (cells <= most) break;
      cell *= 2.0f;
    }
    const float inverse = 1.0f / cell;
    counts_.assign(static_cast<size_t>(cells) + 1, 0);
    for (Item& it : items_) {
      if (it.big) continue;
      const glm::vec3 mid = it.bounds.lo * 0.5f + it.bounds.hi * 0.5f;  // never overflows
      const int64_t cx = CellOf(mid.x, inverse) - x0 + 1;
      const int64_t cz = CellOf(mid.z, inverse) - z0;
      it.cell = static_cast<uint32_t>(cz * width + cx);
      ++counts_[it.cell + 1];
    }
    for (size_t c = 0; c < static_cast<size_t>(cells); ++c) counts_[c + 1] += counts_[c];
    // The small items by cell, keeping the boxes' order within each.
    lanes_.Resize(small);
    cellOrder_.resize(small);
    starts_.assign(counts_.begin(), counts_.end());
    for (size_t k = 0; k < items_.size(); ++k) {
      const Item& it = items_[k];
      if (it.big) continue;
      const uint32_t at = starts_[it.cell]++;
      lanes_.Set(at, it);
      cellOrder_[at] = static_cast<uint32_t>(k);
    }

    // Each item against the later ones of its cell, the cell east of it and the three above (the
    // other four neighbours see it from their side).
    if (hits_.size() < small) hits_.resize(small);
    if (met_.size() < small) met_.resize(small);
    auto emit = [&](const Item& ip, size_t found) {
      for (size_t h = 0; h < found; ++h) {
        const uint32_t other = lanes_.box[hits_[h]];
        out.emplace_back(std::min(ip.box, other), std::max(ip.box, other));
      }
    };
    const auto up = static_cast<size_t>(width);
    for (size_t p = 0; p < small; ++p) {
      const Item& ip = items_[cellOrder_[p]];
      const size_t c = ip.cell;
      emit(ip, Gather(ip, p + 1, counts_[c + 2]));
      emit(ip, Gather(ip, counts_[c + up - 1], counts_[c + up + 2]));
    }
    // Each big box against every small one.
    for (const uint32_t b : big_) emit(items_[b], Gather(items_[b], 0, small));
  }

  // Two big ones meet once, from the first of them.
  for (size_t k = 0; k < big_.size(); ++k) {
    const Item& ib = items_[big_[k]];
    for (size_t j = k + 1; j < big_.size(); ++j) {
      const Item& iq = items_[big_[j]];
      if (!Qualify(ib.flags, iq.flags, ib.filter, iq.filter) || !Touch(ib.bounds, iq.bounds)) continue;
      out.emplace_back(std::min(ib.box, iq.box), std::max(ib.box, iq.box));
    }
  }
  SortPairs(n, out);
}

// In a crowd whether two meet is a coin toss: every item of the run is tested without a branch,
// a lane at a time, and the hits are gathered after.
size_t OverlapGrid::Gather(const Item& ip, size_t from, size_t to) {
  const Lanes& l = lanes_;
  const float lox = ip.bounds.lo.x, loy = ip.bounds.lo.y, loz = ip.bounds.lo.z;
  const float hix = ip.bounds.hi.x, hiy = ip.bounds.hi.y, hiz = ip.bounds.hi.z;
  const uint32_t flags = ip.flags;
  const Filter filter = ip.filter;
  uint32_t* met = met_.data();
  for (size_t q = from; q < to; ++q) {
    const uint32_t qualify = Qualify(flags, l.flags[q], filter, Filter{l.layers[q], l.mask[q], l.body[q]});
    const uint32_t touch = (l.lox[q] <= hix) & (lox <= l.hix[q]) & (l.loy[q] <= hiy) & (loy <= l.hiy[q]) &
                           (l.loz[q] <= hiz) & (loz <= l.hiz[q]);
    met[q - from] = qualify & touch;
  }
  size_t found = 0;
  for (size_t q = from; q < to; ++q) {
    hits_[found] = static_cast<uint32_t>(q);
    found += met[q - from];
  }
  return found;
}

// Two stable counting sorts, by the second index and then by the first: linear in the pairs.
void OverlapGrid::SortPairs(size_t boxCount, std::vector<std::pair<uint32_t, uint32_t>>& pairs) {
  if (pairs.size() < 2) return;
  scratch_.resize(pairs.size());
  counts_.assign(boxCount + 1, 0);
  for (const auto& p : pairs) ++counts_[p.second + 1];
  for (size_t i = 0; i < boxCount; ++i) counts_[i + 1] += counts_[i];
  for (const auto& p : pairs) scratch_[counts_[p.second]++] = p;
  counts_.assign(boxCount + 1, 0);
  for (const auto& p : scratch_) ++counts_[p.first + 1];
  for (size_t i = 0; i < boxCount; ++i) counts_[i + 1] += counts_[i];
  for (const auto& p : scratch_) pairs[counts_[p.first]++] = p;
}

}  // namespace tw::platform
