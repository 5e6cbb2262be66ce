/*
 * Holds a scene's named clips, its sounds at points and the log of started sounds. Sources and
 * PlayClipAtPoint both report through Record, which stamps the entry with the scene's unscaled
 * time and frame. BeginFrame then advances the listed sources first and the point sounds after
 * them, dropping those that have run their length.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/scene/scene.h"

namespace tw::platform {

// Room for the sounds at points that usually overlap, so the first ones do not allocate in play.
AudioSystem::AudioSystem(Scene& scene) : scene_(scene) { pointSounds_.reserve(16); }

AudioSystem& AudioSystem::Of(Scene& scene) {
  if (auto* s = scene.GetSystem<AudioSystem>()) return *s;
  return scene.AddSystem<AudioSystem>(scene);
}

std::shared_ptr<const AudioClip> AudioSystem::AddClip(std::string name, float length) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->length = std::isfinite(length) ? std::max(length, 0.0f) : 0.0f;
  // The name was copied into the clip above, so it can be moved into the key here.
  clips_.insert_or_assign(std::move(name), c);
  return c;
}

std::shared_ptr<const AudioClip> AudioSystem::FindClip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

void AudioSystem::PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, const glm::vec3& position,
                                  float volume) {
  if (!clip) return;
  volume = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
  // The entry shares the clip, so this must come before the move below empties the pointer.
  Record({SoundStart::AtPoint, clip->name, clip, Ref<GameObject>(), position, volume, 1.0f, false, false});
  pointSounds_.push_back({std::move(clip), position, volume, 0.0f});
}

void AudioSystem::SetListenerVolume(float volume) {
  if (!std::isnan(volume)) listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::Record(StartedSound entry) {
  entry.time = scene_.time.unscaledTime;
  entry.frame = scene_.time.frameCount;
  log_.Push(std::move(entry));
  ++startedCount_;
}

void AudioSystem::Add(AudioSource& source) { sources_.Add(source); }

void AudioSystem::BeginFrame() {
  const float dt = scene_.time.unscaledDeltaTime;
  sources_.ForEach([dt](AudioSource& s) { s.Advance(dt); });
  // A zero, negative or NaN step ages nothing, so even a point sound of length 0 stays listed
  // until real time passes.
  if (!(dt > 0.0f)) return;
  for (PointSound& p : pointSounds_) p.elapsed += dt;
  std::erase_if(pointSounds_, [](const PointSound& p) { return p.elapsed >= p.Duration(); });
}

}  // namespace tw::platform
