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

bool Qualify(uint8_t a, uint8_t b) {
  const unsigned both = static_cast<unsigned>(a) | b;
  return ((both & OverlapGrid::kTrigger) != 0) & ((both & OverlapGrid::kOnBody) != 0);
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
  out.clear();
  const size_t n = boxes.size();
  extents_.clear();
  for (size_t i = 0; i < n; ++i) {
    if (Finite(boxes[i])) extents_.push_back(Extent(boxes[i]));
  }
  if (extents_.size() < 2) return;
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
  items_.clear();
  for (size_t i = 0; i < n; ++i) {
    const Box& b = boxes[i];
    if (!Finite(b)) continue;
    if (Extent(b) > bigAbove) {
      big_.push_back(static_cast<uint32_t>(i));
      continue;
    }
    const glm::vec3 mid = (b.lo + b.hi) * 0.5f;
    const int32_t x = CellOf(mid.x, inverse);
    const int32_t z = CellOf(mid.z, inverse);
    items_.push_back(Item{b, Hash(x, z), static_cast<uint32_t>(i), x, z, flags[i]});
  }

  // Items by bucket, keeping the boxes' order within each.
  size_t buckets = 64;
  while (buckets < items_.size() * 2) buckets *= 2;
  const uint32_t mask = static_cast<uint32_t>(buckets - 1);
  counts_.assign(buckets + 1, 0);
  for (Item& it : items_) {
    it.bucket &= mask;
    ++counts_[it.bucket + 1];
  }
  for (size_t b = 0; b < buckets; ++b) counts_[b + 1] += counts_[b];
  sorted_.resize(items_.size());
  starts_.assign(counts_.begin(), counts_.end());
  for (const Item& it : items_) sorted_[starts_[it.bucket]++] = it;

  // Each item against the later ones of its cell and every one of four neighbouring cells (the
  // other four see it from their side). Items carry their boxes, so the scan stays in the cache
  // however crowded the cell; in a crowd whether two meet is a coin toss, so the test is
  // branch-free and the hits are gathered first.
  auto scan = [&](const Item& ip, size_t from, size_t to, int32_t cx, int32_t cz) {
    if (hits_.size() < to - from) hits_.resize(to - from);
    size_t found = 0;
    for (size_t q = from; q < to; ++q) {
      const Item& iq = sorted_[q];
      const bool hit =
          Qualify(ip.flags, iq.flags) & (iq.cx == cx) & (iq.cz == cz) & Touch(ip.bounds, iq.bounds);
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
  bigRank_.assign(n, 0);
  for (size_t k = 0; k < big_.size(); ++k) bigRank_[big_[k]] = static_cast<uint32_t>(k + 1);
  for (size_t k = 0; k < big_.size(); ++k) {
    const uint32_t b = big_[k];
    for (size_t i = 0; i < n; ++i) {
      if (bigRank_[i] != 0 && bigRank_[i] <= k + 1) continue;
      if (!Qualify(flags[b], flags[i]) || !Finite(boxes[i]) || !Touch(boxes[b], boxes[i])) continue;
      const auto other = static_cast<uint32_t>(i);
      out.emplace_back(std::min(b, other), std::max(b, other));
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
