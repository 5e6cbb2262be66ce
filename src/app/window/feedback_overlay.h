#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace tw::window {

class PaintBatch;

// What the overlay reads of the player each frame: the meters (0..1) and whether it is dead.
struct PlayerReading {
  float health = 1.0f;
  float hunger = 1.0f;
  float thirst = 1.0f;
  float energy = 1.0f;
  float oxygen = 1.0f;
  bool dead = false;
  bool known = false;  // false: no player (nothing is shown)
};

// The window's own feedback over the picture, from how the player's meters change: a red flash
// at the screen's edges and a small camera shake on a hit, pulsing warnings while a meter runs
// low ("Oxygen low"), a card while the player is dead and a fade from black at the respawn.
// It runs on the window's clock and changes nothing in the game.
class FeedbackOverlay {
 public:
  static constexpr float kFlashSeconds = 0.55f;
  static constexpr float kShakeSeconds = 0.3f;
  static constexpr float kRespawnFadeSeconds = 1.2f;

  // One frame of `seconds` (the window's own time; 0 while paused keeps everything still).
  void Update(const PlayerReading& player, float seconds);
  void Draw(PaintBatch& batch, glm::vec2 screen, float uiScale) const;
  // The camera's offset for the shake, in metres along its right and up axes.
  glm::vec2 Shake() const;

  float Flash() const { return flash_; }
  float DeathCard() const { return deathCard_; }
  float RespawnFade() const { return respawnFade_; }
  // The warnings showing, most urgent first.
  const std::vector<std::string>& Warnings() const { return warnings_; }

 private:
  PlayerReading last_;
  float flash_ = 0.0f;  // 1 at a hit, falling to 0
  float shake_ = 0.0f;
  float deathCard_ = 0.0f;  // rises to 1 while dead
  float respawnFade_ = 0.0f;
  float clock_ = 0.0f;
  std::vector<std::string> warnings_;
};

}  // namespace tw::window
