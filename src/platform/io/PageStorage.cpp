/*
 * Calls the page's purrvaleSync(false) hook, or does nothing without one.
 */
#ifdef __EMSCRIPTEN__
#include "platform/io/PageStorage.h"

#include <emscripten.h>

void PageStorage::FilesChanged() { EM_ASM(Module.purrvaleSync && Module.purrvaleSync(false)); }
#endif
