#pragma once

// In the web page the data folder lives in the page's IndexedDB, loaded
// before the game starts and written back shortly after each save and when
// the page is hidden.
namespace PageStorage {

// Files of the data folder changed: write the folder back soon. Nothing to
// do natively.
#ifdef __EMSCRIPTEN__
void FilesChanged();
#else
inline void FilesChanged() {}
#endif

}  // namespace PageStorage
