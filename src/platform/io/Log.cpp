/*
 * Sends a message to as many as three places: a list in memory while capturing, stderr, and a file
 * opened by OpenFile. All of them hang on one LogState, made on first use, when PURRVALE_LOG may
 * lower the minimum level or turn stderr off. Write holds the mutex for the whole message, so
 * lines from several threads do not mix.
 */
#include "platform/io/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

struct LogState {
  std::mutex mutex;
  Log::Level minimum = Log::Level::Info;
  bool toStderr = true;
  FILE* file = nullptr;
  bool capturing = false;
  std::vector<std::string> captured;

  LogState() {
    const char* env = std::getenv("PURRVALE_LOG");
    if (env && std::strcmp(env, "debug") == 0) minimum = Log::Level::Debug;
    if (env && std::strcmp(env, "quiet") == 0) toStderr = false;
  }
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(Log::Level level) {
  switch (level) {
    case Log::Level::Debug: return "debug";
    case Log::Level::Info: return "info";
    case Log::Level::Warning: return "warning";
    case Log::Level::Error: return "error";
  }
  return "info";
}

}  // namespace

void Log::Write(Level level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Captured before the level check, so Contains and Count also see messages too minor to print.
  if (s.capturing) s.captured.emplace_back(text);
  if (level < s.minimum) return;
  if (s.toStderr) std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), int(text.size()), text.data());
  if (s.file) {
    std::fprintf(s.file, "[%s] %.*s\n", Prefix(level), int(text.size()), text.data());
    std::fflush(s.file);
  }
}

void Log::SetMinimumLevel(Level level) { State().minimum = level; }
void Log::SetStderr(bool on) { State().toStderr = on; }

void Log::OpenFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  // An empty path, or a file that cannot be opened, leaves file null, and Write then skips it.
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::StartCapture() {
  std::lock_guard lock(State().mutex);
  State().capturing = true;
  State().captured.clear();
}

void Log::StopCapture() {
  std::lock_guard lock(State().mutex);
  State().capturing = false;
}

const std::vector<std::string>& Log::Captured() { return State().captured; }

bool Log::Contains(std::string_view fragment) { return Count(fragment) > 0; }

// Takes the mutex itself, which is not recursive: never call it, or Contains, with the lock held.
int Log::Count(std::string_view fragment) {
  std::lock_guard lock(State().mutex);
  int n = 0;
  for (const std::string& line : State().captured)
    if (line.find(fragment) != std::string::npos) ++n;
  return n;
}
