/*
 * Drives the game frame by frame, either freely or from a parsed script. A frame polls events,
 * steps the scene, presents the picture, closes the input and waits, and the script commands that
 * need time to pass run such frames through Frames(). Script input goes through the same Input
 * model the scene reads, with window points flipped to its bottom-left origin. Closing the window
 * or a quit request ends the loops, and scriptStatus_ carries a script's reason for stopping out
 * of the helpers.
 */
#include "platform/runtime/Application.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/WallClock.h"
#include "platform/input/Input.h"
#include "platform/io/FileSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/SceneInspector.h"
#include "platform/render/Sprite.h"
#include "platform/runtime/DevOverlay.h"

namespace {
// The steady clock is used because it does not jump when the system time is changed, so
// differences between two readings are true durations.
double Seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
// A target rate of zero or below falls back to 60, which also keeps the division valid.
double FrameSeconds() { return 1.0 / double(Device::targetFrameRate > 0 ? Device::targetFrameRate : 60); }
}  // namespace

Application::Application(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

void Application::RunFrame() {
  // A false result means the window is gone: the frame ends before the scene steps, and closed_
  // stops the callers' loops.
  if (!backend_->PollEvents()) {
    closed_ = true;
    return;
  }
  double now = Seconds();
  float dt = float(FrameSeconds());
  // With a free step, a long stall is cut to 0.1 s, so a 3 s pause moves the scene by 0.1 s. The
  // first frame has no earlier start to measure from and takes the target length.
  if (!fixedStep && lastFrameStart_ >= 0.0) dt = float(std::min(now - lastFrameStart_, 0.1));
  // The overlay gets the real, uncut length, even when the scene takes fixed steps.
  double frame = lastFrameStart_ >= 0.0 ? now - lastFrameStart_ : FrameSeconds();
  lastFrameStart_ = now;
  // The scene is built: what it shows is read while its first frame starts.
  if (!started_ && backend_->CanScreenshot())
    SpriteImage::DecodeAhead(SceneDrawer::ShownPictures(Screen::width, Screen::height));
  started_ = true;
  Scene::Current().Step(dt);
  double logicEnd = Seconds();
  DeveloperKeys();
  // A second reading is taken here so that the time a screenshot takes in DeveloperKeys counts as
  // neither logic nor drawing.
  double drawStart = Seconds();
  backend_->Present();
  SpriteImage::DropSpare();
  DevOverlay::RecordFrame(frame, logicEnd - now, Seconds() - drawStart);
  // Input is closed after both the scene and the developer keys have read this frame's presses.
  Input::EndFrame();
  backend_->WaitForNextFrame(FrameSeconds());
}

void Application::DeveloperKeys() {
  if (Input::GetKeyDown(KeyCode::F3)) DevOverlay::showReadout = !DevOverlay::showReadout;
  if (Input::GetKeyDown(KeyCode::F4)) DevOverlay::showHighlighter = !DevOverlay::showHighlighter;
  if (Input::GetKeyDown(KeyCode::F12)) SaveDeveloperScreenshot();
}

std::string Application::SaveDeveloperScreenshot() {
  if (!backend_->CanScreenshot()) {
    Log::Warning(std::string("screenshot skipped: the ") + backend_->Name() + " backend draws nothing");
    return "";
  }
  std::filesystem::path folder = std::filesystem::path(Device::DataFolder()) / "screenshots";
  // With an error code the call reports a failure instead of throwing; the code is not read, since
  // a folder that could not be made shows up as a failed save below.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Named by the wall clock's local time; a second one in the same second gets a number.
  LocalDateTime t = WallClock::Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  std::filesystem::path file = folder / (std::string("purrvale-") + stamp + ".png");
  // The plain name is tried first, then endings -2, -3 and so on until one is free, so an earlier
  // picture is kept.
  for (int n = 2; std::filesystem::exists(file); ++n)
    file = folder / (std::string("purrvale-") + stamp + "-" + std::to_string(n) + ".png");
  if (!backend_->SaveScreenshot(file.string())) {
    Log::Error("screenshot " + file.string() + " failed");
    return "";
  }
  Log::Info("screenshot " + file.string());
  return file.string();
}

// Stops early on a close or quit, so callers may not count on the full number having run. Zero or
// a negative count runs nothing.
void Application::Frames(long count) {
  for (long i = 0; i < count && !closed_ && !Device::quitRequested; ++i) RunFrame();
}

void Application::Run(std::optional<long> maxFrames) {
  for (long n = 0; !closed_ && !Device::quitRequested; ++n) {
    if (maxFrames && n >= *maxFrames) break;
    RunFrame();
  }
}

// Script points are from the top-left; the input model counts from the bottom.
Vector2 Application::ToInput(Vector2 window) { return {window.x, float(Screen::height) - window.y}; }

// Brings the three kinds of point to window coordinates first, so the off-window check and the
// flip to input coordinates are shared. On false, out is untouched and scriptStatus_ is set.
bool Application::Resolve(const ScriptCommand& c, const ScriptPoint& p, Vector2& out) {
  std::optional<Vector2> window;
  switch (p.kind) {
    case ScriptPoint::Screen: window = p.at; break;
    case ScriptPoint::World: window = SceneInspector::WorldToWindow(p.at); break;
    case ScriptPoint::Named:
      if (GameObject* o = SceneInspector::Find(p.name, p.index)) window = SceneInspector::ScreenPoint(*o);
      break;
  }
  if (!window) {
    StopScript(c, p.kind == ScriptPoint::World ? "no main camera to place " + p.Describe()
                                               : "nothing shown matches " + p.Describe());
    return false;
  }
  // A point off the window is reported but still used; the script goes on.
  if (window->x < 0 || window->y < 0 || window->x > float(Screen::width) || window->y > float(Screen::height))
    Log::Warning("script line " + std::to_string(c.line) + ": " + p.Describe() + " lies off the window, at " +
                 ScriptPoint{ScriptPoint::Screen, *window, "", 1}.Describe());
  out = ToInput(*window);
  return true;
}

void Application::StopScript(const ScriptCommand& c, const std::string& why) {
  Log::Error("script line " + std::to_string(c.line) + ": " + why);
  // Setting the status does not leave the current command; RunScript sees it before it starts the
  // next one.
  scriptStatus_ = 3;
}

// One press at the first point, moves that pass through every later point
// (frames shared out by the length of each leg), one release at the last.
void Application::Sweep(const std::vector<Vector2>& points, float seconds) {
  float total = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) total += (points[i] - points[i - 1]).magnitude();
  long frames = std::lround(seconds / FrameSeconds());
  Input::PointerDown(0, points.front());
  Frames(1);
  for (size_t i = 1; i < points.size(); ++i) {
    // Legs of 300 and 100 over 1 s at 60 frames a second get 45 and 15 frames. When the points
    // coincide the total is 0, and equal shares avoid dividing by it.
    float share = total > 0.0f ? (points[i] - points[i - 1]).magnitude() / total : 1.0f / float(points.size() - 1);
    // At least one frame per leg, so even a very short leg visits its end point; many short legs
    // can therefore take longer than the seconds asked for.
    long steps = std::max(1L, std::lround(float(frames) * share));
    // Counting from 1 to steps skips the leg's start, where the pointer already is, and ends
    // exactly on its last point.
    for (long k = 1; k <= steps; ++k) {
      Input::PointerMove(0, Lerp(points[i - 1], points[i], float(k) / float(steps)));
      Frames(1);
    }
  }
  Input::PointerUp(0, points.back());
  Frames(1);
}

void Application::PressKey(KeyCode key, float seconds) {
  Input::KeyDown(key);
  // Half a second at 60 frames a second holds for 30 frames; 0 still gives one, so the scene gets
  // a step with the key down.
  Frames(std::max(1L, std::lround(seconds / FrameSeconds())));
  Input::KeyUp(key);
}

int Application::RunScript(const Script& script) {
  scriptStatus_ = 0;
  bool failed = false;
  for (const ScriptCommand& c : script.commands()) {
    if (closed_ || Device::quitRequested || scriptStatus_ != 0) break;
    const auto& n = c.numbers;
    // Named points are found when their command runs, where the scene stands then.
    std::vector<Vector2> at;
    // These two handle their own points: wait-for expects a name that may not be shown yet, and
    // camera needs a place in the world, not in the window.
    if (c.kind != ScriptCommand::WaitFor && c.kind != ScriptCommand::Camera) {
      for (const ScriptPoint& p : c.points) {
        Vector2 v;
        if (!Resolve(c, p, v)) break;
        at.push_back(v);
      }
      // The break above leaves just the loop over points, so the status is checked again before
      // at[0] is read.
      if (scriptStatus_ != 0) break;
    }
    switch (c.kind) {
      case ScriptCommand::Wait: Frames(std::lround(n[0] / FrameSeconds())); break;
      case ScriptCommand::Tap:
        Input::PointerDown(0, at[0]);
        // A frame between press and release lets the scene see them as separate steps.
        Frames(1);
        Input::PointerUp(0, at[0]);
        Frames(1);
        break;
      case ScriptCommand::Press:
        Input::PointerDown(0, at[0]);
        Frames(1);
        break;
      case ScriptCommand::Release:
        Input::PointerUp(0, at[0]);
        Frames(1);
        break;
      case ScriptCommand::Drag:
      case ScriptCommand::Stroke: Sweep(at, n[0]); break;
      case ScriptCommand::WaitFor: {
        const ScriptPoint& p = c.points[0];
        long frames = std::lround(n[0] / FrameSeconds());
        long waited = 0;
        // The search comes before the first frame, so something already shown costs no waiting.
        // With 0 seconds it is a single check without frames.
        while (!SceneInspector::Find(p.name, p.index) && waited < frames && !closed_ && !Device::quitRequested) {
          Frames(1);
          ++waited;
        }
        // Looks once more because the loop also ends when the time runs out, and the name may have
        // appeared in the last frame. A closed window or a quit is not reported as a missing name.
        if (!SceneInspector::Find(p.name, p.index) && !closed_ && !Device::quitRequested) {
          std::ostringstream seconds;
          seconds << n[0];
          StopScript(c, "nothing shown matches " + p.Describe() + " after " + seconds.str() + " s");
        }
        break;
      }
      case ScriptCommand::Wheel:
        Input::Wheel(n[0]);
        Frames(1);
        break;
      case ScriptCommand::Key: PressKey(c.key, n.empty() ? 0.0f : n[0]); break;
      case ScriptCommand::Type: {
        std::string text = c.text;
        // A single word such as $NAME is replaced by that environment variable's value; a lone $
        // or text with a space is typed as it stands.
        if (text.size() > 1 && text[0] == '$' && text.find(' ') == std::string::npos) {
          const char* value = std::getenv(text.c_str() + 1);
          if (!value) {
            Log::Error("script line " + std::to_string(c.line) + ": the environment has no " + text.substr(1));
            // Status 2 sets a missing variable apart from a point that matched nothing, which
            // gives 3.
            scriptStatus_ = 2;
            break;
          }
          text = value;
        }
        Input::TypeText(text);
        Frames(1);
        break;
      }
      case ScriptCommand::Clock: WallClock::Advance(n[0]); break;
      case ScriptCommand::Camera: {
        std::optional<Vector2> look;
        // Three numbers are the size, then x and y; with one number, look stays empty and the
        // camera keeps its place.
        if (n.size() == 3) look = Vector2{n[1], n[2]};
        if (!c.points.empty() && c.points[0].kind == ScriptPoint::World) look = c.points[0].at;
        if (!c.points.empty() && c.points[0].kind == ScriptPoint::Named) {
          const ScriptPoint& p = c.points[0];
          GameObject* o = SceneInspector::Find(p.name, p.index);
          if (!o) {
            StopScript(c, "nothing shown matches " + p.Describe());
            break;
          }
          look = o->transform.position().xy();
        }
        if (Camera* camera = Camera::main) {
          camera->orthographicSize = n[0];
          if (look) {
            Vector3 pos = camera->transform().position();
            // The old z is kept, so the camera moves across the scene without changing its depth.
            camera->transform().SetPosition({look->x, look->y, pos.z});
          }
        }
        Frames(1);
        break;
      }
      case ScriptCommand::Screenshot:
        if (!backend_->CanScreenshot()) {
          Log::Warning("screenshot " + c.text + " skipped: the " + backend_->Name() + " backend draws nothing");
        } else if (backend_->SaveScreenshot(c.text)) {
          Log::Info("screenshot " + c.text);
        } else {
          Log::Error("screenshot " + c.text + " failed");
          // A failed file does not stop the script; it is remembered for the exit status.
          failed = true;
        }
        break;
      case ScriptCommand::Dump: {
        std::string error;
        if (FileSystem::Named().Write(c.text, SceneInspector::Dump().Write() + "\n", error)) {
          Log::Info("dump " + c.text);
        } else {
          Log::Error("dump " + c.text + " failed: " + error);
          failed = true;
        }
        break;
      }
      case ScriptCommand::Quit: Device::Quit(); break;
    }
  }
  // A reason for stopping outranks a failed file, so a script with both returns 2 or 3, not 1.
  return scriptStatus_ != 0 ? scriptStatus_ : failed ? 1 : 0;
}
