#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Camera.h"
#include "platform/Input.h"

struct SdlBackend::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  Uint64 frameStart = 0;
};

std::unique_ptr<SdlBackend> SdlBackend::Create(int width, int height, bool offscreen, std::string& error) {
  if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlBackend> b(new SdlBackend());
  b->offscreen_ = offscreen;
  b->impl_ = std::make_unique<Impl>();
  Uint32 flags = SDL_WINDOW_RESIZABLE | (offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  b->impl_->window = SDL_CreateWindow("Purrvale", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!b->impl_->window) {
    error = SDL_GetError();
    return nullptr;
  }
  b->impl_->renderer = SDL_CreateRenderer(b->impl_->window, -1, offscreen ? SDL_RENDERER_SOFTWARE : 0);
  if (!b->impl_->renderer) b->impl_->renderer = SDL_CreateRenderer(b->impl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!b->impl_->renderer) {
    error = SDL_GetError();
    return nullptr;
  }
  Screen::SetSize(width, height);
  b->impl_->frameStart = SDL_GetPerformanceCounter();
  return b;
}

SdlBackend::~SdlBackend() {
  if (!impl_) return;
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
}

bool SdlBackend::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: return false;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Screen::SetSize(e.window.data1, e.window.data2);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          Input::PointerDown(0, {float(e.button.x), float(Screen::height - e.button.y)});
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          Input::PointerUp(0, {float(e.button.x), float(Screen::height - e.button.y)});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          Input::PointerMove(0, {float(e.motion.x), float(Screen::height - e.motion.y)});
        break;
      case SDL_MOUSEWHEEL: Input::Wheel(float(e.wheel.y)); break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Input::KeyDown(KeyCode::Escape);
        break;
      case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Input::KeyUp(KeyCode::Escape);
        break;
      default: break;
    }
  }
  return true;
}

void SdlBackend::Present() {
  Color c = Camera::main ? Camera::main->backgroundColor : Color::black();
  SDL_SetRenderDrawColor(impl_->renderer, Uint8(c.r * 255), Uint8(c.g * 255), Uint8(c.b * 255), 255);
  SDL_RenderClear(impl_->renderer);
  SDL_RenderPresent(impl_->renderer);
}

bool SdlBackend::SaveScreenshot(const std::string& pngPath) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return false;
  // Draw the frame again so the picture is the current one.
  Present();
  bool ok = SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels, surface->pitch) == 0 &&
            IMG_SavePNG(surface, pngPath.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

void SdlBackend::WaitForNextFrame(double frameSeconds) {
  Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 target = impl_->frameStart + Uint64(frameSeconds * double(freq));
  Uint64 now = SDL_GetPerformanceCounter();
  if (!offscreen_ && now < target) SDL_Delay(Uint32((target - now) * 1000 / freq));
  impl_->frameStart = SDL_GetPerformanceCounter();
}
