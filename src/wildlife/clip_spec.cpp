/*
 * Carries named clips and sounds from scene data into an animation and the scene's audio, adding
 * only the names they do not hold yet.
 */
#include "wildlife/clip_spec.h"

#include "platform/animation/animation.h"
#include "platform/audio/audio_system.h"
#include "platform/data/field_list.h"

namespace tw::wildlife {

void ClipSpec::Describe(platform::FieldList<ClipSpec>& f) {
  f.Add("name", &ClipSpec::name);
  f.Add("length", &ClipSpec::length).Min(0);
  f.Add("loop", &ClipSpec::loop);
}

void ClipSpec::AddMissing(platform::Animation& animation, const std::vector<ClipSpec>& clips) {
  for (const ClipSpec& c : clips) {
    // A clip that is already there wins over the listed one, so the length and loop given here
    // count only for new names.
    if (c.name.empty() || animation.State(c.name)) continue;
    animation.AddClip(c.name, c.length, c.loop ? platform::WrapMode::Loop : platform::WrapMode::Once);
  }
}

void ClipSpec::RegisterSounds(platform::Scene& scene, const std::vector<ClipSpec>& sounds) {
  auto& audio = platform::AudioSystem::Of(scene);
  for (const ClipSpec& s : sounds) {
    if (!s.name.empty() && !audio.FindClip(s.name)) audio.AddClip(s.name, s.length);
  }
}

}  // namespace tw::wildlife
