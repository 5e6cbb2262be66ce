/*
 * Boils Bullet's contact manifolds down to one deepest touching point each, sorts these by pair
 * key and walks them beside the sorted keys of the previous call. Keys found only in the new list
 * become events. Each call replaces that memory, so a pair missing from one call enters again when
 * it returns.
 */
#include "platform/physics/contact_events.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"

namespace tw::platform {
namespace {

// A contact counts as touching within this gap: Bullet keeps points a little apart as well.
constexpr float kTouchDistance = 0.01f;

}  // namespace

PhysicsWorld::ContactEvents::ContactEvents() {
  contacts_.reserve(256);
  touching_.reserve(256);
  nextTouching_.reserve(256);
}

void PhysicsWorld::ContactEvents::Find(btDispatcher& dispatcher, std::vector<Event>& events) {
  contacts_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btManifoldPoint* best = nullptr;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      // Negative distances are penetration, so the smallest is the deepest: of 0.004 and -0.002,
      // the second wins.
      if (p.getDistance() < kTouchDistance && (!best || p.getDistance() < best->getDistance())) best = &p;
    }
    if (!best) continue;
    Collider* ca = Impl::PartCollider(m->getBody0(), best->m_index0);
    Collider* cb = Impl::PartCollider(m->getBody1(), best->m_index1);
    if (!ca || !cb || ca == cb) continue;
    const uint32_t ia = ca->state_->id;
    const uint32_t ib = cb->state_->id;
    // Bullet's normal points from body1 towards body0; ours from b towards a.
    const glm::vec3 normal = FromBt(best->m_normalWorldOnB);
    const glm::vec3 point = FromBt(best->getPositionWorldOnB());
    // The lower id becomes a, whichever body Bullet put first; swapping the sides flips the
    // normal, so it still points from b to a.
    contacts_.push_back(ia < ib ? Contact{PairKey(ia, ib), ca, cb, point, normal}
                                : Contact{PairKey(ia, ib), cb, ca, point, -normal});
  }
  std::sort(contacts_.begin(), contacts_.end());
  nextTouching_.clear();
  // Both lists ascend, so t never steps back: touching_ {3, 8} against contacts 3, 5, 8 raises
  // only 5.
  size_t t = 0;
  for (size_t i = 0; i < contacts_.size(); ++i) {
    const Contact& c = contacts_[i];
    if (i > 0 && contacts_[i - 1].key == c.key) continue;
    while (t < touching_.size() && touching_[t] < c.key) ++t;
    if (t == touching_.size() || touching_[t] != c.key) {
      Event e{Event::Kind::Collide, Ref<Collider>(c.a), Ref<Collider>(c.b), c.point, c.normal};
      // The solver has already changed Bullet's own velocities by now, hence stepVelocity.
      if (Rigidbody* body = c.a->state_->body) e.velocityA = body->state_->stepVelocity;
      if (Rigidbody* body = c.b->state_->body) e.velocityB = body->state_->stepVelocity;
      events.push_back(std::move(e));
    }
    // Pairs that were already touching are recorded too, or they would enter again next step.
    nextTouching_.push_back(c.key);
  }
  touching_.swap(nextTouching_);
}

}  // namespace tw::platform
