#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/core/Device.h"
#include "platform/input/Input.h"
#include "platform/io/Resources.h"
#include "platform/runtime/Application.h"

// The screen stays awake while the game asks (src/platform/web/page/sound.js).
EM_JS(void, KeepScreenAwake, (int on), {
  if (Module.purrvaleKeepAwake) Module.purrvaleKeepAwake(on);
});

namespace {

std::unique_ptr<Application> running;
double nextFrameAt = 0;  // ms, the page's clock
long frames = 0;
bool halted = false;
int keptAwake = -1;

void Frame() {
  if (halted) return;
  if (Device::quitRequested || running->closed()) {
    emscripten_cancel_main_loop();
    // After a cloud load the page loads again, once the files are written;
    // otherwise a goodbye screen offers to play again.
    if (Device::restartRequested)
      EM_ASM(Module.purrvaleRestart());
    else
      EM_ASM(Module.purrvaleSync && Module.purrvaleSync(true); Module.purrvaleEnded && Module.purrvaleEnded(););
    return;
  }
  // The browser may call more often than the game's frame rate (a fast
  // screen, or no limit at all): such calls wait for the next frame's time.
  double now = emscripten_get_now();
  double interval = 1000.0 / double(std::max(1, Device::targetFrameRate));
  if (now < nextFrameAt - 2.0) return;
  nextFrameAt = now - nextFrameAt > interval ? now + interval : nextFrameAt + interval;
  if (keptAwake != int(Device::neverSleep)) {
    keptAwake = int(Device::neverSleep);
    KeepScreenAwake(keptAwake);
  }
  running->RunFrame();
  if (++frames == 1) EM_ASM(Module.purrvaleFirstFrame && Module.purrvaleFirstFrame());
}

}  // namespace

// Called by the page (src/platform/web/page).
extern "C" {

// The browser's back button: the device's back key.
EMSCRIPTEN_KEEPALIVE void purrvale_back() {
  Input::KeyDown(KeyCode::Escape);
  Input::KeyUp(KeyCode::Escape);
}

// Another tab took the game over: no frame runs here any more.
EMSCRIPTEN_KEEPALIVE void purrvale_halt() {
  halted = true;
  emscripten_cancel_main_loop();
}

// Files the page fetched after the start are in place.
EMSCRIPTEN_KEEPALIVE void purrvale_files_arrived() { Resources::FilesArrived(); }

// Frames the game ran (the frame loop's rate, for the browser check).
EMSCRIPTEN_KEEPALIVE long purrvale_frames() { return frames; }
}

namespace WebPage {

void Run(std::unique_ptr<Application> app) {
  // Must be set before the loop starts, since Frame dereferences it unchecked.
  running = std::move(app);
  // 0: every animation frame of the browser (Frame keeps to the game's rate).
  emscripten_set_main_loop(Frame, 0, 1);
  __builtin_unreachable();
}

}  // namespace WebPage
#endif
