/*
 * Turns a queue of injected events into the state that the getters read for a frame. The injectors
 * only append; BeginFrame clears the one-frame flags, ages the touches and then applies the queue
 * in order. Key, button, pointer and wheel events take effect at once, while a touch event that
 * would hide a phase from the game is carried to the next frame, along with the later events of
 * that finger. Touches and their frame-start positions live in two lists that share their indices,
 * so both must grow and shrink together.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <utility>

namespace tw::platform {

namespace {
// Room for a busy frame's events and fingers; the lists grow beyond it if ever needed and keep
// that size.
constexpr size_t kEventRoom = 64;
constexpr size_t kFingerRoom = 16;
}  // namespace

Input::Input(const Time& time) : time_(time) {
  for (auto* list : {&queue_, &events_, &later_}) list->reserve(kEventRoom);
  begun_.reserve(kFingerRoom);
  waiting_.reserve(kFingerRoom);
  touches_.reserve(kFingerRoom);
  framePositions_.reserve(kFingerRoom);
}

void Input::KeyDown(KeyCode key) { queue_.push_back({Kind::KeyDown, static_cast<int>(key)}); }
void Input::KeyUp(KeyCode key) { queue_.push_back({Kind::KeyUp, static_cast<int>(key)}); }
void Input::TouchDown(int fingerId, glm::vec2 p) { queue_.push_back({Kind::TouchDown, fingerId, p}); }
void Input::TouchMove(int fingerId, glm::vec2 p) { queue_.push_back({Kind::TouchMove, fingerId, p}); }
void Input::TouchUp(int fingerId, glm::vec2 p) { queue_.push_back({Kind::TouchUp, fingerId, p}); }
void Input::TouchCancel(int fingerId) { queue_.push_back({Kind::TouchCancel, fingerId}); }
void Input::PointerMove(glm::vec2 p) { queue_.push_back({Kind::Move, 0, p}); }
void Input::PointerButtonDown(int button) { queue_.push_back({Kind::ButtonDown, button}); }
void Input::PointerButtonUp(int button) { queue_.push_back({Kind::ButtonUp, button}); }
void Input::Wheel(glm::vec2 delta) { queue_.push_back({Kind::Wheel, 0, delta}); }

const Touch& Input::GetTouch(int index) const {
  // An index out of range gets this shared placeholder, so the returned reference is valid either
  // way.
  static const Touch kNone{-1, TouchPhase::Canceled};
  if (index < 0 || index >= TouchCount()) return kNone;
  return touches_[static_cast<size_t>(index)];
}

// The pointer leads into touches_, which BeginFrame erases from and appends to, so it must not be
// kept across frames.
const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& t : touches_) {
    if (t.fingerId == fingerId) return &t;
  }
  return nullptr;
}

Touch* Input::Find(int fingerId) { return const_cast<Touch*>(std::as_const(*this).FindTouch(fingerId)); }

bool Input::IsTouchOverHud(int fingerId) const {
  const Touch* t = FindTouch(fingerId);
  return t && IsOverHud(t->position);
}

bool Input::ApplyTouch(const Event& e) {
  Touch* t = Find(e.id);
  const bool ended = t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
  const bool beganNow = std::find(begun_.begin(), begun_.end(), e.id) != begun_.end();
  switch (e.kind) {
    case Kind::TouchDown: {
      if (ended) return false;  // the same finger again: after this frame's Ended
      if (t) return true;       // already down
      Touch n;
      n.fingerId = e.id;
      n.phase = TouchPhase::Began;
      n.position = e.value;
      const double now = time_.unscaledTime;
      const bool again = now - lastTapTime_ <= static_cast<double>(tapTime) &&
                         glm::distance(e.value, lastTapPosition_) <= tapDistance;
      // Each touch is compared with the one before, not with the first: with tapTime 0.5, touches
      // at 0, 0.4 and 0.8 s in one place count 1, 2, 3.
      n.tapCount = again ? lastTapCount_ + 1 : 1;
      lastTapTime_ = now;
      lastTapPosition_ = e.value;
      lastTapCount_ = n.tapCount;
      touches_.push_back(n);
      framePositions_.push_back(e.value);
      begun_.push_back(e.id);
      return true;
    }
    case Kind::TouchMove: {
      if (!t || ended) return true;  // nothing to move
      t->position = e.value;
      // A touch that began this frame takes the new position but stays Began, with no delta.
      if (!beganNow) {
        const auto i = static_cast<size_t>(t - touches_.data());
        // Measured from the frame's start, so several moves add up: from x 10 to 12 and then 15
        // gives 5, and a return to 10 counts as Stationary.
        t->deltaPosition = e.value - framePositions_[i];
        t->phase = t->deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
      }
      return true;
    }
    case Kind::TouchUp:
    case Kind::TouchCancel: {
      if (!t || ended) return true;
      if (beganNow) return false;  // let the game see it begin first
      const auto i = static_cast<size_t>(t - touches_.data());
      if (e.kind == Kind::TouchUp) {
        t->position = e.value;
        t->deltaPosition = e.value - framePositions_[i];
      }
      t->phase = e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      return true;
    }
    default:
      return true;
  }
}

void Input::BeginFrame() {
  // held_ and buttonHeld_ are left as they are: they last until the matching up event.
  down_.fill(false);
  up_.fill(false);
  buttonDown_.fill(false);
  buttonUp_.fill(false);
  wheel_ = glm::vec2(0.0f);

  // Touches that ended last frame are gone; the others hold still until an event moves them.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  framePositions_.clear();
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
    framePositions_.push_back(t.position);
  }

  // The lists trade places rather than being rebuilt: each keeps its room.
  events_.clear();
  events_.swap(queue_);
  later_.clear();
  begun_.clear();
  waiting_.clear();
  for (const Event& e : events_) {
    // A negative id becomes a huge index here, which the size checks below turn away.
    const auto k = static_cast<size_t>(e.id);
    switch (e.kind) {
      case Kind::KeyDown:
        // A repeated down for a held key raises no second down_, and an up without a down raises
        // no up_.
        if (k < held_.size() && !held_[k]) {
          held_[k] = true;
          down_[k] = true;
        }
        break;
      case Kind::KeyUp:
        if (k < held_.size() && held_[k]) {
          held_[k] = false;
          up_[k] = true;
        }
        break;
      case Kind::ButtonDown:
        if (k < buttonHeld_.size() && !buttonHeld_[k]) {
          buttonHeld_[k] = true;
          buttonDown_[k] = true;
        }
        break;
      case Kind::ButtonUp:
        if (k < buttonHeld_.size() && buttonHeld_[k]) {
          buttonHeld_[k] = false;
          buttonUp_[k] = true;
        }
        break;
      case Kind::Move:
        pointer_ = e.value;
        break;
      case Kind::Wheel:
        wheel_ += e.value;
        break;
      default:
        // Once one event of a finger waits, its later ones wait too, or they would overtake it.
        // Down, up, down, up in one gap gives Began, Ended, Began, Ended over four frames.
        if (std::find(waiting_.begin(), waiting_.end(), e.id) != waiting_.end() || !ApplyTouch(e)) {
          waiting_.push_back(e.id);
          later_.push_back(e);
        }
        break;
    }
  }
  // Events that arrived meanwhile stay behind the ones carried over.
  later_.insert(later_.end(), queue_.begin(), queue_.end());
  queue_.swap(later_);
  events_.clear();
}

}  // namespace tw::platform
