#pragma once

#include <string>
#include <string_view>

#include "platform/device/link_opener.h"
#include "platform/scene/frame_system.h"

namespace tw::platform {

// What the game asks of the device: open a link, show the rating page, quit, load a scene.
// Requests are flags the app loop reads after each frame; nothing here tears the scene down
// in the middle of a frame. Reach it through Scene::GetSystem<Device>().
class Device : public FrameSystem {
 public:
  static constexpr int kCurrentScene = -1;

  explicit Device(bool headless) : links_(headless) {}

  LinkOpener& Links() { return links_; }
  // True when the link was opened (or recorded, headless).
  bool OpenUrl(std::string_view url);

  // Takes the user to the rating page at once; counted, and the page opened like any link.
  void RequestRating(std::string_view ratingPage);
  int RatingRequests() const { return ratingRequests_; }

  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // "Reload the game scene" (a slot load) or load another scene by index.
  void ReloadScene() { LoadScene(kCurrentScene); }
  void LoadScene(int index) {
    sceneRequested_ = true;
    requestedScene_ = index;
  }
  bool SceneRequested() const { return sceneRequested_; }
  int RequestedScene() const { return requestedScene_; }  // kCurrentScene for a reload
  void ClearSceneRequest() { sceneRequested_ = false; }

 private:
  LinkOpener links_;
  int ratingRequests_ = 0;
  bool quitRequested_ = false;
  bool sceneRequested_ = false;
  int requestedScene_ = kCurrentScene;
};

}  // namespace tw::platform
