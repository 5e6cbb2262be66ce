/*
 * Fills gaps from scene data: clips go to an animation and sounds to the scene's audio, each only
 * when its name is not known there yet.
 */
#include "wildlife/clip_entry.h"

#include "platform/animation/animation.h"
#include "platform/audio/audio_system.h"
#include "platform/data/field_list.h"

namespace tw::wildlife {

void ClipEntry::Describe(platform::FieldList<ClipEntry>& f) {
  f.Add("name", &ClipEntry::name);
  f.Add("length", &ClipEntry::length).Min(0);
  f.Add("loop", &ClipEntry::loop);
}

void ClipEntry::AddMissing(platform::Animation& animation, const std::vector<ClipEntry>& clips) {
  for (const ClipEntry& c : clips) {
    // Skipping known names leaves an existing clip's length and wrap mode alone and makes a
    // repeated call harmless.
    if (c.name.empty() || animation.State(c.name)) continue;
    animation.AddClip(c.name, c.length, c.loop ? platform::WrapMode::Loop : platform::WrapMode::Once);
  }
}

void ClipEntry::RegisterSounds(platform::Scene& scene, const std::vector<ClipEntry>& sounds) {
  auto& audio = platform::AudioSystem::Of(scene);
  for (const ClipEntry& s : sounds) {
    if (!s.name.empty() && !audio.FindClip(s.name)) audio.AddClip(s.name, s.length);
  }
}

}  // namespace tw::wildlife
