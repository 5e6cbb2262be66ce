#pragma once

#include <string>

namespace tw::platform {
class Scene;
}

namespace tw::app {

class TouchHand;

// A player's visit to the attributes, skills and buffs screen: open it with the STATS button,
// spend what the points labels offer on the least raised rows, pick the first open growl and
// howl while none is picked, and close it again. One touch every few frames, as the screen
// answers, and only what the screen shows is read.
class PointsSpender {
 public:
  void Visit();
  // Closes the screen at the next touch (a threat, a death).
  void Leave();
  bool Busy() const { return step_ != Step::Idle; }
  // One frame of a visit.
  void Act(TouchHand& hand);
  // A new scene: whatever was open went with the old one.
  void Reset() { step_ = Step::Idle; }

 private:
  enum class Step { Idle, Open, Attributes, SkillsTab, Skills, BuffsTab, Growls, HowlsTab, Howls, Close };
  // The touch of this frame's step; false once the step has nothing more to do.
  bool Spend(const platform::Scene& scene, TouchHand& hand);
  bool PickBuff(const platform::Scene& scene, TouchHand& hand, const std::string& kind);
  Step step_ = Step::Idle;
  int wait_ = 0;
  int touches_ = 0;
};

}  // namespace tw::app
