/*
 * Decides whether two collision shapes strictly overlap, and maps Bullet objects back to the
 * colliders behind them. PartsOf splits an object into placed parts, and PartsOverlap picks the
 * test for two of them by the kind of their shapes. Two convex shapes go to ConvexOverlap; a
 * convex one against a concave one goes to ConcaveOverlap, which tests the nearby triangles one at
 * a time unless a sphere can be settled from the height field first. Nothing is kept between
 * calls.
 */
#include "platform/physics/overlap_tests.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "platform/physics/closest_on_triangle.h"
#include "platform/physics/heightfield_shape.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"

namespace tw::platform {
namespace {

// A convex shape against the triangles of a height field or mesh near it; stops testing at the first.
class TriangleOverlap : public btTriangleCallback {
 public:
  // Holds a reference to the pose, not a copy, so the transform passed in must outlive the
  // callback.
  TriangleOverlap(const btConvexShape* convex, const btTransform& local)
      : convex_(convex), local_(local), sphere_(convex->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {}
  void processTriangle(btVector3* triangle, int /*partId*/, int /*index*/) override {
    // Bullet's callback has no way to end the walk, so after a hit the remaining triangles are
    // just turned away here.
    if (hit) return;
    if (sphere_) {
      const btVector3& center = local_.getOrigin();
      const btScalar r = convex_->getMargin();
      hit = (ClosestOnTriangle(center, triangle[0], triangle[1], triangle[2]) - center).length2() < r * r;
      return;
    }
    btTriangleShape t(triangle[0], triangle[1], triangle[2]);
    // A new Bullet shape starts with a margin of its own, which ConvexOverlap would add to the
    // sum, so that triangles merely near would count.
    t.setMargin(0);
    hit = ConvexOverlap(convex_, local_, &t, btTransform::getIdentity());
  }
  bool hit = false;

 private:
  const btConvexShape* convex_;
  const btTransform& local_;
  bool sphere_;
};

// A sphere against our height field, settled mostly by the heights under it; Unsure when only
// the triangles can tell. The centre is taken into the field's frame as the whole pose would be.
HeightfieldShape::Answer SphereFieldTest(const HeightfieldShape& field, const btTransform& tc,
                                         const btVector3& center, btScalar radius) {
  return field.SphereTest(tc.inverse()(center), radius);
}

}  // namespace

// The box's core and the margins' sum decide.
bool SphereBoxOverlap(const btVector3& center, btScalar radius, const btBoxShape* box,
                      const btTransform& tb) {
  const btScalar margins = radius + box->getMargin();
  const btVector3 core = box->getHalfExtentsWithoutMargin();
  const btVector3 local = tb.invXform(center);
  // Clamping the centre to the core gives the core's nearest point. With a core half extent of
  // 0.75, a margin of 0.25 and a radius of 0.5, a centre at x = 1.25 is 0.5 away and overlaps
  // (0.25 < 0.5625); at x = 1.5 it is 0.75 away, only touching, and does not.
  btVector3 nearest = local;
  nearest.setMax(-core);
  nearest.setMin(core);
  return (local - nearest).length2() < margins * margins;
}

bool ConvexOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                   const btTransform& tb) {
  const btScalar margins = a->getMargin() + b->getMargin();
  const int typeA = a->getShapeType();
  const int typeB = b->getShapeType();
  if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE) {
    return (ta.getOrigin() - tb.getOrigin()).length2() < margins * margins;
  }
  // A sphere's core is its centre: against a capsule's segment or a box's core the distance is
  // exact, and the same answer as the general test below, at a fraction of its cost.
  if (typeA != SPHERE_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE) return ConvexOverlap(b, tb, a, ta);
  // From here on a lone sphere is always a: two spheres have returned already, so the swap above
  // recurses once at most.
  if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == CAPSULE_SHAPE_PROXYTYPE) {
    const auto* capsule = static_cast<const btCapsuleShape*>(b);
    const int up = capsule->getUpAxis();
    const btVector3 axis = tb.getBasis().getColumn(up) * capsule->getHalfHeight();
    const btVector3 p = ta.getOrigin();
    const btVector3 from = tb.getOrigin() - axis;
    const btVector3 along = axis * 2;
    const btScalar length2 = along.length2();
    // The centre's place along the segment, 0 to 1. For a segment from y = -1 to 1 and a centre at
    // y = 3, 8 / 4 = 2 is clamped to 1, the upper end. A segment of no length takes 0, which
    // avoids dividing by zero.
    const btScalar t = length2 > 0 ? btClamped((p - from).dot(along) / length2, btScalar(0), btScalar(1)) : 0;
    return (p - (from + along * t)).length2() < margins * margins;
  }
  if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE) {
    return SphereBoxOverlap(ta.getOrigin(), a->getMargin(), static_cast<const btBoxShape*>(b), tb);
  }
  btGjkEpaSolver2::sResults result;
  // Distance leaves the margins out and returns true only when the cores are apart, so they are
  // compared here.
  if (btGjkEpaSolver2::Distance(a, ta, b, tb, tb.getOrigin() - ta.getOrigin(), result)) {
    return result.distance < margins;
  }
  // Cores that cross give no distance but do overlap; a search that failed has another status and
  // counts as apart.
  return result.status == btGjkEpaSolver2::sResults::Penetrating;
}

bool ConcaveOverlap(const btCollisionShape* concave, const btTransform& tc, const btCollisionShape* convex,
                    const btTransform& tx) {
  if (convex->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    if (const auto* field = HeightfieldShape::Of(concave)) {
      const auto answer =
          SphereFieldTest(*field, tc, tx.getOrigin(), static_cast<const btConvexShape*>(convex)->getMargin());
      if (answer != HeightfieldShape::Answer::Unsure) return answer == HeightfieldShape::Answer::Overlapping;
    }
  }
  const btTransform local = tc.inverse() * tx;  // the convex shape in the concave one's frame
  btVector3 lo;
  btVector3 hi;
  // The bounds are taken in the concave shape's frame, because processAllTriangles expects them
  // there and hands back its triangles in it.
  convex->getAabb(local, lo, hi);
  TriangleOverlap cb(static_cast<const btConvexShape*>(convex), local);
  static_cast<const btConcaveShape*>(concave)->processAllTriangles(&cb, lo, hi);
  return cb.hit;
}

bool PartsOverlap(const OverlapPart& a, const OverlapPart& b) {
  const btCollisionShape* sa = a.shape;
  const btCollisionShape* sb = b.shape;
  if (sa->isConvex() && sb->isConvex()) {
    return ConvexOverlap(static_cast<const btConvexShape*>(sa), a.world,
                         static_cast<const btConvexShape*>(sb), b.world);
  }
  // The concave shape must go first, since ConcaveOverlap casts both without checking.
  if (sa->isConcave() && sb->isConvex()) return ConcaveOverlap(sa, a.world, sb, b.world);
  if (sa->isConvex() && sb->isConcave()) return ConcaveOverlap(sb, b.world, sa, a.world);
  return false;  // two meshes never meet: both are static
}

// A body's collider is looked up by child index. An index out of range still finds the collider of
// a body with a single part; otherwise the result is null.
Collider* PhysicsWorld::Impl::PartCollider(const btCollisionObject* o, int index) {
  if (Collider* c = TaggedCollider(o)) return c;
  if (Rigidbody* rb = TaggedBody(o)) {
    const auto& parts = rb->state_->parts;
    if (index >= 0 && static_cast<size_t>(index) < parts.size()) return parts[static_cast<size_t>(index)];
    if (parts.size() == 1) return parts[0];
  }
  return nullptr;
}

void PhysicsWorld::Impl::PartsOf(const btCollisionObject* o, std::vector<OverlapPart>& out) {
  out.clear();
  if (Collider* c = TaggedCollider(o)) {
    out.push_back(OverlapPart{c, o->getCollisionShape(), o, o->getWorldTransform()});
    return;
  }
  if (Rigidbody* rb = TaggedBody(o)) {
    const BodyState& st = *rb->state_;
    // A body not using its compound carries one shape directly, so parts must hold at least one
    // collider here.
    if (st.body->getCollisionShape() != st.compound.get()) {
      out.push_back(OverlapPart{st.parts[0], o->getCollisionShape(), o, o->getWorldTransform()});
      return;
    }
    // Child n of the compound must belong to parts[n]; the two lists have to stay in the same
    // order.
    for (size_t i = 0; i < st.parts.size(); ++i) {
      const int n = static_cast<int>(i);
      out.push_back(OverlapPart{st.parts[i], st.compound->getChildShape(n), o,
                                o->getWorldTransform() * st.compound->getChildTransform(n)});
    }
  }
}

}  // namespace tw::platform
