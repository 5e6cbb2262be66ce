/*
 * Measures whole scene frames of a 60th of a second under two loads: animated objects that keep
 * changing clips, and looping sound sources with one extra one-shot a frame. Each benchmark builds
 * its scene before the timed loop and counts objects times frames as items, so the rate is per
 * object and frame.
 */
#include <benchmark/benchmark.h>

#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/scene/scene.h"

namespace {

using tw::platform::Animation;
using tw::platform::Scene;
using tw::platform::WrapMode;

// A herd of animated animals, each cross-fading between looping clips with step events, as the
// wild animals' behaviours do every frame.
void BM_AnimationFrame(benchmark::State& state) {
  Scene scene;
  const int count = static_cast<int>(state.range(0));
  std::vector<Animation*> animations;
  for (int i = 0; i < count; ++i) {
    Animation& a = scene.CreateObject("animal").AddComponent<Animation>();
    a.AddClip("idle", 2.0f, WrapMode::Loop).AddEvent(1.0f, "PlayStepSound");
    a.AddClip("walk", 1.0f, WrapMode::Loop).AddEvent(0.5f, "PlayStepSound");
    a.AddClip("attack", 0.8f, WrapMode::Once);
    a.Play("idle");
    animations.push_back(&a);
  }
  int frame = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < animations.size(); ++i) {
      // The index shifts each animal's 120-frame cycle, spreading the fades: animal 0 attacks at
      // frame 0, animal 5 at frame 115. With 100 animals at most one attacks in a frame, with 1000
      // eight or nine.
      const int phase = (frame + static_cast<int>(i)) % 120;
      if (phase == 0) animations[i]->CrossFade("attack", 0.2f);
      if (phase == 1) animations[i]->CrossFadeQueued("walk", 0.3f);
      // Asked again on each of phases 61 to 119, so repeated requests for the same clip are part
      // of the load.
      if (phase > 60) animations[i]->CrossFade("idle", 0.5f);
    }
    scene.Frame(1.0f / 60.0f);
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AnimationFrame)->Arg(100)->Arg(1000);

// Sound sources advancing with looping clips and frequent one-shots.
void BM_AudioFrame(benchmark::State& state) {
  Scene scene;
  auto& audio = tw::platform::AudioSystem::Of(scene);
  auto loop = audio.AddClip("swimLoop", 3.0f);
  auto bite = audio.AddClip("bite", 0.4f);
  const int count = static_cast<int>(state.range(0));
  std::vector<tw::platform::AudioSource*> sources;
  for (int i = 0; i < count; ++i) {
    auto& s = scene.CreateObject("source").AddComponent<tw::platform::AudioSource>();
    s.clip = loop;
    s.loop = true;
    s.Play();
    sources.push_back(&s);
  }
  int frame = 0;
  for (auto _ : state) {
    // Sources take turns: with 100 of them, each gets a one-shot every 100 frames, about 1.67 s of
    // scene time.
    sources[static_cast<size_t>(frame) % sources.size()]->PlayOneShot(bite);
    scene.Frame(1.0f / 60.0f);
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AudioFrame)->Arg(100);

}  // namespace
