/*
 * Renders a small sea scene twice, from under the surface and from above it, on a virtual X
 * display and checks the colours at chosen pixels. A forked child does the drawing and hands back
 * two PNG files and an exit code; the parent waits for it, then reads them. The parent rebuilds
 * the child's first camera by hand to work out which pixel shows which object. Positions in the
 * child's scene and in the parent's checks therefore have to be changed together.
 */
#include "app/window/scene_renderer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/window/camera_view.h"
#include "app/window/gl_api.h"
#include "app/window/hud_painter.h"
#include "app/window/hud_renderer.h"
#include "app/window/offscreen_target.h"
#include "app/window/png_writer.h"
#include "app/window/scene_look.h"
#include "platform/animation/animation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_system.h"
#include "wildlife/tresure_chest_script.h"
#include "window/png_reader.h"
#include "window/virtual_display.h"

namespace tw::window {
namespace {

// Shared by the child that draws and the parent that turns world points into pixels. The health
// bar's pixel at the end is picked by hand for this size, so it has to move if these change.
constexpr int kWidth = 320;
constexpr int kHeight = 180;

// The mesh name also serves as the object's name. Each shape gets a material of its own, so
// setting one colour cannot recolour another shape.
platform::Renderer& Shape(platform::Scene& scene, const char* mesh, glm::vec3 at, float scale,
                          platform::Color color, bool skinned = false) {
  platform::GameObject& o = scene.CreateObject(mesh);
  o.transform.SetPosition(at);
  o.transform.SetLocalScale(scale);
  platform::Renderer& r =
      skinned ? o.AddComponent<platform::SkinnedMeshRenderer>() : o.AddComponent<platform::Renderer>();
  r.mesh = mesh;
  r.sharedMaterial = std::make_shared<platform::Material>();
  r.sharedMaterial->SetMainColor(color);
  return r;
}

// Draws a small scene built in code with the real renderers and writes the picture; runs in a
// child process that ends with _exit, so the GL driver's own leftovers are never reported as
// ours.
int DrawInChild(const std::string& display, const std::string& path) {
  // Both variables have to be in place before SDL_Init, which connects to the display. Software
  // rendering lets the test run on machines without a GPU.
  setenv("DISPLAY", display.c_str(), 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  // Each failing step returns its own code from 10 to 15, which becomes the exit status the parent
  // prints. Nothing is torn down on the way out, since the process ends right after.
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 10;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  // The window stays hidden and exists to carry the GL context; the pictures come from the
  // offscreen target.
  SDL_Window* w = SDL_CreateWindow("test", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!w || !SDL_GL_CreateContext(w)) return 11;
  std::string problem;
  if (!CheckGl(problem)) return 12;

  platform::Scene scene(9);
  platform::GameObject& eye = scene.CreateObject("Eye");
  eye.transform.SetPosition({0, -10, -12});
  eye.AddComponent<platform::Camera>();
  Shape(scene, "Sphere", {0, -10, 0}, 4.0f, {0.9f, 0.1f, 0.1f});
  Shape(scene, "Crate", {5, -10, 0}, 2.5f, {0.1f, 0.9f, 0.1f});
  platform::Renderer& fish = Shape(scene, "FishBody", {-5, -10, 0}, 4.0f, {0.95f, 0.9f, 0.1f}, true);
  fish.gameObject.transform.SetEulerAngles({0, 90, 0});
  fish.gameObject.AddComponent<platform::Animation>().AddClip("swim", 1.0f);
  Shape(scene, "Hidden", {0, -10, -6}, 3.0f, {1, 1, 1}).SetEnabled(false);
  platform::GameObject& floor = scene.CreateObject("Floor");
  floor.tag = "Ground";
  floor.transform.SetPosition({0, -20, 0});
  // Half the box's height of 2 above its centre at -20 gives a top at -19, the height at which the
  // hill is placed.
  floor.AddComponent<platform::BoxCollider>().size = {400, 2, 400};
  platform::GameObject& hill = scene.CreateObject("Hill");
  hill.transform.SetPosition({-20, -19, 10});
  hill.AddComponent<platform::TerrainCollider>().SetHeights(3, 3, {0, 2, 0, 2, 6, 2, 0, 2, 0}, 10, 10);
  scene.CreateObject("Bubbles").AddComponent<platform::ParticleSystem>();
  // A den's centre and a treasure chest: the game keeps them without renderers.
  platform::GameObject& den = scene.CreateObject("DenCenter0");
  den.tag = "Den";
  den.transform.SetPosition({-14, -18, 20});
  platform::GameObject& chest = scene.CreateObject("Chest");
  chest.transform.SetPosition({10, -10, 2});
  chest.AddComponent<wildlife::TresureChestScript>();
  platform::GameObject& bar = scene.CreateObject("HealthSlider");
  bar.transform.SetPosition({120, 700, 0});
  auto& slider = bar.AddComponent<platform::UISlider>();
  slider.size = {200, 18};
  slider.SetValue(1.0f);
  // The HUD is laid out for the picture's own size, the same size hud.Draw is given below.
  platform::UISystem::Of(scene).screenSize = {kWidth, kHeight};
  // Frames run before drawing, so the picture shows a scene already in motion rather than one just
  // built.
  scene.RunFrames(30);

  SceneRenderer world;
  HudRenderer hud;
  OffscreenTarget target;
  std::string error;
  std::string fontProblem;
  // These need the GL context created above to be current. The chain stops at the first failure,
  // and all three share code 13.
  if (!world.Init(error) || !hud.Init(error, fontProblem) || !target.Resize(kWidth, kHeight)) return 13;
  // Stays bound for both pictures, as ReadRgb takes its pixels from this target.
  target.Bind();
  CameraView view = CameraView::Find(scene, kWidth, kHeight);
  // The world goes first so that the HUD lands on top of it.
  world.Draw(scene, view, SceneLook::From(scene, view));
  HudPainter painter;
  PaintBatch batch(&hud.Text());
  painter.Paint(scene, {}, batch);
  hud.Draw(batch, {kWidth, kHeight});
  if (!WritePng(path, kWidth, kHeight, 3, target.ReadRgb(), error)) return 14;
  // The same sea from above the surface, looking a little down.
  eye.transform.SetPosition({0, 12, -40});
  eye.transform.SetEulerAngles({8, 0, 0});
  // The earlier view was taken before the camera moved, so it has to be found again. No frame runs
  // in between, and only the world is drawn this time.
  view = CameraView::Find(scene, kWidth, kHeight);
  world.Draw(scene, view, SceneLook::From(scene, view));
  return WritePng(path + ".above.png", kWidth, kHeight, 3, target.ReadRgb(), error) ? 0 : 15;
}

glm::vec3 Pixel(const testing::Picture& p, glm::vec3 screen) {
  // Screen points run up from the bottom; picture rows down from the top.
  const uint8_t* px = p.At(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
  // Coordinates are cut to whole pixels: with a height of 180, a screen y of 4 reads row 175.
  // Nothing clamps the point, so it has to lie inside the picture.
  return {px[0], px[1], px[2]};
}

TEST(SceneRenderer, DrawsShapesInTheirColoursWhereTheCameraSeesThem) {
  if (!testing::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/deps installs it)";
  testing::VirtualDisplay display;
  std::string error;
  ASSERT_TRUE(display.Start(error)) << error;
  const std::string path =
      (std::filesystem::temp_directory_path() / ("tw_scene_renderer_" + std::to_string(getpid()) + ".png"))
          .string();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // Without _exit the child would return into the test runner and carry on as a second copy of it.
  if (child == 0) _exit(DrawInChild(display.Name(), path));
  int status = 0;
  waitpid(child, &status, 0);
  // Checked before the exit code, which means something only when the child ended normally and not
  // by a signal.
  ASSERT_TRUE(WIFEXITED(status)) << "the drawing process crashed";
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the drawing process failed at step " << WEXITSTATUS(status);
  const testing::Picture pic = testing::ReadPng(path, error);
  ASSERT_EQ(error, "");
  const testing::Picture above = testing::ReadPng(path + ".above.png", error);
  ASSERT_EQ(error, "");
  // Names an existing folder to keep both pictures in. The copy has to come before the removal
  // below, and the second picture ends up as scene_renderer.png.above.png.
  if (const char* keep = std::getenv("TW_KEEP_PICTURES"); keep && *keep) {
    for (const char* suffix : {"", ".above.png"}) {
      std::filesystem::copy_file(path + suffix, std::string(keep) + "/scene_renderer.png" + suffix,
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  std::filesystem::remove(path);
  std::filesystem::remove(path + ".above.png");

  // Matches the child's first camera, which was moved but never turned. glm takes w first, so (1,
  // 0, 0, 0) is no rotation.
  CameraView view = CameraView::Fixed(kWidth, kHeight);
  view.position = {0, -10, -12};
  view.rotation = glm::quat(1, 0, 0, 0);
  // Each shape shows its colour: the colour's own channels clearly ahead of the others. The
  // white sphere with its renderer disabled stands between the camera and the red one.
  const glm::vec3 red = Pixel(pic, *view.WorldToScreen({0, -10, -1}));
  // The factor of 2 asks for a clear lead and the extra 20 rejects nearly black pixels: (3, 1, 1)
  // would pass on the ratio alone. With the other channels at 30, red has to exceed 80.
  EXPECT_GT(red.x, 2.0f * std::max(red.y, red.z) + 20.0f) << red.x << "," << red.y << "," << red.z;
  const glm::vec3 green = Pixel(pic, *view.WorldToScreen({5, -10, -1}));
  EXPECT_GT(green.y, 2.0f * std::max(green.x, green.z) + 20.0f)
      << green.x << "," << green.y << "," << green.z;
  const glm::vec3 yellow = Pixel(pic, *view.WorldToScreen({-5, -10, 0}));
  EXPECT_GT(std::min(yellow.x, yellow.y), 2.0f * yellow.z + 20.0f)
      << yellow.x << "," << yellow.y << "," << yellow.z;
  // The den, stone and shadow rather than sea; the chest, wood brown.
  const glm::vec3 den = Pixel(pic, *view.WorldToScreen({-14, -17, 20}));
  // Equality passes, so neutral grey counts as stone, while open sea fails because its blue is
  // ahead of its red.
  EXPECT_GE(den.x, den.z) << den.x << "," << den.y << "," << den.z;
  const glm::vec3 chest = Pixel(pic, *view.WorldToScreen({10, -10.4f, 1.3f}));
  EXPECT_GT(chest.x, chest.z * 1.4f) << chest.x << "," << chest.y << "," << chest.z;
  EXPECT_GT(chest.y, chest.z) << chest.x << "," << chest.y << "," << chest.z;
  // Between the shapes: the sea, blue-green.
  const glm::vec3 sea = Pixel(pic, *view.WorldToScreen({2.5f, -6, 0}));
  EXPECT_GT(sea.z, sea.x) << sea.x << "," << sea.y << "," << sea.z;
  EXPECT_GT(sea.y, sea.x);
  // From above: a bright sky over a darker, blue-green sea.
  const glm::vec3 sky = Pixel(above, {kWidth / 2.0f, kHeight - 4.0f, 0});
  // The two samples share the middle column: the sky is read from row 3 and the water from row
  // 175.
  const glm::vec3 water = Pixel(above, {kWidth / 2.0f, 4.0f, 0});
  EXPECT_GT(sky.z, sky.x) << sky.x << "," << sky.y << "," << sky.z;
  // The sums cover three channels, so 60 means the sky is brighter by more than 20 a channel on
  // average.
  EXPECT_GT(sky.x + sky.y + sky.z, water.x + water.y + water.z + 60.0f);
  EXPECT_GT(water.z, water.x) << water.x << "," << water.y << "," << water.z;
  // The full health bar of the HUD, scaled to the small screen: a quarter of the layout.
  const uint8_t* bar = pic.At(30, 5);
  // The slider's (120, 700) becomes (30, 175) at a quarter. Counted from the top that is row 180 -
  // 175 = 5, so this pixel is read directly, without the flip in Pixel.
  EXPECT_GT(bar[0], 2 * std::max(bar[1], bar[2]) + 20)
      << int(bar[0]) << "," << int(bar[1]) << "," << int(bar[2]);
}

}  // namespace
}  // namespace tw::window
