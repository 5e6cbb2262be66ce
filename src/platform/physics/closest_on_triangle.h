#pragma once

// Only the physics sources include this.

#include <LinearMath/btVector3.h>

namespace tw::platform {

// The point of triangle abc closest to p (by the triangle's Voronoi regions); a degenerate sliver
// answers a.
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c);

}  // namespace tw::platform
