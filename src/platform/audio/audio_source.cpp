/*
 * Keeps the playback state of one source: a main clip with its playhead, and a list of overlapping
 * one-shots. Enabling adds the source to the scene's AudioSystem, whose frame step calls Advance;
 * disabling stops it and takes it off that list. Play and PlayOneShot log the start with the
 * system and set the playhead, and Advance moves the sounds and ends them. One pause flag and one
 * pitch govern the clip and the one-shots together.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/data/asset_codecs.h"
#include "platform/data/field_list.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace tw::platform {

AudioSource::~AudioSource() { Unregister(); }

void AudioSource::Describe(FieldList<AudioSource>& f) {
  f.Add("clip", &AudioSource::clip);
  f.Add("loop", &AudioSource::loop);
  f.Add("playOnAwake", &AudioSource::playOnAwake);
  f.Add("mute", &AudioSource::mute);
  f.Add("spatialBlend", &AudioSource::spatialBlend).Range(0, 1);
  f.Add("minDistance", &AudioSource::minDistance).Min(0);
  f.Add("maxDistance", &AudioSource::maxDistance).Min(0);
}

void AudioSource::OnEnable() {
  // Room for the one-shots a source usually overlaps, made once, so that the game's first sounds
  // do not allocate in the middle of play; more grow the list once and it keeps that size.
  if (voices_.capacity() == 0) voices_.reserve(kVoiceRoom);
  AudioSystem::Of(scene).Add(*this);
  // Before Start has run this is skipped, since Start makes the same call; later enables get no
  // Start and play here.
  if (HasStarted()) PlayOnAwake();
}

// The first time at Start, so that a clip set right after the component was added counts.
void AudioSource::Start() { PlayOnAwake(); }

void AudioSource::PlayOnAwake() {
  if (playOnAwake && clip && !IsPlaying()) Play();
}

void AudioSource::OnDisable() {
  Stop();
  Unregister();
}

void AudioSource::Unregister() { SlotList<AudioSource>::Leave(*this); }

void AudioSource::SetVolume(float volume) {
  if (!std::isnan(volume)) volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
  if (!std::isnan(pitch)) pitch_ = std::clamp(pitch, -3.0f, 3.0f);
}

void AudioSource::SetTime(float seconds) {
  if (std::isnan(seconds)) return;
  time_ = std::clamp(seconds, 0.0f, clip ? clip->length : 0.0f);
}

void AudioSource::Play() {
  if (!clip || !IsActiveAndEnabled() || IsDestroyed()) return;
  playing_ = true;
  paused_ = false;
  time_ = pitch_ < 0.0f ? clip->length : 0.0f;
  AudioSystem::Of(scene).Record({SoundStart::Play, clip->name, clip, Ref<GameObject>(gameObject),
                                 transform.Position(), volume_, pitch_, loop, mute});
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
  voices_.clear();
}

void AudioSource::Pause() {
  // Pausing a silent source does nothing: PlayOneShot does not clear the flag, so a stray one
  // would hold the next one-shot still.
  if (IsPlaying()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot || !IsActiveAndEnabled() || IsDestroyed()) return;
  if (std::isnan(volumeScale)) volumeScale = 1.0f;
  volumeScale = std::max(volumeScale, 0.0f);
  if (voices_.size() >= static_cast<size_t>(kMaxOneShots)) voices_.erase(voices_.begin());
  const float start = pitch_ < 0.0f ? oneShot->length : 0.0f;
  // Logged before the push below, which moves oneShot away; the entry takes its own share of the
  // clip and a view of its name.
  AudioSystem::Of(scene).Record({SoundStart::OneShot, oneShot->name, oneShot, Ref<GameObject>(gameObject),
                                 transform.Position(), volume_ * volumeScale, pitch_, false, mute});
  voices_.push_back({std::move(oneShot), volumeScale, start});
}

bool AudioSource::IsPlaying() const { return !paused_ && (playing_ || !voices_.empty()); }

void AudioSource::Advance(float realSeconds) {
  if (paused_ || !(realSeconds > 0.0f) || !std::isfinite(realSeconds)) return;
  const float d = realSeconds * pitch_;
  // Tests both ends so that it serves either direction. A sound starting forwards sits at 0 and
  // would count as ended, hence it is asked only after a step with d not 0.
  auto ended = [](float t, float length) { return t >= length || t <= 0.0f; };
  if (playing_ && clip) {
    const float length = clip->length;
    const float t = time_ + d;
    if (loop && length > 0.0f) {
      // fmod keeps the sign of t, so backward steps need the added length: with length 2, t = 2.5
      // gives 0.5 and t = -0.5 gives 1.5.
      time_ = std::fmod(t, length);
      if (time_ < 0.0f) time_ += length;
    } else if (d != 0.0f && ended(t, length)) {
      playing_ = false;
      time_ = 0.0f;
    } else {
      time_ = t;
    }
  } else if (playing_) {
    playing_ = false;  // the clip was taken away
  }
  if (d == 0.0f) return;
  for (Voice& v : voices_) v.time += d;
  std::erase_if(voices_, [&](const Voice& v) { return ended(v.time, v.clip->length); });
}

}  // namespace tw::platform
