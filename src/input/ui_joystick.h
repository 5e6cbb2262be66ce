#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace tw::platform {
template <class T>
class FieldList;
class UIWidget;
}  // namespace tw::platform

namespace tw::input {

// The on-screen move stick. A finger that lands on the stick's widget owns it until it lifts:
// the knob (target, a child of the stick's base) follows that finger within radius and the
// stick publishes position, which the player controller reads every frame. Other fingers are
// left to the camera and the buttons. Idle, the graphics fade out.
class UIJoystick : public platform::Component {
 public:
  static void Describe(platform::FieldList<UIJoystick>& fields);
  static constexpr std::string_view kNoReceiverWarning =
      "Double Tab on Joystick but no Reciever or Methodename available";

  std::string_view TypeName() const override { return "UIJoystick"; }
  const platform::MethodTable& Methods() const override;

  platform::Ref<platform::GameObject> target;  // the knob
  glm::vec3 scale{1.0f};
  float radius = 40.0f;
  bool mPressed = false;
  bool centerOnPress = true;
  glm::vec3 userInitTouchPos{0.0f};
  int tapCount = 0;
  bool analogOutput = false;
  bool normalize = false;
  glm::vec2 position{0.0f};
  float deadZone = 2.0f;
  float fadeOutAlpha = 0.2f;
  float fadeOutDelay = 1.0f;
  std::vector<platform::Ref<platform::UIWidget>> widgetsToFade;
  std::vector<platform::Ref<platform::GameObject>> widgetsToCenter;
  float lastTapTime = 0.0f;
  float doubleTapTimeWindow = 0.5f;
  platform::Ref<platform::GameObject> doubleTapMessageTarget;
  std::string doubleTabMethodeName;

  // The widget toolkit's events, at a point in UI units.
  void OnPress(bool pressed, const glm::vec2& uiPoint);
  void OnDrag(const glm::vec2& uiPoint);
  void ResetJoystick();
  void Disable();

  // The finger that owns the stick, or -1.
  int Finger() const { return finger_; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  platform::Routine FadeOut();
  void StartFadeOut();
  void SendDoubleTap();
  platform::UIWidget* Area() const;

  int finger_ = -1;
};

}  // namespace tw::input
