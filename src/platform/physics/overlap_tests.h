#pragma once

// Our own overlap tests, for triggers and sphere queries: strictly inside each other, touching
// is not enough. Bullet's convex shapes are a core plus a margin (a sphere is a point and its
// radius), so the cores' distance against the margins' sum decides.

#include <btBulletDynamicsCommon.h>

namespace tw::platform {

class Collider;

// One collider's shape where it stands: its own object's, or a part of its body's compound.
struct OverlapPart {
  Collider* collider;
  const btCollisionShape* shape;
  const btCollisionObject* object;
  btTransform world;
};

// A sphere (its centre and radius, the margin Bullet holds) against a box.
bool SphereBoxOverlap(const btVector3& center, btScalar radius, const btBoxShape* box, const btTransform& tb);
bool ConvexOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                   const btTransform& tb);
// A convex shape against the triangles of a height field or mesh near it.
bool ConcaveOverlap(const btCollisionShape* concave, const btTransform& tc, const btCollisionShape* convex,
                    const btTransform& tx);
// Any two parts; two meshes never meet (both are static).
bool PartsOverlap(const OverlapPart& a, const OverlapPart& b);

}  // namespace tw::platform
