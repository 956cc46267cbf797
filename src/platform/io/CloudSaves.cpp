/*
 * Chooses the cloud service the game uses and carries the services' answers back to the game
 * thread. Callbacks are queued under queueMutex; a frame system runs them before each update, and
 * Settle does the same in a loop until nothing is outstanding. A request answered from another
 * thread is announced with ExpectAnswer and then answered exactly once with AnswerFromAnyThread,
 * or the awaited count goes wrong and Settle with it.
 */
#include "platform/io/CloudSaves.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/core/Device.h"
#include "platform/core/Scene.h"
#include "platform/io/CloudAccount.h"
#include "platform/io/FolderCloudSaves.h"
#include "platform/io/WebAddress.h"
#include "platform/io/WebDavCloudSaves.h"

namespace {

std::unique_ptr<CloudSaves>& ActiveService() {
  static std::unique_ptr<CloudSaves> service;
  return service;
}

std::string& ChosenFolder() {
  static std::string folder;
  return folder;
}

// Answers come from the game thread and from the services' own threads.
std::mutex queueMutex;
// Requests announced by ExpectAnswer whose answer has not been queued yet.
std::atomic<int> awaited{0};

// Callers hold queueMutex for as long as they use the result.
std::deque<std::function<void()>>& Queue() {
  static std::deque<std::function<void()>> queue;
  return queue;
}

// Hands the queued answers to the game at the start of each frame.
class CloudAnswerSystem : public FrameSystem {
 public:
  void BeforeUpdate() override { CloudSaves::DeliverAnswers(); }
};

// A static object, since scenes are given its address.
CloudAnswerSystem& AnswerSystem() {
  static CloudAnswerSystem system;
  return system;
}

}  // namespace

const char* ToString(SavedGameRequestStatus status) {
  switch (status) {
    case SavedGameRequestStatus::Success: return "Success";
    case SavedGameRequestStatus::AuthenticationError: return "AuthenticationError";
    case SavedGameRequestStatus::BadInputError: return "BadInputError";
    case SavedGameRequestStatus::InternalError: return "InternalError";
    case SavedGameRequestStatus::TimeoutError: return "TimeoutError";
    case SavedGameRequestStatus::NetworkError: return "NetworkError";
    case SavedGameRequestStatus::StorageFullError: return "StorageFullError";
    case SavedGameRequestStatus::ConflictError: return "ConflictError";
  }
  return "InternalError";
}

CloudSaves& CloudSaves::Active() {
  auto& service = ActiveService();
  if (service) return *service;
  const std::string& data = Device::DataFolder();
  // A chosen folder wins over a stored account, which is then not even read.
  if (auto account = ChosenFolder().empty() ? CloudAccount::Load(data) : std::nullopt) {
    auto dav =
        std::make_unique<WebDavCloudSaves>(WebDavCloudSaves::Account{account->folder, account->user, account->password},
                                           data + "/" + CloudAccount::kSyncFile);
    dav->storedIn = data;
    service = std::move(dav);
  } else {
    auto folder = std::make_unique<FolderCloudSaves>(DefaultFolder());
    folder->standIn = ChosenFolder().empty();
    service = std::move(folder);
  }
  return *service;
}

std::optional<std::string> CloudSaves::ServerAddressProblem(const std::string& url) {
  auto address = WebAddress::Parse(url);
  if (!address) return "not an http or https address";
  if (address->hasPassword) return "the address must not hold the password (give it in PURRVALE_CLOUD_PASSWORD)";
  if (address->user.empty()) return "the address must name the user (http://USER@HOST:PORT/PATH/)";
  if (address->path.find_first_of("?#") != std::string::npos) return "the address must be a folder, with no query";
  return std::nullopt;
}

std::unique_ptr<CloudSaves> CloudSaves::ForServer(const std::string& url, const std::string& password,
                                                  std::string& error) {
  if (auto problem = ServerAddressProblem(url)) {
    error = *problem;
    return nullptr;
  }
  // Used without a check, because ServerAddressProblem has already refused an address that does
  // not parse.
  auto address = WebAddress::Parse(url);
  WebDavCloudSaves::Account account{address->WithoutUser(), WebAddress::Unescape(address->user), password};
  return std::make_unique<WebDavCloudSaves>(std::move(account), Device::DataFolder() + "/" + CloudAccount::kSyncFile);
}

bool CloudSaves::UseServer(const std::string& url, const std::string& password, std::string& error) {
  auto service = ForServer(url, password, error);
  if (!service) return false;
  ChosenFolder().clear();
  SetActive(std::move(service));
  return true;
}

void CloudSaves::SetActive(std::unique_ptr<CloudSaves> service) { ActiveService() = std::move(service); }

std::string CloudSaves::DefaultFolder() {
  namespace fs = std::filesystem;
  if (!ChosenFolder().empty()) return ChosenFolder();
  fs::path data = fs::absolute(fs::path(Device::DataFolder())).lexically_normal();
  // A trailing slash leaves an empty last part. Here /a/data/ becomes /a/data, so the result is
  // /a/cloud and not /a/data/cloud.
  if (!data.has_filename()) data = data.parent_path();
  return (data.parent_path() / "cloud").string();
}

void CloudSaves::UseFolder(const std::string& folder) {
  ChosenFolder() = folder;
  // Drops the service made so far, so that the next call of Active builds one for the new folder.
  ActiveService().reset();
}

void CloudSaves::Answer(std::function<void()> fn) {
  {
    std::lock_guard<std::mutex> lock(queueMutex);
    Queue().push_back(std::move(fn));
  }
  // Touches the current scene, so unlike AnswerFromAnyThread this is for the game thread alone.
  Scene::Current().AddSystem(&AnswerSystem());
}

void CloudSaves::ExpectAnswer() {
  ++awaited;
  Scene::Current().AddSystem(&AnswerSystem());
}

void CloudSaves::AnswerFromAnyThread(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(queueMutex);
  Queue().push_back(std::move(fn));
  // Counted down after the push and under the same lock, so once Settle sees zero the answer is
  // already in the queue.
  --awaited;
}

bool CloudSaves::Settle(double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (PendingAnswers()) DeliverAnswers();
    // The count is read before the queue. The other way round, an answer arriving between the two
    // reads would be missed, and Settle would return true with it still queued.
    if (awaited.load() <= 0 && !PendingAnswers()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void CloudSaves::DeliverAnswers() {
  std::deque<std::function<void()>> due;
  {
    std::lock_guard<std::mutex> lock(queueMutex);
    due.swap(Queue());
  }
  // Runs without the lock, because a callback may start a request that calls Answer, and locking
  // queueMutex twice on one thread would deadlock.
  for (auto& fn : due) fn();
}

std::size_t CloudSaves::PendingAnswers() {
  std::lock_guard<std::mutex> lock(queueMutex);
  return Queue().size();
}

void CloudSaves::DropAnswers() {
  // Declared before the lock and so destroyed after it: whatever the callbacks own is released
  // with the mutex free.
  std::deque<std::function<void()>> dropped;
  std::lock_guard<std::mutex> lock(queueMutex);
  dropped.swap(Queue());
}
