#pragma once

#include <csignal>
#include <string>

// What the game asks of the device: where its private data lives, the
// system language, keeping the screen awake, the frame rate it wants,
// quitting, and opening an address in the system's browser.
class Device {
 public:
  // The private data folder, created on first use. --data-dir overrides it.
  static const std::string& DataFolder();
  static void SetDataFolder(const std::string& folder);

  // The system language as a name ("Korean", "English", ...), from the
  // environment (LC_ALL, LC_MESSAGES, LANG), or set by a test.
  static std::string SystemLanguage();
  static void SetSystemLanguage(const std::string& language);

  static inline bool neverSleep = false;
  static inline int targetFrameRate = 60;

  static void Quit() { quitRequested = true; }
  static inline volatile std::sig_atomic_t quitRequested = 0;
  // The game quits to start again by itself (after a cloud load): the
  // desktop game runs itself again with the same arguments, the page reloads.
  static inline bool restartRequested = false;
  // The process's exit status once the game quits (non-zero after a failed start).
  static inline int exitCode = 0;
  // False when the data folder was found read-only at start: the game runs,
  // and its saves fail and say so.
  static inline bool dataFolderWritable = true;

  // Opens a web address with the system's opener, without a shell.
  // Only http and https addresses are opened.
  static bool OpenURL(const std::string& url);
  // Test hook: the last address asked for.
  static inline std::string lastOpenedURL;
  static inline bool openURLsForReal = true;
};
