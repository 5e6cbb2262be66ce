#include "platform/physics/trigger_step.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/heightfield_shape.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"

namespace tw::platform {
namespace {

// The trigger grid keeps its pairs for boxes grown by this much, until one moves out of its grown
// box: a step's motion is a fraction of it, so the pairs are found anew only every few steps.
constexpr float kTriggerBoxMargin = 2.0f;

}  // namespace

PhysicsWorld::TriggerStep::TriggerStep(const Impl& world) : world_(world) {
  candidates_.reserve(256);
  records_.reserve(256);
  nextRecords_.reserve(256);
}

void PhysicsWorld::TriggerStep::Entries::Clear() {
  slots.clear();
  locals.clear();
  flags.clear();
  filters.clear();
  ids.clear();
  spheres.clear();
  kinds.clear();
}

void PhysicsWorld::TriggerStep::Entries::Append(const Entries& o, size_t from, size_t to) {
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

void PhysicsWorld::TriggerStep::Entries::Swap(Entries& o) {
  slots.swap(o.slots);
  locals.swap(o.locals);
  flags.swap(o.flags);
  filters.swap(o.filters);
  ids.swap(o.ids);
  spheres.swap(o.spheres);
  kinds.swap(o.kinds);
}

void PhysicsWorld::TriggerStep::ListAgain() {
  listed_ = false;
  changed_.clear();
}

void PhysicsWorld::TriggerStep::ListAgain(const Collider& c) {
  // Before its first listing a collider has no slot, and before the first step nothing has.
  if (!listed_ || c.state_->id == 0) return;
  changed_.push_back(c.state_->id);
  // A whole scene coming or going: listing it all again is sooner done.
  if (changed_.size() > 2 * world_.byId_.size() + 64) ListAgain();
}

// A collider's slot at the end of a list, when it can take part. False when its object or body is
// out of Bullet's broadphase: it sits out, and the list is made again next step.
bool PhysicsWorld::TriggerStep::List(Collider& c, bool intoNext) {
  Entries& e = intoNext ? next_ : list_;
  ColliderState& s = *c.state_;
  if (!s.shape) return true;
  const btCollisionObject* o = nullptr;
  Source source = kOwn;
  if (s.object) {
    if (!s.objectInWorld) return true;
    o = s.object.get();
    if (s.body) source = kRider;
  } else if (s.body && s.partIndex >= 0) {
    o = s.body->state_->body.get();
    source = kPart;
  } else {
    return true;
  }
  if (!o->getBroadphaseHandle()) return false;
  e.slots.push_back(
      Slot{&c, &s, s.shape.get(), o, s.body ? s.body->state_.get() : nullptr, s.partIndex, source});
  e.locals.push_back(source == kRider ? s.local : btTransform::getIdentity());
  // ShouldCollide's rule, in the grid's terms: a body is known by its number.
  e.filters.push_back(
      OverlapGrid::Filter{LayerBit(s.layer), world_.matrix_.Row(s.layer), s.body ? s.body->state_->id : 0u});
  e.ids.push_back(s.id);
  const int type = s.shape->getShapeType();
  const bool sphere = type == SPHERE_SHAPE_PROXYTYPE;
  e.spheres.emplace_back(0, 0, 0, sphere ? s.shape->getMargin() : btScalar(-1));
  e.kinds.push_back(sphere                                ? kSphere
                    : type == BOX_SHAPE_PROXYTYPE         ? kBox
                    : HeightfieldShape::Of(s.shape.get()) ? kField
                                                          : kOther);
  e.flags.push_back(
      static_cast<uint8_t>((s.trigger ? OverlapGrid::kTrigger : 0) | (s.body ? OverlapGrid::kOnBody : 0)));
  return true;
}

// The colliders that can take part and what the step does not change of them, all listed anew.
void PhysicsWorld::TriggerStep::List() {
  listed_ = true;
  changed_.clear();
  list_.Clear();
  const size_t count = world_.byId_.size();
  for (size_t k = 0; k < count; ++k) {
    // The colliders, their states, shapes and objects lie all over the heap: each is fetched a few
    // colliders ahead, so that the misses overlap rather than follow one another.
    if (k + 12 < count) __builtin_prefetch(&world_.byId_[k + 12]->state_);
    if (k + 8 < count) {
      const char* ahead = reinterpret_cast<const char*>(world_.byId_[k + 8]->state_.get());
      for (int line = 0; line < 4; ++line) __builtin_prefetch(ahead + 64 * line);
    }
    if (k + 4 < count) {
      const ColliderState& ahead = *world_.byId_[k + 4]->state_;
      if (ahead.shape) __builtin_prefetch(ahead.shape.get());
      const btCollisionObject* object = ahead.object ? ahead.object.get()
                                        : ahead.body ? ahead.body->state_->body.get()
                                                     : nullptr;
      if (object) {  // where its broadphase handle lies
        __builtin_prefetch(reinterpret_cast<const char*>(object) + 128);
        __builtin_prefetch(reinterpret_cast<const char*>(object) + 192);
      }
    }
    if (!List(*world_.byId_[k], false)) listed_ = false;
  }
  SumLayers();
}

// The list brought up to date for the colliders changed since it was made: their slots made
// again, in creation order among the others', which are kept as they were. The same list as
// listing all anew would give, since nothing else changes a slot.
void PhysicsWorld::TriggerStep::ListChanged() {
  std::vector<uint32_t>& changed = changed_;
  if (changed.empty()) return;
  std::sort(changed.begin(), changed.end());
  changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
  if (changed.size() * 4 > list_.slots.size()) {
    List();
    return;
  }
  const Entries& was = list_;
  Entries& next = next_;
  next.Clear();
  size_t from = 0;
  auto at = world_.byId_.begin();
  for (const uint32_t id : changed) {
    const auto to = static_cast<size_t>(
        std::lower_bound(was.ids.begin() + static_cast<std::ptrdiff_t>(from), was.ids.end(), id) -
        was.ids.begin());
    next.Append(was, from, to);
    from = to < was.ids.size() && was.ids[to] == id ? to + 1 : to;
    // Still here (a destroyed one is not), it takes its place again if it can take part.
    at = std::lower_bound(at, world_.byId_.end(), id, Impl::IdBelow);
    if (at != world_.byId_.end() && (*at)->state_->id == id && !List(**at, true)) listed_ = false;
  }
  next.Append(was, from, was.ids.size());
  list_.Swap(next);
  changed.clear();
  SumLayers();
}

void PhysicsWorld::TriggerStep::SumLayers() {
  anyTrigger_ = false;
  layers_ = 0;
  riderLayers_ = 0;
  const size_t count = list_.flags.size();
  for (size_t k = 0; k < count; ++k) {
    const uint8_t f = list_.flags[k];
    if (!(f & OverlapGrid::kTrigger)) continue;
    anyTrigger_ = true;
    ((f & OverlapGrid::kOnBody) ? riderLayers_ : layers_) |= list_.filters[k].layers;
  }
}

// Each listed collider's pose and bounds as the step left them; false when one has left Bullet's
// broadphase since it was listed.
bool PhysicsWorld::TriggerStep::Place() {
  const size_t count = list_.slots.size();
  poses_.resize(count);
  if (posed_.capacity() < count) posed_.reserve(2 * count);  // a crowd's new largest count now and then
  posed_.assign(count, 1);
  boxes_.resize(count);
  const Slot* slots = list_.slots.data();
  for (size_t k = 0; k < count; ++k) {
    // The states, bodies and objects lie all over the heap: each is fetched a few slots ahead.
    if (k + 4 < count) {
      const Slot& ahead = slots[k + 4];
      if (ahead.source == kRider) {
        __builtin_prefetch(&ahead.body->objectPose);
        __builtin_prefetch(reinterpret_cast<const char*>(&ahead.body->objectPose) + 48);
      } else {
        __builtin_prefetch(reinterpret_cast<const char*>(ahead.object));
        __builtin_prefetch(reinterpret_cast<const char*>(ahead.object) + 64);
      }
    }
    const Slot& slot = slots[k];
    btTransform& world = poses_[k];
    btVector4& sphere = list_.spheres[k];
    const btScalar radius = sphere.w();
    OverlapGrid::Box& box = boxes_[k];
    if (slot.source == kRider) {
      // A trigger riding on a body is where the step left its body, as the list of riders has it.
      if (!world_.riderPosesStale_) {
        world = slot.object->getWorldTransform();
      } else if (radius >= 0) {
        world.setOrigin(slot.body->objectPose(list_.locals[k].getOrigin()));  // the product's own origin
        posed_[k] = 0;
      } else {
        world = slot.body->objectPose * list_.locals[k];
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
      if (slot.source == kPart && o->getCollisionShape() == slot.body->compound.get()) {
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

const btTransform& PhysicsWorld::TriggerStep::Pose(size_t k) {
  if (!posed_[k]) {
    const Slot& slot = list_.slots[k];
    poses_[k] = slot.body->objectPose * list_.locals[k];
    posed_[k] = 1;
  }
  return poses_[k];
}

void PhysicsWorld::TriggerStep::Find(std::vector<Event>& events) {
  candidates_.clear();
  // Every collider that can take part, in creation order, with its bounds as the step left them.
  if (listed_) {
    ListChanged();
  } else {
    List();
  }
  if (!Place()) {
    List();
    Place();
  }
  const bool anyTrigger = anyTrigger_;
  if (anyTrigger) grid_.TrackPairs(boxes_, list_.flags, list_.filters, list_.ids, kTriggerBoxMargin, pairs_);
  if (!anyTrigger) pairs_.clear();
  // The grid answers in creation order of both sides, which is the records' key order.
  auto part = [&](uint32_t k) {
    const Slot& slot = list_.slots[k];
    return OverlapPart{slot.collider, slot.shape, slot.object, Pose(k)};
  };
  const size_t pairCount = pairs_.size();
  uint32_t fieldInverseOf = ~0u;
  btTransform fieldInverse;
  for (size_t p = 0; p < pairCount; ++p) {
    // A sphere's last answer against a height field lies in its collider's state: fetched ahead.
    if (p + 8 < pairCount) {
      const auto [ai, aj] = pairs_[p + 8];
      const uint8_t kai = list_.kinds[ai];
      const uint8_t kaj = list_.kinds[aj];
      if (kai == kField && kaj == kSphere) {
        __builtin_prefetch(&list_.slots[aj].state->fieldAnswer);
      } else if (kaj == kField && kai == kSphere) {
        __builtin_prefetch(&list_.slots[ai].state->fieldAnswer);
      }
    }
    const auto [i, j] = pairs_[p];
    const btVector4& sa = list_.spheres[i];
    const btVector4& sb = list_.spheres[j];
    const uint8_t ka = list_.kinds[i];
    const uint8_t kb = list_.kinds[j];
    // With a sphere on one side, what the other is.
    const uint8_t beside = ka == kSphere ? kb : kb == kSphere ? ka : uint8_t{kOther};
    if (ka == kSphere && kb == kSphere) {
      // Two spheres, the crowds' sensing ones mostly: the same test as ConvexOverlap's, inline.
      const btScalar margins = sa.w() + sb.w();
      const btVector3 d(sa.x() - sb.x(), sa.y() - sb.y(), sa.z() - sb.z());
      if (!(d.length2() < margins * margins)) continue;
    } else if (beside == kBox || beside == kField) {
      // A sphere in the sea's water, at its surface or near its floor: Overlap's answer, without
      // its dispatch.
      const bool sphereFirst = ka == kSphere;
      const uint32_t other = sphereFirst ? j : i;
      const btTransform& otherWorld = poses_[other];
      const btVector3& center = poses_[sphereFirst ? i : j].getOrigin();
      const btScalar radius = (sphereFirst ? sa : sb).w();
      if (beside == kBox) {
        if (!SphereBoxOverlap(center, radius, static_cast<const btBoxShape*>(list_.slots[other].shape),
                              otherWorld))
          continue;
      } else {
        // Spheres mostly swim far less in a step than they are from the floor, or into it: the
        // last answer holds while the centre stays within its slack.
        const auto& field = *static_cast<const HeightfieldShape*>(list_.slots[other].shape);
        ColliderState::FieldAnswer& last = list_.slots[sphereFirst ? i : j].state->fieldAnswer;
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
          if (answer == HeightfieldShape::Answer::Unsure && !PartsOverlap(part(i), part(j))) continue;
        }
      }
    } else if (!PartsOverlap(part(i), part(j))) {
      continue;
    }
    // The ids kept beside the slots: reading them through the colliders costs two misses a pair.
    candidates_.push_back(
        Record{PairKey(list_.ids[i], list_.ids[j]), list_.slots[i].collider, list_.slots[j].collider});
  }

  // Merge with last step's records: new keys enter, missing keys leave.
  events.clear();
  nextRecords_.clear();
  size_t r = 0;
  size_t n = 0;
  while (r < records_.size() || n < candidates_.size()) {
    if (n == candidates_.size() || (r < records_.size() && records_[r].key < candidates_[n].key)) {
      events.push_back(Event{Event::Kind::Exit, Ref<Collider>(records_[r].a), Ref<Collider>(records_[r].b)});
      ++r;
    } else if (r == records_.size() || candidates_[n].key < records_[r].key) {
      const Record& c = candidates_[n];
      events.push_back(Event{Event::Kind::Enter, Ref<Collider>(c.a), Ref<Collider>(c.b)});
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

void PhysicsWorld::TriggerStep::TakeLeavesOf(uint32_t id, std::vector<Event>& leaves) {
  auto keep = records_.begin();
  for (auto& r : records_) {
    if (static_cast<uint32_t>(r.key >> 32) == id || static_cast<uint32_t>(r.key) == id) {
      leaves.push_back(Event{Event::Kind::Exit, Ref<Collider>(r.a), Ref<Collider>(r.b)});
    } else {
      *keep++ = r;
    }
  }
  records_.erase(keep, records_.end());
}

void PhysicsWorld::TriggerStep::DropPairsOf(uint32_t id) {
  std::erase_if(records_, [id](const Record& r) {
    return static_cast<uint32_t>(r.key >> 32) == id || static_cast<uint32_t>(r.key) == id;
  });
}

}  // namespace tw::platform
