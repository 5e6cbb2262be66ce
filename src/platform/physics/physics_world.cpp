#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/physics/bullet_memory.h"
#include "platform/physics/bullet_state.h"
#include "platform/physics/closest_on_triangle.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/heightfield_shape.h"
#include "platform/physics/overlap_grid.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace tw::platform {
namespace {

// A contact counts as touching within this gap: Bullet keeps points a little apart as well.
constexpr float kTouchDistance = 0.01f;
// The trigger grid keeps its pairs for boxes grown by this much, until one moves out of its grown
// box: a step's motion is a fraction of it, so the pairs are found anew only every few steps.
constexpr float kTriggerBoxMargin = 2.0f;
// Rays and sweeps without an end stop here.
constexpr float kFarthestQuery = 1.0e6f;

uint64_t PairKey(uint32_t a, uint32_t b) { return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a; }

// Changes when the transform or any of its parents up to stop changes, or the chain is re-linked.
uint64_t ChainStamp(const Transform& t, const Transform* stop) {
  uint64_t h = 1469598103934665603ull;
  for (const Transform* p = &t; p && p != stop; p = p->Parent()) {
    h = (h ^ p->ChangeCount()) * 1099511628211ull;
    h = (h ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))) * 1099511628211ull;
  }
  return h;
}

// Asks for every cache line of an object, or the last of one (where a class keeps its own
// fields after its base's): a hint, which may be wrong without harm.
void PrefetchLines(const void* p, size_t size) {
  const auto* c = static_cast<const char*>(p);
  for (size_t at = 0; at < size; at += 64) __builtin_prefetch(c + at);
  __builtin_prefetch(c + size - 1);
}
void PrefetchTail(const void* p, size_t size) { __builtin_prefetch(static_cast<const char*>(p) + size - 16); }

btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.Rotation()), ToBt(t.Position())); }

glm::vec3 AbsScale(const Transform& t) {
  glm::vec3 s = glm::abs(t.LossyScale());
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(s[i])) s[i] = 1.0f;
  }
  return s;
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Bit for bit, signed zeros included: where equal values could still round apart.
bool SameBits(const btTransform& a, const btTransform& b) {
  for (int i = 0; i < 3; ++i) {
    if (std::memcmp(&a.getBasis()[i], &b.getBasis()[i], 3 * sizeof(btScalar)) != 0) return false;
  }
  return std::memcmp(&a.getOrigin(), &b.getOrigin(), 3 * sizeof(btScalar)) == 0;
}

// A body's bounds as Bullet's own refresh sets them. For a moving body Bullet adds the box of where
// it was at the step's start, which mostly is where it is now: then that box is the first one again.
void RefreshBounds(btCollisionWorld& world, btCollisionObject& o) {
  const btTransform& now = o.getWorldTransform();
  if (o.isStaticObject() || !SameBits(o.getInterpolationWorldTransform(), now)) {
    world.updateSingleAabb(&o);
    return;
  }
  btVector3 lo;
  btVector3 hi;
  o.getCollisionShape()->getAabb(now, lo, hi);
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  lo -= threshold;
  hi += threshold;
  if ((hi - lo).length2() < btScalar(1e12)) {
    world.getBroadphase()->setAabb(o.getBroadphaseHandle(), lo, hi, world.getDispatcher());
  } else {
    world.updateSingleAabb(&o);  // Bullet's own way with a body flung out of bounds
  }
}

// Bullet's own step, for a moving body outside its world: what its world would do to a body that
// meets nothing, in its order, so that the body moves exactly as it would there. Its gravity and
// damping; the solver's impulses of its forces, added to its velocity as the solver adds them;
// then its motion.
void StepApart(btRigidBody& body, btScalar dt) {
  body.applyGravity();
  body.applyDamping(dt);
  const btVector3 none(0, 0, 0);
  const btVector3 push = body.getTotalForce() * body.getInvMass() * dt;
  const btVector3 turn = body.getTotalTorque() * body.getInvInertiaTensorWorld() * dt;
  body.setLinearVelocity((body.getLinearVelocity() + none) + push);
  body.setAngularVelocity((body.getAngularVelocity() + none) + turn);
  body.setHitFraction(1);
  btTransform next;
  body.predictIntegratedTransform(dt, next);
  body.proceedToTransform(next);
  body.clearForces();
}

// A sphere (its centre and radius, the margin Bullet holds) against a box: the box's core and the
// margins' sum decide, as below.
bool SphereBoxOverlap(const btVector3& center, btScalar radius, const btBoxShape* box,
                      const btTransform& tb) {
  const btScalar margins = radius + box->getMargin();
  const btVector3 core = box->getHalfExtentsWithoutMargin();
  const btVector3 local = tb.invXform(center);
  btVector3 nearest = local;
  nearest.setMax(-core);
  nearest.setMin(core);
  return (local - nearest).length2() < margins * margins;
}

// Our own overlap test: strictly inside each other, touching is not enough. Bullet's convex
// shapes are a core plus a margin (a sphere is a point and its radius), so the cores' distance
// against the margins' sum decides.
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
  if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == CAPSULE_SHAPE_PROXYTYPE) {
    const auto* capsule = static_cast<const btCapsuleShape*>(b);
    const int up = capsule->getUpAxis();
    const btVector3 axis = tb.getBasis().getColumn(up) * capsule->getHalfHeight();
    const btVector3 p = ta.getOrigin();
    const btVector3 from = tb.getOrigin() - axis;
    const btVector3 along = axis * 2;
    const btScalar length2 = along.length2();
    const btScalar t = length2 > 0 ? btClamped((p - from).dot(along) / length2, btScalar(0), btScalar(1)) : 0;
    return (p - (from + along * t)).length2() < margins * margins;
  }
  if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE) {
    return SphereBoxOverlap(ta.getOrigin(), a->getMargin(), static_cast<const btBoxShape*>(b), tb);
  }
  btGjkEpaSolver2::sResults result;
  if (btGjkEpaSolver2::Distance(a, ta, b, tb, tb.getOrigin() - ta.getOrigin(), result)) {
    return result.distance < margins;
  }
  return result.status == btGjkEpaSolver2::sResults::Penetrating;
}

// A convex shape against the triangles of a height field or mesh near it; stops testing at the first.
class TriangleOverlap : public btTriangleCallback {
 public:
  TriangleOverlap(const btConvexShape* convex, const btTransform& local)
      : convex_(convex), local_(local), sphere_(convex->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {}
  void processTriangle(btVector3* triangle, int /*partId*/, int /*index*/) override {
    if (hit) return;
    if (sphere_) {
      const btVector3& center = local_.getOrigin();
      const btScalar r = convex_->getMargin();
      hit = (ClosestOnTriangle(center, triangle[0], triangle[1], triangle[2]) - center).length2() < r * r;
      return;
    }
    btTriangleShape t(triangle[0], triangle[1], triangle[2]);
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
  convex->getAabb(local, lo, hi);
  TriangleOverlap cb(static_cast<const btConvexShape*>(convex), local);
  static_cast<const btConcaveShape*>(concave)->processAllTriangles(&cb, lo, hi);
  return cb.hit;
}

// Bullet sizes its pool of solver bodies to each batch exactly, so a crowd one body larger than
// ever before allocates it again; ours keeps room for twice as many.
class RoomySolver : public btSequentialImpulseConstraintSolver {
 protected:
  void convertBodies(btCollisionObject** bodies, int numBodies, const btContactSolverInfo& info) override {
    if (m_tmpSolverBodyPool.capacity() < numBodies + 1) m_tmpSolverBodyPool.reserve(2 * (numBodies + 1));
    btSequentialImpulseConstraintSolver::convertBodies(bodies, numBodies, info);
  }
};

// The game asks no body for continuous collision. Bullet's predictive contacts still predict
// every body's motion each step, to find that none wants them: then only what they reset is reset.
//
// Bullet passes over its moving bodies several times a step (gravity, predicting, integrating),
// each on its own: their order changes nothing but where in memory the next one lies. They are
// kept in the order they lie in memory, so that a big crowd's passes run through it rather than
// jump about, where Bullet would append a body that comes and move the last into the place of one
// that goes.
class SolidWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void addRigidBody(btRigidBody* body) override {
    btDiscreteDynamicsWorld::addRigidBody(body);
    PlaceLast();
  }
  void addRigidBody(btRigidBody* body, int group, int mask) override {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    PlaceLast();
  }
  void removeRigidBody(btRigidBody* body) override {
    btAlignedObjectArray<btRigidBody*>& bodies = m_nonStaticRigidBodies;
    btRigidBody** begin = bodies.size() > 0 ? &bodies[0] : nullptr;
    btRigidBody** end = begin + bodies.size();
    if (btRigidBody** at = std::lower_bound(begin, end, body, std::less<>()); at != end && *at == body) {
      std::move(at + 1, end, at);
      bodies.pop_back();
    }
    btDiscreteDynamicsWorld::removeRigidBody(body);  // finds it gone from the list, takes the rest
  }

 protected:
  void createPredictiveContacts(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0) {
        btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
        return;
      }
    }
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1);
  }

 private:
  // The body Bullet just appended, moved back to its place in memory order.
  void PlaceLast() {
    btAlignedObjectArray<btRigidBody*>& bodies = m_nonStaticRigidBodies;
    if (bodies.size() < 2) return;
    btRigidBody** begin = &bodies[0];
    btRigidBody** last = begin + bodies.size() - 1;
    std::rotate(std::upper_bound(begin, last, *last, std::less<>()), last, last + 1);
  }
};

}  // namespace

struct PhysicsWorld::Part {
  Collider* collider;
  const btCollisionShape* shape;
  const btCollisionObject* object;
  btTransform world;
};

struct PhysicsWorld::TriggerScratch {
  // Every collider that can take part, in creation order, as attaching and detaching left it:
  // brought up to date for the colliders attached or detached since, and otherwise only its pose
  // and bounds are read each step.
  enum Source : uint8_t { kOwn, kRider, kPart };
  struct Slot {
    Collider* collider;
    ColliderState* state;
    const btCollisionShape* shape;
    const btCollisionObject* object;  // its own, or its body's
    const BodyState* body;            // the body it rides on or is a part of
    int partIndex;
    Source source;
  };
  // The shapes the pair loop settles itself, against a sphere.
  enum Kind : uint8_t { kOther, kSphere, kBox, kField };
  // Per slot, from its listing.
  struct Entries {
    std::vector<Slot> slots;
    std::vector<btTransform> locals;  // per slot riding on a body, its place on it
    std::vector<uint8_t> flags;
    std::vector<OverlapGrid::Filter> filters;
    std::vector<uint32_t> ids;
    // A sphere's centre and radius (its margin, as Bullet holds it); a negative radius for other shapes.
    std::vector<btVector4> spheres;
    std::vector<uint8_t> kinds;
    void Clear() {
      slots.clear();
      locals.clear();
      flags.clear();
      filters.clear();
      ids.clear();
      spheres.clear();
      kinds.clear();
    }
    // Slots [from, to) of another list, at the end of this one.
    void Append(const Entries& o, size_t from, size_t to) {
      auto add = [from, to](auto& into, const auto& of) {
        into.insert(into.end(), of.begin() + static_cast<std::ptrdiff_t>(from),
                    of.begin() + static_cast<std::ptrdiff_t>(to));
      };
      add(slots, o.slots);
      add(locals, o.locals);
      add(flags, o.flags);
      add(filters, o.filters);
      add(ids, o.ids);
      add(spheres, o.spheres);
      add(kinds, o.kinds);
    }
    void Swap(Entries& o) {
      slots.swap(o.slots);
      locals.swap(o.locals);
      flags.swap(o.flags);
      filters.swap(o.filters);
      ids.swap(o.ids);
      spheres.swap(o.spheres);
      kinds.swap(o.kinds);
    }
  };
  bool listed = false;
  bool anyTrigger = false;
  LayerMask layers = 0;
  LayerMask riderLayers = 0;
  Entries list;
  Entries next;  // the list being brought up to date
  // The ids of the colliders attached, detached or moved on their bodies since the listing: their
  // slots are made again, the others' kept.
  std::vector<uint32_t> changed;
  // Per slot, this step. A sphere riding on a body has its centre alone until a test needs more.
  std::vector<btTransform> poses;
  std::vector<uint8_t> posed;
  std::vector<OverlapGrid::Box> boxes;
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
};

// Narrowphase only for solid pairs the filter allows; triggers are ours.
class PhysicsWorld::Dispatcher : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* config, const PhysicsWorld& world)
      : btCollisionDispatcher(config), world_(world) {}

  // Asked for every pair at every step: each object carries its side of the rule (CarryFilter),
  // so that nothing is read beyond the two objects.
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
    if (!btCollisionDispatcher::needsCollision(a, b)) return false;
    // Two sides of no body are two static colliders.
    if (!TaggedBody(a) && !TaggedBody(b)) return false;
    return (CarriedMask(*a) & CarriedLayers(*b)) != 0 && (CarriedMask(*b) & CarriedLayers(*a)) != 0;
  }

 private:
  const PhysicsWorld& world_;
};

// An object's side of the rule in the solid world, as EntryOf gives it, kept on the object. A
// kinematic body whose colliders are all triggers is an empty compound to Bullet: it carries no
// mask, so it never touches anything (an algorithm for two of them would allocate as it is built).
// A moving one is stepped outside Bullet's world altogether.
void PhysicsWorld::CarryFilter(btCollisionObject& o, const FilterEntry& f, bool solid) {
  o.setUserIndex2(static_cast<int>(f.layerBit));
  o.setUserIndex3(static_cast<int>(solid ? f.mask : 0u));
}
LayerMask PhysicsWorld::CarriedLayers(const btCollisionObject& o) {
  return static_cast<LayerMask>(o.getUserIndex2());
}
LayerMask PhysicsWorld::CarriedMask(const btCollisionObject& o) {
  return static_cast<LayerMask>(o.getUserIndex3());
}

// The parts of a body's compound, one by one.
bool PhysicsWorld::ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
  auto* ca = static_cast<Collider*>(a->getUserPointer());
  auto* cb = static_cast<Collider*>(b->getUserPointer());
  if (!ca || !cb || !ca->world_) return true;
  return ShouldCollide(ca->world_->ColliderEntry(*ca), ca->world_->ColliderEntry(*cb));
}

class PhysicsWorld::BroadphaseFilter : public btOverlapFilterCallback {
 public:
  explicit BroadphaseFilter(const PhysicsWorld& world) : world_(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return ShouldCollide(world_.EntryOf(static_cast<const btCollisionObject*>(p0->m_clientObject)),
                         world_.EntryOf(static_cast<const btCollisionObject*>(p1->m_clientObject)));
  }

 private:
  const PhysicsWorld& world_;
};

struct PhysicsWorld::Bullet {
  explicit Bullet(const PhysicsWorld& owner)
      : dispatcher(&config, owner),
        filter(owner),
        triggerDispatcher(&config),
        triggerBroadphase(&triggerPairs),
        riderBroadphase(&riderPairs) {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world = std::make_unique<SolidWorld>(&dispatcher, &broadphase, &solver, &config);
    // Only moving objects need their bounds refreshed; we refresh the others when they move.
    world->setForceUpdateAllAabbs(false);
    // Stretch moving bounds a little ahead of their motion so the broadphase re-pairs them less often.
    broadphase.m_prediction = 0.5f;
    world->setGravity(btVector3(0, 0, 0));  // each body gets its own
    // Triggers live apart, for queries only: their overlaps are ours, so Bullet never pairs them
    // and its own step is the step of the solid world alone.
    triggerBroadphase.m_deferedcollide = true;
    triggerBroadphase.m_prediction = 0.5f;
    triggers = std::make_unique<btCollisionWorld>(&triggerDispatcher, &triggerBroadphase, &config);
    triggers->setForceUpdateAllAabbs(false);
    // Those riding on bodies (an animal's senses) live apart again: they crowd wherever the
    // animals do, and a query for other layers (a ray down to the floor) passes them all by.
    riderBroadphase.m_deferedcollide = true;
    riderBroadphase.m_prediction = 0.5f;
    riders = std::make_unique<btCollisionWorld>(&triggerDispatcher, &riderBroadphase, &config);
    riders->setForceUpdateAllAabbs(false);
  }
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher;
  btDbvtBroadphase broadphase;
  RoomySolver solver;
  BroadphaseFilter filter;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  btCollisionDispatcher triggerDispatcher;
  btNullPairCache triggerPairs;
  btDbvtBroadphase triggerBroadphase;
  std::unique_ptr<btCollisionWorld> triggers;
  btNullPairCache riderPairs;
  btDbvtBroadphase riderBroadphase;
  std::unique_ptr<btCollisionWorld> riders;
  OverlapGrid grid;
  int islandRoom = 0;  // objects the island finder has room for
  // Scratch, reused.
  std::vector<Part> partsA, partsB, queryParts;
  std::vector<const btCollisionObject*> found;
  btAlignedObjectArray<const btDbvtNode*> stack;
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      bt_([this] {
        InstallBulletMemory();  // before Bullet's first block; it is normally in place already
        return std::make_unique<Bullet>(*this);
      }()),
      triggerScratch_(std::make_unique<TriggerScratch>()) {
  gCompoundChildShapePairCallback = &PhysicsWorld::ChildPairAllowed;
  colliders_.reserve(256);
  bodies_.reserve(128);
  bodySeen_.reserve(128);
  leaving_.reserve(64);
  candidates_.reserve(256);
  records_.reserve(256);
  nextRecords_.reserve(256);
  contacts_.reserve(256);
  touching_.reserve(256);
  nextTouching_.reserve(256);
  events_.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
  // The scene frees its objects first, so normally nothing is left; anything still here lets go.
  for (btCollisionWorld* world : {bt_->triggers.get(), bt_->riders.get()}) {
    btCollisionObjectArray& triggers = world->getCollisionObjectArray();
    for (int i = triggers.size() - 1; i >= 0; --i) {
      Collider* c = TaggedCollider(triggers[i]);
      if (!c || !c->state_->parked) continue;
      world->removeCollisionObject(triggers[i]);
      c->state_->parked = false;
      c->state_->objectInWorld = false;
      c->state_->home = nullptr;
      c->world_ = nullptr;
    }
  }
  for (Collider* c : colliders_) {
    ColliderState& s = *c->state_;
    if (s.objectInWorld) WorldOf(s).removeCollisionObject(s.object.get());
    s.objectInWorld = false;
    s.home = nullptr;
    s.registered = false;
    c->world_ = nullptr;
  }
  for (Rigidbody* b : bodies_) {
    TakeBodyFromWorld(*b);
    b->state_->registered = false;
    b->state_->members.clear();
    b->world_ = nullptr;
  }
}

// ---- layers ----

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (matrix_.Get(a, b) == !ignore) return;
  ListTriggersAgain();
  matrix_.Set(a, b, !ignore);
  matrixChanged_ = true;
}

void PhysicsWorld::SetLayerCollisionMatrix(const LayerCollisionMatrix& matrix) {
  ListTriggersAgain();
  matrix_ = matrix;
  matrixChanged_ = true;
}

FilterEntry PhysicsWorld::ColliderEntry(const Collider& c) const {
  const ColliderState& s = *c.state_;
  FilterEntry e;
  e.layerBit = LayerBit(s.layer);
  e.mask = matrix_.Row(s.layer);
  e.body = s.body;
  e.trigger = s.trigger;
  return e;
}

FilterEntry PhysicsWorld::EntryOf(const btCollisionObject* o) const {
  if (Collider* c = TaggedCollider(o)) {
    if (c->state_->registered) return ColliderEntry(*c);
    FilterEntry none;  // a trigger switched off, still in the triggers' world: meets nothing
    none.mask = 0;
    return none;
  }
  if (Rigidbody* b = TaggedBody(o)) return b->state_->filter;
  return FilterEntry{};
}

const btDiscreteDynamicsWorld& PhysicsWorld::BulletWorld() const { return *bt_->world; }

std::vector<const btRigidBody*> PhysicsWorld::BodiesApart() const {
  std::vector<const btRigidBody*> apart;
  for (const Rigidbody* rb : bodies_) {
    if (!rb->state_->inBullet) apart.push_back(rb->state_->body.get());
  }
  return apart;
}

void PhysicsWorld::BulletFilterOf(const btCollisionObject& o, int& group, int& mask) const {
  const FilterEntry e = EntryOf(&o);
  group = static_cast<int>(e.layerBit);
  mask = static_cast<int>(e.mask);
}

// ---- registration ----

void PhysicsWorld::AddCollider(Collider& c) {
  ColliderState& s = *c.state_;
  if (s.registered) return;
  if (s.id == 0) s.id = nextId_++;
  s.registered = true;
  s.listIndex = colliders_.size();
  colliders_.push_back(&c);
  byId_.insert(std::lower_bound(byId_.begin(), byId_.end(), s.id, IdBelow), &c);
  Attach(c);
  if (s.body) RefreshBody(*s.body);
}

void PhysicsWorld::RemoveCollider(Collider& c, bool switchedOff) {
  ColliderState& s = *c.state_;
  ListTriggersAgain(c);
  if (!s.registered) {
    if (s.parked && !switchedOff) {
      s.parked = false;
      Detach(c);
    }
    return;
  }
  Rigidbody* body = s.body;
  // A trigger switched off on an active object (a bite's mouth) is likely to be back soon: its
  // object stays in the triggers' world, which only queries read, and the filter refuses it
  // there until then. Taking it out and adding it again would cost Bullet a proxy each time.
  if (switchedOff && s.trigger && s.objectInWorld && c.gameObject.ActiveInHierarchy() &&
      !scene_.IsTearingDown()) {
    ListRidersAgain();
    s.parked = true;
    LeaveBody(c);
    s.bodyTransform = nullptr;
    s.built = false;
  } else {
    Detach(c);
  }
  Collider* last = colliders_.back();
  colliders_[s.listIndex] = last;
  last->state_->listIndex = s.listIndex;
  colliders_.pop_back();
  if (auto at = std::lower_bound(byId_.begin(), byId_.end(), s.id, IdBelow); at != byId_.end() && *at == &c) {
    byId_.erase(at);
  }
  s.registered = false;
  if (body && !scene_.IsTearingDown()) RefreshBody(*body);
}

void PhysicsWorld::DestroyCollider(Collider& c) {
  RemoveCollider(c);
  // It will not see another step: its leaves go out now, both of its sides still alive.
  const uint32_t id = c.state_->id;
  std::vector<Event> leaves;
  auto keep = records_.begin();
  for (auto& r : records_) {
    if (static_cast<uint32_t>(r.key >> 32) == id || static_cast<uint32_t>(r.key) == id) {
      leaves.push_back(Event{EventKind::Exit, Ref<Collider>(r.a), Ref<Collider>(r.b)});
    } else {
      *keep++ = r;
    }
  }
  records_.erase(keep, records_.end());
  c.world_ = nullptr;  // done with: its end has nothing more to take away
  for (const Event& e : leaves) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b) continue;
    Deliver(EventKind::Exit, *a, *b, e, true);
    Deliver(EventKind::Exit, *b, *a, e, false);
  }
}

void PhysicsWorld::ForgetCollider(Collider& c) {
  RemoveCollider(c);
  c.world_ = nullptr;
  // Gone without its leaves (nobody is told, as when a side is gone by the time they go out);
  // a scene being torn down never steps again.
  if (scene_.IsTearingDown()) return;
  const uint32_t id = c.state_->id;
  std::erase_if(records_, [id](const Record& r) {
    return static_cast<uint32_t>(r.key >> 32) == id || static_cast<uint32_t>(r.key) == id;
  });
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  BodyState& st = *rb.state_;
  if (st.registered) return;
  if (!st.body) {
    st.compound = std::make_unique<btCompoundShape>(false, 0);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, st.compound.get(), btVector3(1, 1, 1));
    st.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *st.body;
    body.setUserPointer(TagOf(&rb));
    // Plain rigid motion: no gyroscopic term, no Bullet damping (drag is ours), never asleep.
    body.setFlags(BT_DISABLE_WORLD_GRAVITY);
    body.setActivationState(DISABLE_DEACTIVATION);
    body.setSleepingThresholds(0, 0);
    body.setDamping(0, 0);
    st.kinematic = false;
    st.mass = -1.0f;
  }
  st.registered = true;
  if (st.id == 0) st.id = nextBodyId_++;
  st.listIndex = bodies_.size();
  bodies_.push_back(&rb);
  btTransform pose = PoseOf(rb.transform) * st.offset;
  st.body->setWorldTransform(pose);
  st.body->setInterpolationWorldTransform(pose);
  bodySeen_.push_back(rb.transform.ChangeCount());
  st.partsChanged = true;
  AddBodyToWorld(rb);
  ReattachSubtree(rb.gameObject);
  RefreshBody(rb);
}

void PhysicsWorld::AddBodyToWorld(Rigidbody& rb) {
  BodyState& st = *rb.state_;
  btRigidBody& body = *st.body;
  st.kinematic = rb.isKinematic;
  if (st.kinematic) {
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  }
  // Bullet sorts bodies into static and moving when they are added: the mass must be right first.
  ApplyMass(rb);
  st.inBullet = BelongsInBullet(rb);
  if (st.inBullet) {
    bt_->world->addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    KeepIslandRoom();
  }
  st.paired = false;
  body.setActivationState(DISABLE_DEACTIVATION);
}

// A moving body with no solid part meets nothing there: it is stepped apart.
bool PhysicsWorld::BelongsInBullet(const Rigidbody& rb) {
  return rb.isKinematic || !rb.state_->parts.empty();
}

void PhysicsWorld::TakeBodyFromWorld(Rigidbody& rb) {
  BodyState& st = *rb.state_;
  if (st.inBullet) bt_->world->removeRigidBody(st.body.get());
  st.inBullet = false;
}

void PhysicsWorld::KeepIslandRoom() {
  // Bullet's island finder holds one entry per object of the world and, grown, is grown to the
  // exact count: a world one object larger than ever allocates it again at the next step.
  const int objects = bt_->world->getNumCollisionObjects();
  if (objects <= bt_->islandRoom) return;
  bt_->islandRoom = std::max(64, 2 * objects);
  bt_->world->getSimulationIslandManager()->getUnionFind().allocate(bt_->islandRoom);
}

void PhysicsWorld::ApplyMass(Rigidbody& rb) {
  BodyState& st = *rb.state_;
  btRigidBody& body = *st.body;
  float mass = rb.mass;
  if (!std::isfinite(mass) || mass <= 0.0f) mass = 1.0f;
  mass = std::max(mass, 1e-7f);
  btVector3 inertia(0, 0, 0);
  if (!st.parts.empty()) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
  // A body without shapes still turns, like a unit sphere would.
  if (!(inertia.x() > 0 && inertia.y() > 0 && inertia.z() > 0))
    inertia.setValue(mass * 0.4f, mass * 0.4f, mass * 0.4f);
  if (st.kinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
  } else {
    body.setMassProps(mass, inertia);
  }
  // A dynamic body's world inertia is brought up to date before every step anyway.
  if (st.kinematic) body.updateInertiaTensor();
  st.mass = mass;
  st.massShape = body.getCollisionShape();
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  BodyState& st = *rb.state_;
  if (!st.registered) return;
  TakeBodyFromWorld(rb);
  Rigidbody* last = bodies_.back();
  bodies_[st.listIndex] = last;
  bodySeen_[st.listIndex] = bodySeen_.back();
  bodySeen_.pop_back();
  last->state_->listIndex = st.listIndex;
  for (Collider* p : last->state_->parts) p->state_->bodySlot = static_cast<int>(st.listIndex);
  bodies_.pop_back();
  st.registered = false;
  // Its colliders fall back to a body further up, or become static, in the order of the world's
  // list. Those going inactive with it (a pool taking an animal back) are about to leave the
  // world: building them again as static ones first would only add to Bullet's broadphase and
  // take away again.
  const bool rebuild = !scene_.IsTearingDown();
  leaving_ = st.members;
  std::sort(leaving_.begin(), leaving_.end(),
            [](const Collider* a, const Collider* b) { return a->state_->listIndex < b->state_->listIndex; });
  for (Collider* each : leaving_) {
    Collider& c = *each;
    if (c.state_->body != &rb) continue;
    Detach(c);
    if (rebuild && c.IsActiveAndEnabled()) {
      Attach(c);
      if (Rigidbody* other = c.state_->body) RefreshBody(*other);
    }
  }
}

// ---- building ----

void PhysicsWorld::JoinBody(Collider& c, Rigidbody* body) {
  ColliderState& s = *c.state_;
  if (s.body == body) return;
  LeaveBody(c);
  s.body = body;
  if (!body) return;
  std::vector<Collider*>& members = body->state_->members;
  s.memberIndex = members.size();
  members.push_back(&c);
}

void PhysicsWorld::LeaveBody(Collider& c) {
  ColliderState& s = *c.state_;
  if (!s.body) return;
  std::vector<Collider*>& members = s.body->state_->members;
  Collider* last = members.back();
  members[s.memberIndex] = last;
  last->state_->memberIndex = s.memberIndex;
  members.pop_back();
  s.body = nullptr;
}

Rigidbody* PhysicsWorld::FindBody(const Collider& c) const {
  if (c.IsStaticOnly()) return nullptr;
  for (const Transform* t = &c.transform; t; t = t->Parent()) {
    for (const auto& comp : t->gameObject.Components()) {
      auto* rb = dynamic_cast<Rigidbody*>(comp.get());
      if (rb && rb->state_->registered && rb->world_ == this) return rb;
    }
  }
  return nullptr;
}

void PhysicsWorld::ReattachSubtree(GameObject& root) {
  walk_.clear();
  walk_.push_back(&root);
  for (size_t i = 0; i < walk_.size(); ++i) {
    GameObject& o = *walk_[i];
    for (const auto& comp : o.Components()) {
      auto* c = dynamic_cast<Collider*>(comp.get());
      if (!c || !c->state_->registered || c->world_ != this) continue;
      if (FindBody(*c) != c->state_->body) Rebuild(*c);
    }
    for (Transform* child : o.transform.Children()) walk_.push_back(&child->gameObject);
  }
}

void PhysicsWorld::Attach(Collider& c) {
  ColliderState& s = *c.state_;
  ListTriggersAgain(c);
  ListRidersAgain();
  // A trigger back from a switch-off finds its object still in the triggers' world: used as it
  // is unless it has become something else.
  bool resumed = false;
  if (s.parked) {
    s.parked = false;
    resumed = c.isTrigger && s.shape && s.params == c.ShapeParams() && s.scale == AbsScale(c.transform);
    if (!resumed) Detach(c);
  }
  JoinBody(c, FindBody(c));
  s.bodyTransform = s.body ? &s.body->transform : nullptr;
  s.trigger = c.isTrigger;
  s.layer = static_cast<uint8_t>(c.gameObject.Layer());
  s.params = c.ShapeParams();
  s.center = c.center;
  s.scale = AbsScale(c.transform);
  s.stamp = ChainStamp(c.transform, s.bodyTransform);
  s.built = true;
  s.placedInRound = riderRound_;
  if (resumed) {
    // the shape it had
  } else if (s.spareShape && s.spareParams == s.params && s.spareScale == s.scale) {
    s.shape = std::move(s.spareShape);
  } else {
    s.spareShape.reset();
    s.shape = c.BuildShape(s.scale);
  }
  if (!s.shape) return;
  s.shape->setUserPointer(&c);
  const btTransform world(ToBt(c.transform.Rotation()),
                          ToBt(c.transform.TransformPoint(c.center + c.ShapeOffset())));
  if (s.body) s.local = PoseOf(s.body->transform).inverse() * world;
  if (s.body && !s.trigger) {
    BodyState& st = *s.body->state_;
    s.partIndex = static_cast<int>(st.parts.size());
    s.bodySlot = static_cast<int>(st.listIndex);
    st.parts.push_back(&c);
    st.compound->addChildShape(s.local, s.shape.get());
    st.partsChanged = true;
    return;
  }
  if (resumed) {
    s.object->setWorldTransform(world);
    s.object->setInterpolationWorldTransform(world);
    // Back on a body after resting on none, or the other way round: it changes worlds.
    if (btCollisionWorld& belongs = WorldFor(s); &belongs != s.home) {
      WorldOf(s).removeCollisionObject(s.object.get());
      belongs.addCollisionObject(s.object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter);
      s.home = &belongs;
    } else {
      WorldOf(s).updateSingleAabb(s.object.get());
    }
    (s.body ? riderLayers_ : triggerLayers_) |= LayerBit(s.layer);
    return;
  }
  if (s.spareObject) {
    s.object = std::move(s.spareObject);
    *s.object = btCollisionObject();  // as fresh as a new one: Bullet's step leaves its marks
  } else {
    s.object = std::make_unique<btCollisionObject>();
  }
  btCollisionObject& o = *s.object;
  o.setCollisionShape(s.shape.get());
  o.setUserPointer(TagOf(&c));
  CarryFilter(o, ColliderEntry(c), true);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  o.setWorldTransform(world);
  o.setInterpolationWorldTransform(world);
  // Static objects sleep: their bounds are refreshed only when they move.
  o.setActivationState(ISLAND_SLEEPING);
  btCollisionWorld& home = WorldOf(s);
  home.addCollisionObject(&o, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
  if (!s.trigger) KeepIslandRoom();
  if (s.trigger) (s.body ? riderLayers_ : triggerLayers_) |= LayerBit(s.layer);
  s.objectInWorld = true;
  s.home = &home;
}

void PhysicsWorld::RefreshShape(Collider& c) {
  if (!c.state_ || !c.state_->built || c.state_->body) return;
  if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) return;
  Rebuild(c);
}

void PhysicsWorld::Detach(Collider& c) {
  ColliderState& s = *c.state_;
  ListTriggersAgain(c);
  ListRidersAgain();
  if (s.objectInWorld) WorldOf(s).removeCollisionObject(s.object.get());
  s.objectInWorld = false;
  s.home = nullptr;
  if (s.object) s.spareObject = std::move(s.object);
  if (s.partIndex >= 0 && s.body) {
    BodyState& st = *s.body->state_;
    const auto i = static_cast<size_t>(s.partIndex);
    // The compound moves its last child into the gap; so do we.
    st.compound->removeChildShapeByIndex(s.partIndex);
    Collider* last = st.parts.back();
    st.parts[i] = last;
    last->state_->partIndex = s.partIndex;
    ListTriggersAgain(*last);  // its slot names its part of the compound
    st.parts.pop_back();
    st.partsChanged = true;
    ChooseShape(*s.body);  // never leave the body on a shape that is no longer its part
  }
  s.partIndex = -1;
  s.bodySlot = -1;
  if (s.shape) {
    s.spareShape = std::move(s.shape);
    s.spareParams = s.params;
    s.spareScale = s.scale;
  }
  LeaveBody(c);
  s.bodyTransform = nullptr;
  s.built = false;
}

void PhysicsWorld::PlaceCollider(Collider& c, uint64_t stamp) {
  ColliderState& s = *c.state_;
  s.stamp = stamp;
  s.center = c.center;
  if (!s.shape) return;
  const btTransform world(ToBt(c.transform.Rotation()),
                          ToBt(c.transform.TransformPoint(c.center + c.ShapeOffset())));
  if (s.body) {
    // A part on the body's own object shares its rotation.
    const Transform& bt = s.body->transform;
    const btTransform bodyPose =
        &bt == &c.transform ? btTransform(world.getBasis(), ToBt(bt.Position())) : PoseOf(bt);
    s.local = bodyPose.inverse() * world;
  }
  if (s.object && s.body) {
    s.placedInRound = riderRound_;  // the others keep the poses the last step left them
    ListTriggersAgain(c);           // its place on its body is listed
  }
  if (s.partIndex >= 0 && s.body) {
    BodyState& st = *s.body->state_;
    // Its bounds are refreshed once the body's parts are all placed.
    st.compound->updateChildTransform(s.partIndex, s.local, false);
    st.partsMoved = true;
  } else if (s.object) {
    s.object->setWorldTransform(world);
    s.object->setInterpolationWorldTransform(world);
    if (s.objectInWorld) WorldOf(s).updateSingleAabb(s.object.get());
  }
}

void PhysicsWorld::ChooseShape(Rigidbody& rb) {
  BodyState& st = *rb.state_;
  if (!st.body) return;
  btRigidBody& body = *st.body;
  // One part: the body is that shape, its centre of mass the part's centre; Bullet's compound
  // pairs allocate as they meet, which a crowd of animals would do every step.
  btCollisionShape* shape = st.parts.size() == 1 ? st.parts[0]->state_->shape.get() : st.compound.get();
  const btTransform offset = st.parts.size() == 1 ? st.parts[0]->state_->local : btTransform::getIdentity();
  if (shape != body.getCollisionShape() || !(offset == st.offset)) {
    const btTransform& now = body.getWorldTransform();
    const btTransform& before = body.getInterpolationWorldTransform();
    // Mostly the two poses are one (a teleport, a step's end): the same bits give the same products.
    const bool onePose = SameBits(before, now);
    const btTransform objectPose = now * st.toObject;
    const btTransform placed = objectPose * offset;
    const btTransform placedBefore = onePose ? placed : (before * st.toObject) * offset;
    st.SetOffset(offset);
    body.setWorldTransform(placed);
    body.setInterpolationWorldTransform(placedBefore);
    if (shape != body.getCollisionShape()) {
      body.setCollisionShape(shape);
      // Pairs cached for the old shape would run the wrong algorithm. Until a step has run, its
      // pairs hold no algorithm yet, and looking costs a walk over every pair in the world.
      if (btBroadphaseProxy* proxy = body.getBroadphaseHandle(); proxy && st.paired) {
        bt_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &bt_->dispatcher);
      }
    }
  }
}

void PhysicsWorld::RefreshBody(Rigidbody& rb) {
  BodyState& st = *rb.state_;
  if (!st.body || !st.registered) return;
  btRigidBody& body = *st.body;
  const bool reshaped = st.partsChanged || st.partsMoved;
  // A lone part is the body's shape itself: the compound's bounds wait until it is in use again.
  if (st.partsChanged || (st.partsMoved && st.parts.size() > 1)) st.compound->recalculateLocalAabb();
  if (st.partsChanged) {
    FilterEntry f;
    f.body = &rb;
    if (st.parts.empty()) {
      f.layerBit = LayerBit(rb.gameObject.Layer());
      f.mask = matrix_.Row(rb.gameObject.Layer());
    } else {
      f.mask = 0;
      for (Collider* p : st.parts) {
        f.layerBit |= LayerBit(p->state_->layer);
        f.mask |= matrix_.Row(p->state_->layer);
      }
    }
    st.filter = f;
    CarryFilter(body, f, !st.parts.empty());
  }
  if (reshaped) ChooseShape(rb);
  if (rb.isKinematic != st.kinematic || st.inBullet != BelongsInBullet(rb)) {
    TakeBodyFromWorld(rb);
    AddBodyToWorld(rb);
  } else if (reshaped || rb.mass != st.mass) {
    // A lone part that only moved leaves a dynamic body's mass and inertia as they were: they are
    // its shape's own.
    const bool sameMass = !st.partsChanged && !st.kinematic && rb.mass == st.mass && st.parts.size() == 1 &&
                          body.getCollisionShape() == st.massShape;
    if (!sameMass) ApplyMass(rb);
    if (st.inBullet) RefreshBounds(*bt_->world, body);
  }
  if (st.partsChanged || rb.constraints != st.constraints) {
    auto on = [&](RigidbodyConstraints f) { return HasAny(rb.constraints, f) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(on(RigidbodyConstraints::FreezePositionX),
                                   on(RigidbodyConstraints::FreezePositionY),
                                   on(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(on(RigidbodyConstraints::FreezeRotationX),
                                    on(RigidbodyConstraints::FreezeRotationY),
                                    on(RigidbodyConstraints::FreezeRotationZ)));
    st.constraints = rb.constraints;
  }
  st.partsChanged = false;
  st.partsMoved = false;
}

Collider* PhysicsWorld::PartCollider(const btCollisionObject* o, int index) {
  if (Collider* c = TaggedCollider(o)) return c;
  if (Rigidbody* rb = TaggedBody(o)) {
    const auto& parts = rb->state_->parts;
    if (index >= 0 && static_cast<size_t>(index) < parts.size()) return parts[static_cast<size_t>(index)];
    if (parts.size() == 1) return parts[0];
  }
  return nullptr;
}

void PhysicsWorld::PartsOf(const btCollisionObject* o, std::vector<Part>& out) const {
  out.clear();
  if (Collider* c = TaggedCollider(o)) {
    out.push_back(Part{c, o->getCollisionShape(), o, o->getWorldTransform()});
    return;
  }
  if (Rigidbody* rb = TaggedBody(o)) {
    const BodyState& st = *rb->state_;
    if (st.body->getCollisionShape() != st.compound.get()) {
      out.push_back(Part{st.parts[0], o->getCollisionShape(), o, o->getWorldTransform()});
      return;
    }
    for (size_t i = 0; i < st.parts.size(); ++i) {
      const int n = static_cast<int>(i);
      out.push_back(Part{st.parts[i], st.compound->getChildShape(n), o,
                         o->getWorldTransform() * st.compound->getChildTransform(n)});
    }
  }
}

bool PhysicsWorld::Overlap(const Part& a, const Part& b) const {
  const btCollisionShape* sa = a.shape;
  const btCollisionShape* sb = b.shape;
  if (sa->isConvex() && sb->isConvex()) {
    return ConvexOverlap(static_cast<const btConvexShape*>(sa), a.world,
                         static_cast<const btConvexShape*>(sb), b.world);
  }
  if (sa->isConcave() && sb->isConvex()) return ConcaveOverlap(sa, a.world, sb, b.world);
  if (sa->isConvex() && sb->isConcave()) return ConcaveOverlap(sb, b.world, sa, a.world);
  return false;  // two meshes never meet: both are static
}

// ---- the step ----// ---- the step ----

void PhysicsWorld::PhysicsStep(float stepLength) {
  if (!(stepLength > 0.0f) || !std::isfinite(stepLength)) return;
  SyncBeforeStep(stepLength);
  bt_->world->stepSimulation(stepLength, 0, stepLength);
  SyncAfterStep(stepLength);
  FindTriggers();
  FindContacts();
  Dispatch();
}

void PhysicsWorld::PrefetchBody(size_t i) const {
  // The bodies lie all over memory, each in three pieces, each leading to the next: each piece is
  // asked for a few turns before the one it leads to.
  constexpr size_t kAhead = 4;
  const size_t n = bodies_.size();
  if (i + 3 * kAhead < n) PrefetchLines(bodies_[i + 3 * kAhead], sizeof(Rigidbody));
  if (i + 2 * kAhead < n) PrefetchLines(bodies_[i + 2 * kAhead]->state_.get(), sizeof(BodyState));
  if (i + kAhead < n) {
    const Rigidbody& rb = *bodies_[i + kAhead];
    PrefetchLines(rb.state_->body.get(), sizeof(btRigidBody));
    PrefetchLines(&rb.transform, sizeof(Transform));
  }
}

void PhysicsWorld::SyncBeforeStep(float dt) {
  if (matrixChanged_) {
    // Pairs the old matrix refused were never made: re-enter everything into the broadphase.
    matrixChanged_ = false;
    for (Collider* c : colliders_) c->state_->built = false;
    for (Rigidbody* rb : bodies_) {
      TakeBodyFromWorld(*rb);
      AddBodyToWorld(*rb);
      rb->state_->partsChanged = true;
    }
  }
  // The colliders first, then each body once: its settings and parts, then the transform the game
  // wrote, which teleports it. A body's parts ride along; their scale may have changed with it.
  // The colliders lie all over memory: each is asked for a few steps ahead of its turn, the
  // collider first, then what it leads to.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    if (i + 2 * kAhead < colliders_.size()) PrefetchLines(colliders_[i + 2 * kAhead], sizeof(Collider) + 16);
    if (i + kAhead < colliders_.size()) {
      const Collider& next = *colliders_[i + kAhead];
      __builtin_prefetch(next.state_.get());
      PrefetchLines(&next.transform, sizeof(Transform));
      PrefetchTail(&next.gameObject, sizeof(GameObject));  // its layer
    }
    Collider& c = *colliders_[i];
    ColliderState& s = *c.state_;
    bool rebuild = !s.built || s.params != c.ShapeParams() || s.trigger != c.isTrigger ||
                   s.layer != c.gameObject.Layer();
    const uint64_t stamp = ChainStamp(c.transform, s.bodyTransform);
    // Only a re-linked chain can lead to another body; the body's own move cannot.
    const bool relinked = stamp != s.stamp;
    const bool moved = relinked || (s.bodySlot >= 0 && s.bodyTransform->ChangeCount() !=
                                                           bodySeen_[static_cast<size_t>(s.bodySlot)]);
    if (!rebuild && moved) rebuild = AbsScale(c.transform) != s.scale || (relinked && FindBody(c) != s.body);
    if (rebuild) {
      Rigidbody* before = s.body;
      Rebuild(c);
      if (before && before != s.body) RefreshBody(*before);
    } else if (relinked || s.center != c.center) {
      PlaceCollider(c, stamp);
    }
    // A part whose body alone moved keeps its place on the body: the body carries it.
  }
  const btVector3 gravity = ToBt(gravity_);
  for (size_t i = 0; i < bodies_.size(); ++i) {
    PrefetchBody(i);
    Rigidbody* rb = bodies_[i];
    BodyState& st = *rb->state_;
    RefreshBody(*rb);
    if (rb->transform.ChangeCount() != bodySeen_[i]) {
      btTransform pose = PoseOf(rb->transform) * st.offset;
      st.body->setWorldTransform(pose);
      st.body->setInterpolationWorldTransform(pose);
      bodySeen_[i] = rb->transform.ChangeCount();
    }
    btRigidBody& body = *st.body;
    if (st.kinematic) {
      btTransform target = body.getWorldTransform() * st.toObject;
      if (st.hasMovePosition) target.setOrigin(ToBt(st.movePosition));
      if (st.hasMoveRotation) target.setRotation(ToBt(st.moveRotation));
      target = target * st.offset;
      // Bullet gives a kinematic body the velocity of this move, so it pushes what is in its way.
      body.setWorldTransform(target);
      st.stepVelocity = FromBt(target.getOrigin() - body.getInterpolationWorldTransform().getOrigin()) / dt;
      body.setGravity(btVector3(0, 0, 0));
    } else {
      if (st.hasMovePosition || st.hasMoveRotation) {
        btTransform pose = body.getWorldTransform() * st.toObject;
        if (st.hasMovePosition) pose.setOrigin(ToBt(st.movePosition));
        if (st.hasMoveRotation) pose.setRotation(ToBt(st.moveRotation));
        pose = pose * st.offset;
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        st.hasMovePosition = st.hasMoveRotation = false;
      }
      const float invMass = 1.0f / st.mass;
      const btVector3 linearFactor = body.getLinearFactor();
      const btVector3 angularFactor = body.getAngularFactor();
      glm::vec3 v = Finite(rb->velocity) ? rb->velocity : glm::vec3(0.0f);
      v += (st.force * invMass + st.acceleration) * dt + st.impulse * invMass + st.velocityChange;
      glm::vec3 w = Finite(rb->angularVelocity) ? rb->angularVelocity : glm::vec3(0.0f);
      body.updateInertiaTensor();
      const btVector3 angularMomentum = ToBt(st.torque * dt + st.angularImpulse);
      w += FromBt(body.getInvInertiaTensorWorld() * angularMomentum) + st.angularAcceleration * dt +
           st.angularVelocityChange;
      const float drag = std::isfinite(rb->drag) ? std::max(rb->drag, 0.0f) : 0.0f;
      const float angularDrag = std::isfinite(rb->angularDrag) ? std::max(rb->angularDrag, 0.0f) : 0.0f;
      v /= 1.0f + drag * dt;
      w /= 1.0f + angularDrag * dt;
      btVector3 bv = ToBt(v) * linearFactor;
      body.setLinearVelocity(bv);
      body.setAngularVelocity(ToBt(w) * angularFactor);
      body.setGravity(rb->useGravity ? gravity : btVector3(0, 0, 0));
      st.stepVelocity = FromBt(bv + (rb->useGravity ? gravity * dt : btVector3(0, 0, 0)) * linearFactor);
      // Kept for the axes held still, which only a constrained body has.
      if (rb->constraints != RigidbodyConstraints::None) {
        st.frozenOrigin = body.getWorldTransform().getOrigin();
        st.frozenRotation = body.getWorldTransform().getRotation();
      }
    }
    st.force = st.acceleration = st.impulse = st.velocityChange = glm::vec3(0.0f);
    st.torque = st.angularAcceleration = st.angularImpulse = st.angularVelocityChange = glm::vec3(0.0f);
  }
}

void PhysicsWorld::SyncAfterStep(float dt) {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    PrefetchBody(i);
    Rigidbody* rb = bodies_[i];
    BodyState& st = *rb->state_;
    btRigidBody& body = *st.body;
    if (st.kinematic) {
      if (st.hasMovePosition) rb->transform.SetPosition(st.movePosition);
      if (st.hasMoveRotation) rb->transform.SetRotation(st.moveRotation);
      st.hasMovePosition = st.hasMoveRotation = false;
      st.objectPose = body.getWorldTransform() * st.toObject;
    } else {
      if (!st.inBullet) StepApart(body, dt);
      btTransform pose = body.getWorldTransform();
      // Frozen axes stay exactly where they were; the solver's position fixes may not.
      if (rb->constraints != RigidbodyConstraints::None) {
        btVector3 origin = pose.getOrigin();
        btVector3 v = body.getLinearVelocity();
        const RigidbodyConstraints axes[3] = {RigidbodyConstraints::FreezePositionX,
                                              RigidbodyConstraints::FreezePositionY,
                                              RigidbodyConstraints::FreezePositionZ};
        for (int i = 0; i < 3; ++i) {
          if (HasAny(rb->constraints, axes[i])) {
            origin[i] = st.frozenOrigin[i];
            v[i] = 0;
          }
        }
        pose.setOrigin(origin);
        if ((rb->constraints & RigidbodyConstraints::FreezeRotation) ==
            RigidbodyConstraints::FreezeRotation) {
          pose.setRotation(st.frozenRotation);
          body.setAngularVelocity(btVector3(0, 0, 0));
        }
        body.setLinearVelocity(v);
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
      }
      st.objectPose = pose * st.toObject;
      rb->transform.SetPositionAndRotation(FromBt(st.objectPose.getOrigin()),
                                           glm::normalize(FromBt(st.objectPose.getRotation())));
      rb->velocity = FromBt(body.getLinearVelocity());
      rb->angularVelocity = FromBt(body.getAngularVelocity());
    }
    bodySeen_[i] = rb->transform.ChangeCount();
    st.paired = true;
    if (st.inBullet) RefreshBounds(*bt_->world, body);
  }
  // Triggers riding on bodies follow them. Their bounds in the triggers' world serve queries
  // alone: they are brought up to date before the next use of that world, which many steps never
  // see. Their poses wait as well: the trigger step works them out from their bodies' poses itself.
  ++riderRound_;
  riderPosesStale_ = triggerBoundsStale_ = true;
}

void PhysicsWorld::ListRiders() const {
  if (!ridersStale_) return;
  ridersStale_ = false;
  riders_.clear();
  for (Collider* c : colliders_) {
    ColliderState& s = *c->state_;
    if (s.body && s.objectInWorld) riders_.push_back(Rider{&s, s.body->state_.get()});
  }
}

void PhysicsWorld::PlaceRiders() const {
  if (!riderPosesStale_) return;
  riderPosesStale_ = false;
  ListRiders();
  for (const Rider& r : riders_) {
    if (r.collider->placedInRound == riderRound_) continue;  // placed by the game since the step
    const btTransform world = r.body->objectPose * r.collider->local;
    r.collider->object->setWorldTransform(world);
    r.collider->object->setInterpolationWorldTransform(world);
  }
}

void PhysicsWorld::ListRidersAgain() { ridersStale_ = true; }

void PhysicsWorld::RefreshTriggerBounds() const {
  PlaceRiders();
  if (!triggerBoundsStale_) return;
  triggerBoundsStale_ = false;
  ListRiders();
  for (const Rider& r : riders_) r.collider->home->updateSingleAabb(r.collider->object.get());
}

btCollisionWorld& PhysicsWorld::WorldFor(const ColliderState& s) const {
  if (!s.trigger) return *bt_->world;
  return s.body ? *bt_->riders : *bt_->triggers;
}

// Objects come and go in the riders' world with its bounds as they stand: those of the others are
// refreshed before a query needs them, and a crowd's comings and goings would refresh them all each step.
btCollisionWorld& PhysicsWorld::WorldOf(const ColliderState& s) const {
  return s.home ? *s.home : WorldFor(s);
}

bool PhysicsWorld::IdBelow(const Collider* c, uint32_t id) { return c->state_->id < id; }

void PhysicsWorld::ListTriggersAgain() {
  TriggerScratch& t = *triggerScratch_;
  t.listed = false;
  t.changed.clear();
}

void PhysicsWorld::ListTriggersAgain(const Collider& c) {
  TriggerScratch& t = *triggerScratch_;
  // Before its first listing a collider has no slot, and before the first step nothing has.
  if (!t.listed || c.state_->id == 0) return;
  t.changed.push_back(c.state_->id);
  // A whole scene coming or going: listing it all again is sooner done.
  if (t.changed.size() > 2 * byId_.size() + 64) ListTriggersAgain();
}

// A collider's slot at the end of a list, when it can take part. False when its object or body is
// out of Bullet's broadphase: it sits out, and the list is made again next step.
bool PhysicsWorld::ListTrigger(Collider& c, bool intoNext) const {
  TriggerScratch::Entries& e = intoNext ? triggerScratch_->next : triggerScratch_->list;
  ColliderState& s = *c.state_;
  if (!s.shape) return true;
  const btCollisionObject* o = nullptr;
  TriggerScratch::Source source = TriggerScratch::kOwn;
  if (s.object) {
    if (!s.objectInWorld) return true;
    o = s.object.get();
    if (s.body) source = TriggerScratch::kRider;
  } else if (s.body && s.partIndex >= 0) {
    o = s.body->state_->body.get();
    source = TriggerScratch::kPart;
  } else {
    return true;
  }
  if (!o->getBroadphaseHandle()) return false;
  e.slots.push_back(TriggerScratch::Slot{&c, &s, s.shape.get(), o, s.body ? s.body->state_.get() : nullptr,
                                         s.partIndex, source});
  e.locals.push_back(source == TriggerScratch::kRider ? s.local : btTransform::getIdentity());
  // ShouldCollide's rule, in the grid's terms: a body is known by its number.
  e.filters.push_back(
      OverlapGrid::Filter{LayerBit(s.layer), matrix_.Row(s.layer), s.body ? s.body->state_->id : 0u});
  e.ids.push_back(s.id);
  const int type = s.shape->getShapeType();
  const bool sphere = type == SPHERE_SHAPE_PROXYTYPE;
  e.spheres.emplace_back(0, 0, 0, sphere ? s.shape->getMargin() : btScalar(-1));
  e.kinds.push_back(sphere                                ? TriggerScratch::kSphere
                    : type == BOX_SHAPE_PROXYTYPE         ? TriggerScratch::kBox
                    : HeightfieldShape::Of(s.shape.get()) ? TriggerScratch::kField
                                                          : TriggerScratch::kOther);
  e.flags.push_back(
      static_cast<uint8_t>((s.trigger ? OverlapGrid::kTrigger : 0) | (s.body ? OverlapGrid::kOnBody : 0)));
  return true;
}

// The colliders that can take part and what the step does not change of them, all listed anew.
void PhysicsWorld::ListTriggers() {
  TriggerScratch& t = *triggerScratch_;
  t.listed = true;
  t.changed.clear();
  t.list.Clear();
  const size_t count = byId_.size();
  for (size_t k = 0; k < count; ++k) {
    // The colliders, their states, shapes and objects lie all over the heap: each is fetched a few
    // colliders ahead, so that the misses overlap rather than follow one another.
    if (k + 12 < count) __builtin_prefetch(&byId_[k + 12]->state_);
    if (k + 8 < count) {
      const char* ahead = reinterpret_cast<const char*>(byId_[k + 8]->state_.get());
      for (int line = 0; line < 4; ++line) __builtin_prefetch(ahead + 64 * line);
    }
    if (k + 4 < count) {
      const ColliderState& ahead = *byId_[k + 4]->state_;
      if (ahead.shape) __builtin_prefetch(ahead.shape.get());
      const btCollisionObject* object = ahead.object ? ahead.object.get()
                                        : ahead.body ? ahead.body->state_->body.get()
                                                     : nullptr;
      if (object) {  // where its broadphase handle lies
        __builtin_prefetch(reinterpret_cast<const char*>(object) + 128);
        __builtin_prefetch(reinterpret_cast<const char*>(object) + 192);
      }
    }
    if (!ListTrigger(*byId_[k], false)) t.listed = false;
  }
  SumTriggerLayers();
}

// The list brought up to date for the colliders changed since it was made: their slots made
// again, in creation order among the others', which are kept as they were. The same list as
// listing all anew would give, since nothing else changes a slot.
void PhysicsWorld::ListChangedTriggers() {
  TriggerScratch& t = *triggerScratch_;
  std::vector<uint32_t>& changed = t.changed;
  if (changed.empty()) return;
  std::sort(changed.begin(), changed.end());
  changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
  if (changed.size() * 4 > t.list.slots.size()) {
    ListTriggers();
    return;
  }
  const TriggerScratch::Entries& was = t.list;
  TriggerScratch::Entries& next = t.next;
  next.Clear();
  size_t from = 0;
  auto at = byId_.begin();
  for (const uint32_t id : changed) {
    const auto to = static_cast<size_t>(
        std::lower_bound(was.ids.begin() + static_cast<std::ptrdiff_t>(from), was.ids.end(), id) -
        was.ids.begin());
    next.Append(was, from, to);
    from = to < was.ids.size() && was.ids[to] == id ? to + 1 : to;
    // Still here (a destroyed one is not), it takes its place again if it can take part.
    at = std::lower_bound(at, byId_.end(), id, IdBelow);
    if (at != byId_.end() && (*at)->state_->id == id && !ListTrigger(**at, true)) t.listed = false;
  }
  next.Append(was, from, was.ids.size());
  t.list.Swap(next);
  changed.clear();
  SumTriggerLayers();
}

void PhysicsWorld::SumTriggerLayers() {
  TriggerScratch& t = *triggerScratch_;
  t.anyTrigger = false;
  t.layers = 0;
  t.riderLayers = 0;
  const size_t count = t.list.flags.size();
  for (size_t k = 0; k < count; ++k) {
    const uint8_t f = t.list.flags[k];
    if (!(f & OverlapGrid::kTrigger)) continue;
    t.anyTrigger = true;
    ((f & OverlapGrid::kOnBody) ? t.riderLayers : t.layers) |= t.list.filters[k].layers;
  }
}

// Each listed collider's pose and bounds as the step left them; false when one has left Bullet's
// broadphase since it was listed.
bool PhysicsWorld::PlaceTriggers() {
  TriggerScratch& t = *triggerScratch_;
  const size_t count = t.list.slots.size();
  t.poses.resize(count);
  if (t.posed.capacity() < count) t.posed.reserve(2 * count);  // a crowd's new largest count now and then
  t.posed.assign(count, 1);
  t.boxes.resize(count);
  const TriggerScratch::Slot* slots = t.list.slots.data();
  for (size_t k = 0; k < count; ++k) {
    // The states, bodies and objects lie all over the heap: each is fetched a few slots ahead.
    if (k + 4 < count) {
      const TriggerScratch::Slot& ahead = slots[k + 4];
      if (ahead.source == TriggerScratch::kRider) {
        __builtin_prefetch(&ahead.body->objectPose);
        __builtin_prefetch(reinterpret_cast<const char*>(&ahead.body->objectPose) + 48);
      } else {
        __builtin_prefetch(reinterpret_cast<const char*>(ahead.object));
        __builtin_prefetch(reinterpret_cast<const char*>(ahead.object) + 64);
      }
    }
    const TriggerScratch::Slot& slot = slots[k];
    btTransform& world = t.poses[k];
    btVector4& sphere = t.list.spheres[k];
    const btScalar radius = sphere.w();
    OverlapGrid::Box& box = t.boxes[k];
    if (slot.source == TriggerScratch::kRider) {
      // A trigger riding on a body is where the step left its body, as the list of riders has it.
      if (!riderPosesStale_) {
        world = slot.object->getWorldTransform();
      } else if (radius >= 0) {
        world.setOrigin(slot.body->objectPose(t.list.locals[k].getOrigin()));  // the product's own origin
        t.posed[k] = 0;
      } else {
        world = slot.body->objectPose * t.list.locals[k];
      }
      // Its bounds in the triggers' world may wait for a query: these are the shape's own.
      if (radius >= 0) {
        const btVector3 extent(radius, radius, radius);  // a sphere's bounds, as its shape gives them
        box = OverlapGrid::Box{FromBt(world.getOrigin() - extent), FromBt(world.getOrigin() + extent)};
      } else {
        btVector3 lo;
        btVector3 hi;
        slot.shape->getAabb(world, lo, hi);
        box = OverlapGrid::Box{FromBt(lo), FromBt(hi)};
      }
    } else {
      const btCollisionObject* o = slot.object;
      const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
      if (!proxy) return false;
      if (slot.source == TriggerScratch::kPart && o->getCollisionShape() == slot.body->compound.get()) {
        world = o->getWorldTransform() * slot.body->compound->getChildTransform(slot.partIndex);
      } else {
        world = o->getWorldTransform();
      }
      box = OverlapGrid::Box{FromBt(proxy->m_aabbMin), FromBt(proxy->m_aabbMax)};
    }
    sphere.setValue(world.getOrigin().x(), world.getOrigin().y(), world.getOrigin().z(), radius);
  }
  return true;
}

const btTransform& PhysicsWorld::TriggerPose(size_t k) const {
  TriggerScratch& t = *triggerScratch_;
  if (!t.posed[k]) {
    const TriggerScratch::Slot& slot = t.list.slots[k];
    t.poses[k] = slot.body->objectPose * t.list.locals[k];
    t.posed[k] = 1;
  }
  return t.poses[k];
}

void PhysicsWorld::FindTriggers() {
  candidates_.clear();
  // Every collider that can take part, in creation order, with its bounds as the step left them.
  TriggerScratch& t = *triggerScratch_;
  if (t.listed) {
    ListChangedTriggers();
  } else {
    ListTriggers();
  }
  if (!PlaceTriggers()) {
    ListTriggers();
    PlaceTriggers();
  }
  triggerLayers_ = t.layers;
  riderLayers_ = t.riderLayers;
  const bool anyTrigger = t.anyTrigger;
  if (anyTrigger)
    bt_->grid.TrackPairs(t.boxes, t.list.flags, t.list.filters, t.list.ids, kTriggerBoxMargin, t.pairs);
  if (!anyTrigger) t.pairs.clear();
  // The grid answers in creation order of both sides, which is the records' key order.
  auto part = [&](uint32_t k) {
    const TriggerScratch::Slot& slot = t.list.slots[k];
    return Part{slot.collider, slot.shape, slot.object, TriggerPose(k)};
  };
  const size_t pairCount = t.pairs.size();
  uint32_t fieldInverseOf = ~0u;
  btTransform fieldInverse;
  for (size_t p = 0; p < pairCount; ++p) {
    // A sphere's last answer against a height field lies in its collider's state: fetched ahead.
    if (p + 8 < pairCount) {
      const auto [ai, aj] = t.pairs[p + 8];
      const uint8_t kai = t.list.kinds[ai];
      const uint8_t kaj = t.list.kinds[aj];
      if (kai == TriggerScratch::kField && kaj == TriggerScratch::kSphere) {
        __builtin_prefetch(&t.list.slots[aj].state->fieldAnswer);
      } else if (kaj == TriggerScratch::kField && kai == TriggerScratch::kSphere) {
        __builtin_prefetch(&t.list.slots[ai].state->fieldAnswer);
      }
    }
    const auto [i, j] = t.pairs[p];
    const btVector4& sa = t.list.spheres[i];
    const btVector4& sb = t.list.spheres[j];
    const uint8_t ka = t.list.kinds[i];
    const uint8_t kb = t.list.kinds[j];
    // With a sphere on one side, what the other is.
    const uint8_t beside = ka == TriggerScratch::kSphere   ? kb
                           : kb == TriggerScratch::kSphere ? ka
                                                           : uint8_t{TriggerScratch::kOther};
    if (ka == TriggerScratch::kSphere && kb == TriggerScratch::kSphere) {
      // Two spheres, the crowds' sensing ones mostly: the same test as ConvexOverlap's, inline.
      const btScalar margins = sa.w() + sb.w();
      const btVector3 d(sa.x() - sb.x(), sa.y() - sb.y(), sa.z() - sb.z());
      if (!(d.length2() < margins * margins)) continue;
    } else if (beside == TriggerScratch::kBox || beside == TriggerScratch::kField) {
      // A sphere in the sea's water, at its surface or near its floor: Overlap's answer, without
      // its dispatch.
      const bool sphereFirst = ka == TriggerScratch::kSphere;
      const uint32_t other = sphereFirst ? j : i;
      const btTransform& otherWorld = t.poses[other];
      const btVector3& center = t.poses[sphereFirst ? i : j].getOrigin();
      const btScalar radius = (sphereFirst ? sa : sb).w();
      if (beside == TriggerScratch::kBox) {
        if (!SphereBoxOverlap(center, radius, static_cast<const btBoxShape*>(t.list.slots[other].shape),
                              otherWorld))
          continue;
      } else {
        // Spheres mostly swim far less in a step than they are from the floor, or into it: the
        // last answer holds while the centre stays within its slack.
        const auto& field = *static_cast<const HeightfieldShape*>(t.list.slots[other].shape);
        ColliderState::FieldAnswer& last = t.list.slots[sphereFirst ? i : j].state->fieldAnswer;
        // The pairs of one field come one after another: its inverse pose is worked out once.
        if (other != fieldInverseOf) {
          fieldInverse = otherWorld.inverse();
          fieldInverseOf = other;
        }
        const btVector3 local = fieldInverse(center);
        if (last.field == field.Serial() && last.radius == radius &&
            (local - last.center).length2() < last.slack * last.slack) {
          if (!last.overlapping) continue;
        } else {
          btScalar slack = 0;
          const auto answer = field.SphereTest(local, radius, &slack);
          last = ColliderState::FieldAnswer{slack > 0 ? field.Serial() : 0, local, radius, slack,
                                            answer == HeightfieldShape::Answer::Overlapping};
          if (answer == HeightfieldShape::Answer::Apart) continue;
          if (answer == HeightfieldShape::Answer::Unsure && !Overlap(part(i), part(j))) continue;
        }
      }
    } else if (!Overlap(part(i), part(j))) {
      continue;
    }
    // The ids kept beside the slots: reading them through the colliders costs two misses a pair.
    candidates_.push_back(
        Candidate{PairKey(t.list.ids[i], t.list.ids[j]), t.list.slots[i].collider, t.list.slots[j].collider});
  }

  // Merge with last step's records: new keys enter, missing keys leave.
  events_.clear();
  nextRecords_.clear();
  size_t r = 0;
  size_t n = 0;
  while (r < records_.size() || n < candidates_.size()) {
    if (n == candidates_.size() || (r < records_.size() && records_[r].key < candidates_[n].key)) {
      events_.push_back(Event{EventKind::Exit, Ref<Collider>(records_[r].a), Ref<Collider>(records_[r].b)});
      ++r;
    } else if (r == records_.size() || candidates_[n].key < records_[r].key) {
      const Candidate& c = candidates_[n];
      events_.push_back(Event{EventKind::Enter, Ref<Collider>(c.a), Ref<Collider>(c.b)});
      nextRecords_.push_back(Record{c.key, c.a, c.b});
      ++n;
    } else {
      nextRecords_.push_back(records_[r]);
      ++r;
      ++n;
    }
  }
  records_.swap(nextRecords_);
}

void PhysicsWorld::FindContacts() {
  contacts_.clear();
  btDispatcher& dispatcher = bt_->dispatcher;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btManifoldPoint* best = nullptr;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      if (p.getDistance() < kTouchDistance && (!best || p.getDistance() < best->getDistance())) best = &p;
    }
    if (!best) continue;
    Collider* ca = PartCollider(m->getBody0(), best->m_index0);
    Collider* cb = PartCollider(m->getBody1(), best->m_index1);
    if (!ca || !cb || ca == cb) continue;
    const uint32_t ia = ca->state_->id;
    const uint32_t ib = cb->state_->id;
    // Bullet's normal points from body1 towards body0; ours from b towards a.
    const glm::vec3 normal = FromBt(best->m_normalWorldOnB);
    const glm::vec3 point = FromBt(best->getPositionWorldOnB());
    contacts_.push_back(ia < ib ? Contact{PairKey(ia, ib), ca, cb, point, normal}
                                : Contact{PairKey(ia, ib), cb, ca, point, -normal});
  }
  std::sort(contacts_.begin(), contacts_.end());
  nextTouching_.clear();
  size_t t = 0;
  for (size_t i = 0; i < contacts_.size(); ++i) {
    const Contact& c = contacts_[i];
    if (i > 0 && contacts_[i - 1].key == c.key) continue;
    while (t < touching_.size() && touching_[t] < c.key) ++t;
    if (t == touching_.size() || touching_[t] != c.key) {
      Event e{EventKind::Collide, Ref<Collider>(c.a), Ref<Collider>(c.b), c.point, c.normal};
      if (Rigidbody* body = c.a->state_->body) e.velocityA = body->state_->stepVelocity;
      if (Rigidbody* body = c.b->state_->body) e.velocityB = body->state_->stepVelocity;
      events_.push_back(std::move(e));
    }
    nextTouching_.push_back(c.key);
  }
  touching_.swap(nextTouching_);
}

void PhysicsWorld::Dispatch() {
  // Handlers may enable, disable, create or move colliders: that shows at the next step. Nothing
  // is freed before the frame ends, and the events hold handles anyway.
  for (size_t i = 0; i < events_.size(); ++i) {
    const Event& e = events_[i];
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b) continue;
    Deliver(e.kind, *a, *b, e, true);
    Deliver(e.kind, *b, *a, e, false);
  }
  events_.clear();
}

void PhysicsWorld::Deliver(EventKind kind, Collider& self, Collider& other, const Event& e, bool selfIsA) {
  Collision collision;
  if (kind == EventKind::Collide) {
    collision.collider = &other;
    collision.rigidbody = other.state_->body;
    collision.gameObject = &other.gameObject;
    collision.thisCollider = &self;
    collision.relativeVelocity = selfIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    collision.relativeSpeed = glm::length(collision.relativeVelocity);
    collision.point = e.point;
    collision.normal = selfIsA ? e.normal : -e.normal;
  }
  GameObject* targets[2] = {&self.gameObject, nullptr};
  if (Rigidbody* body = self.state_->body; body && &body->gameObject != &self.gameObject) {
    targets[1] = &body->gameObject;
  }
  for (GameObject* target : targets) {
    if (!target) continue;
    const auto& components = target->Components();
    const size_t count = components.size();  // components added by a handler wait for the next event
    for (size_t i = 0; i < count && i < components.size(); ++i) {
      Component& comp = *components[i];
      switch (kind) {
        case EventKind::Enter:
          comp.OnTriggerEnter(other);
          break;
        case EventKind::Exit:
          comp.OnTriggerExit(other);
          break;
        case EventKind::Collide:
          comp.OnCollisionEnter(collision);
          break;
      }
    }
  }
}

// ---- queries ----

class PhysicsWorld::RayCallback : public btCollisionWorld::ClosestRayResultCallback {
 public:
  RayCallback(const btVector3& from, const btVector3& to, const PhysicsWorld& world, const FilterEntry& query)
      : ClosestRayResultCallback(from, to), world_(world), query_(query) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ShouldCollide(query_,
                         world_.EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c =
        PartCollider(r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    if (!c || !ShouldCollide(query_, world_.ColliderEntry(*c))) return m_closestHitFraction;
    collider = c;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  Collider* collider = nullptr;

 private:
  const PhysicsWorld& world_;
  FilterEntry query_;
};

class PhysicsWorld::SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepCallback(const btVector3& from, const btVector3& to, const PhysicsWorld& world,
                const FilterEntry& query)
      : ClosestConvexResultCallback(from, to), world_(world), query_(query) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ShouldCollide(query_,
                         world_.EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    Collider* c =
        PartCollider(r.m_hitCollisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    if (!c || !ShouldCollide(query_, world_.ColliderEntry(*c))) return m_closestHitFraction;
    collider = c;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  Collider* collider = nullptr;

 private:
  const PhysicsWorld& world_;
  FilterEntry query_;
};

namespace {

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
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || !(maxDistance > 0.0f)) return false;
  const float l = glm::length(direction);
  if (!(l > 1e-12f) || !std::isfinite(l)) return false;
  unit = direction / l;
  length = std::min(maxDistance, kFarthestQuery);
  return true;
}

}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers,
                           const Rigidbody* ignore) const {
  glm::vec3 unit;
  float length = 0.0f;
  if (!RayInput(origin, direction, maxDistance, unit, length)) return false;
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + unit * length);
  RayCallback cb(from, to, *this, Query(layerMask, triggers, ignore));
  bt_->world->rayTest(from, to, cb);
  // The triggers' worlds only offer hits closer than those found before.
  if (SeesTriggers(layerMask, triggers)) bt_->triggers->rayTest(from, to, cb);
  if (SeesRiders(layerMask, triggers)) {
    RefreshTriggerBounds();
    bt_->riders->rayTest(from, to, cb);
  }
  if (!cb.hasHit() || !cb.collider) return false;
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
  hit.distance = cb.m_closestHitFraction * length;
  hit.collider = cb.collider;
  hit.rigidbody = cb.collider->state_->body;
  hit.transform = &cb.collider->transform;
  return true;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           LayerMask layerMask, QueryTriggerInteraction triggers) const {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool PhysicsWorld::Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit,
                            LayerMask layerMask, QueryTriggerInteraction triggers,
                            const Rigidbody* ignore) const {
  const glm::vec3 d = end - start;
  return Raycast(start, d, hit, glm::length(d), layerMask, triggers, ignore);
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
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
  SweepCallback cb(from.getOrigin(), to.getOrigin(), *this, Query(layerMask, triggers, ignore));
  bt_->world->convexSweepTest(&sphere, from, to, cb, 0);
  if (SeesTriggers(layerMask, triggers)) bt_->triggers->convexSweepTest(&sphere, from, to, cb, 0);
  if (SeesRiders(layerMask, triggers)) {
    RefreshTriggerBounds();
    bt_->riders->convexSweepTest(&sphere, from, to, cb, 0);
  }
  if (!cb.hasHit() || !cb.collider) return false;
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
  hit.distance = cb.m_closestHitFraction * length;
  hit.collider = cb.collider;
  hit.rigidbody = cb.collider->state_->body;
  hit.transform = &cb.collider->transform;
  return true;
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                LayerMask layerMask, QueryTriggerInteraction triggers) const {
  if (!Finite(center) || !(radius > 0.0f) || !std::isfinite(radius)) return 0;
  const FilterEntry query = Query(layerMask, triggers, nullptr);
  struct Collect : btDbvt::ICollide {
    explicit Collect(std::vector<const btCollisionObject*>& into) : found(into) {}
    void Process(const btDbvtNode* leaf) override {
      auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
      found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    std::vector<const btCollisionObject*>& found;
  };
  bt_->found.clear();
  Collect collect(bt_->found);
  const btVector3 r(radius, radius, radius);
  const btDbvtVolume volume = btDbvtVolume::FromMM(ToBt(center) - r, ToBt(center) + r);
  auto gather = [&](const btDbvtBroadphase& broadphase) {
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
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  const Part probePart{nullptr, &sphere, &probe, probe.getWorldTransform()};
  const size_t first = out.size();
  std::vector<Part>& parts = bt_->queryParts;
  for (const btCollisionObject* o : bt_->found) {
    if (!ShouldCollide(query, EntryOf(o))) continue;
    PartsOf(o, parts);
    for (const Part& p : parts) {
      if (!ShouldCollide(query, ColliderEntry(*p.collider))) continue;
      if (Overlap(probePart, p)) out.push_back(p.collider);
    }
  }
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
            [](const Collider* x, const Collider* y) { return x->state_->id < y->state_->id; });
  return static_cast<int>(out.size() - first);
}

}  // namespace tw::platform
