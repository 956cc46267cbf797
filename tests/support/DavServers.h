#pragma once
// WebDAV servers for the cloud save tests, on 127.0.0.1 only: a real one
// (rclone serve webdav over a temporary folder, with a user and a password
// given through its environment, never its command line) and a stand-in that
// answers with a chosen failure. Native only.
#ifndef __EMSCRIPTEN__
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

// A password made for one test run, never printed (or the one of another
// server given in PURRVALE_TEST_DAV_PASSWORD).
std::string TestPassword();

class RcloneServer {
 public:
  // Serves `folder` (made if missing) at a free port; Started() says whether it came up.
  RcloneServer(std::filesystem::path folder, std::string user, std::string password);
  ~RcloneServer();
  RcloneServer(const RcloneServer&) = delete;
  RcloneServer& operator=(const RcloneServer&) = delete;

  bool Started() const { return pid_ > 0 && port_ > 0; }
  // Why it did not start.
  const std::string& Problem() const { return problem_; }
  int Port() const { return port_; }
  // The folder's address with the user in it, as --cloud-url takes it.
  std::string Url(const std::string& path = "/") const;
  const std::filesystem::path& Folder() const { return folder_; }
  // Ends the server at once (SIGKILL), as a crash or a pulled cable would.
  void Kill();

 private:
  std::filesystem::path folder_;
  std::string user_;
  int pid_ = -1;
  int port_ = 0;
  std::string problem_;
};

// Answers PROPFIND with an empty folder listing (207) and every other
// request as `answer` says: a status, or -1 to hang up once the request has
// arrived (a server that dies mid-save).
class StubDavServer {
 public:
  explicit StubDavServer(std::function<int(const std::string& method)> answer);
  ~StubDavServer();
  StubDavServer(const StubDavServer&) = delete;
  StubDavServer& operator=(const StubDavServer&) = delete;
  int Port() const { return port_; }
  std::string Url(const std::string& user) const;

 private:
  void Serve();
  std::function<int(const std::string&)> answer_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};
#endif
