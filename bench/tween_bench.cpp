/*
 * Times one tween pass over a fixed number of running tweens, first for world objects and then for
 * UI sprites. The loops call the tween systems directly instead of running whole frames, so the
 * rest of the scene's work stays out of the figure.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_tween_alpha.h"

namespace tw::platform {
namespace {

// One frame's tween pass with N looping world tweens (pooled animals' speed and turn tweens).
void BmWorldTweens(benchmark::State& state) {
  Scene scene;
  TweenSystem& tweens = TweenSystem::Of(scene);
  const int n = static_cast<int>(state.range(0));
  TweenOptions o;
  // Ping-pong tweens do not finish, so every iteration still has all n to advance.
  o.loop = TweenLoop::PingPong;
  o.ease = Ease::InOutSine;
  float sink = 0.0f;
  for (int i = 0; i < n; ++i) {
    GameObject& g = scene.CreateObject("Animal");
    if (i % 2 == 0) {
      tweens.MoveBy(g, {1, 0, 0}, 1.0f, o);
    } else {
      // The callback writes to sink by reference, so sink has to outlive every pass that advances
      // this tween.
      tweens.Value(
          g, 0.0f, 1.0f, 1.0f, [&sink](float v) { sink += v; }, o);
    }
  }
  for (auto _ : state) {
    tweens.AdvanceTweens(1.0f / 60.0f, 1.0f / 60.0f);
    benchmark::DoNotOptimize(sink);
  }
  // Counts each tween in each pass as an item, so the rates for 100 and 1000 can be compared.
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BmWorldTweens)->Arg(100)->Arg(1000);

// One frame's pass of N ping-pong HUD alpha tweens.
void BmUITweens(benchmark::State& state) {
  Scene scene;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject& g = scene.CreateObject("Blip");
    g.AddComponent<UISprite>();
    UITweenAlpha::Begin(g, 1.0f, 0.0f).style = UITweener::Style::PingPong;
  }
  UISystem& ui = UISystem::Of(scene);
  for (auto _ : state) ui.AdvanceTweens(1.0f / 60.0f, 1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BmUITweens)->Arg(100);

}  // namespace
}  // namespace tw::platform
