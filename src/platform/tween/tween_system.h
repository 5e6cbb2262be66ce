#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "platform/core/random.h"
#include "platform/scene/frame_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/tween/tween_options.h"

namespace tw::platform {

class Scene;

using TweenId = uint64_t;  // 0 is no tween

// Tweens of scene objects, advanced at the tweens point of the frame. Start values are read
// when a tween begins (after its delay). When a tween begins, the running tween of the same
// object on the same channel (position, rotation or scale) stops without completing: only the
// newest writes. Value tweens share no channel. A tween pauses while its object is inactive
// and is dropped, without callbacks, once the object is gone. Tweens started from a callback
// advance from the next pass.
class TweenSystem : public FrameSystem {
 public:
  // Shakes draw from their own seeded source, so that tweens never shift the game's draws.
  explicit TweenSystem(uint64_t seed = 1) : random_(seed) {}
  // The scene's tween system, added on first use.
  static TweenSystem& Of(Scene& scene);

  // from → to, handed to onValue at each step.
  TweenId Value(GameObject& owner, float from, float to, float duration, std::function<void(float)> onValue,
                TweenOptions options = {});
  // from → to, handed to apply(target, value) at each step while target lives. Unlike a function
  // object, a plain function and its component need no allocation to start the tween.
  using ApplyValue = void (*)(Component& target, float value);
  TweenId Value(GameObject& owner, float from, float to, float duration, Component& target, ApplyValue apply,
                TweenOptions options = {});
  TweenId MoveTo(GameObject& object, const glm::vec3& position, float duration, TweenOptions options = {});
  TweenId MoveBy(GameObject& object, const glm::vec3& delta, float duration, TweenOptions options = {});
  // Starts at the first point. Fewer than two points start nothing; a Bézier path of 2 or 3
  // points (or extras after the last whole segment) runs straight from the first to the last.
  TweenId MovePath(GameObject& object, std::vector<glm::vec3> points, PathKind kind, float duration,
                   TweenOptions options = {});
  TweenId RotateTo(GameObject& object, const glm::vec3& eulerDegrees, float duration,
                   TweenOptions options = {});
  TweenId RotateBy(GameObject& object, const glm::vec3& eulerDegrees, float duration,
                   TweenOptions options = {});
  TweenId ScaleTo(GameObject& object, const glm::vec3& scale, float duration, TweenOptions options = {});
  // Swings the local scale by amount and settles back on the start.
  TweenId PunchScale(GameObject& object, const glm::vec3& amount, float duration, TweenOptions options = {});
  // Random offsets within ±amount per axis, shrinking to nothing; ends where it started.
  TweenId ShakePosition(GameObject& object, const glm::vec3& amount, float duration,
                        TweenOptions options = {});
  TweenId ShakeRotation(GameObject& object, const glm::vec3& eulerDegrees, float duration,
                        TweenOptions options = {});

  void Cancel(TweenId id);
  void CancelAll(const GameObject& object);
  void CancelValues(const GameObject& object);  // only its value tweens
  bool IsRunning(TweenId id) const;             // pending (in its delay) or running
  bool IsTweening(const GameObject& object) const;
  size_t Count() const;

  // A point of a path at t in 0..1 (for tests and for drawing a camera path).
  static glm::vec3 PathPoint(const std::vector<glm::vec3>& points, PathKind kind, float t);

  void AdvanceTweens(float dt, float unscaledDt) override;

 private:
  enum class Kind { Value, Move, MoveBy, Path, RotateTo, RotateBy, Scale, Punch, Shake, ShakeRotation };
  enum class Channel { None, Position, Rotation, Scale };
  struct Tween {
    TweenId id = 0;
    Kind kind = Kind::Value;
    Channel channel = Channel::None;
    Ref<GameObject> target;
    const GameObject* identity = nullptr;
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;
    bool begun = false;
    bool forward = true;  // ping-pong direction
    bool dead = false;
    TweenOptions options;
    glm::vec3 amount{0.0f};  // target, delta or amplitude as the kind reads it
    glm::vec3 fromVec{0.0f};
    glm::vec3 toVec{0.0f};
    glm::quat fromRot{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat toRot{1.0f, 0.0f, 0.0f, 0.0f};
    float fromValue = 0.0f;
    float toValue = 0.0f;
    std::function<void(float)> onValue;
    Ref<Component> valueTarget;
    ApplyValue valueApply = nullptr;
    std::vector<glm::vec3> path;
    PathKind pathKind = PathKind::Bezier;
  };

  TweenId Add(Tween t, GameObject& object);
  void Begin(Tween& t, GameObject& object);
  void Apply(Tween& t, GameObject& object, float linear);
  void Compact();

  std::vector<std::unique_ptr<Tween>> tweens_;  // stable: callbacks may add tweens
  std::vector<std::unique_ptr<Tween>> spare_;   // finished tweens, emptied, to be reused
  TweenId nextId_ = 1;
  int advancing_ = 0;
  Random random_;
};

}  // namespace tw::platform
