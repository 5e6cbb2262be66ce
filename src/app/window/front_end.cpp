#include "app/window/front_end.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/autopilot/autopilot.h"
#include "app/game_host.h"
#include "app/window/camera_view.h"
#include "app/window/gl_api.h"
#include "app/window/hud_layout.h"
#include "app/window/hud_painter.h"
#include "app/window/hud_renderer.h"
#include "app/window/input_feeder.h"
#include "app/window/key_stand_ins.h"
#include "app/window/offscreen_target.h"
#include "app/window/png_writer.h"
#include "app/window/pose_history.h"
#include "app/window/scene_look.h"
#include "app/window/scene_renderer.h"
#include "app/window/screen_link.h"
#include "app/window/sound_output.h"
#include "core/sim_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_label.h"

namespace tw::window {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kHeadlessHint = "to play without a window run: tidewild --headless --minutes 5";

struct SdlWindow {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ~SdlWindow() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

std::string FreeScreenshotName() {
  for (int n = 1;; ++n) {
    const std::string name = "tidewild-screenshot-" + std::to_string(n) + ".png";
    std::error_code ec;
    if (!std::filesystem::exists(name, ec)) return name;
  }
}

HudFacts FactsOf(app::GameHost& host) {
  HudFacts facts;
  core::SimManager* sim = host.Game().Manager();
  if (!sim) return facts;
  facts.playerName = sim->saves.GetPlayerName();
  facts.level = sim->experience.curLevel;
  if (const auto* l = sim->hud.announcementLabel.Get()) facts.plated.push_back(l);
  if (const auto* l = sim->hud.experienceGainLabel.Get()) facts.plated.push_back(l);
  return facts;
}

// The screen rectangle of every widget of the last picture, one a line (name, follows, then
// left, bottom, right, top in pixels from the bottom-left corner): the layout test reads them.
bool WriteHudRects(const char* path, const HudPainter& painter, glm::ivec2 pixels) {
  std::FILE* f = std::fopen(path, "w");
  if (!f) return false;
  std::fprintf(f, "screen\t0\t0\t0\t%d\t%d\n", pixels.x, pixels.y);
  for (const HudPainter::DrawnWidget& d : painter.Drawn()) {
    std::fprintf(f, "%s\t%d\t%.1f\t%.1f\t%.1f\t%.1f\n", d.name.c_str(), d.follows ? 1 : 0, d.lo.x, d.lo.y,
                 d.hi.x, d.hi.y);
  }
  return std::fclose(f) == 0;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

}  // namespace

int RunWindow(const app::Options& o) {
  const bool shot = !o.screenshotPath.empty();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::cerr << "tidewild: cannot open a window (" << SDL_GetError() << "); " << kHeadlessHint << '\n';
    return 2;
  }
  SdlWindow w;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= shot ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (o.fullscreen && !shot) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w.window = SDL_CreateWindow("Tidewild", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.windowWidth,
                              o.windowHeight, flags);
  if (w.window) w.context = SDL_GL_CreateContext(w.window);
  if (!w.context) {
    std::cerr << "tidewild: cannot open an OpenGL 3.3 window (" << SDL_GetError() << "); " << kHeadlessHint
              << '\n';
    return 2;
  }
  SDL_GL_SetSwapInterval(shot ? 0 : 1);
  std::string problem;
  if (!CheckGl(problem)) {
    std::cerr << "tidewild: the OpenGL driver lacks " << problem << "; " << kHeadlessHint << '\n';
    return 2;
  }

  app::GameHost host(o);
  if (!host.Ok()) return 1;
  SceneRenderer world;
  HudRenderer hud;
  OffscreenTarget target;
  std::string error;
  std::string fontProblem;
  if (!world.Init(error) || !hud.Init(error, fontProblem)) {
    std::cerr << "tidewild: the renderer could not start: " << error << '\n';
    return 1;
  }
  if (!fontProblem.empty()) std::cerr << "tidewild: the HUD draws no text: " << fontProblem << '\n';
  HudLayout layout;
  HudPainter painter;
  PaintBatch batch(&hud.Text());
  SoundOutput sound;
  if (!o.mute && !shot && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && !sound.Open()) {
    std::cerr << "tidewild: no sound device (" << SDL_GetError() << "); playing silently\n";
  }
  InputFeeder feeder;
  KeyStandIns standIns;
  // The scripted player's fingers replace the keys' stand-ins (a mouse or a touch still reaches the game).
  std::unique_ptr<app::Autopilot> pilot = o.autopilot ? std::make_unique<app::Autopilot>(o.seed) : nullptr;
  ScreenLink link;

  const float fixedFrame = 1.0f / o.frameRate;
  // A timed window run plays that much game time at the pace the machine draws, then reports it.
  const bool timed = !shot && o.durationGiven;
  double played = 0.0;
  const int64_t shotFrames = shot ? std::max<int64_t>(1, std::llround(o.gameSeconds * o.frameRate)) : 0;
  std::vector<double> frameSeconds;
  Clock::time_point last = Clock::now();
  const Clock::time_point start = last;
  bool running = true;
  bool saveNow = false;
  bool shotWritten = false;
  for (int64_t frame = 0; running; ++frame) {
    glm::ivec2 windowSize;
    glm::ivec2 pixels;
    SDL_GetWindowSize(w.window, &windowSize.x, &windowSize.y);
    SDL_GL_GetDrawableSize(w.window, &pixels.x, &pixels.y);
    if (shot) pixels = {o.windowWidth, o.windowHeight};
    pixels = glm::max(pixels, glm::ivec2(1));
    feeder.SetScreen(windowSize, pixels);

    SDL_Event e;
    float wheelNotches = 0.0f;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_MOUSEWHEEL) {
        wheelNotches +=
            static_cast<float>(e.wheel.y) * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
      }
      platform::Input* input = host.GetScene().GetSystem<platform::Input>();
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12 && !e.key.repeat) saveNow = true;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && input) {
        feeder.ReleaseAll(*input);
      }
      if (input) feeder.Feed(e, *input);
    }

    if (platform::Input* input = host.GetScene().GetSystem<platform::Input>()) {
      const Uint8* k = SDL_GetKeyboardState(nullptr);
      HeldKeys held;
      held.up = k[SDL_SCANCODE_W] || k[SDL_SCANCODE_UP];
      held.down = k[SDL_SCANCODE_S] || k[SDL_SCANCODE_DOWN];
      held.left = k[SDL_SCANCODE_A] || k[SDL_SCANCODE_LEFT];
      held.right = k[SDL_SCANCODE_D] || k[SDL_SCANCODE_RIGHT];
      held.bite = k[SDL_SCANCODE_SPACE];
      held.sprint = k[SDL_SCANCODE_LSHIFT] || k[SDL_SCANCODE_RSHIFT];
      held.eat = k[SDL_SCANCODE_E];
      held.wheel = wheelNotches;
      if (!shot && !pilot) standIns.Update(host.GetScene(), *input, held);
    }

    const Clock::time_point now = Clock::now();
    const float real = std::chrono::duration<float>(now - last).count();
    last = now;
    if (frame > 0) frameSeconds.push_back(real);
    link.Share(host.GetScene(), pixels);
    layout.Apply(host.GetScene());
    PoseHistory::Of(host.GetScene());
    if (pilot) pilot->BeforeFrame(host.GetScene());
    const float handed = shot ? fixedFrame : real;
    played += std::min(handed, host.GetScene().time.maximumDeltaTime);
    host.Frame(handed);
    if (!host.Ok()) return 1;
    if (host.QuitRequested()) running = false;
    if (timed && played + 1e-9 >= o.gameSeconds) running = false;
    platform::Scene& scene = host.GetScene();
    link.Share(scene, pixels);  // a reload made a new scene

    if (!target.Resize(pixels.x, pixels.y)) {
      std::cerr << "tidewild: the driver refused a " << pixels.x << "x" << pixels.y << " picture\n";
      return 1;
    }
    if (auto* audio = scene.GetSystem<platform::AudioSystem>()) sound.Play(*audio);
    const bool lastFrame = shot && frame + 1 >= shotFrames;
    // A hidden window shows nothing: a screenshot run draws only the picture it keeps (the
    // drawing reads the state and changes none of it), which keeps tests under software GL fast.
    if (shot && !lastFrame) continue;
    target.Bind();
    CameraView view = CameraView::Find(scene, pixels.x, pixels.y);
    const PoseHistory& poses = PoseHistory::Of(scene);
    if (view.followed) {
      view.position += poses.DrawPose(*view.followed).position - view.followed->transform.Position();
    }
    world.Draw(scene, view, SceneLook::From(scene, view), &poses);
    batch.Clear();
    painter.Paint(scene, FactsOf(host), batch);
    hud.Draw(batch, pixels);

    if (saveNow || lastFrame) {
      saveNow = false;
      const std::string path = lastFrame ? o.screenshotPath : FreeScreenshotName();
      if (!WritePng(path, target.Width(), target.Height(), 3, target.ReadRgb(), error)) {
        std::cerr << "tidewild: screenshot not saved: " << error << '\n';
        if (lastFrame) return 1;
      } else {
        std::cout << "tidewild: screenshot saved to " << path << std::endl;
        if (lastFrame) shotWritten = true;
        const char* rects = std::getenv("TIDEWILD_HUD_RECTS");
        if (lastFrame && rects && *rects && !WriteHudRects(rects, painter, pixels)) {
          std::cerr << "tidewild: cannot write the HUD's rectangles to " << rects << '\n';
        }
      }
    }
    if (lastFrame) running = false;
    target.Present(pixels.x, pixels.y);
    if (!shot) SDL_GL_SwapWindow(w.window);
  }
  if (shot && !shotWritten) {
    // The game quit (or was stopped) before the asked time had passed: there is no picture.
    std::cerr << "tidewild: the game ended before the screenshot was taken\n";
    return 1;
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const double median = Median(frameSeconds);
  // Each frame's time is the whole loop: events, the game's frame, drawing and the swap.
  char line[240];
  std::snprintf(line, sizeof line,
                "tidewild: %zu frames in %.1f s of wall time (%.1f s of game time), median frame %.1f ms "
                "(%.1f frames per second), %.1f frames per second on average\n",
                frameSeconds.size() + 1, wall, played, median * 1000.0, median > 0.0 ? 1.0 / median : 0.0,
                wall > 0.0 ? static_cast<double>(frameSeconds.size() + 1) / wall : 0.0);
  if (!shot) std::cout << line << std::flush;
  return 0;
}

}  // namespace tw::window
