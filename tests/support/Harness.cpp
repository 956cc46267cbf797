/*
 * Sets up one run of the game in the process's global state and undoes it afterwards. The
 * constructor makes a private folder, then sets the data folder, language and fake clock before
 * the cloud service, and boots last, so the build function finds them in place. Restart goes
 * through Shutdown, MakeCloud and Boot while keeping the files and the clock.
 */
#include "support/Harness.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>

#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/WallClock.h"
#include "platform/input/Input.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ui/Canvas.h"

namespace fs = std::filesystem;

namespace {
std::atomic<int> harnessCount{0};
}

Harness::Harness(const Options& options, Build build) : options_(options), build_(std::move(build)) {
  // Null when no test is running, so a plain name is used then.
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "harness";
  for (char& c : name)
    if (c == '/') c = '_';
  root_ = (fs::temp_directory_path() /
           ("purrvale-game-" + std::to_string(::getpid()) + "-" + std::to_string(harnessCount++) + "-" + name))
              .string();
  // An earlier process with the same pid may have left a folder of this name.
  fs::remove_all(root_);
  dataFolder_ = root_ + "/data";
  cloudFolder_ = root_ + "/cloud";
  fs::create_directories(dataFolder_);

  previousDataFolder_ = Device::DataFolder();
  Device::SetDataFolder(dataFolder_);
  Device::SetSystemLanguage(options_.language);
  Device::openURLsForReal = false;
  auto clock = WallClock::Parse(options_.clock);
  if (!clock) throw std::invalid_argument("Harness: bad clock " + options_.clock);
  WallClock::SetFake(*clock);
  MakeCloud();
  if (options_.boot) Boot();
}

Harness::~Harness() {
  Shutdown();
  CloudSaves::SetActive(nullptr);
  WallClock::UseSystem();
  Device::SetDataFolder(previousDataFolder_);
  Device::SetSystemLanguage("");
  Device::quitRequested = false;
  Device::exitCode = 0;
  Log::StopCapture();
  std::error_code ec;
  // The error_code form does not throw, so a failed delete cannot escape the destructor.
  fs::remove_all(root_, ec);
}

void Harness::MakeCloud() {
  if (options_.cloud) {
    // Marks that this run has no folder service, which makes Cloud() throw.
    cloud_ = nullptr;
    CloudSaves::SetActive(options_.cloud());
    return;
  }
  auto cloud = std::make_unique<FolderCloudSaves>(cloudFolder_);
  cloud->refuseSignIn = options_.refuseSignIn;
  // The raw pointer is taken before ownership moves to CloudSaves, and is replaced at the next
  // MakeCloud.
  cloud_ = cloud.get();
  CloudSaves::SetActive(std::move(cloud));
}

void Harness::Boot() {
  Shutdown();
  Scene::Current().Clear();
  Input::Reset();
  Device::quitRequested = false;
  Device::restartRequested = false;
  Device::exitCode = 0;
  // Seeded again at each boot, so a restarted run draws the same sequence from the start.
  Random::InitState(options_.seed);
  Log::StartCapture();
  build_(options_);
  booted_ = true;
  Frame();
}

void Harness::Shutdown() {
  if (!booted_) return;
  Scene::Current().Clear();
  Input::Reset();
  // Pending answers would otherwise arrive for objects of the scene just cleared.
  CloudSaves::DropAnswers();
  booted_ = false;
}

void Harness::Restart() {
  Shutdown();
  // A new process: the cloud client starts signed out.
  if (cloud_) options_.refuseSignIn = cloud_->refuseSignIn;
  MakeCloud();
  Boot();
}

void Harness::Frame(float dt) { Scene::Current().Step(dt); }

void Harness::Frames(int count, float dt) {
  for (int i = 0; i < count; ++i) Frame(dt);
}

void Harness::Tap(Vector2 at) {
  Input::PointerDown(0, at);
  // Press and release need separate frames for the scene to see both.
  Frame();
  Input::EndFrame();
  Input::PointerUp(0, at);
  Frame();
  Input::EndFrame();
}

Vector2 Harness::Centre(GameObject* element) {
  Canvas::ForceUpdateCanvases();
  Vector3 c[4];
  element->GetComponent<RectTransform>()->GetWorldCorners(c);
  // Corners 0 and 2 are opposite: (10, 20) and (50, 40) give (30, 30).
  return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

void Harness::RunFor(double seconds) {
  // Rounded to whole frames: 13 s at 1/40 s is 520 frames.
  long frames = std::lround(seconds / double(kFrame));
  for (long i = 0; i < frames; ++i) Frame();
}

void Harness::AdvanceClock(double seconds) { WallClock::Advance(seconds); }

double Harness::Now() const { return std::floor(WallClock::NowSeconds()); }

FolderCloudSaves& Harness::Cloud() {
  if (!cloud_) throw std::logic_error("Harness::Cloud: this run's cloud is not a folder");
  return *cloud_;
}

bool Harness::QuitRequested() const { return Device::quitRequested; }
