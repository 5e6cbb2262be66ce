#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/bullet_state.h"
#include "platform/physics/overlap_grid.h"
#include "platform/physics/overlap_tests.h"
#include "platform/physics/physics_event.h"
#include "platform/physics/physics_world.h"

namespace tw::platform {

// The trigger step: after Bullet's step, which pairs of colliders overlap (the grid over their
// bounds, then our own overlap tests), merged with the pairs of the step before into enters and
// leaves. It keeps its list of the colliders that can take part (shape, size, layer filter, where
// the pose comes from) and lists again only the colliders attached or detached since the last
// step.
class PhysicsWorld::TriggerStep {
 public:
  explicit TriggerStep(const Impl& world);

  // The whole list is made again at the next step (the layer matrix changed), or one collider's
  // slot is (attached, detached or moved on its body).
  void ListAgain();
  void ListAgain(const Collider& c);

  // This step's enters and leaves, at the end of events, which it empties first.
  void Find(std::vector<Event>& events);
  // The layers some trigger is on, resting and riding on bodies, as of the last step.
  LayerMask Layers() const { return layers_; }
  LayerMask RiderLayers() const { return riderLayers_; }

  // A destroyed collider's pairs, taken out now; with their leaves, or without (teardown).
  void TakeLeavesOf(uint32_t id, std::vector<Event>& leaves);
  void DropPairsOf(uint32_t id);
  size_t PairCount() const { return records_.size(); }

 private:
  // A pair touching since an earlier step. Both sides are alive: a collider's records go when it
  // is destroyed.
  struct Record {
    uint64_t key;
    Collider* a;
    Collider* b;
  };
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
    void Clear();
    // Slots [from, to) of another list, at the end of this one.
    void Append(const Entries& o, size_t from, size_t to);
    void Swap(Entries& o);
  };

  void List();
  void ListChanged();
  bool List(Collider& c, bool intoNext);
  void SumLayers();
  bool Place();
  const btTransform& Pose(size_t k);

  const Impl& world_;
  bool listed_ = false;
  bool anyTrigger_ = false;
  LayerMask layers_ = 0;
  LayerMask riderLayers_ = 0;
  Entries list_;
  Entries next_;  // the list being brought up to date
  // The ids of the colliders attached, detached or moved on their bodies since the listing: their
  // slots are made again, the others' kept.
  std::vector<uint32_t> changed_;
  // Per slot, this step. A sphere riding on a body has its centre alone until a test needs more.
  std::vector<btTransform> poses_;
  std::vector<uint8_t> posed_;
  std::vector<OverlapGrid::Box> boxes_;
  std::vector<std::pair<uint32_t, uint32_t>> pairs_;
  OverlapGrid grid_;
  // The pairs overlapping this step, by key, and the records of the last.
  std::vector<Record> candidates_;
  std::vector<Record> records_;
  std::vector<Record> nextRecords_;
};

}  // namespace tw::platform
