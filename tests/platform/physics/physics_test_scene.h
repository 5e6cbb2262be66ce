/*
 * Builds small physics scenes for tests and records what their hooks report. PhysicsScene owns a
 * Scene, the PhysicsWorld in it and one list of lines; Object adds an EventLog that appends to
 * that list, so lines from several objects stand in the order their hooks ran. Body, Sphere and
 * Box extend an object the caller passes in, which may also come straight from the scene and then
 * logs nothing.
 */
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scene/scene.h"

namespace tw::platform::testing {

// Writes "object event other" lines for the trigger and collision hooks it receives.
class EventLog : public Component {
 public:
  explicit EventLog(std::vector<std::string>& log) : log_(log) {}
  void OnTriggerEnter(Collider& other) override {
    log_.push_back(gameObject.name + " enter " + other.gameObject.name);
  }
  void OnTriggerExit(Collider& other) override {
    log_.push_back(gameObject.name + " exit " + other.gameObject.name);
  }
  void OnCollisionEnter(const Collision& c) override {
    log_.push_back(gameObject.name + " hit " + c.gameObject->name);
    lastSpeed = c.relativeSpeed;
  }
  float lastSpeed = 0.0f;

 private:
  std::vector<std::string>& log_;
};

// Counts what a sensing sphere believes it touches, from its enters and leaves alone.
class Believer : public Component {
 public:
  explicit Believer(std::multiset<const Collider*>& inside) : inside_(inside) {}
  void OnTriggerEnter(Collider& other) override { inside_.insert(&other); }
  void OnTriggerExit(Collider& other) override {
    // Erasing by iterator takes out one entry, where erasing by key would take all equal ones: two
    // enters and one leave still count as one inside.
    auto at = inside_.find(&other);
    if (at != inside_.end()) inside_.erase(at);
  }

 private:
  std::multiset<const Collider*>& inside_;
};

// A scene with a physics world and an event log.
class PhysicsScene {
 public:
  PhysicsScene() : world(scene.AddSystem<PhysicsWorld>(scene)) {}

  GameObject& Object(const std::string& name, const glm::vec3& position) {
    GameObject& o = scene.CreateObject(name);
    o.transform.SetPosition(position);
    o.AddComponent<EventLog>(log);
    return o;
  }
  Rigidbody& Body(GameObject& o, bool gravity = true) {
    auto& rb = o.AddComponent<Rigidbody>();
    rb.useGravity = gravity;
    return rb;
  }
  SphereCollider& Sphere(GameObject& o, float radius, bool trigger = false) {
    auto& c = o.AddComponent<SphereCollider>();
    c.radius = radius;
    c.isTrigger = trigger;
    return c;
  }
  BoxCollider& Box(GameObject& o, const glm::vec3& size, bool trigger = false) {
    auto& c = o.AddComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
  }

  // Declared ahead of scene, so it outlives the EventLogs in there, which hold a reference to it.
  std::vector<std::string> log;
  Scene scene;
  // Bound from scene in the constructor, so it must stay declared after it.
  PhysicsWorld& world;
};

}  // namespace tw::platform::testing
