#include "platform/physics/overlap_grid.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace tw::platform {
namespace {

// A box this many times wider than nine in ten of the boxes is tested against every box instead.
constexpr float kBigAboveUsual = 2.0f;
constexpr float kSmallestCell = 0.25f;
// Each level of the grid holds boxes up to this many times as wide as the level below.
constexpr float kLevelSpan = 3.0f;
constexpr double kFarthestCell = 1 << 30;
// A level of no more boxes than this is tested whole rather than cell by cell.
constexpr size_t kFewInLevel = 16;
// While no more boxes than this, or one in this many, leave their grown ones, only their pairs are
// found again (a few each against every box, more in one sweep over the boxes by x), where finding
// all sorts every box into the grid again.
constexpr size_t kFewEscaped = 16;
constexpr size_t kEscapedOneIn = 16;
// Up to this many grown again meet every box one by one; more are swept.
constexpr size_t kGatherEach = 8;
constexpr uint32_t kGone = ~0u;
// Pairs up to this many are sorted by comparison rather than counted into place.
constexpr size_t kFewToCount = 64;  // the new place of a box no longer in the list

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

// A copy that keeps room to grow: a crowd whose colliders come one more at a time would have a
// plain copy take the heap each time.
template <class T>
void KeepCopy(std::vector<T>& to, const std::vector<T>& from) {
  if (to.capacity() < from.size()) to.reserve(2 * from.size());
  to.assign(from.begin(), from.end());
}

// The same for a list filled with one value: a plain fill takes just the room it needs.
template <class T>
void KeepFill(std::vector<T>& to, size_t count, const T& value) {
  if (to.capacity() < count) to.reserve(2 * count);
  to.assign(count, value);
}

int32_t CellOf(float x, float inverseCell) {
  double c = static_cast<double>(x) * inverseCell;
  c = c > -kFarthestCell ? c : -kFarthestCell;  // and not a number, out of reach in a cell of no width
  c = c < kFarthestCell ? c : kFarthestCell;
  const auto toward = static_cast<int32_t>(c);
  return toward - static_cast<int32_t>(c < toward);  // rounded down, without a call to floor
}

}  // namespace

OverlapGrid::OverlapGrid() {
  sweep_.reserve(256);
  widths_.reserve(256);
  fresh_.reserve(1024);
}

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

// In a crowd whether two meet is a coin toss: every item of the run is tested without a branch,
// a lane at a time, and the boxes met are gathered after into hits; how many.
[[gnu::always_inline]] inline size_t OverlapGrid::Gather(const Lanes& l, const Item& ip, size_t from,
                                                         size_t to, uint32_t* hits) {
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
    hits[found] = l.box[q];
    found += met[q - from];
  }
  return found;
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
  const float m = std::isfinite(margin) ? std::max(margin, 0.0f) : 0.0f;
  const FollowResult followed = Follow(boxes, flags, filters, ids, m, out);
  if (followed == FollowResult::kAnswered) return;
  if (followed == FollowResult::kLost) {
    grown_.resize(n);
    for (size_t i = 0; i < n; ++i) grown_[i] = Grown(boxes[i], m);
    KeepCopy(grownFlags_, flags);
    KeepCopy(grownFilters_, filters);
    KeepCopy(grownIds_, ids);
    grownRising_ = std::adjacent_find(ids.begin(), ids.end(), std::greater_equal<>()) == ids.end();
    grownLanesFresh_ = false;
    Find(grown_, flags, &filters, grownPairs_);
  }
  // Two boxes that touch lie inside grown boxes that touch, whose pair is kept: in order. Whether
  // they touch is a coin toss in a crowd: each pair is written and kept or written over.
  out.resize(grownPairs_.size());
  size_t kept = 0;
  for (const auto& [i, j] : grownPairs_) {
    out[kept] = {i, j};
    kept += Touch(boxes[i], boxes[j]);
  }
  out.resize(kept);
}

// Many grown again at once (a crowd's boxes leave their margins in waves): rather than each
// against every box, they are sorted by their low x, and one pass over every box meets those whose
// x reach its own, within the widest of them. The few much wider than the rest (a sea's water
// coming back) would widen that reach for all: those still meet every box one by one.
template <class Each, class Meet>
void OverlapGrid::SweepEscaped(const std::vector<Filter>& filters, const std::vector<uint8_t>& flags,
                               Each&& gatherEach, Meet&& meet) {
  widths_.clear();
  for (const uint32_t j : escaped_) {
    if (Finite(grown_[j])) widths_.push_back(grown_[j].hi.x - grown_[j].lo.x);
  }
  if (widths_.empty()) return;  // none can meet anything
  const auto usual = widths_.begin() + static_cast<std::ptrdiff_t>(widths_.size() * 9 / 10);
  std::nth_element(widths_.begin(), usual, widths_.end());
  const float wide = *usual * kBigAboveUsual;
  sweep_.clear();
  double widest = 0.0;
  for (const uint32_t j : escaped_) {
    const Box& g = grown_[j];
    if (!Finite(g)) continue;
    if (g.hi.x - g.lo.x > wide) {
      gatherEach(j);
      continue;
    }
    sweep_.push_back({g.lo.x, j});
    widest = std::max(widest, static_cast<double>(g.hi.x) - static_cast<double>(g.lo.x));
  }
  if (sweep_.empty()) return;
  std::sort(sweep_.begin(), sweep_.end(), [](const Sweeping& a, const Sweeping& b) {
    return a.lox < b.lox || (a.lox == b.lox && a.box < b.box);
  });
  const Lanes& l = grownLanes_;
  const size_t n = l.lox.size();
  for (size_t k = 0; k < n; ++k) {
    const float lox = l.lox[k];
    const float hix = l.hix[k];
    if (!(lox <= hix)) continue;  // not finite: meets nothing
    // Whatever reaches this box in x starts no further left than its own low x less the widest,
    // with room for the rounding of that difference.
    const double reach = static_cast<double>(lox) - widest;
    const double from = reach - 1e-6 * (1.0 + std::fabs(reach));
    auto at = std::lower_bound(sweep_.begin(), sweep_.end(), from,
                               [](const Sweeping& e, double x) { return static_cast<double>(e.lox) < x; });
    const auto k32 = static_cast<uint32_t>(k);
    const Filter kf{l.layers[k], l.mask[k], l.body[k]};
    for (; at != sweep_.end() && at->lox <= hix; ++at) {
      const uint32_t j = at->box;
      const Box& g = grown_[j];
      const bool touch = (lox <= g.hi.x) & (l.loy[k] <= g.hi.y) & (g.lo.y <= l.hiy[k]) &
                         (l.loz[k] <= g.hi.z) & (g.lo.z <= l.hiz[k]);
      if (touch && Qualify(flags[j], l.flags[k], filters[j], kf)) meet(j, k32);
    }
  }
}

// A box that is not finite gets no grown box: none can hold it, so it is looked at anew each time.
OverlapGrid::Box OverlapGrid::Grown(const Box& b, float margin) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  return Finite(b) ? Box{b.lo - margin, b.hi + margin} : Box{glm::vec3(nan), glm::vec3(nan)};
}

// Follows the boxes from the last call: the same list, or, while both lists name them by rising
// ids (colliders come and go a few a step, keeping their order), the boxes still in it. A box that
// came, changed its flags or filter, or left its grown box is grown again, and while there are few
// of those only their pairs are found anew, the others' kept under their new places, and the
// answer is given on the way. Lost when all must be found.
OverlapGrid::FollowResult OverlapGrid::Follow(const std::vector<Box>& boxes,
                                              const std::vector<uint8_t>& flags,
                                              const std::vector<Filter>& filters,
                                              const std::vector<uint32_t>& ids, float margin,
                                              std::vector<std::pair<uint32_t, uint32_t>>& out) {
  const size_t n = boxes.size();
  const size_t was = grownIds_.size();
  if (was == 0) return FollowResult::kLost;
  auto stays = [](const Box& b, const Box& g) {
    const bool inside = (b.lo.x >= g.lo.x) & (b.lo.y >= g.lo.y) & (b.lo.z >= g.lo.z) & (b.hi.x <= g.hi.x) &
                        (b.hi.y <= g.hi.y) & (b.hi.z <= g.hi.z);
    // A broken box that was broken before has nothing to lose or find.
    return Finite(b) ? inside : !Finite(g);
  };
  escaped_.clear();
  const size_t few = std::max(kFewEscaped, n / kEscapedOneIn);
  const bool same = ids == grownIds_ && flags == grownFlags_ && filters == grownFilters_;
  bool moved = false;
  if (same) {
    // Most steps: the same list, and at most a few boxes out of their grown ones.
    for (size_t j = 0; j < n; ++j) {
      if (stays(boxes[j], grown_[j])) continue;
      escaped_.push_back(static_cast<uint32_t>(j));
      if (escaped_.size() > few) return FollowResult::kLost;
    }
    if (escaped_.empty()) return FollowResult::kKept;
    for (const uint32_t j : escaped_) grown_[j] = Grown(boxes[j], margin);
  } else {
    if (!grownRising_ || std::adjacent_find(ids.begin(), ids.end(), std::greater_equal<>()) != ids.end()) {
      return FollowResult::kLost;
    }
    // Both lists by rising id: the boxes of the last call that are still here, in the same order.
    nextGrown_.resize(n);
    KeepFill(newPlace_, was, kGone);
    moved = true;
    size_t i = 0;
    for (size_t j = 0; j < n; ++j) {
      while (i < was && grownIds_[i] < ids[j]) ++i;
      const bool here = i < was && grownIds_[i] == ids[j];
      const bool kept =
          here && flags[j] == grownFlags_[i] && filters[j] == grownFilters_[i] && stays(boxes[j], grown_[i]);
      nextGrown_[j] = kept ? grown_[i] : Grown(boxes[j], margin);
      if (here) newPlace_[i++] = static_cast<uint32_t>(j);
      if (!kept) {
        escaped_.push_back(static_cast<uint32_t>(j));
        if (escaped_.size() > few) return FollowResult::kLost;
      }
    }
  }

  KeepFill(escapedMark_, n, uint8_t{0});
  for (const uint32_t j : escaped_) escapedMark_[j] = 1;
  if (moved) {
    grown_.swap(nextGrown_);
    KeepCopy(grownFlags_, flags);
    KeepCopy(grownFilters_, filters);
    KeepCopy(grownIds_, ids);
  }
  if (moved || !grownLanesFresh_) {
    grownLanes_.Resize(n);
    for (size_t k = 0; k < n; ++k) {
      grownLanes_.Set(k, Item{grown_[k], static_cast<uint32_t>(k), filters[k], flags[k], 0});
    }
    grownLanesFresh_ = true;
  } else {
    for (const uint32_t k : escaped_) grownLanes_.Set(k, Item{grown_[k], k, filters[k], flags[k], 0});
  }

  // The grown again against every grown box; a box that is not finite fails every test.
  if (hits_.size() < n) hits_.resize(n);
  if (met_.size() < n) met_.resize(n);
  fresh_.clear();
  // Two grown again meet once, from the first of them; none meets itself.
  auto meet = [&](uint32_t j, uint32_t k) {
    if (k == j || (escapedMark_[k] && k < j)) return;
    fresh_.emplace_back(std::min(j, k), std::max(j, k));
  };
  auto gatherEach = [&](const uint32_t j) {
    const size_t found = Gather(grownLanes_, Item{grown_[j], j, filters[j], flags[j], 0}, 0, n, hits_.data());
    for (size_t h = 0; h < found; ++h) meet(j, hits_[h]);
  };
  if (escaped_.size() <= kGatherEach) {
    for (const uint32_t j : escaped_) gatherEach(j);
  } else {
    SweepEscaped(filters, flags, gatherEach, meet);
  }
  SortPairs(n, fresh_);

  // In one pass: the kept pairs of the boxes that stayed, under their new places and still in
  // order, merged with the fresh ones (no pair is both), and of those the pairs that touch.
  merged_.resize(grownPairs_.size() + fresh_.size());
  out.resize(merged_.size());
  size_t pairs = 0;
  size_t touching = 0;
  auto keep = [&](const std::pair<uint32_t, uint32_t>& p) {
    merged_[pairs++] = p;
    out[touching] = p;
    touching += Touch(boxes[p.first], boxes[p.second]);
  };
  size_t f = 0;
  for (const auto& [a, b] : grownPairs_) {
    const uint32_t na = moved ? newPlace_[a] : a;
    const uint32_t nb = moved ? newPlace_[b] : b;
    if (na == kGone || nb == kGone || escapedMark_[na] || escapedMark_[nb]) continue;
    const std::pair<uint32_t, uint32_t> p{na, nb};
    while (f < fresh_.size() && fresh_[f] < p) keep(fresh_[f++]);
    keep(p);
  }
  while (f < fresh_.size()) keep(fresh_[f++]);
  merged_.resize(pairs);
  out.resize(touching);
  grownPairs_.swap(merged_);
  return FollowResult::kAnswered;
}

void OverlapGrid::Cells::Fit(float cell, glm::vec2 lo, glm::vec2 hi, int64_t most) {
  for (;;) {
    inverse = 1.0f / cell;
    x0 = CellOf(lo.x, inverse);
    z0 = CellOf(lo.y, inverse);
    width = int64_t{CellOf(hi.x, inverse)} - x0 + 3;
    rows = int64_t{CellOf(hi.y, inverse)} - z0 + 3;
    if (width * rows <= most) return;
    cell *= 2.0f;
  }
}

// CellOf's cell counted from the grid's corner, without its call to floor: the cast rounds down,
// the place being clamped into the grid first (a place outside it is in its nearest column or row).
int64_t OverlapGrid::Cells::Column(float x) const {
  double t = static_cast<double>(x) * inverse - x0 + 1;
  t = t > 1.0 ? t : 1.0;
  t = t < static_cast<double>(width - 2) ? t : static_cast<double>(width - 2);
  return static_cast<int64_t>(t);
}

int64_t OverlapGrid::Cells::Row(float z) const {
  double t = static_cast<double>(z) * inverse - z0 + 1;
  t = t > 1.0 ? t : 1.0;
  t = t < static_cast<double>(rows - 2) ? t : static_cast<double>(rows - 2);
  return static_cast<int64_t>(t);
}

uint32_t OverlapGrid::Cells::Of(glm::vec2 at) const {
  return static_cast<uint32_t>(Row(at.y) * width + Column(at.x));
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
    items_.push_back(Item{b, static_cast<uint32_t>(i), filters ? (*filters)[i] : Filter{}, flags[i], 0});
  }
  if (items_.size() < 2) return;
  // Boxes well above the usual size are the few big ones.
  const auto nth = extents_.begin() + static_cast<std::ptrdiff_t>(extents_.size() * 9 / 10);
  std::nth_element(extents_.begin(), nth, extents_.end());
  const float bigAbove = *nth * kBigAboveUsual;
  // The others by width, from the narrowest, each level kLevelSpan times as wide as the last.
  float narrowest = std::numeric_limits<float>::max();
  for (float e : extents_) {
    if (e <= bigAbove) narrowest = std::min(narrowest, e);
  }
  const float finest = std::max(narrowest, kSmallestCell);
  if (levels_.size() < kLevels) levels_.resize(kLevels);
  for (Level& level : levels_) {
    level.own = 0;
    level.widest = 0.0f;
    level.midLo = glm::vec2(std::numeric_limits<float>::max());
    level.midHi = glm::vec2(std::numeric_limits<float>::lowest());
  }
  big_.clear();
  for (size_t k = 0; k < items_.size(); ++k) {
    Item& it = items_[k];
    const float e = Extent(it.bounds);
    if (e > bigAbove) {
      it.level = kBig;
      big_.push_back(static_cast<uint32_t>(k));
      continue;
    }
    uint8_t index = 0;
    for (float top = finest; e > top && index + 1u < kLevels; top *= kLevelSpan) ++index;
    it.level = index;
    Level& level = levels_[index];
    ++level.own;
    level.widest = std::max(level.widest, e);
    const glm::vec3 mid = it.bounds.lo * 0.5f + it.bounds.hi * 0.5f;  // never overflows
    level.midLo = glm::min(level.midLo, glm::vec2(mid.x, mid.z));
    level.midHi = glm::max(level.midHi, glm::vec2(mid.x, mid.z));
  }

  // Each level's grid: its cell a little wider than its widest box, so that rounding never puts
  // two that touch two cells apart, and wider while the grid would hold more than a few cells per
  // box. A level whose grid would be no finer than the next one's (a few boxes spread far) joins
  // that one.
  uint8_t joined[kLevels];
  bool anyJoined = false;
  for (size_t index = 0; index < kLevels; ++index) {
    joined[index] = static_cast<uint8_t>(index);
    Level& level = levels_[index];
    if (level.own == 0) continue;
    const float cell = std::max(level.widest, kSmallestCell) * 1.001f;
    level.cells.Fit(cell, level.midLo, level.midHi,
                    std::max<int64_t>(1024, static_cast<int64_t>(level.own) * 4));
    size_t next = index + 1;
    while (next < kLevels && levels_[next].own == 0) ++next;
    if (next == kLevels ||
        1.0f / level.cells.inverse < std::max(levels_[next].widest, kSmallestCell) * 1.001f) {
      continue;
    }
    Level& coarser = levels_[next];
    coarser.own += level.own;
    coarser.midLo = glm::min(coarser.midLo, level.midLo);
    coarser.midHi = glm::max(coarser.midHi, level.midHi);
    level.own = 0;
    joined[index] = static_cast<uint8_t>(next);
    anyJoined = true;
  }
  if (anyJoined) {
    for (size_t index = kLevels; index-- > 0;) joined[index] = joined[joined[index]];
    for (Item& it : items_) {
      if (it.level != kBig) it.level = joined[it.level];
    }
  }
  // Its boxes by cell, keeping the boxes' order within each, counted two places on so that once
  // placed each cell's entry is where its run begins.
  for (Level& level : levels_) {
    if (level.own == 0) continue;
    level.starts.assign(static_cast<size_t>(level.cells.width * level.cells.rows) + 2, 0);
    level.lanes.Resize(level.own);
    level.order.resize(level.own);
  }
  if (cellOf_.size() < items_.size()) cellOf_.resize(items_.size());
  for (size_t k = 0; k < items_.size(); ++k) {
    const Item& it = items_[k];
    if (it.level == kBig) continue;
    Level& level = levels_[it.level];
    const glm::vec3 mid = it.bounds.lo * 0.5f + it.bounds.hi * 0.5f;  // never overflows
    cellOf_[k] = level.cells.Of(glm::vec2(mid.x, mid.z));
    ++level.starts[cellOf_[k] + 2];
  }
  for (Level& level : levels_) {
    if (level.own == 0) continue;
    for (size_t c = 1; c < level.starts.size(); ++c) level.starts[c] += level.starts[c - 1];
  }
  for (size_t k = 0; k < items_.size(); ++k) {
    const Item& it = items_[k];
    if (it.level == kBig) continue;
    Level& level = levels_[it.level];
    const uint32_t at = level.starts[cellOf_[k] + 1]++;
    level.lanes.Set(at, it);
    level.order[at] = static_cast<uint32_t>(k);
  }

  if (hits_.size() < items_.size()) hits_.resize(items_.size());
  if (met_.size() < items_.size()) met_.resize(items_.size());
  uint32_t* hits = hits_.data();
  auto emit = [&](const Item& ip, size_t found) {
    for (size_t h = 0; h < found; ++h) out.emplace_back(std::min(ip.box, hits[h]), std::max(ip.box, hits[h]));
  };
  for (size_t index = 0; index < kLevels; ++index) {
    const Level& level = levels_[index];
    const auto up = static_cast<size_t>(level.cells.width);
    const uint32_t* starts = level.starts.data();
    for (size_t p = 0; p < level.own; ++p) {
      const uint32_t k = level.order[p];
      const Item& ip = items_[k];
      const size_t c = cellOf_[k];
      // Against the later ones of its cell, the cell east of it and the three above (the other
      // four neighbours see it from their side).
      size_t found = Gather(level.lanes, ip, p + 1, starts[c + 2], hits);
      found += Gather(level.lanes, ip, starts[c + up - 1], starts[c + up + 2], hits + found);
      // Against each finer level: a box of it that meets this one has its centre within half
      // that level's widest of this one (and a little more for rounding), in those rows of its
      // cells, each row one run.
      for (size_t finer = 0; finer < index; ++finer) {
        const Level& f = levels_[finer];
        if (f.own <= kFewInLevel) {
          found += Gather(f.lanes, ip, 0, f.own, hits + found);
          continue;
        }
        const float reach = f.widest * 0.5f + kSmallestCell;
        const Cells& cells = f.cells;
        const int64_t west = cells.Column(ip.bounds.lo.x - reach);
        const auto run = static_cast<size_t>(cells.Column(ip.bounds.hi.x + reach) - west) + 1;
        const int64_t north = cells.Row(ip.bounds.hi.z + reach);
        const uint32_t* fs = f.starts.data();
        for (int64_t row = cells.Row(ip.bounds.lo.z - reach); row <= north; ++row) {
          const auto first = static_cast<size_t>(row * cells.width + west);
          found += Gather(f.lanes, ip, fs[first], fs[first + run], hits + found);
        }
      }
      emit(ip, found);
    }
  }

  // Each big box against every small one, and two big ones once, from the first of them.
  for (size_t k = 0; k < big_.size(); ++k) {
    const Item& ib = items_[big_[k]];
    for (const Level& level : levels_) emit(ib, Gather(level.lanes, ib, 0, level.own, hits));
    for (size_t j = k + 1; j < big_.size(); ++j) {
      const Item& iq = items_[big_[j]];
      if (!Qualify(ib.flags, iq.flags, ib.filter, iq.filter) || !Touch(ib.bounds, iq.bounds)) continue;
      out.emplace_back(std::min(ib.box, iq.box), std::max(ib.box, iq.box));
    }
  }
  SortPairs(n, out);
}

// Two stable counting sorts, by the second index and then by the first: linear in the pairs.
void OverlapGrid::SortPairs(size_t boxCount, std::vector<std::pair<uint32_t, uint32_t>>& pairs) {
  if (pairs.size() < 2) return;
  // A few, as a step's boxes grown again mostly give: counting would cost the boxes, not the pairs.
  if (pairs.size() <= kFewToCount) {
    std::sort(pairs.begin(), pairs.end());
    return;
  }
  scratch_.resize(pairs.size());
  KeepFill(counts_, 2 * (boxCount + 1), 0u);
  uint32_t* bySecond = counts_.data();
  uint32_t* byFirst = bySecond + boxCount + 1;
  for (const auto& p : pairs) {
    ++bySecond[p.second + 1];
    ++byFirst[p.first + 1];
  }
  for (size_t i = 0; i < boxCount; ++i) {
    bySecond[i + 1] += bySecond[i];
    byFirst[i + 1] += byFirst[i];
  }
  for (const auto& p : pairs) scratch_[bySecond[p.second]++] = p;
  for (const auto& p : scratch_) pairs[byFirst[p.first]++] = p;
}

}  // namespace tw::platform
