/*
 * Opens an SDL window with an OpenGL 3.3 context, runs the game in it and draws the result, for
 * live play, a timed measuring run or a single screenshot. A pass of the loop takes events, feeds
 * them to the menu or the game, steps the game unless the menu is open, updates sound and
 * feedback, then draws into an offscreen target that can be saved as a PNG before it is presented.
 * The open menu is what pauses the game. Screenshot runs use a fixed time step and skip drawing
 * until their last frame.
 */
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
#include "app/window/announcement_stack.h"
#include "app/window/camera_view.h"
#include "app/window/feedback_overlay.h"
#include "app/window/gl_api.h"
#include "app/window/hud_layout.h"
#include "app/window/hud_painter.h"
#include "app/window/hud_renderer.h"
#include "app/window/input_feeder.h"
#include "app/window/key_map.h"
#include "app/window/key_stand_ins.h"
#include "app/window/offscreen_target.h"
#include "app/window/pause_menu.h"
#include "app/window/png_writer.h"
#include "app/window/pose_history.h"
#include "app/window/scene_look.h"
#include "app/window/scene_renderer.h"
#include "app/window/screen_link.h"
#include "app/window/sound_output.h"
#include "core/save_slots.h"
#include "core/sim_manager.h"
#include "core/vitals.h"
#include "hud/announcement_panel.h"
#include "hud/experience_panel.h"
#include "hud/hud.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_system.h"
#include "progression/experience.h"

namespace tw::window {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kHeadlessHint = "to play without a window run: tidewild --headless --minutes 5";
constexpr const char* kVolumeKey = "Window.Volume";

// Owns the SDL handles and closes them in dependency order: the context goes before its window,
// and SDL_Quit comes last. RunWindow declares it ahead of the host and the renderers, so those are
// destroyed first, while the context still exists.
struct SdlWindow {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  SDL_GameController* pad = nullptr;
  ~SdlWindow() {
    if (pad) SDL_GameControllerClose(pad);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

// Tries 1, 2, 3 and so on until a name is free. If the check itself fails, exists returns false
// and that name is taken, so an unreadable folder cannot keep the loop going.
std::string FreeScreenshotName() {
  for (int n = 1;; ++n) {
    const std::string name = "tidewild-screenshot-" + std::to_string(n) + ".png";
    std::error_code ec;
    if (!std::filesystem::exists(name, ec)) return name;
  }
}

// The HUD's two announcing labels, as its panels hold them.
const platform::UILabel* AnnouncementLabel(const core::SimManager& sim) {
  const hud::AnnouncementPanel* panel = sim.hud.announcements.Get();
  return panel ? panel->announcementLabel.Get() : nullptr;
}
const platform::UILabel* ExperienceGainLabel(const core::SimManager& sim) {
  const hud::ExperiencePanel* panel = sim.experience.panel.Get();
  return panel ? panel->experienceGainLabel.Get() : nullptr;
}

// Without a manager the facts stay at their defaults. Null labels are left out, so plated holds no
// null pointers.
HudFacts FactsOf(app::GameHost& host) {
  HudFacts facts;
  core::SimManager* sim = host.Game().Manager();
  if (!sim) return facts;
  facts.playerName = sim->saves.GetPlayerName();
  facts.level = sim->experience.curLevel;
  if (const auto* l = AnnouncementLabel(*sim)) facts.plated.push_back(l);
  if (const auto* l = ExperienceGainLabel(*sim)) facts.plated.push_back(l);
  return facts;
}

// Without a manager or a player, the default reading is returned with known false, which makes the
// feedback drop its history.
PlayerReading ReadPlayer(app::GameHost& host) {
  PlayerReading r;
  const core::SimManager* sim = host.Game().Manager();
  if (!sim || !sim->curPlayer) return r;
  const core::Vitals& v = sim->vitals;
  // The values are matched by position with the fields of PlayerReading, so reordering that struct
  // would silently swap meters.
  r = {v.healthAmount, v.hungerAmount, v.thirstAmount, v.energyAmount, v.oxygenAmount, v.PlayerDead(), true};
  return r;
}

// The screen rectangle of every widget of the last picture, one a line (name, follows, then
// left, bottom, right, top in pixels from the bottom-left corner): the layout test reads them.
bool WriteHudRects(const char* path, const HudPainter& painter, glm::ivec2 pixels,
                   const PlayerReading& player) {
  std::FILE* f = std::fopen(path, "w");
  if (!f) return false;
  // The screen and player rows have six tab-separated columns like the widget rows, so one reader
  // can split them alike. In the player row the third column is the dead flag and the fourth is
  // health.
  std::fprintf(f, "screen\t0\t0\t0\t%d\t%d\n", pixels.x, pixels.y);
  // The player as the feedback saw it: dead or not, and health (the gallery picks its moments by it).
  std::fprintf(f, "player\t0\t%d\t%.3f\t0\t0\n", player.dead ? 1 : 0, player.health);
  for (const HudPainter::DrawnWidget& d : painter.Drawn()) {
    std::fprintf(f, "%s\t%d\t%.1f\t%.1f\t%.1f\t%.1f\n", d.name.c_str(), d.follows ? 1 : 0, d.lo.x, d.lo.y,
                 d.hi.x, d.hi.y);
  }
  // Buffered text may reach the disk only at the close, so a full disk can show up here rather
  // than in fprintf.
  return std::fclose(f) == 0;
}

// A picture of the menus for the docs' gallery: the page a screenshot run shows over its last frame.
PauseMenu::Page GalleryPage() {
  // An unset variable or an unlisted word gives Closed, which the loop takes as no menu to show.
  const char* page = std::getenv("TIDEWILD_SHOW_MENU");
  const std::string p = page ? page : "";
  if (p == "pause") return PauseMenu::Page::Main;
  if (p == "settings") return PauseMenu::Page::Settings;
  if (p == "controls") return PauseMenu::Page::Controls;
  if (p == "quit") return PauseMenu::Page::ConfirmQuit;
  return PauseMenu::Page::Closed;
}

// Takes a copy because nth_element reorders its input. For an even count it gives the upper of the
// two middle values: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

HeldKeys ReadHeld(const KeyMap& keys, SDL_GameController* pad, float wheel) {
  // SDL refreshes this array while events are pumped, so the caller reads it after emptying the
  // event queue.
  const Uint8* k = SDL_GetKeyboardState(nullptr);
  auto down = [&](KeyAction a) { return k[keys.Key(a)] != 0; };
  HeldKeys held;
  // The arrows always steer, besides the keys of the map.
  held.up = down(KeyAction::Forward) || k[SDL_SCANCODE_UP];
  held.down = down(KeyAction::Back) || k[SDL_SCANCODE_DOWN];
  held.left = down(KeyAction::Left) || k[SDL_SCANCODE_LEFT];
  held.right = down(KeyAction::Right) || k[SDL_SCANCODE_RIGHT];
  held.swimUp = down(KeyAction::SwimUp);
  held.swimDown = down(KeyAction::SwimDown);
  held.sprint = down(KeyAction::Sprint);
  held.bite = down(KeyAction::Bite);
  held.swipe = down(KeyAction::Swipe);
  held.roar = down(KeyAction::Roar);
  held.growl = down(KeyAction::Growl);
  held.eat = down(KeyAction::Eat);
  held.stats = down(KeyAction::Stats);
  held.wheel = wheel;
  if (pad) {
    auto axis = [&](SDL_GameControllerAxis a) {
      return static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.0f;
    };
    auto button = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) != 0; };
    // SDL's stick y grows downward, so it is negated to make pushing forward positive.
    held.stick = {axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)};
    // Or-ing adds the pad to the keyboard: a button that is up does not cancel a key that is held.
    held.bite |= button(SDL_CONTROLLER_BUTTON_A);
    held.swipe |= button(SDL_CONTROLLER_BUTTON_B);
    held.roar |= button(SDL_CONTROLLER_BUTTON_X);
    held.growl |= button(SDL_CONTROLLER_BUTTON_Y);
    held.eat |= button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    held.sprint |= button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    // Triggers are axes rather than buttons; they count as pressed beyond half their travel.
    held.swimUp |= axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 0.5f;
    held.swimDown |= axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 0.5f;
  }
  return held;
}

}  // namespace

// Returns 2 when the window or a usable OpenGL cannot be had, 1 when the game, the renderer or the
// screenshot fails, and 0 after a normal end.
int RunWindow(const app::Options& o) {
  const bool shot = !o.screenshotPath.empty();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::cerr << "tidewild: cannot open a window (" << SDL_GetError() << "); " << kHeadlessHint << '\n';
    return 2;
  }
  SdlWindow w;
  // SDL applies these attributes when it creates the window and context, so they must be set
  // before both.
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
  // The context stays null if the window failed, so the one check below covers both failures.
  if (w.window) w.context = SDL_GL_CreateContext(w.window);
  if (!w.context) {
    std::cerr << "tidewild: cannot open an OpenGL 3.3 window (" << SDL_GetError() << "); " << kHeadlessHint
              << '\n';
    return 2;
  }
  // A screenshot run does not wait for the display's refresh; normal play does.
  SDL_GL_SetSwapInterval(shot ? 0 : 1);
  std::string problem;
  if (!CheckGl(problem)) {
    std::cerr << "tidewild: the OpenGL driver lacks " << problem << "; " << kHeadlessHint << '\n';
    return 2;
  }
  // Pads are started separately and the result is ignored, so a machine without pad support can
  // still play.
  if (!shot) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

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
  // A font problem is reported apart from a failed Init: the run goes on, without HUD text.
  if (!fontProblem.empty()) std::cerr << "tidewild: the HUD draws no text: " << fontProblem << '\n';
  HudLayout layout;
  HudPainter painter;
  PaintBatch batch(&hud.Text());
  FeedbackOverlay feedback;
  AnnouncementStack announcements;
  AnnouncementStack gains;
  KeyMap keys;
  keys.Load(host.Store());
  PauseMenu menu(keys);
  menu.fullscreen = o.fullscreen;
  // The stored percentage is clamped and then cut down to a step of ten: 87 becomes 80 and 250
  // becomes 100.
  menu.volume = std::clamp(host.Store().GetInt(kVolumeKey, 100), 0, 100) / 10 * 10;

  SoundOutput sound;
  if (!o.mute && !shot) {
    std::string why;
    if (!sound.Open(why)) std::cerr << "tidewild: no sound (" << why << "); playing silently\n";
  }
  sound.SetVolume(static_cast<float>(menu.volume) / 100.0f);
  InputFeeder feeder;
  KeyStandIns standIns;
  // The scripted player's fingers replace the keys' stand-ins (a mouse or a touch still reaches the game).
  std::unique_ptr<app::Autopilot> pilot = o.autopilot ? std::make_unique<app::Autopilot>(o.seed) : nullptr;
  ScreenLink link;

  const float fixedFrame = 1.0f / o.frameRate;
  // A timed window run plays that much game time at the pace the machine draws, then reports it.
  const bool timed = !shot && o.durationGiven;
  double played = 0.0;
  // The asked time as a whole number of steps: 5 s at 60 frames per second gives 300. At least one
  // frame runs, so that there is a picture to save.
  const int64_t shotFrames = shot ? std::max<int64_t>(1, std::llround(o.gameSeconds * o.frameRate)) : 0;
  std::vector<double> frameSeconds;
  Clock::time_point last = Clock::now();
  const Clock::time_point start = last;
  bool running = true;
  bool saveNow = false;
  bool shotWritten = false;
  auto toggleFullscreen = [&] {
    // Asks the window for its state instead of relying on the menu's flag, then sets that flag to
    // match.
    const bool full = (SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(w.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    menu.fullscreen = !full;
  };
  auto pause = [&](PauseMenu::Page page) {
    // Held input is released before the menu opens, because the menu then swallows the key-up
    // events and the game would find those keys still down afterwards.
    if (platform::Input* input = host.GetScene().GetSystem<platform::Input>()) feeder.ReleaseAll(*input);
    menu.Open(page);
  };
  // Carries out what the menu asks for outside itself: window state, stored settings, sound volume
  // and the end of the loop.
  auto handle = [&](PauseMenu::Request r) {
    switch (r) {
      case PauseMenu::Request::Quit:
        running = false;
        break;
      case PauseMenu::Request::ToggleFullscreen:
        toggleFullscreen();
        break;
      case PauseMenu::Request::KeysChanged:
        keys.Save(host.Store());
        break;
      case PauseMenu::Request::VolumeChanged:
        host.Store().SetInt(kVolumeKey, menu.volume);
        sound.SetVolume(static_cast<float>(menu.volume) / 100.0f);
        break;
      case PauseMenu::Request::None:
        break;
    }
  };
  for (int64_t frame = 0; running; ++frame) {
    glm::ivec2 windowSize;
    glm::ivec2 pixels;
    SDL_GetWindowSize(w.window, &windowSize.x, &windowSize.y);
    SDL_GL_GetDrawableSize(w.window, &pixels.x, &pixels.y);
    // The picture takes the asked size exactly, whatever drawable size the hidden window reports.
    if (shot) pixels = {o.windowWidth, o.windowHeight};
    // A side of 0 would make an empty render target, so both sides are kept at 1 or more.
    pixels = glm::max(pixels, glm::ivec2(1));
    feeder.SetScreen(windowSize, pixels);
    const float pixelsPerWindowUnit =
        static_cast<float>(pixels.x) / static_cast<float>(std::max(windowSize.x, 1));
    // SDL measures the mouse in window units from the top, the HUD in pixels from the bottom. In a
    // 720-unit-high window with 2 pixels per unit, y = 100 becomes (720 - 100) * 2 = 1240.
    auto menuPoint = [&](int x, int y) {
      return glm::vec2(static_cast<float>(x), static_cast<float>(windowSize.y - y)) * pixelsPerWindowUnit;
    };

    SDL_Event e;
    float wheelNotches = 0.0f;
    while (SDL_PollEvent(&e)) {
      // Looked up again for each event, since a reload can replace the scene; it may be null.
      platform::Input* input = host.GetScene().GetSystem<platform::Input>();
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_CONTROLLERDEVICEADDED && !w.pad) w.pad = SDL_GameControllerOpen(e.cdevice.which);
      // On removal, which holds an instance id, whereas on arrival it is a device index; hence the
      // comparison through the joystick. Unplugging some other pad leaves the open one alone.
      if (e.type == SDL_CONTROLLERDEVICEREMOVED && w.pad &&
          SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(w.pad)) == e.cdevice.which) {
        SDL_GameControllerClose(w.pad);
        w.pad = nullptr;
      }
      if (e.type == SDL_WINDOWEVENT &&
          (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)) {
        // Away from the window the game waits (a timed measuring run plays on).
        if (input) feeder.ReleaseAll(*input);
        if (!timed && !shot && !menu.IsOpen()) pause(PauseMenu::Page::Main);
      }
      if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const SDL_Scancode sc = e.key.keysym.scancode;
        const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        // Tested before the shortcuts, so that while a binding is being chosen even Escape or F11
        // goes to the menu as the new key.
        if (menu.Rebinding()) {
          handle(menu.Key(sc));
          continue;
        }
        // Just sets a flag, because the picture is saved after this frame has been drawn. There is
        // no continue, so the key press also travels on.
        if (sc == SDL_SCANCODE_F12) saveNow = true;
        if (sc == SDL_SCANCODE_F11 || (alt && sc == SDL_SCANCODE_RETURN)) {
          toggleFullscreen();
          continue;
        }
        if (sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_AC_BACK) {
          if (menu.IsOpen()) {
            menu.Back();
          } else {
            pause(PauseMenu::Page::Main);
          }
          continue;
        }
        if (sc == SDL_SCANCODE_F1) {
          if (menu.CurrentPage() == PauseMenu::Page::Controls) {
            menu.Close();
          } else {
            pause(PauseMenu::Page::Controls);
          }
          continue;
        }
      }
      if (e.type == SDL_CONTROLLERBUTTONDOWN) {
        const auto b = static_cast<SDL_GameControllerButton>(e.cbutton.button);
        if (b == SDL_CONTROLLER_BUTTON_START) {
          if (menu.IsOpen()) {
            menu.Close();
          } else {
            pause(PauseMenu::Page::Main);
          }
        } else if (menu.IsOpen()) {
          if (b == SDL_CONTROLLER_BUTTON_DPAD_UP) handle(menu.Key(SDL_SCANCODE_UP));
          if (b == SDL_CONTROLLER_BUTTON_DPAD_DOWN) handle(menu.Key(SDL_SCANCODE_DOWN));
          if (b == SDL_CONTROLLER_BUTTON_A) handle(menu.Key(SDL_SCANCODE_RETURN));
          if (b == SDL_CONTROLLER_BUTTON_B) menu.Back();
        }
      }
      if (menu.IsOpen()) {
        // The menu has the keys and the mouse; the game hears nothing while it waits.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) handle(menu.Key(e.key.keysym.scancode));
        if (e.type == SDL_MOUSEMOTION) menu.Hover(menuPoint(e.motion.x, e.motion.y));
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
          handle(menu.Click(menuPoint(e.button.x, e.button.y)));
        }
        continue;
      }
      if (e.type == SDL_MOUSEWHEEL) {
        // With flipped ("natural") scrolling SDL reports the opposite sign; this undoes it, so the
        // same notch counts the same way on both settings.
        wheelNotches +=
            static_cast<float>(e.wheel.y) * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
      }
      if (input) feeder.Feed(e, *input);
    }
    const bool paused = menu.IsOpen();
    sound.SetPaused(paused);

    // Runs after the events, so the key states and wheel total are this frame's, and before
    // host.Frame, so the game sees them in the same step.
    if (platform::Input* input = host.GetScene().GetSystem<platform::Input>()) {
      if (!shot && !pilot && !paused)
        standIns.Update(host.GetScene(), *input, ReadHeld(keys, w.pad, wheelNotches));
    }

    const Clock::time_point now = Clock::now();
    const float real = std::chrono::duration<float>(now - last).count();
    last = now;
    // The first interval covers the work before the loop rather than a frame, so it is left out;
    // the report adds 1 to the count to make up for it.
    if (frame > 0) frameSeconds.push_back(real);
    link.Share(host.GetScene(), pixels);
    layout.Apply(host.GetScene());
    PoseHistory::Of(host.GetScene());
    // The fixed step makes a screenshot run's game time independent of how fast the machine is.
    const float handed = shot ? fixedFrame : real;
    // Paused, the scene is not stepped at all: no game time passes, nothing the game does runs.
    if (!paused) {
      if (pilot) pilot->BeforeFrame(host.GetScene());
      // Counts game time under the scene's cap: with a cap of 0.1 s, a stall of 0.5 s adds 0.1. It
      // is added before the step, with the cap in force at that moment.
      played += std::min(handed, host.GetScene().time.maximumDeltaTime);
      host.Frame(handed);
    }
    if (!host.Ok()) return 1;
    if (host.QuitRequested()) running = false;
    // The small allowance absorbs rounding in the sum, which could otherwise cost one extra frame.
    if (timed && played + 1e-9 >= o.gameSeconds) running = false;
    platform::Scene& scene = host.GetScene();
    link.Share(scene, pixels);  // a reload made a new scene
    feedback.Update(ReadPlayer(host), paused ? 0.0f : handed);
    core::SimManager* sim = host.Game().Manager();
    const platform::UILabel* announceLabel = sim ? AnnouncementLabel(*sim) : nullptr;
    const platform::UILabel* gainLabel = sim ? ExperienceGainLabel(*sim) : nullptr;
    announcements.Update(announceLabel, paused ? 0.0f : handed);
    gains.Update(gainLabel, paused ? 0.0f : handed);

    if (!target.Resize(pixels.x, pixels.y)) {
      std::cerr << "tidewild: the driver refused a " << pixels.x << "x" << pixels.y << " picture\n";
      return 1;
    }
    if (!paused) sound.Play(scene);
    // Frames count from 0, so with 300 wanted the last is frame 299.
    const bool lastFrame = shot && frame + 1 >= shotFrames;
    // A hidden window shows nothing: a screenshot run draws only the picture it keeps (the
    // drawing reads the state and changes none of it), which keeps tests under software GL fast.
    if (shot && !lastFrame) continue;
    // Opened after the last step, so the page appears in the picture without having paused the
    // game on the way there.
    if (lastFrame && GalleryPage() != PauseMenu::Page::Closed) menu.Open(GalleryPage());
    target.Bind();
    CameraView view = CameraView::Find(scene, pixels.x, pixels.y);
    const PoseHistory& poses = PoseHistory::Of(scene);
    if (view.followed) {
      // Shifts the camera by the gap between the drawn pose and the physics position: drawn at 9.6
      // with physics at 10.0, it moves by -0.4 and the followed object keeps its place on screen.
      view.position += poses.DrawPose(*view.followed).position - view.followed->transform.Position();
    }
    const glm::vec2 shake = feedback.Shake();
    // The rotation turns the offset from the camera's own axes into world axes. It changes this
    // frame's view alone, so shakes do not add up.
    view.position += view.rotation * glm::vec3(shake.x, shake.y, 0.0f);
    world.Draw(scene, view, SceneLook::From(scene, view), &poses);
    // Pixels per UI unit, the inverse of what the UI system gives: 0.5 units per pixel makes a
    // scale of 2.
    const float uiScale = 1.0f / platform::UISystem::Of(scene).UIUnitsPerPixel();
    // The batch is refilled from back to front: the game's widgets, the fading announcements, the
    // feedback, then the menu on top. hud.Draw comes last because it draws what has been gathered.
    batch.Clear();
    painter.Paint(scene, FactsOf(host), batch);
    if (announceLabel) announcements.Draw(batch, *announceLabel);
    if (gainLabel) gains.Draw(batch, *gainLabel);
    feedback.Draw(batch, glm::vec2(pixels), uiScale);
    menu.Draw(batch, glm::vec2(pixels), uiScale);
    hud.Draw(batch, pixels);

    if (saveNow || lastFrame) {
      saveNow = false;
      const std::string path = lastFrame ? o.screenshotPath : FreeScreenshotName();
      // Pixels are read from the offscreen target, so the window may be hidden. A failed save ends
      // a screenshot run with 1, while a player's own screenshot just prints the error and play
      // goes on.
      if (!WritePng(path, target.Width(), target.Height(), 3, target.ReadRgb(), error)) {
        std::cerr << "tidewild: screenshot not saved: " << error << '\n';
        if (lastFrame) return 1;
      } else {
        std::cout << "tidewild: screenshot saved to " << path << std::endl;
        if (lastFrame) shotWritten = true;
        // Written for the last frame of a screenshot run when the variable names a path. A failure
        // here is reported but leaves the exit code alone.
        const char* rects = std::getenv("TIDEWILD_HUD_RECTS");
        if (lastFrame && rects && *rects && !WriteHudRects(rects, painter, pixels, ReadPlayer(host))) {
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
  // Counted from just before the loop, so start-up is excluded but time spent in the pause menu is
  // included.
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const double median = Median(frameSeconds);
  // Each frame's time is the whole loop: events, the game's frame, drawing and the swap.
  char line[240];
  // A run of a single frame has no intervals, so its median is 0; the guards then print a rate of
  // 0 instead of dividing by zero. A median of 20 ms prints as 50 frames per second.
  std::snprintf(line, sizeof line,
                "tidewild: %zu frames in %.1f s of wall time (%.1f s of game time), median frame %.1f ms "
                "(%.1f frames per second), %.1f frames per second on average\n",
                frameSeconds.size() + 1, wall, played, median * 1000.0, median > 0.0 ? 1.0 / median : 0.0,
                wall > 0.0 ? static_cast<double>(frameSeconds.size() + 1) / wall : 0.0);
  if (!shot) std::cout << line << std::flush;
  return 0;
}

}  // namespace tw::window
