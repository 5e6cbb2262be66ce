/*
 * Checks the tweeners that sit as components on a UI object and animate its alpha, colour,
 * position or scale. A test adds them disabled through Tweener, sets the end values, plays them
 * and advances in steps of 0.1 s. Playing enables a tweener and finishing disables it again, while
 * starting one turns off another that writes the same property. Unless told otherwise they run in
 * unscaled time.
 */
#include "platform/ui/ui_tweener.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_tween_alpha.h"
#include "platform/ui/ui_tween_color.h"
#include "platform/ui/ui_tween_position.h"
#include "platform/ui/ui_tween_scale.h"

namespace tw::platform {
namespace {

class UITweenerTest : public ::testing::Test {
 protected:
  UITweenerTest() { UISystem::Of(scene); }
  template <class T>
  T& Tweener(float duration) {
    T& t = overlay.AddComponent<T>();
    t.SetEnabled(false);  // scene tweeners wait to be played
    t.duration = duration;
    return t;
  }
  void Run(int frames) { scene.RunFrames(frames, 0.1f); }

  Scene scene{5};
  GameObject& overlay = scene.CreateObject("DamageFlash");
  UISprite& sprite = overlay.AddComponent<UISprite>();
};

TEST_F(UITweenerTest, AReplacedTweenNoLongerWritesItsProperty) {
  auto& fade = Tweener<UITweenAlpha>(1.0f);
  fade.from = 1.0f;
  fade.to = 0.0f;
  int fadeFinished = 0;
  fade.onFinished = [&] { ++fadeFinished; };
  auto& flash = Tweener<UITweenAlpha>(0.2f);
  flash.from = 0.8f;
  flash.to = 0.6f;
  fade.PlayForward();
  Run(5);
  EXPECT_NEAR(sprite.Alpha(), 0.5f, 1e-4f);
  flash.PlayForward();
  EXPECT_FALSE(fade.IsEnabled());
  Run(20);
  // The flash ended at 0.6 long ago. Had the fade kept running, alpha would have gone down to 0 by
  // now.
  EXPECT_NEAR(sprite.Alpha(), 0.6f, 1e-4f);
  EXPECT_EQ(fadeFinished, 0);
}

TEST_F(UITweenerTest, ColourAndAlphaTweensShareTheirProperty) {
  auto& alpha = Tweener<UITweenAlpha>(1.0f);
  alpha.from = 0.0f;
  alpha.to = 1.0f;
  alpha.PlayForward();
  // A colour carries alpha as its fourth component, so both tweens write the same value and the
  // later one takes over.
  UITweenColor& colour = UITweenColor::Begin(overlay, 0.5f, Color(1, 0, 0, 0.25f));
  EXPECT_FALSE(alpha.IsEnabled());
  auto& scale = Tweener<UITweenScale>(0.5f);
  scale.to = glm::vec3(2.0f);
  scale.PlayForward();  // another property: both run
  Run(10);
  EXPECT_EQ(sprite.color, Color(1, 0, 0, 0.25f));
  EXPECT_FLOAT_EQ(overlay.transform.LocalScale().x, 2.0f);
  EXPECT_FALSE(colour.IsEnabled());
}

TEST_F(UITweenerTest, PlaysForwardAndBackInUnscaledTimeAfterItsDelay) {
  auto& move = Tweener<UITweenPosition>(1.0f);
  move.from = {0, 0, 0};
  move.to = {100, 50, 0};
  move.delay = 0.5f;
  int finished = 0;
  move.onFinished = [&] { ++finished; };
  scene.time.timeScale = 0.0f;  // a paused game still animates its HUD
  move.PlayForward();
  Run(5);
  EXPECT_FLOAT_EQ(overlay.transform.LocalPosition().x, 0.0f);
  // Five frames passed in the delay, and five of the ten that the move takes bring it to half of
  // 100.
  Run(5);
  EXPECT_NEAR(overlay.transform.LocalPosition().x, 50.0f, 1e-3f);
  Run(6);
  EXPECT_FLOAT_EQ(overlay.transform.LocalPosition().x, 100.0f);
  EXPECT_FALSE(move.IsEnabled());
  EXPECT_EQ(finished, 1);
  move.PlayReverse();  // playing again waits out the delay again
  // These five frames are the delay again, so the position is still at the far end.
  Run(5);
  EXPECT_NEAR(overlay.transform.LocalPosition().x, 100.0f, 1e-3f);
  Run(15);
  EXPECT_FLOAT_EQ(overlay.transform.LocalPosition().y, 0.0f);
  // Arriving back at the start counts as finishing too, so each direction played reports once.
  EXPECT_EQ(finished, 2);
}

TEST_F(UITweenerTest, ResetToBeginningRestartsAFinishedTween) {
  auto& grow = Tweener<UITweenScale>(0.5f);
  grow.from = glm::vec3(0.0f);
  grow.to = glm::vec3(1.0f);
  grow.ease = Ease::OutQuad;
  grow.PlayForward();
  Run(10);
  ASSERT_FLOAT_EQ(overlay.transform.LocalScale().x, 1.0f);
  grow.PlayForward();
  // Writes the starting value at once, as the checks below see it without a frame in between. The
  // tween stays enabled and plays from there.
  grow.ResetToBeginning();
  EXPECT_FLOAT_EQ(overlay.transform.LocalScale().x, 0.0f);
  EXPECT_FLOAT_EQ(grow.Factor(), 0.0f);
  Run(2);
  // 0.2 of 0.5 s is 0.4 of the way, and out-quad gives 1 - 0.6 * 0.6 = 0.64.
  EXPECT_NEAR(overlay.transform.LocalScale().x, 0.64f, 1e-4f);  // out-quad at 0.4
}

TEST_F(UITweenerTest, PingPongPulsesWithoutFinishing) {
  UITweenAlpha& pulse = UITweenAlpha::Begin(overlay, 1.0f, 0.0f);
  // Set after Begin has already started the tween, but before its first frame.
  pulse.style = UITweener::Style::PingPong;
  int finished = 0;
  pulse.onFinished = [&] { ++finished; };
  Run(15);
  // Alpha falls from 1 to 0 in ten frames and is halfway back after five more, which is why the
  // direction is now reversed.
  EXPECT_NEAR(sprite.Alpha(), 0.5f, 1e-4f);
  EXPECT_FALSE(pulse.IsForward());
  Run(5);
  EXPECT_NEAR(sprite.Alpha(), 1.0f, 1e-4f);
  EXPECT_TRUE(pulse.IsEnabled());
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(&UITweenAlpha::Begin(overlay, 1.0f, 1.0f), &pulse);  // Begin reuses the object's tweener
}

TEST_F(UITweenerTest, ScaledTweensFollowTheTimeScale) {
  auto& fade = Tweener<UITweenAlpha>(1.0f);
  fade.from = 1.0f;
  fade.to = 0.0f;
  fade.ignoreTimeScale = false;
  scene.time.timeScale = 0.5f;
  fade.PlayForward();
  Run(10);
  // Ten frames are 1 real second but 0.5 s of game time, half of the fade.
  EXPECT_NEAR(sprite.Alpha(), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace tw::platform
