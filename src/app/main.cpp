// Purrvale: command line, backend choice and the frame loop.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "content/GameScene.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/WallClock.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/io/CloudSaves.h"
#include "platform/io/FileStore.h"
#include "platform/io/FileSystem.h"
#include "platform/io/FolderLock.h"
#include "platform/render/Fonts.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Script.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/web/WebPage.h"

namespace {

const char* kUsage =
    "usage: purrvale [options]\n"
    "  --data-dir DIR     keep the player's files in DIR (default: the system's app data folder)\n"
    "  --cloud-dir DIR    keep the cloud saved games in DIR (default: 'cloud' beside the data folder)\n"
    "  --cloud-url URL    keep the cloud saved game in the WebDAV folder URL, http://USER@HOST:PORT/PATH/\n"
    "                     (the password comes from the environment variable PURRVALE_CLOUD_PASSWORD)\n"
    "  --headless         run without a window (scripts still draw offscreen for screenshots)\n"
    "  --seed N           seed the random generator with N\n"
    "  --clock \"YYYY-MM-DD HH:MM:SS\"  start the wall clock there; it then runs with game time\n"
    "  --frames N         quit after N frames\n"
    "  --size WxH         window (or offscreen picture) size in pixels (default: 540x1170)\n"
    "  --script FILE      run the commands of FILE, then quit (see below)\n"
    "  --version          show the game's version\n"
    "  --help             show this text\n"
    "\n"
    "A script has one command per line ('#' starts a comment). A point P is X Y in screen\n"
    "pixels from the top-left corner, w:X,Y in garden units, or @NAME[#K], the K-th shown\n"
    "object with that name, component class or path ending:\n"
    "  wait SECONDS | tap P | press P | release P | drag P1 P2 SECONDS\n"
    "  stroke P1 P2 ... Pn SECONDS | wait-for @NAME[#K] SECONDS | wheel DELTA\n"
    "  key NAME [SECONDS] (escape F3 F4 F11 F12 left right up down w a s d plus minus)\n"
    "  type TEXT | type $NAME (an environment variable's value)\n"
    "  clock +SECONDS | clock -SECONDS | camera SIZE [X Y | @NAME] | screenshot FILE.png | dump FILE.json | quit\n"
    "Exit status: 0 done, 1 failed, 2 bad option or script line, 3 a script name matched nothing,\n"
    "4 the data folder is in use by another game, 5 saves failed during the run (the log says\n"
    "whether they were written later).\n";

constexpr std::size_t kMaxScriptBytes = 1 << 20;
// The exit status of a game started on a data folder that another game uses.
constexpr int kFolderInUse = 4;

struct Options {
  std::string dataDir;
  std::string cloudDir;
  std::string cloudUrl;
  bool headless = false;
  std::optional<unsigned long long> seed;
  std::optional<double> clock;
  std::optional<long> frames;
  std::optional<Script> script;
  int width = 540, height = 1170;
};

int Fail(const std::string& message) {
  std::fprintf(stderr, "purrvale: %s\n(see purrvale --help)\n", message.c_str());
  return 2;
}

// Digits only: no sign, no spaces, at most 18 of them.
bool ParseWhole(const std::string& text, long long& out) {
  if (text.empty() || text.size() > 18) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  out = std::stoll(text);
  return true;
}

// Reads every option and the script before anything is touched; returns an exit
// status when the run must not start.
std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option's value; the next option is never taken for one.
    std::string missing;
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      if (std::string next = argv[i + 1]; next.rfind("--", 0) == 0) {
        missing = " (" + next + " is an option)";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--version") {
      std::puts("purrvale " PURRVALE_VERSION);
      return 0;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir) || o.dataDir.empty()) return Fail("--data-dir needs a folder" + missing);
    } else if (a == "--cloud-dir") {
      if (!value(o.cloudDir) || o.cloudDir.empty()) return Fail("--cloud-dir needs a folder" + missing);
    } else if (a == "--cloud-url") {
      if (!value(o.cloudUrl) || o.cloudUrl.empty()) return Fail("--cloud-url needs an address" + missing);
      if (auto problem = CloudSaves::ServerAddressProblem(o.cloudUrl)) return Fail("--cloud-url: " + *problem);
    } else if (a == "--seed") {
      if (!value(v) || !ParseWhole(v, n) || n < 0) return Fail("--seed needs a whole number" + missing);
      o.seed = (unsigned long long)n;
    } else if (a == "--clock") {
      if (!value(v) || !(o.clock = WallClock::Parse(v))) return Fail("--clock needs \"YYYY-MM-DD HH:MM:SS\"" + missing);
    } else if (a == "--frames") {
      if (!value(v) || !ParseWhole(v, n) || n < 0) return Fail("--frames needs a whole number" + missing);
      o.frames = long(n);
    } else if (a == "--size") {
      int w = 0, h = 0;
      char extra = 0;
      if (!value(v) || std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w < 100 || h < 100 || w > 8192 ||
          h > 8192)
        return Fail("--size needs WIDTHxHEIGHT in pixels, from 100 to 8192, like 1080x2340" + missing);
      o.width = w;
      o.height = h;
    } else if (a == "--script") {
      if (!value(v)) return Fail("--script needs a file" + missing);
      // A regular file only: a folder would read as an empty script, a pipe would wait.
      FileSystem::ReadResult text = FileSystem::Named().Read(v, kMaxScriptBytes);
      if (text.status != FileSystem::ReadStatus::Ok) return Fail("cannot read script " + v + ": " + text.error);
      std::string error;
      o.script = Script::Parse(text.data, error);
      if (!o.script) return Fail(v + ": " + error);
    } else {
      return Fail("unknown option " + a);
    }
  }
  if (!o.cloudDir.empty() && !o.cloudUrl.empty()) return Fail("--cloud-dir and --cloud-url cannot go together");
  return std::nullopt;
}

bool HasDisplay() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

std::unique_ptr<Backend> ChooseBackend(const Options& o) {
  std::string error;
  bool wantWindow = !o.headless && HasDisplay();
  if (!o.headless && !HasDisplay()) Log::Warning("no display found: running headless");
  // A scripted headless run still draws offscreen, so screenshots work anywhere.
  if (wantWindow || o.script) {
    if (!Fonts::CheckInstalled(error)) {
      Log::Error(error);
      return nullptr;
    }
    if (auto sdl = SdlBackend::Create(o.width, o.height, !wantWindow, error)) {
      sdl->KeepFirstFrame();
      return sdl;
    }
    Log::Warning("no SDL video (" + error + "): running headless without drawing");
  }
  return std::make_unique<HeadlessBackend>();
}

#ifndef __EMSCRIPTEN__
// Marks a run that a cloud load started again.
constexpr const char* kRestartedVariable = "PURRVALE_RESTARTED";
#endif

// A cloud load ends the run to start again from the loaded files: the game
// runs itself again, the same program with the same arguments (no shell).
// A scripted run started that way does not start once more, or its script
// would load again and again.
void RestartIfAsked(char** argv, bool scripted) {
#ifndef __EMSCRIPTEN__
  if (!Device::restartRequested) return;
  if (scripted && std::getenv(kRestartedVariable)) {
    Log::Info("restart: this scripted run was itself a restart; quitting instead");
    return;
  }
  Log::Info("restart: starting again from the loaded files");
  // Every thread of the cloud service ends first.
  CloudSaves::SetActive(nullptr);
  Log::OpenFile("");
  std::fflush(nullptr);
  ::setenv(kRestartedVariable, "1", 1);
  ::execv("/proc/self/exe", argv);
  std::fprintf(stderr, "purrvale: could not start again: %s\n", std::strerror(errno));
#else
  (void)argv;
  (void)scripted;
#endif
}

// Ctrl-C, SIGTERM and SIGHUP end the game the ordinary way, so queued saves are written.
void RequestQuit(int) { Device::quitRequested = true; }

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // One malloc arena for every thread: pictures decoded on the reading
  // threads are freed into the arena they came from, and with an arena per
  // thread that memory stayed out of the main thread's reach (a 20-minute
  // play peaked at 101 MB instead of 75).
  mallopt(M_ARENA_MAX, 1);
#endif
  Options o;
  if (auto status = ParseOptions(argc, argv, o)) return *status;

  if (!o.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(o.dataDir, ec);
    if (ec) return Fail("cannot make data folder " + o.dataDir + ": " + ec.message());
    Device::SetDataFolder(o.dataDir);
  }
  // One game per data folder: a second one would save over the first one's progress.
  std::string lockError;
  switch (FolderLock::Take(Device::DataFolder(), lockError)) {
    case FolderLock::Result::Taken: break;
    case FolderLock::Result::InUse: std::fprintf(stderr, "purrvale: %s\n", lockError.c_str()); return kFolderInUse;
    case FolderLock::Result::Failed: std::fprintf(stderr, "purrvale: %s\n", lockError.c_str()); return 1;
    case FolderLock::Result::ReadOnly:
      // The game runs; every save fails, the player is told, and the run ends 5.
      std::fprintf(stderr, "purrvale: %s\n", lockError.c_str());
      Device::dataFolderWritable = false;
      break;
  }
  if (!o.cloudDir.empty()) CloudSaves::UseFolder(o.cloudDir);
  if (!o.cloudUrl.empty()) {
    const char* password = std::getenv("PURRVALE_CLOUD_PASSWORD");
    std::string error;
    if (!CloudSaves::UseServer(o.cloudUrl, password ? password : "", error)) return Fail("--cloud-url: " + error);
  }
  // A pipe, a folder or a link in the log's place is kept aside, not written through.
  const std::string logPath = Device::DataFolder() + "/purrvale.log";
  std::string asideError;
  std::optional<std::string> logAside = FileStore().KeepAsideUnlessRegular(logPath, asideError);
  Log::OpenFile(logPath);
  if (logAside)
    Log::Warning("the log " + logPath + " was no regular file: kept as " + *logAside + ", a new log begins");
  Random::InitState(o.seed.value_or((unsigned long long)std::random_device{}()));
  if (o.clock) WallClock::SetFake(*o.clock);

  std::unique_ptr<Backend> backend = ChooseBackend(o);
  if (!backend) {
    Log::OpenFile("");
    return 1;
  }
  // The start goes on while the sound device is tried (and, without one, while the silent stand-in is set up).
  AudioMixer::OpenAside();
  auto app = std::make_unique<Application>(std::move(backend));
  app->fixedStep = o.headless || o.script.has_value();
  std::signal(SIGINT, RequestQuit);
  std::signal(SIGTERM, RequestQuit);
  std::signal(SIGHUP, RequestQuit);
  Log::Info(std::string("backend: ") + app->backend().Name());
  BuildGameScene();
#ifdef __EMSCRIPTEN__
  WebPage::Run(std::move(app));
#endif
  if (o.script) {
    int status = app->RunScript(*o.script);
    if (status != 0 && Device::exitCode == 0) Device::exitCode = status;
  } else {
    app->Run(o.frames);
  }
  // A cloud save or load still on its way is heard out first (a load then
  // writes its files), for at most 15 s.
  if (!CloudSaves::Settle(15)) Log::Warning("cloud: quit before the cloud answered");
  // Tearing the scene down lets every manager finish its work, saves included.
  Scene::Current().Clear();
  if (Device::exitCode == 0) RestartIfAsked(argv, o.script.has_value());
  Log::OpenFile("");
  return Device::exitCode;
}
