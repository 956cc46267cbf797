// Under node every test process would have the same pid (emscripten's C
// library answers a constant), and the tests name their temporary folders
// after it: give each test process node's own.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <unistd.h>

EM_JS(int, NodeProcessId, (), { return process.pid; });

extern "C" pid_t getpid(void) { return NodeProcessId(); }
#endif
