#include "props/train_script.h"

#include <gtest/gtest.h>

#include "platform/physics/sphere_collider.h"
#include "platform/scene/scene.h"

namespace tw::props {
namespace {

TEST(TrainTest, RunsHalfAUnitAFrameComesBackAndStopsTenSecondsLater) {
  platform::Scene scene(1);
  platform::GameObject& station = scene.CreateObject("Station");
  station.transform.SetPosition({10.0f, -5.0f, 0.0f});
  auto& stop = station.AddComponent<TrainStation>();
  platform::GameObject& o = scene.CreateObject("Current");
  o.transform.SetPosition({10.0f, -5.0f, 0.0f});
  o.transform.SetEulerAngles({0.0f, 90.0f, 0.0f});  // along +x
  auto& train = o.AddComponent<TrainScript>();
  train.returnStartTransform = station;
  stop.train = train;
  platform::GameObject& rider = scene.CreateObject("Rider");
  auto& touch = rider.AddComponent<platform::SphereCollider>();
  scene.RunFrames(1, 0.0f);

  stop.OnTriggerEnter(touch);  // not the player: nothing
  EXPECT_FALSE(train.isActive);
  rider.tag = "Player";
  stop.OnTriggerEnter(touch);
  ASSERT_TRUE(train.isActive);
  scene.RunFrames(10, 0.1f);
  EXPECT_NEAR(o.transform.Position().x, 15.0f, 1e-3f);  // per frame, whatever the frame's length
  stop.OnTriggerEnter(touch);  // running: a second start would only bring a second return
  scene.RunSeconds(29.5f);
  // Back at the station at 30 s, and on again: half a second of frames since.
  EXPECT_NEAR(o.transform.Position().x - 10.0f, 0.5f * 30.0f, 1.0f);
  scene.RunSeconds(10.5f);
  EXPECT_FALSE(train.isActive);
  const float x = o.transform.Position().x;
  scene.RunSeconds(2.0f);
  EXPECT_EQ(o.transform.Position().x, x);
}

}  // namespace
}  // namespace tw::props
