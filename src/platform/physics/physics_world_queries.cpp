// Queries: rays, sweeps and sphere overlaps over the solid world and, when they ask for the
// layers some trigger is on, the triggers' two worlds; the riders in theirs are placed and bounded
// only then.

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"
#include "platform/physics/bullet_worlds.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"

namespace tw::platform {

// Collects the colliders that sit on a body and have an object of their own in a Bullet world. The
// entries are raw pointers into collider and body states, so ridersStale_ must be raised whenever
// one of those goes.
void PhysicsWorld::Impl::ListRiders() const {
  if (!ridersStale_) return;
  ridersStale_ = false;
  riders_.clear();
  for (Collider* c : colliders_) {
    ColliderState& s = *c->state_;
    if (s.body && s.objectInWorld) riders_.push_back(Rider{&s, s.body->state_.get()});
  }
}

// SyncAfterStep only marks the poses stale; the first caller to need them works them out here, and
// later calls return at once until the next step.
void PhysicsWorld::Impl::PlaceRiders() const {
  if (!riderPosesStale_) return;
  riderPosesStale_ = false;
  ListRiders();
  for (const Rider& r : riders_) {
    if (r.collider->placedInRound == riderRound_) continue;  // placed by the game since the step
    // objectPose is the pose of the game object, not of Bullet's centre of mass, so local must be
    // relative to the object too.
    const btTransform world = r.body->objectPose * r.collider->local;
    r.collider->object->setWorldTransform(world);
    r.collider->object->setInterpolationWorldTransform(world);
  }
}

void PhysicsWorld::Impl::RefreshTriggerBounds() const {
  // Poses come first, because Bullet works out each bound from the object's world transform.
  PlaceRiders();
  if (!triggerBoundsStale_) return;
  triggerBoundsStale_ = false;
  // PlaceRiders returns before listing when the poses are already fresh, so the list may still be
  // stale here.
  ListRiders();
  for (const Rider& r : riders_) r.collider->home->updateSingleAabb(r.collider->object.get());
}

// A closest-hit callback of Bullet's, a ray's or a sweep's, that meets only what the query's
// filter lets through (its layers, triggers, the body it ignores), part by part of a body.
template <class Closest, class Result>
class PhysicsWorld::Impl::FilteredHit final : public Closest {
 public:
  FilteredHit(const btVector3& from, const btVector3& to, const Impl& world, const FilterEntry& query)
      : Closest(from, to), world_(world), query_(query) {}
  // A first, coarse refusal for the whole object. A body's parts may differ in layer, so
  // addSingleResult asks again for the part that was hit.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ShouldCollide(query_,
                         world_.EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
  }
  btScalar addSingleResult(Result& r, bool normalInWorldSpace) override {
    // For a compound shape Bullet passes the child's index in m_triangleIndex.
    Collider* c = PartCollider(HitObject(r), r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    // Returning the old fraction keeps a refused part from shortening the cast: with the best hit
    // at 0.6, a refused part at 0.3 leaves 0.6, and an accepted one at 0.5 still counts.
    if (!c || !ShouldCollide(query_, world_.ColliderEntry(*c))) return this->m_closestHitFraction;
    collider_ = c;
    return Closest::addSingleResult(r, normalInWorldSpace);
  }

  // The closest hit of cast(world) over the solid world and those of the triggers' worlds the
  // query may meet, which only offer hits closer than those found before; length is the cast's.
  template <class Cast>
  bool Find(const Cast& cast, LayerMask layerMask, QueryTriggerInteraction triggers, float length,
            RaycastHit& hit) {
    cast(*world_.bt_->world);
    if (world_.SeesTriggers(layerMask, triggers)) cast(*world_.bt_->triggers);
    if (world_.SeesRiders(layerMask, triggers)) {
      // With the bounds of an earlier step, the broadphase could pass over a rider that has since
      // moved into the way.
      world_.RefreshTriggerBounds();
      cast(*world_.bt_->riders);
    }
    if (!this->hasHit() || !collider_) return false;
    hit.point = FromBt(this->m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(this->m_hitNormalWorld));
    // For a sweep this is how far the sphere's centre travelled, not the distance to the point
    // touched: fraction 0.25 of a length of 40 gives 10.
    hit.distance = this->m_closestHitFraction * length;
    hit.collider = collider_;
    hit.rigidbody = collider_->state_->body;
    hit.transform = &collider_->transform;
    return true;
  }

 private:
  // Bullet names the object differently in its ray and sweep results; these overloads let one
  // template serve both.
  static const btCollisionObject* HitObject(const btCollisionWorld::LocalRayResult& r) {
    return r.m_collisionObject;
  }
  static const btCollisionObject* HitObject(const btCollisionWorld::LocalConvexResult& r) {
    return r.m_hitCollisionObject;
  }

  const Impl& world_;
  FilterEntry query_;
  // Set only along with Closest's own best hit, so it names the collider that the point and normal
  // belong to.
  Collider* collider_ = nullptr;
};

namespace {

// Puts a query in the same form as a collider's filter, so that ShouldCollide can judge one
// against the other.
FilterEntry Query(LayerMask mask, QueryTriggerInteraction triggers, const Rigidbody* ignore) {
  FilterEntry q;
  q.query = true;
  q.mask = mask;
  q.hitTriggers = triggers == QueryTriggerInteraction::Collide;
  q.body = ignore;
  return q;
}

// A unit direction and a finite length, or false for input no ray can follow.
bool RayInput(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, glm::vec3& unit,
              float& length) {
  if (!math::IsFinite(origin) || !math::IsFinite(direction) || std::isnan(maxDistance) ||
      !(maxDistance > 0.0f))
    return false;
  const float l = glm::length(direction);
  // Finite components can still overflow when squared, as 1e20 does in a float, so the length is
  // checked as well.
  if (!(l > 1e-12f) || !std::isfinite(l)) return false;
  unit = direction / l;
  // An infinite maxDistance is allowed and cut here, which keeps the cast's end point finite. The
  // direction's own length does not count: (0, 0, 2) with a maxDistance of 5 reaches 5, not 10.
  length = std::min(maxDistance, kFarthestQuery);
  return true;
}

}  // namespace

// hit is written only when true is returned; on a miss or refused input it keeps what the caller
// had in it.
bool PhysicsWorld::Impl::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                                 float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers,
                                 const Rigidbody* ignore) const {
  glm::vec3 unit;
  float length = 0.0f;
  if (!RayInput(origin, direction, maxDistance, unit, length)) return false;
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + unit * length);
  using RayHit = FilteredHit<btCollisionWorld::ClosestRayResultCallback, btCollisionWorld::LocalRayResult>;
  RayHit cb(from, to, *this, Query(layerMask, triggers, ignore));
  return cb.Find([&](btCollisionWorld& world) { world.rayTest(from, to, cb); }, layerMask, triggers, length,
                 hit);
}

bool PhysicsWorld::Impl::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                    RaycastHit& hit, float maxDistance, LayerMask layerMask,
                                    QueryTriggerInteraction triggers, const Rigidbody* ignore) const {
  glm::vec3 unit;
  float length = 0.0f;
  if (!RayInput(origin, direction, maxDistance, unit, length) || !(radius > 0.0f) || !std::isfinite(radius)) {
    return false;
  }
  btSphereShape sphere(radius);
  const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  const btTransform to(btQuaternion::getIdentity(), ToBt(origin + unit * length));
  using SweepHit =
      FilteredHit<btCollisionWorld::ClosestConvexResultCallback, btCollisionWorld::LocalConvexResult>;
  SweepHit cb(from.getOrigin(), to.getOrigin(), *this, Query(layerMask, triggers, ignore));
  return cb.Find([&](btCollisionWorld& world) { world.convexSweepTest(&sphere, from, to, cb, 0); }, layerMask,
                 triggers, length, hit);
}

// Appends to out without clearing it and returns how many were added. The trees first give every
// object whose bounds touch the sphere's box, then each part is tested against the sphere itself.
int PhysicsWorld::Impl::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                      LayerMask layerMask, QueryTriggerInteraction triggers) const {
  if (!math::IsFinite(center) || !(radius > 0.0f) || !std::isfinite(radius)) return 0;
  const FilterEntry query = Query(layerMask, triggers, nullptr);
  struct Collect : btDbvt::ICollide {
    explicit Collect(std::vector<const btCollisionObject*>& into) : found(into) {}
    void Process(const btDbvtNode* leaf) override {
      auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
      found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    std::vector<const btCollisionObject*>& found;
  };
  // found, stack and queryParts are buffers shared by the world's queries, so although this method
  // is const, two overlaps must not run at once on one world.
  bt_->found.clear();
  Collect collect(bt_->found);
  const btVector3 r(radius, radius, radius);
  // The box is only a rough sieve: for radius 2 a point at offset (1.9, 1.9, 1.9) lies inside it,
  // yet is about 3.3 from the centre.
  const btDbvtVolume volume = btDbvtVolume::FromMM(ToBt(center) - r, ToBt(center) + r);
  auto gather = [&](const btDbvtBroadphase& broadphase) {
    // Bullet keeps moving and resting proxies in two separate trees; both must be searched.
    for (const btDbvt& set : broadphase.m_sets) {
      if (set.m_root) set.collideTVNoStackAlloc(set.m_root, volume, bt_->stack, collect);
    }
  };
  gather(bt_->broadphase);
  if (SeesTriggers(layerMask, triggers)) gather(bt_->triggerBroadphase);
  if (SeesRiders(layerMask, triggers)) {
    RefreshTriggerBounds();
    gather(bt_->riderBroadphase);
  }
  btSphereShape sphere(radius);
  // A bare object that is never added to a world; it only gives PartsOverlap a shape and a pose to
  // work with.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  const OverlapPart probePart{nullptr, &sphere, &probe, probe.getWorldTransform()};
  const size_t first = out.size();
  std::vector<OverlapPart>& parts = bt_->queryParts;
  for (const btCollisionObject* o : bt_->found) {
    if (!ShouldCollide(query, EntryOf(o))) continue;
    PartsOf(o, parts);
    for (const OverlapPart& p : parts) {
      if (!ShouldCollide(query, ColliderEntry(*p.collider))) continue;
      if (PartsOverlap(probePart, p)) out.push_back(p.collider);
    }
  }
  // Tree order depends on how the broadphase was built, so the results are put in id order. Only
  // the new ones are sorted: if out held 3 and gained 2, the first 3 stay put and 2 is returned.
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
            [](const Collider* x, const Collider* y) { return x->state_->id < y->state_->id; });
  return static_cast<int>(out.size() - first);
}

}  // namespace tw::platform
