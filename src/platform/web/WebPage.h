#pragma once

#include <memory>

class Application;

// The game as a web page: the browser drives the frame loop, and the data
// folder lives in the page's IndexedDB, loaded before the game starts and
// written back shortly after each save and when the page is hidden.
namespace WebPage {

// The data folder in the page's file system.
inline constexpr const char* kDataFolder = "/data";

// Hands the frame loop to the browser; does not return.
[[noreturn]] void Run(std::unique_ptr<Application> app);

// Files of the data folder changed: write the folder back soon. Nothing to
// do natively.
#ifdef __EMSCRIPTEN__
void FilesChanged();
#else
inline void FilesChanged() {}
#endif

}  // namespace WebPage
