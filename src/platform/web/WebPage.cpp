#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"

#include <emscripten.h>

#include "platform/core/Device.h"
#include "platform/runtime/Application.h"

namespace {

std::unique_ptr<Application> running;

void Frame() {
  if (Device::quitRequested || running->closed()) {
    emscripten_cancel_main_loop();
    // After a cloud load the page loads again, once the files are written.
    if (Device::restartRequested)
      EM_ASM(Module.purrvaleRestart());
    else
      EM_ASM(Module.purrvaleSync && Module.purrvaleSync(true));
    return;
  }
  running->RunFrame();
}

}  // namespace

namespace WebPage {

void Run(std::unique_ptr<Application> app) {
  running = std::move(app);
  // 0: every animation frame of the browser.
  emscripten_set_main_loop(Frame, 0, 1);
  __builtin_unreachable();
}

}  // namespace WebPage
#endif
