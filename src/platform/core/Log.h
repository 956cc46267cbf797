#pragma once

#include <string>
#include <string_view>
#include <vector>

// The developers' log: every line goes to stderr and to a log file in the data
// folder. Players never see it. Tests can capture lines to check diagnostics.
class Log {
 public:
  enum class Level { Debug, Info, Warning, Error };

  static void Debug(std::string_view text) { Write(Level::Debug, text); }
  static void Info(std::string_view text) { Write(Level::Info, text); }
  static void Warning(std::string_view text) { Write(Level::Warning, text); }
  static void Error(std::string_view text) { Write(Level::Error, text); }
  static void Write(Level level, std::string_view text);

  // Lines below this level are dropped (default Info; PURRVALE_LOG=debug lowers it).
  static void SetMinimumLevel(Level level);
  static void SetStderr(bool on);
  // Appends to this file from now on; an empty path closes it. The file is
  // kept below maxBytes: a line that would reach it first moves the file to
  // PATH.1 (replacing the one there) and starts it afresh.
  static constexpr long kMaxFileBytes = 1 << 20;
  static void OpenFile(const std::string& path, long maxBytes = kMaxFileBytes);

  // Capture keeps every written line (without level prefix) for tests.
  static void StartCapture();
  static void StopCapture();
  static const std::vector<std::string>& Captured();
  static bool Contains(std::string_view fragment);
  static int Count(std::string_view fragment);
};
