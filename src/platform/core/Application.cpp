/*
 * Drives the game frame by frame, either freely through Run or from a list of commands through
 * RunScript. Both go through RunFrame, and both end early once the window closes or a quit is
 * requested. Script commands feed Input first and then run frames, so that the scene sees each
 * change.
 */
#include "platform/core/Application.h"

#include <chrono>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/core/Device.h"
#include "platform/input/Input.h"
#include "platform/io/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/WallClock.h"

namespace {
double Seconds() {
  using namespace std::chrono;
  // A steady clock, so setting the system time cannot make a frame negative or huge.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
// A target of zero or less falls back to 60 and keeps the division valid.
double FrameSeconds() { return 1.0 / double(Device::targetFrameRate > 0 ? Device::targetFrameRate : 60); }
}  // namespace

Application::Application(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

void Application::RunFrame() {
  if (!backend_->PollEvents()) {
    closed_ = true;
    return;
  }
  double now = Seconds();
  float dt = float(FrameSeconds());
  // The first frame has no earlier start to measure from and takes the nominal step. After a 3 s
  // stall the scene still advances only 0.1 s.
  if (!fixedStep && lastFrameStart_ >= 0.0) dt = float(std::min(now - lastFrameStart_, 0.1));
  lastFrameStart_ = now;
  Scene::Current().Step(dt);
  backend_->Present();
  Input::EndFrame();
  backend_->WaitForNextFrame(FrameSeconds());
}

void Application::Frames(long count) {
  for (long i = 0; i < count && !closed_ && !Device::quitRequested; ++i) RunFrame();
}

void Application::Run(std::optional<long> maxFrames) {
  for (long n = 0; !closed_ && !Device::quitRequested; ++n) {
    if (maxFrames && n >= *maxFrames) break;
    RunFrame();
  }
}

bool Application::RunScript(const Script& script) {
  bool ok = true;
  // Script points are from the top-left; the input model counts from the bottom.
  auto point = [](float x, float y) { return Vector2(x, float(Screen::height) - y); };
  for (const ScriptCommand& c : script.commands()) {
    if (closed_ || Device::quitRequested) break;
    const auto& n = c.numbers;
    switch (c.kind) {
      case ScriptCommand::Wait:
        // Half a second at 60 frames a second is 30 frames; a wait under half a frame rounds to
        // none.
        Frames(std::lround(n[0] / FrameSeconds()));
        break;
      case ScriptCommand::Tap:
        Input::PointerDown(0, point(n[0], n[1]));
        // Down and up get a frame each, so the scene sees the pointer held before it is let go.
        Frames(1);
        Input::PointerUp(0, point(n[0], n[1]));
        Frames(1);
        break;
      case ScriptCommand::Press:
        Input::PointerDown(0, point(n[0], n[1]));
        // The pointer stays down through later commands until a Release.
        Frames(1);
        break;
      case ScriptCommand::Release:
        Input::PointerUp(0, point(n[0], n[1]));
        Frames(1);
        break;
      case ScriptCommand::Drag: {
        Vector2 from = point(n[0], n[1]), to = point(n[2], n[3]);
        // At least one step, so a drag of zero seconds still reaches its end. Half a second at 60
        // gives 30 moves, plus one frame each for down and up.
        long steps = std::max(1L, std::lround(n[4] / FrameSeconds()));
        Input::PointerDown(0, from);
        Frames(1);
        for (long i = 1; i <= steps; ++i) {
          Input::PointerMove(0, Lerp(from, to, float(i) / float(steps)));
          Frames(1);
        }
        Input::PointerUp(0, to);
        Frames(1);
        break;
      }
      case ScriptCommand::Wheel:
        Input::Wheel(n[0]);
        Frames(1);
        break;
      case ScriptCommand::Key:
        Input::KeyDown(KeyCode::Escape);
        Frames(1);
        Input::KeyUp(KeyCode::Escape);
        break;
      case ScriptCommand::Clock:
        WallClock::Advance(n[0]);
        break;
      case ScriptCommand::Camera:
        if (Camera* camera = Camera::main) {
          camera->orthographicSize = n[0];
          // One number sets the size alone; three also place the camera, keeping its z.
          if (n.size() == 3) {
            Vector3 at = camera->transform().position();
            camera->transform().SetPosition({n[1], n[2], at.z});
          }
        }
        Frames(1);
        break;
      case ScriptCommand::Screenshot:
        // A backend that cannot draw is no failure, so headless runs of the same script still
        // return true.
        if (!backend_->CanScreenshot()) {
          Log::Warning("screenshot " + c.text + " skipped: the " + backend_->Name() + " backend draws nothing");
        } else if (backend_->SaveScreenshot(c.text)) {
          Log::Info("screenshot " + c.text);
        } else {
          Log::Error("screenshot " + c.text + " failed");
          // The script carries on after a failed screenshot; only the result remembers it.
          ok = false;
        }
        break;
      case ScriptCommand::Quit:
        Device::Quit();
        break;
    }
  }
  return ok;
}
