/*
 * Writes log lines to stderr and to a file of limited size, and can keep them in memory for tests.
 * The settings, the open file and its byte count live in one LogState, made on first use. Write
 * holds the state's mutex throughout, so lines from several threads stay whole and starting a new
 * file cannot overlap with another write. Nothing reaches a file until OpenFile has been called.
 */
#include "platform/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <sys/stat.h>

namespace {

struct LogState {
  std::mutex mutex;
  Log::Level minimum = Log::Level::Info;
  bool toStderr = true;
  FILE* file = nullptr;
  std::string path;
  long bytes = 0;  // in the file so far
  long maxBytes = Log::kMaxFileBytes;
  bool capturing = false;
  std::vector<std::string> captured;

  LogState() {
    const char* env = std::getenv("PURRVALE_LOG");
    if (env && std::strcmp(env, "debug") == 0) minimum = Log::Level::Debug;
    // "quiet" silences stderr only; an open log file still gets its lines.
    if (env && std::strcmp(env, "quiet") == 0) toStderr = false;
  }
};

LogState& State() {
  // Built on the first call, so logging also works from the initializers of other static objects.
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

// Opens the log file for appending (or afresh): never through a link, never a
// pipe that would wait for a reader, only a regular file. (The game keeps
// aside anything else at the log's name before it opens the log.)
FILE* OpenLogFile(const std::string& path, bool afresh) {
  const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (afresh ? O_TRUNC : O_APPEND);
  int fd = ::open(path.c_str(), flags, 0644);
  struct stat st {};
  // A pipe that already has a reader does open, so the type is checked too, on the descriptor that
  // will be written.
  if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd);
    fd = -1;
  }
  if (fd < 0) {
    // Printed directly, because the callers hold the log's mutex and Log::Write would lock it a
    // second time.
    std::fprintf(stderr, "[warning] the log %s is no regular file to write: logging to stderr only\n", path.c_str());
    return nullptr;
  }
  FILE* file = ::fdopen(fd, afresh ? "w" : "a");
  if (!file) ::close(fd);
  return file;
}

}  // namespace

void Log::Write(Level level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Before the level check, so tests also see lines that are too low to be written.
  if (s.capturing) s.captured.emplace_back(text);
  if (level < s.minimum) return;
  // The length is passed because a string_view need not end in a null character.
  if (s.toStderr) std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), int(text.size()), text.data());
  if (s.file) {
    std::string line = std::string("[") + Prefix(level) + "] ";
    line.append(text);
    line += '\n';
    // The line counts with its prefix and newline. With a limit of 100 and 90 bytes written, a
    // line of 9 still fits and one of 10 starts a new file.
    if (s.bytes + long(line.size()) >= s.maxBytes) {
      // One old file is kept; the current one starts again.
      std::fclose(s.file);
      std::rename(s.path.c_str(), (s.path + ".1").c_str());
      s.file = OpenLogFile(s.path, true);
      s.bytes = 0;
      if (!s.file) return;
      // A line that fills the file on its own is cut to fit.
      if (long(line.size()) >= s.maxBytes) {
        // With a limit of 100 the line keeps 99 bytes, the last one a newline. At least one byte
        // is kept, as back() needs it.
        line.resize(std::size_t(std::max(1L, s.maxBytes - 1)));
        line.back() = '\n';
      }
    }
    std::fwrite(line.data(), 1, line.size(), s.file);
    // Flushed after each line, so that a crash does not lose lines still in the buffer.
    std::fflush(s.file);
    s.bytes += long(line.size());
  }
}

void Log::SetMinimumLevel(Level level) { State().minimum = level; }
void Log::SetStderr(bool on) { State().toStderr = on; }

void Log::OpenFile(const std::string& path, long maxBytes) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = path.empty() ? nullptr : OpenLogFile(path, false);
  s.path = path;
  s.maxBytes = maxBytes;
  s.bytes = 0;
  // Text left from earlier runs counts towards the limit. A failed ftell gives -1, which becomes
  // 0.
  if (s.file && std::fseek(s.file, 0, SEEK_END) == 0) s.bytes = std::max(0L, std::ftell(s.file));
}

void Log::StartCapture() {
  std::lock_guard lock(State().mutex);
  State().capturing = true;
  State().captured.clear();
}

// The captured lines stay readable until the next StartCapture clears them.
void Log::StopCapture() {
  std::lock_guard lock(State().mutex);
  State().capturing = false;
}

const std::vector<std::string>& Log::Captured() { return State().captured; }

bool Log::Contains(std::string_view fragment) { return Count(fragment) > 0; }

// Counts lines, not occurrences: a line that holds the fragment twice adds one.
int Log::Count(std::string_view fragment) {
  std::lock_guard lock(State().mutex);
  int n = 0;
  for (const std::string& line : State().captured)
    if (line.find(fragment) != std::string::npos) ++n;
  return n;
}
