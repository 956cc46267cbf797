#include "platform/sdl/SdlBackend.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/audio/AudioMixer.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/io/Resources.h"
#include "platform/render/SceneDrawer.h"
#include "platform/runtime/DevOverlay.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/WindowSize.h"

struct SdlBackend::Impl {
  SDL_Window* window = nullptr;
  bool soundPaused = false;  // by a minimise
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlRenderer> drawer;
  SdlInput input;
  DrawList list;
  Uint64 frameStart = 0;
  bool presentedOnce = false;
  bool events = false;   // since the last frame drawn
  bool exposed = false;  // the window's pixels were shown over: show all of them again
  int stillFrames = 0;   // drawn running that changed nothing, with no event
  int skipped = 0;       // frames not drawn since the last one drawn
  int arrivals = 0;      // Resources::Arrivals when last drawn
};

namespace {
// A window that has shown the same for this many frames (and had no event)
// is drawn again only every kStillEvery-th frame, until something changes.
constexpr int kStillFrames = 40;
constexpr int kStillEvery = 4;
}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(int width, int height, bool offscreen, std::string& error) {
  if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // One event per press: no mouse events made from touches, no touches from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlBackend> b(new SdlBackend());
  b->offscreen_ = offscreen;
  b->impl_ = std::make_unique<Impl>();
  SDL_Rect usable{};
#ifdef __EMSCRIPTEN__
  const bool fitDisplay = false;  // the page is the display, and the window its size
#else
  const bool fitDisplay = !offscreen;
#endif
  if (fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    WindowSize fitted = FitWindow({width, height}, usable.w, usable.h);
    if (fitted.width != width || fitted.height != height)
      Log::Info("window: " + std::to_string(fitted.width) + "x" + std::to_string(fitted.height) +
                " to fit the display");
    width = fitted.width, height = fitted.height;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  b->impl_->window = SDL_CreateWindow("Purrvale", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!b->impl_->window) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(b->impl_->window, 160, 160);
  // The window wears the game's icon, the one the desktop shows.
  if (auto icon = Resources::Find("Icon/purrvale", {".png"})) {
    if (SDL_Surface* picture = IMG_Load(icon->c_str())) {
      SDL_SetWindowIcon(b->impl_->window, picture);
      SDL_FreeSurface(picture);
    }
  }
  // The software renderer draws into the window's own pixels; without this
  // SDL would show them through an OpenGL texture (Mesa's, offscreen), at
  // several times the cost of the drawing.
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (asked && SDL_strcasecmp(asked, "software") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!offscreen) b->impl_->renderer = SDL_CreateRenderer(b->impl_->window, -1, SDL_RENDERER_ACCELERATED);
  if (!b->impl_->renderer) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    b->impl_->renderer = SDL_CreateRenderer(b->impl_->window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!b->impl_->renderer) {
    error = SDL_GetError();
    return nullptr;
  }
  b->impl_->drawer = std::make_unique<SdlRenderer>(b->impl_->renderer);
  b->SyncSize();
  Log::Info("renderer: " + b->RendererName());
  b->impl_->frameStart = SDL_GetPerformanceCounter();
  return b;
}

void SdlBackend::KeepFirstFrame() {
#ifndef __EMSCRIPTEN__
  std::string kept = Device::DataFolder() + "/first-frame.copies";
  impl_->drawer->KeepFirstFrame(Device::dataFolderWritable ? kept : "", {kept, PURRVALE_FIRST_COPIES});
#endif
}

SdlBackend::~SdlBackend() {
  if (!impl_) return;
  impl_->drawer.reset();
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
}

std::string SdlBackend::RendererName() const {
  SDL_RendererInfo info{};
  if (!impl_ || !impl_->renderer || SDL_GetRendererInfo(impl_->renderer, &info) != 0) return "none";
  return info.name;
}

void SdlBackend::SyncSize() {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(impl_->window, &ww, &wh);
  if (SDL_GetRendererOutputSize(impl_->renderer, &ow, &oh) != 0 || ow <= 0 || oh <= 0) ow = ww, oh = wh;
  if (ow != Screen::width || oh != Screen::height) {
    Screen::SetSize(ow, oh);
    // A new window surface: nothing of the last frame is in it.
    if (impl_->drawer) impl_->drawer->ForgetWindow();
  }
  impl_->input.SetScale(ww > 0 ? float(ow) / float(ww) : 1.0f, wh > 0 ? float(oh) / float(wh) : 1.0f);
}

bool SdlBackend::PollEvents() {
#ifdef __EMSCRIPTEN__
  // The game's place on the page (src/platform/web/page/screen.js) changes
  // with the phone's rotation and the browser's bars.
  int pageWidth = EM_ASM_INT(return Module.purrvaleView ? Module.purrvaleView.width : window.innerWidth);
  int pageHeight = EM_ASM_INT(return Module.purrvaleView ? Module.purrvaleView.height : window.innerHeight);
  // Pictures that reached the page since: drawn in full where they were missing.
  if (impl_->arrivals != Resources::Arrivals()) {
    impl_->arrivals = Resources::Arrivals();
    impl_->drawer->ForgetWindow();
  }
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(impl_->window, &windowWidth, &windowHeight);
  if (pageWidth > 0 && pageHeight > 0 && (pageWidth != windowWidth || pageHeight != windowHeight)) {
    SDL_SetWindowSize(impl_->window, pageWidth, pageHeight);
    SyncSize();
  }
#endif
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    impl_->events = true;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) impl_->exposed = true;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      SyncSize();
      continue;
    }
    // Minimised, the game goes on without a sound; back, the music carries on
    // from where it stopped.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED && !impl_->soundPaused) {
      AudioMixer::PauseAll(true);
      impl_->soundPaused = true;
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_RESTORED && impl_->soundPaused) {
      AudioMixer::PauseAll(false);
      impl_->soundPaused = false;
    }
    int ww = 0, wh = 0;
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    if (!impl_->input.Handle(e, ww, wh)) open = false;
  }
  // F11 switches between the window and the whole screen.
  if (!offscreen_ && Input::GetKeyDown(KeyCode::F11)) {
    bool full = SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(impl_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SyncSize();
  }
  return open;
}

SdlRenderer& SdlBackend::drawer() { return *impl_->drawer; }

void SdlBackend::DrawFrame() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  SceneDrawer::Build(impl_->list, w, h);
  DevOverlay::AddTo(impl_->list, w, h);
  impl_->drawer->Draw(impl_->list);
}

void SdlBackend::CopyWindowOpaque() { impl_->drawer->CopyWindowOpaque(); }

void SdlBackend::Present() {
  // A minimised window shows nothing: the garden goes on, undrawn.
  if (!offscreen_ && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_MINIMIZED)) return;
  Impl& im = *impl_;
  if (!offscreen_ && im.stillFrames >= kStillFrames && !im.events && ++im.skipped < kStillEvery) return;
  im.skipped = 0;
  DrawFrame();
  // A software window shows only the parts that changed (nothing when none did).
  const std::vector<SDL_Rect>* parts = im.exposed ? nullptr : im.drawer->ChangedParts();
  im.stillFrames = parts && parts->empty() && !im.events ? im.stillFrames + 1 : 0;
  im.events = im.exposed = false;
  if (!parts)
    SDL_RenderPresent(im.renderer);
  else if (!parts->empty())
    SDL_UpdateWindowSurfaceRects(im.window, parts->data(), int(parts->size()));
  if (!impl_->presentedOnce) {
    impl_->presentedOnce = true;
#ifdef __GLIBC__
    // From now on blocks of 64 KB and more (decoded pictures and sounds) get
    // pages of their own, given back when freed. With the threshold glibc
    // raises as large blocks come and go they were carved from the heap,
    // and an hour of play left it 16 MB of holes (540x1170 peaked at 91 MB
    // instead of 84). Not before: the first frame decodes many pictures at
    // once, and fresh pages for each would cost it 10 ms.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
    Log::Info("first frame presented");
  }
}

bool SdlBackend::ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) {
  SDL_GetRendererOutputSize(impl_->renderer, &width, &height);
  rgba.assign(size_t(width) * size_t(height) * 4, 0);
  return SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
}

bool SdlBackend::SaveScreenshot(const std::string& pngPath) {
  // Draw the current frame, read it before it is shown (a shown buffer may be gone).
  DrawFrame();
  std::vector<unsigned char> rgba;
  int w = 0, h = 0;
  bool ok = ReadPixels(rgba, w, h);
  if (ok) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    ok = surface && IMG_SavePNG(surface, pngPath.c_str()) == 0;
    if (!ok) Log::Error(std::string("cannot write ") + pngPath + ": " + IMG_GetError());
    if (surface) SDL_FreeSurface(surface);
  }
  SDL_RenderPresent(impl_->renderer);
  return ok;
}

void SdlBackend::WaitForNextFrame(double frameSeconds) {
#ifdef __EMSCRIPTEN__
  // The browser calls each frame when it is time; a wait here would only spin.
  (void)frameSeconds;
  return;
#endif
  Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 target = impl_->frameStart + Uint64(frameSeconds * double(freq));
  Uint64 now = SDL_GetPerformanceCounter();
  if (!offscreen_ && now < target) {
    // The system wakes us (a fraction of a millisecond late at most).
    std::this_thread::sleep_for(std::chrono::microseconds((target - now) * 1000000 / freq));
  }
  now = SDL_GetPerformanceCounter();
  // A frame that ran late starts the next one now, without catching up.
  impl_->frameStart = now > target + freq / 10 ? now : std::max(target, impl_->frameStart);
  if (offscreen_) impl_->frameStart = now;
}
