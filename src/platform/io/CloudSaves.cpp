/*
 * Keeps the active saved-game service and a queue of answers that run later. Answer queues a
 * callback and registers the frame system with the current scene; that system's BeforeUpdate calls
 * DeliverAnswers, which runs what is waiting. The service, the chosen folder and the queue are
 * function-local statics, made on first use and used without a lock.
 */
#include "platform/io/CloudSaves.h"

#include <deque>
#include <filesystem>

#include "platform/core/Device.h"
#include "platform/io/FolderCloudSaves.h"
#include "platform/core/Scene.h"

namespace {

std::unique_ptr<CloudSaves>& ActiveService() {
  static std::unique_ptr<CloudSaves> service;
  return service;
}

std::string& ChosenFolder() {
  static std::string folder;
  return folder;
}

std::deque<std::function<void()>>& Queue() {
  static std::deque<std::function<void()>> queue;
  return queue;
}

// Hands the queued answers to the game at the start of each frame.
class CloudAnswerSystem : public FrameSystem {
 public:
  void BeforeUpdate() override { CloudSaves::DeliverAnswers(); }
};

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
  }
  return "InternalError";
}

CloudSaves& CloudSaves::Active() {
  auto& service = ActiveService();
  if (!service) service = std::make_unique<FolderCloudSaves>(DefaultFolder());
  return *service;
}

void CloudSaves::SetActive(std::unique_ptr<CloudSaves> service) { ActiveService() = std::move(service); }

std::string CloudSaves::DefaultFolder() {
  namespace fs = std::filesystem;
  if (!ChosenFolder().empty()) return ChosenFolder();
  fs::path data = fs::absolute(fs::path(Device::DataFolder())).lexically_normal();
  // After a trailing slash the last part is empty: "/game/data/" becomes "/game/data" here, so the
  // result is "/game/cloud" and not "/game/data/cloud".
  if (!data.has_filename()) data = data.parent_path();
  return (data.parent_path() / "cloud").string();
}

void CloudSaves::UseFolder(const std::string& folder) {
  ChosenFolder() = folder;
  // The next Active() builds a service in the new folder; references got from it earlier end here.
  ActiveService().reset();
}

void CloudSaves::Answer(std::function<void()> fn) {
  Queue().push_back(std::move(fn));
  Scene::Current().AddSystem(&AnswerSystem());
}

void CloudSaves::DeliverAnswers() {
  std::deque<std::function<void()>> due;
  // Taken out first, so an answer that queues another does not change the deque being walked.
  due.swap(Queue());
  for (auto& fn : due) fn();
}

std::size_t CloudSaves::PendingAnswers() { return Queue().size(); }

void CloudSaves::DropAnswers() { Queue().clear(); }
