#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "app/run_report.h"

namespace tw::core {
class SimManager;
}

namespace tw::app {

class GameHost;

// Counts what the player does, frame by frame, across scene reloads: kills, meals, experience,
// deaths and respawns from the game's events; levels, distance swum, dens entered and the
// vitals from the game's state. It only watches.
class RunRecorder {
 public:
  explicit RunRecorder(GameHost& host);
  ~RunRecorder();
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  void AfterFrame();
  // The end of the run: the last figures.
  void Finish();
  const PlayStats& Stats() const { return stats_; }

 private:
  struct Den {
    glm::vec3 centre;
    float radius;
    int index;
  };
  void Sample(bool afterFrame);
  void Attach(core::SimManager& sim);
  void Detach();

  GameHost& host_;
  core::SimManager* attached_ = nullptr;
  PlayStats stats_;
  bool started_ = false;
  bool hasLast_ = false;
  glm::vec3 last_{0.0f};
  std::vector<Den> dens_;
};

}  // namespace tw::app
