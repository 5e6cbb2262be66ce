#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/slot_list.h"
#include "platform/scene/component.h"

namespace tw::platform {

class AudioSystem;
template <class T>
class FieldList;

// A sound player on an object. Headless it is exact state: playback advances in real
// (unscaled) time at the start of each frame, by frame time × pitch, so a clip of length L at
// pitch p plays L / p real seconds; game slow motion does not stretch sounds, the pitch does.
//
// Is-playing covers the clip and any one-shot still sounding. A disabled or inactive source
// plays nothing and disabling one stops it. With playOnAwake the clip plays at Start and on
// every later enable.
class AudioSource : public Component {
 public:
  static void Describe(FieldList<AudioSource>& fields);
  static constexpr int kMaxOneShots = 32;  // the oldest one-shot gives way beyond this
  static constexpr size_t kVoiceRoom = 4;

  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float volumeScale = 1.0f;
    float time = 0.0f;
  };

  ~AudioSource() override;

  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;
  float spatialBlend = 0.0f;  // 0 heard everywhere alike, 1 fully positional
  float minDistance = 1.0f;
  float maxDistance = 500.0f;

  float Volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1; NaN is ignored
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);  // clamped to -3..3; negative plays backwards
  float Time() const { return time_; }
  void SetTime(float seconds);  // within the clip

  void Play();  // from the start (from the end at negative pitch)
  void Stop();  // the clip and the one-shots
  void Pause();
  void UnPause();
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);

  bool IsPlaying() const;
  bool IsPaused() const { return paused_; }
  const std::vector<Voice>& OneShots() const { return voices_; }

  void Advance(float realSeconds);

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  std::string_view TypeName() const override { return "AudioSource"; }

 private:
  friend class AudioSystem;
  template <class>
  friend class SlotList;
  void Unregister();
  void PlayOnAwake();

  std::vector<Voice> voices_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float time_ = 0.0f;
  bool playing_ = false;
  bool paused_ = false;
  ListSlot listSlot_;  // in its system's list of those it steps
};

}  // namespace tw::platform
