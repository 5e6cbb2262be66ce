/*
 * Keeps the scene's objects in reusable slots and drives them through frames. Registering a
 * component files it in one list per step hook it overrides, and Advance walks those lists between
 * the system, scheduler and routine calls. Activity changes lead to Awake, OnEnable and a queued
 * Start, and step hooks reach a component only after its Start. Destroy just marks and queues;
 * FlushDestroys later runs the callbacks, blanks the raw pointers held in the lists and frees the
 * memory.
 */
#include "platform/scene/scene.h"

#include <algorithm>
#include <cmath>

namespace tw::platform {

Scene::Scene(uint64_t seed) : random(seed) {
  layerNames_[0] = "Default";
  for (auto& list : lists_) list.reserve(256);
}

Scene::~Scene() {
  // Teardown runs no game callbacks: the scene is going away as a whole.
  tearingDown_ = true;
  // Routines go while their components still exist, then parent and child links are cut before any
  // object is freed. Systems go last, so they outlive the objects.
  routines_.Clear();
  for (auto& o : objects_) {
    if (!o) continue;
    o->transform.parent_ = nullptr;
    o->transform.children_.clear();
  }
  objects_.clear();
  systems_.clear();
}

// Reuses the slot freed last, so slot order isn't creation order. The activity flags are set
// directly rather than through RefreshActivity, since a new object has no components to call back.
GameObject& Scene::CreateObject(std::string name, Transform* parent, bool active) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *object;
  ref.activeSelf_ = active;
  ref.activeInHierarchy_ = active && (!parent || parent->gameObject.activeInHierarchy_);
  if (!freeObjectSlots_.empty()) {
    ref.sceneSlot_ = static_cast<int>(freeObjectSlots_.back());
    freeObjectSlots_.pop_back();
    objects_[static_cast<size_t>(ref.sceneSlot_)] = std::move(object);
  } else {
    ref.sceneSlot_ = static_cast<int>(objects_.size());
    objects_.push_back(std::move(object));
  }
  ++objectCount_;
  if (parent) {
    ref.transform.parent_ = parent;
    parent->children_.push_back(&ref.transform);
  }
  return ref;
}

// The object stays in place and keeps getting its step hooks until the flush; its children are
// marked only in DestroyNow. Repeated calls are ignored, so it is queued once.
void Scene::Destroy(GameObject& object) {
  if (object.destroyPending_ || tearingDown_) return;
  object.destroyPending_ = true;
  destroyQueue_.emplace_back(object);
}

// GetComponent skips the component from here on, but RunList still calls its hooks until the
// flush.
void Scene::Destroy(Component& component) {
  if (component.destroyPending_ || tearingDown_) return;
  component.destroyPending_ = true;
  componentDestroyQueue_.emplace_back(component);
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_) {
    if (o && o->name == name && o->ActiveInHierarchy()) return o.get();
  }
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (o && o->tag == tag && o->ActiveInHierarchy()) return o.get();
  }
  return nullptr;
}

void Scene::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  for (const auto& o : objects_) {
    if (o && o->tag == tag && o->ActiveInHierarchy()) out.push_back(o.get());
  }
}

void Scene::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) layerNames_[static_cast<size_t>(layer)] = std::move(name);
}

const std::string& Scene::LayerName(int layer) const {
  static const std::string none;
  if (layer < 0 || layer >= 32) return none;
  return layerNames_[static_cast<size_t>(layer)];
}

int Scene::NameToLayer(std::string_view name) const {
  for (size_t i = 0; i < layerNames_.size(); ++i) {
    if (!layerNames_[i].empty() && layerNames_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// ---- lifecycle ----

void Scene::Register(Component& c, unsigned hooks) {
  c.hooks_ = hooks;
  // In the order of the List enum, because l indexes this array, lists_ and slot_ alike.
  const unsigned bits[kListCount] = {hooks::kFixedUpdate, hooks::kUpdate, hooks::kLateUpdate,
                                     hooks::kAfterAnimation};
  for (int l = 0; l < kListCount; ++l) {
    if (hooks & bits[l]) {
      c.slot_[l] = static_cast<int>(lists_[static_cast<size_t>(l)].size());
      lists_[static_cast<size_t>(l)].push_back(&c);
    }
  }
  if (c.gameObject.ActiveInHierarchy()) {
    c.awoken_ = true;
    c.Awake();
    // Awake may have destroyed the component, disabled it or deactivated the object, so all three
    // are read again.
    if (!c.destroyPending_) SetComponentActive(c, c.enabled_ && c.gameObject.ActiveInHierarchy());
  }
}

void Scene::SetComponentActive(Component& c, bool active) {
  if (c.activeState_ == active) return;
  // Stored before the callbacks, so a nested change made inside OnEnable or OnDisable is compared
  // with the new state.
  c.activeState_ = active;
  if (active) {
    QueueStart(c);
    c.OnEnable();
  } else {
    c.OnDisable();
  }
}

void Scene::QueueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  pendingStarts_.push_back(&c);
}

void Scene::RefreshActivity(GameObject& object) {
  if (tearingDown_) return;
  const Transform* parent = object.transform.parent_;
  const bool active = object.activeSelf_ && (!parent || parent->gameObject.activeInHierarchy_);
  // Below an object whose activity did not change nothing changes either: an inactive tree
  // built level by level is not walked again at every level.
  if (active == object.activeInHierarchy_) return;
  // Must be set before the children are visited, as each of them reads its parent's flag.
  object.activeInHierarchy_ = active;
  // By index: callbacks may add components or children while we walk.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.destroyPending_ && !c.activeState_) continue;
    if (active && !c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    SetComponentActive(c, active && c.enabled_ && object.ActiveInHierarchy());
    if (!active) routines_.StopAll(c);
  }
  for (size_t i = 0; i < object.transform.children_.size(); ++i) {
    GameObject& child = object.transform.children_[i]->gameObject;
    RefreshActivity(child);
  }
}

void Scene::RunPendingStarts() {
  // The size is read again each turn, so a component enabled by another's Start gets its own Start
  // in this same pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    if (!c) continue;
    c->startQueued_ = false;
    // One disabled again before its turn waits for its next enable.
    if (c->activeState_ && !c->started_) {
      c->started_ = true;
      c->Start();
    }
  }
  pendingStarts_.clear();
}

void Scene::RunList(List list) {
  auto& v = lists_[list];
  const size_t n = v.size();  // components added during the pass join from the next one
  for (size_t i = 0; i < n; ++i) {
    Component* c = v[i];
    // A component enabled after this frame's Starts has started_ false, so it gets no step hook
    // until a later RunPendingStarts reaches it.
    if (!c || !c->activeState_ || !c->started_) continue;
    switch (list) {
      case kFixed:
        c->FixedUpdate();
        break;
      case kUpdate:
        c->Update();
        break;
      case kLate:
        c->LateUpdate();
        break;
      case kAfter:
        c->AfterAnimation();
        break;
      case kListCount:
        break;
    }
  }
}

// ---- destruction ----

void Scene::Unlink(Component& c) {
  for (int l = 0; l < kListCount; ++l) {
    if (c.slot_[l] >= 0) {
      // Blanked rather than erased, so the slot_ indexes of the others stay right; FlushDestroys
      // closes the holes.
      lists_[static_cast<size_t>(l)][static_cast<size_t>(c.slot_[l])] = nullptr;
      ++holes_[static_cast<size_t>(l)];
      c.slot_[l] = -1;
    }
  }
  if (c.startQueued_) {
    std::replace(pendingStarts_.begin(), pendingStarts_.end(), &c, static_cast<Component*>(nullptr));
    c.startQueued_ = false;
  }
  scheduler_.CancelAll(c);
  routines_.StopAll(c);
}

void Scene::DestroyComponentNow(Component& c) {
  if (c.activeState_) {
    c.activeState_ = false;
    c.OnDisable();
  }
  if (c.awoken_) c.OnDestroy();
  // Must come before the erase, which frees c: the step lists and the start queue hold raw
  // pointers.
  Unlink(c);
  auto& comps = c.gameObject.components_;
  auto it = std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != comps.end()) comps.erase(it);
}

void Scene::DestroyNow(GameObject& root) {
  // Collect the tree first: callbacks below must not change what we free.
  std::vector<GameObject*> tree;
  tree.push_back(&root);
  // The vector grows while it is walked, giving parents before children; the reverse walk below
  // relies on that to free leaves first.
  for (size_t i = 0; i < tree.size(); ++i) {
    tree[i]->destroyPending_ = true;
    for (Transform* child : tree[i]->transform.children_) tree.push_back(&child->gameObject);
  }
  // Every OnDisable in the tree runs before the first OnDestroy, and nothing is freed until both
  // rounds are over, so callbacks can still reach the whole tree.
  for (GameObject* o : tree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      c.destroyPending_ = true;
      if (c.activeState_) {
        c.activeState_ = false;
        c.OnDisable();
      }
    }
  }
  for (GameObject* o : tree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.awoken_) c.OnDestroy();
    }
  }
  if (Transform* parent = root.transform.parent_) {
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &root.transform), siblings.end());
    root.transform.parent_ = nullptr;
  }
  // Children after their parents were detached, leaves first.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* o = *it;
    for (auto& c : o->components_) Unlink(*c);
    o->transform.children_.clear();
    o->transform.parent_ = nullptr;
    size_t slot = static_cast<size_t>(o->sceneSlot_);
    objects_[slot].reset();
    freeObjectSlots_.push_back(slot);
    --objectCount_;
  }
}

void Scene::FlushDestroys() {
  // OnDestroy may destroy more; keep going until nothing is left.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    if (!componentDestroyQueue_.empty()) {
      // Taken out first, because callbacks may queue more and would otherwise grow the vector
      // being walked; the outer loop picks those up.
      auto queue = std::move(componentDestroyQueue_);
      componentDestroyQueue_.clear();
      for (auto& ref : queue) {
        if (Component* c = ref.Get(); c && !c->gameObject.destroyPending_) DestroyComponentNow(*c);
      }
    }
    if (!destroyQueue_.empty()) {
      auto queue = std::move(destroyQueue_);
      destroyQueue_.clear();
      for (auto& ref : queue) {
        if (GameObject* o = ref.Get()) DestroyNow(*o);
      }
    }
  }
  for (size_t l = 0; l < kListCount; ++l) {
    // Compacts only when enough is gained: 65 holes in a list of 256 do it (260 > 256), 65 in 300
    // don't. It moves entries and rewrites their slot_, so it must not run inside RunList.
    if (holes_[l] > 64 && holes_[l] * 4 > lists_[l].size()) {
      auto& v = lists_[l];
      size_t w = 0;
      for (size_t r = 0; r < v.size(); ++r) {
        if (!v[r]) continue;
        v[r]->slot_[l] = static_cast<int>(w);
        v[w++] = v[r];
      }
      v.resize(w);
      holes_[l] = 0;
    }
  }
}

// ---- the loop ----

void Scene::Frame(float realDelta) {
  // A delta that isn't finite becomes 0, a timeScale that isn't finite becomes 1, and negative
  // values of either become 0.
  float real = std::isfinite(realDelta) ? std::clamp(realDelta, 0.0f, time.maximumDeltaTime) : 0.0f;
  float scale = std::isfinite(time.timeScale) ? std::max(time.timeScale, 0.0f) : 1.0f;
  Advance(real, real * scale, false);
}

void Scene::Advance(float realDelta, float scaledDelta, bool exactlyOneStep) {
  ++time.frameCount;
  time.unscaledDeltaTime = realDelta;
  time.unscaledTime += realDelta;
  // Systems by index here and below: a component's first enable may add one while they run.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();

  // Whole physics steps are paid from this sum. With a step of 0.02, 0.05 accumulated and at least
  // two steps allowed, two run and 0.01 stays for the next frame, giving a fixedStepFraction of
  // 0.5.
  accumulator_ += scaledDelta;
  int steps = 0;
  const int maxSteps = exactlyOneStep ? 1 : std::max(time.maxStepsPerFrame, 1);
  double step = 0.0;
  while (steps < maxSteps) {
    // Re-read each time: a step may change the step length (the pounce does).
    step =
        std::isfinite(time.fixedDeltaTime) ? std::max(static_cast<double>(time.fixedDeltaTime), 1e-6) : 0.02;
    // The tolerance lets a step run when rounding left the sum a hair short; that is why the
    // subtraction below is held at 0.
    if (!exactlyOneStep && accumulator_ < step * (1.0 - 1e-5)) break;
    accumulator_ = std::max(accumulator_ - step, 0.0);
    time.inFixedStep = true;
    time.fixedTime += step;
    // Inside a step, time and deltaTime show the physics clock; they are set to the frame's values
    // after the loop.
    time.time = time.fixedTime;
    time.deltaTime = static_cast<float>(step);
    RunPendingStarts();
    RunList(kFixed);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(static_cast<float>(step));
    ++time.fixedStepCount;
    time.inFixedStep = false;
    ++steps;
  }
  if (exactlyOneStep) {
    accumulator_ = 0.0;
  } else if (steps == maxSteps && accumulator_ >= step) {
    // With three steps of 0.02 allowed and 0.11 accumulated, 0.05 is left and shrinks to 0.01.
    accumulator_ = std::fmod(accumulator_, step);  // the backlog is dropped
  }
  // Against the length the next step will have (a step may have just changed it).
  const double next =
      std::isfinite(time.fixedDeltaTime) ? std::max(static_cast<double>(time.fixedDeltaTime), 1e-6) : 0.02;
  time.fixedStepFraction = static_cast<float>(std::clamp(accumulator_ / next, 0.0, 1.0));

  time.frameTime += scaledDelta;
  time.time = time.frameTime;
  time.deltaTime = scaledDelta;

  RunPendingStarts();
  RunList(kUpdate);
  scheduler_.RunDue(time.frameTime);
  routines_.Step(time.frameTime, time.frameCount);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AdvanceTweens(scaledDelta, realDelta);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AdvanceAnimation(scaledDelta);
  RunList(kAfter);
  RunList(kLate);
  FlushDestroys();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
}

void Scene::RunFrames(int count, float realDelta) {
  for (int i = 0; i < count; ++i) Frame(realDelta);
}

void Scene::RunSeconds(float gameSeconds, float realDelta) {
  const double target = time.frameTime + gameSeconds;
  float scale = std::max(time.timeScale, 0.0f);
  double perFrame = static_cast<double>(std::min(realDelta, time.maximumDeltaTime)) * scale;
  if (!(perFrame > 0.0)) {
    // Paused: run the frames the same stretch of real time would have.
    int frames = static_cast<int>(std::ceil(gameSeconds / std::max(realDelta, 1e-4f)));
    RunFrames(frames, realDelta);
    return;
  }
  // Ends the loop even if a callback slows or pauses game time. At 0.25 game seconds a frame, one
  // second takes 4 frames and the limit allows 6.
  const int64_t limit = time.frameCount + static_cast<int64_t>(std::ceil(gameSeconds / perFrame)) + 2;
  while (time.frameTime + 1e-9 < target && time.frameCount < limit) Frame(realDelta);
}

void Scene::RunFixedSteps(int count) {
  for (int i = 0; i < count; ++i) {
    float step = std::max(time.fixedDeltaTime, 1e-6f);
    float scale = std::max(time.timeScale, 0.0f);
    // Undoes the scaling for the unscaled clock: at timeScale 0.5 a step of 0.02 takes 0.04 real
    // seconds. While paused the step still runs, with real time equal to it.
    float real = scale > 0.0f ? step / scale : step;
    Advance(real, step, true);
  }
}

}  // namespace tw::platform
