#pragma once

#include <gtest/gtest.h>

// The first line of a test that the web build's suite (under node) cannot run:
// it starts a child process, needs a thread, an audio device, or a kind of
// file that node's file system lacks. The web suite reports it as skipped.
#ifdef __EMSCRIPTEN__
#define PURRVALE_NATIVE_ONLY(why) GTEST_SKIP() << "native only: " why
#else
#define PURRVALE_NATIVE_ONLY(why) static_cast<void>(0)
#endif
