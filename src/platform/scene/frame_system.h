#pragma once

namespace tw::platform {

// An engine system the frame loop drives at fixed points of the frame (physics, tweens,
// animation, input, rendering). Systems run in the order they were added to the scene.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void BeginFrame() {}                       // input snapshot
  virtual void PhysicsStep(float /*stepLength*/) {}  // the step itself and its trigger/collision events
  virtual void AdvanceTweens(float /*dt*/, float /*unscaledDt*/) {}
  virtual void AdvanceAnimation(float /*dt*/) {}  // animation and its events
  virtual void EndFrame() {}                      // after deferred destroys: render
};

}  // namespace tw::platform
