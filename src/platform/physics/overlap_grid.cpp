#include "platform/physics/overlap_grid.h"

#include <algorithm>
#include <cmath>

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
bool Qualify(uint8_t a, uint8_t b, const OverlapGrid::Filter& fa, const OverlapGrid::Filter& fb) {
  const unsigned both = static_cast<unsigned>(a) | b;
  return ((both & OverlapGrid::kTrigger) != 0) & ((both & OverlapGrid::kOnBody) != 0) &
         ((fa.mask & fb.layers) != 0) & ((fb.mask & fa.layers) != 0) &
         ((fa.body == 0) | (fa.body != fb.body));
}

int32_t CellOf(float x, float inverseCell) {
  const double c = std::floor(static_cast<double>(x) * inverseCell);
  return static_cast<int32_t>(std::clamp(c, -kFarthestCell, kFarthestCell));
}

uint32_t Hash(int32_t cx, int32_t cz) {
  return (static_cast<uint32_t>(cx) * 73856093u) ^ (static_cast<uint32_t>(cz) * 19349663u);
}

}  // namespace

void OverlapGrid::FindPairs(const std::vector<Box>& boxes, const std::vector<uint8_t>& flags,
                            std::vector<std::pair<uint32_t, uint32_t>>& out) {
  Find(boxes, flags, nullptr, out);
}

void OverlapGrid::FindPairs(const std::vector<Box>& boxes, const std::vector<uint8_t>& flags,
                            const std::vector<Filter>& filters,
                            std::vector<std::pair<uint32_t, uint32_t>>& out) {
  Find(boxes, flags, filters.size() == boxes.size() ? &filters : nullptr, out);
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
        Item{b, 0, static_cast<uint32_t>(i), 0, 0, filters ? (*filters)[i] : Filter{}, flags[i], false});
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
  cell = std::max(cell, kSmallestCell);
  const float inverse = 1.0f / cell;

  big_.clear();
  size_t small = 0;
  for (size_t k = 0; k < items_.size(); ++k) {
    Item& it = items_[k];
    if (Extent(it.bounds) > bigAbove) {
      it.big = true;
      big_.push_back(static_cast<uint32_t>(k));
      continue;
    }
    const glm::vec3 mid = (it.bounds.lo + it.bounds.hi) * 0.5f;
    it.cx = CellOf(mid.x, inverse);
    it.cz = CellOf(mid.z, inverse);
    it.bucket = Hash(it.cx, it.cz);
    ++small;
  }

  // The small items by bucket, keeping the boxes' order within each.
  size_t buckets = 64;
  while (buckets < small * 2) buckets *= 2;
  const uint32_t mask = static_cast<uint32_t>(buckets - 1);
  counts_.assign(buckets + 1, 0);
  for (Item& it : items_) {
    if (it.big) continue;
    it.bucket &= mask;
    ++counts_[it.bucket + 1];
  }
  for (size_t b = 0; b < buckets; ++b) counts_[b + 1] += counts_[b];
  sorted_.resize(small);
  starts_.assign(counts_.begin(), counts_.end());
  for (const Item& it : items_) {
    if (!it.big) sorted_[starts_[it.bucket]++] = it;
  }

  // Each item against the later ones of its cell and every one of four neighbouring cells (the
  // other four see it from their side). Items carry their boxes, so the scan stays in the cache
  // however crowded the cell; in a crowd whether two meet is a coin toss, so the test is
  // branch-free and the hits are gathered first.
  auto scan = [&](const Item& ip, size_t from, size_t to, int32_t cx, int32_t cz) {
    if (hits_.size() < to - from) hits_.resize(to - from);
    size_t found = 0;
    for (size_t q = from; q < to; ++q) {
      const Item& iq = sorted_[q];
      const bool hit = Qualify(ip.flags, iq.flags, ip.filter, iq.filter) & (iq.cx == cx) & (iq.cz == cz) &
                       Touch(ip.bounds, iq.bounds);
      hits_[found] = static_cast<uint32_t>(q);
      found += hit ? 1 : 0;
    }
    for (size_t h = 0; h < found; ++h) {
      const uint32_t other = sorted_[hits_[h]].box;
      out.emplace_back(std::min(ip.box, other), std::max(ip.box, other));
    }
  };
  constexpr int32_t kNeighbours[4][2] = {{1, -1}, {1, 0}, {1, 1}, {0, 1}};
  for (size_t p = 0; p < sorted_.size(); ++p) {
    const Item& ip = sorted_[p];
    scan(ip, p + 1, counts_[ip.bucket + 1], ip.cx, ip.cz);
    for (const auto& d : kNeighbours) {
      const int32_t nx = ip.cx + d[0];
      const int32_t nz = ip.cz + d[1];
      const uint32_t nb = Hash(nx, nz) & mask;
      scan(ip, counts_[nb], counts_[nb + 1], nx, nz);
    }
  }

  // Each big box against every box; two big ones meet once, from the first of them.
  for (size_t k = 0; k < big_.size(); ++k) {
    const Item& ib = items_[big_[k]];
    for (size_t q = 0; q < items_.size(); ++q) {
      const Item& iq = items_[q];
      if (iq.big && q <= big_[k]) continue;
      if (!Qualify(ib.flags, iq.flags, ib.filter, iq.filter) || !Touch(ib.bounds, iq.bounds)) continue;
      out.emplace_back(std::min(ib.box, iq.box), std::max(ib.box, iq.box));
    }
  }
  SortPairs(n, out);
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
