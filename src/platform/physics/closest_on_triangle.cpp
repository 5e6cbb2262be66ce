/*
 * Finds the closest point by ruling out regions in turn: corners and edges return early, so the
 * interior formula at the end runs only when p projects inside the triangle.
 */
#include "platform/physics/closest_on_triangle.h"

#include <cmath>

namespace tw::platform {

btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
  const btVector3 ab = b - a;
  const btVector3 ac = c - a;
  const btVector3 ap = p - a;
  const btScalar d1 = ab.dot(ap);
  const btScalar d2 = ac.dot(ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const btVector3 bp = p - b;
  const btScalar d3 = ab.dot(bp);
  const btScalar d4 = ac.dot(bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const btScalar vc = d1 * d4 - d3 * d2;
  // Edge ab: for a (0,0,0), b (4,0,0), c (0,0,4) and p (1,1,-1), d1 is 4 and d3 is -12, so the
  // fraction is 0.25 and the answer (1,0,0).
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const btVector3 cp = p - c;
  const btScalar d5 = ab.dot(cp);
  const btScalar d6 = ac.dot(cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const btScalar vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const btScalar va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const btScalar denom = va + vb + vc;
  // The negated test also sends a NaN to a.
  if (!(std::abs(denom) > SIMD_EPSILON)) return a;  // a degenerate sliver
  return a + ab * (vb / denom) + ac * (vc / denom);
}

}  // namespace tw::platform
