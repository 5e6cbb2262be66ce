/*
 * Checks that a scene finds an object it created by name.
 */
#include <gtest/gtest.h>

#include "platform/scene/scene.h"

namespace tw::platform {
namespace {

TEST(Scene, CreatesObjects) {
  Scene scene;
  GameObject& o = scene.CreateObject("a");
  EXPECT_EQ(scene.Find("a"), &o);
}

}  // namespace
}  // namespace tw::platform
