/*
 * Builds the sea floor as a square grid of heights from a seed and hands it to a terrain collider.
 * Generate draws the noise seed, reefs and islands first, since each height is then made from
 * them: shelf and slope, noise, reefs, islands and finally coves. HeightAt reads the same grid
 * between its points, so it needs Generate to have run with the current size and resolution.
 */
#include "world/sea_floor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/data/field_list.h"
#include "platform/physics/terrain_collider.h"

namespace tw::world {
namespace {

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// A hash of a grid point to [0, 1): the lattice of the value noise.
float Lattice(int x, int z, uint64_t seed) {
  // Going through uint32_t gives negative coordinates a defined bit pattern before they are
  // widened.
  uint64_t h = seed ^ (static_cast<uint64_t>(static_cast<uint32_t>(x)) * 0x9E3779B97F4A7C15ull) ^
               (static_cast<uint64_t>(static_cast<uint32_t>(z)) * 0xC2B2AE3D27D4EB4Full);
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1 is not
  // reached.
  return static_cast<float>(h >> 40) * (1.0f / 16777216.0f);
}

float ValueNoise(float x, float z, uint64_t seed) {
  // Floor rather than a plain cast: -0.5 belongs to cell -1 with a fraction of 0.5, where a cast
  // would give cell 0 and a negative fraction.
  const int x0 = static_cast<int>(std::floor(x));
  const int z0 = static_cast<int>(std::floor(z));
  const float fx = Smooth(x - static_cast<float>(x0));
  const float fz = Smooth(z - static_cast<float>(z0));
  const float a = Lattice(x0, z0, seed);
  const float b = Lattice(x0 + 1, z0, seed);
  const float c = Lattice(x0, z0 + 1, seed);
  const float d = Lattice(x0 + 1, z0 + 1, seed);
  // Blends along x on both rows, then between the rows along z. Neighbouring cells share corners,
  // so the noise has no seams.
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fz;
}

}  // namespace

void SeaFloor::Describe(platform::FieldList<SeaFloor>& f) {
  f.Add("seed", &SeaFloor::seed);
  f.Add("size", &SeaFloor::size).Range(10, 20000);
  f.Add("resolution", &SeaFloor::resolution).Range(2, 1025);
  f.Add("shelfDepth", &SeaFloor::shelfDepth);
  f.Add("shelfRadius", &SeaFloor::shelfRadius).Min(0);
  f.Add("deepDepth", &SeaFloor::deepDepth);
  f.Add("roughness", &SeaFloor::roughness).Min(0);
  f.Add("reefCount", &SeaFloor::reefCount).Range(0, 1000);
  f.Add("islandCount", &SeaFloor::islandCount).Range(0, 100);
  f.Add("islandHeight", &SeaFloor::islandHeight);
  f.Add("coves", &SeaFloor::coves);
  f.Add("coveRadius", &SeaFloor::coveRadius).Min(0);
}

void SeaFloor::Awake() { Generate(); }

float SeaFloor::Noise(float x, float z) const {
  // Four octaves, the broad ones strongest.
  float sum = 0.0f;
  float amplitude = 0.5f;
  // The broadest bumps span about 90 units; after three doublings the finest span 11.25.
  float frequency = 1.0f / 90.0f;
  for (int octave = 0; octave < 4; ++octave) {
    // Adding the octave number to the seed gives each octave its own lattice.
    sum += amplitude *
           (ValueNoise(x * frequency, z * frequency, noiseSeed_ + static_cast<uint64_t>(octave)) - 0.5f);
    amplitude *= 0.5f;
    frequency *= 2.0f;
  }
  // The amplitudes add up to 0.9375 and each term is within half of its own, so the doubled sum
  // stays within 0.9375 of zero.
  return sum * 2.0f;  // about -1..1
}

void SeaFloor::Generate() {
  platform::Random random(static_cast<uint64_t>(seed));
  // Drawn first, so the noise does not depend on the counts below. Islands are drawn after reefs,
  // so a changed reefCount moves the islands as well.
  noiseSeed_ = random.NextU64();
  const float half = size * 0.5f;
  reefs_.clear();
  for (int i = 0; i < reefCount; ++i) {
    const float angle = random.Range(0.0f, 6.2831853f);
    const float r = random.Range(0.3f, 0.95f) * shelfRadius;
    // Packed as centre x, centre z, radius and height.
    reefs_.emplace_back(std::cos(angle) * r, std::sin(angle) * r, random.Range(10.0f, 30.0f),
                        random.Range(6.0f, 16.0f));
  }
  islands_.clear();
  for (int i = 0; i < islandCount; ++i) {
    const float angle = random.Range(0.0f, 6.2831853f);
    const float r = random.Range(0.55f, 0.9f) * shelfRadius;
    // The last value is the rise above the shelf, so the flat top ends up at islandHeight.
    islands_.emplace_back(std::cos(angle) * r, std::sin(angle) * r, random.Range(28.0f, 45.0f),
                          islandHeight - shelfDepth);
  }
  // At least two points a side, or the cell size would divide by zero.
  const int n = std::max(resolution, 2);
  const float cell = size / static_cast<float>(n - 1);
  heights_.assign(static_cast<size_t>(n) * static_cast<size_t>(n), 0.0f);
  for (int row = 0; row < n; ++row) {
    for (int col = 0; col < n; ++col) {
      const float x = -half + static_cast<float>(col) * cell;
      const float z = -half + static_cast<float>(row) * cell;
      const float d = std::sqrt(x * x + z * z);
      // The shelf, then a slope from its rim down to the deep over a few hundred metres.
      const float slope = std::clamp((d - shelfRadius) / std::max(half - shelfRadius, 1.0f), 0.0f, 1.0f);
      float h = shelfDepth + (deepDepth - shelfDepth) * Smooth(slope);
      h += Noise(x, z) * roughness * (0.6f + slope);
      for (const glm::vec4& reef : reefs_) {
        const float dr = glm::length(glm::vec2(x - reef.x, z - reef.y)) / reef.z;
        // Reefs are added on, so overlapping ones pile up.
        if (dr < 1.0f) h += reef.w * Smooth(1.0f - dr);
      }
      for (const glm::vec4& island : islands_) {
        const float di = glm::length(glm::vec2(x - island.x, z - island.y)) / island.z;
        // Taking the higher of the two keeps ground that already rises above the island's flank.
        // The top is flat out to 0.6 of the radius and the flank ends at 1.6: for radius 30, at 18
        // and 48 units.
        if (di < 1.6f) h = std::max(h, shelfDepth + island.w * Smooth(std::clamp(1.6f - di, 0.0f, 1.0f)));
      }
      // Coves come last so that they cut through reefs and islands. Within one radius the floor is
      // flat, 2 units below the cove object; from one to two radii it blends back, halfway at 1.5.
      for (const auto& cove : coves) {
        const platform::GameObject* c = cove.Get();
        if (!c) continue;
        const glm::vec3 p = c->transform.Position();
        const float dc = glm::length(glm::vec2(x - p.x, z - p.z)) / std::max(coveRadius, 1.0f);
        const float floor = p.y - 2.0f;
        if (dc < 1.0f) {
          h = floor;
        } else if (dc < 2.0f) {
          h = floor + (h - floor) * Smooth(dc - 1.0f);
        }
      }
      heights_[static_cast<size_t>(row) * static_cast<size_t>(n) + static_cast<size_t>(col)] = h;
    }
  }
  // Puts the grid's first point at the corner (-half, -half), the same origin HeightAt assumes.
  transform.SetPosition({-half, 0.0f, -half});
  auto* terrain = gameObject.GetComponent<platform::TerrainCollider>();
  if (!terrain) terrain = &gameObject.AddComponent<platform::TerrainCollider>();
  terrain->SetHeights(n, n, heights_, cell, cell);
}

float SeaFloor::HeightAt(float x, float z) const {
  const int n = std::max(resolution, 2);
  // The grid is empty before Generate, and its size no longer fits if resolution has changed
  // since.
  if (heights_.size() != static_cast<size_t>(n) * static_cast<size_t>(n)) return deepDepth;
  const float half = size * 0.5f;
  const float fx = (x + half) / CellSize();
  const float fz = (z + half) / CellSize();
  // Written as a negated test so that NaN coordinates also get deepDepth.
  if (!(fx >= 0.0f && fz >= 0.0f && fx <= static_cast<float>(n - 1) && fz <= static_cast<float>(n - 1))) {
    return deepDepth;
  }
  // On the far edge fx equals n - 1; stepping back one cell keeps c + 1 inside the grid. With n =
  // 5, fx = 4 gives c = 3 and tx = 1.
  const int c = std::min(static_cast<int>(fx), n - 2);
  const int r = std::min(static_cast<int>(fz), n - 2);
  const float tx = fx - static_cast<float>(c);
  const float tz = fz - static_cast<float>(r);
  auto at = [&](int cc, int rr) {
    return heights_[static_cast<size_t>(rr) * static_cast<size_t>(n) + static_cast<size_t>(cc)];
  };
  const float a = at(c, r) + (at(c + 1, r) - at(c, r)) * tx;
  const float b = at(c, r + 1) + (at(c + 1, r + 1) - at(c, r + 1)) * tx;
  return a + (b - a) * tz;
}

}  // namespace tw::world
