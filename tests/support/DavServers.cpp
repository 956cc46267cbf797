/*
 * Runs WebDAV servers on the loopback address for tests: a real rclone process, and a thread that
 * answers from a callback. The rclone constructor picks a port, spawns the child and polls until
 * the port accepts a connection, the child ends or time runs out; Kill ends the child and reaps
 * it. The stub listens on its own socket and handles one connection at a time on its thread, which
 * the destructor joins before closing the socket.
 */
#ifndef __EMSCRIPTEN__
#include "support/DavServers.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <random>
#include <sys/socket.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// A port nobody listens on now (the kernel's choice).
int FreePort() {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  // The address asks for port 0, so bind lets the kernel choose and getsockname tells which it
  // took. The result stays 0 if either call fails.
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
    port = ntohs(a.sin_port);
  ::close(s);
  return port;
}

bool Answers(int port) {
  // A completed connect is the whole test; no HTTP request is sent.
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(std::uint16_t(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

}  // namespace

std::string TestPassword() {
  // Initialised once per process, so repeated calls return the same password.
  static const std::string password = [] {
    if (const char* given = std::getenv("PURRVALE_TEST_DAV_PASSWORD")) return std::string(given);
    std::random_device random;
    std::string p = "pw-";
    // The alphabet has 32 characters (no l, o, 0 or 1), so the remainder 0 to 31 always falls
    // inside it.
    for (int i = 0; i < 20; ++i) p += "abcdefghijkmnpqrstuvwxyz23456789"[random() % 32];
    return p;
  }();
  return password;
}

RcloneServer::RcloneServer(std::filesystem::path folder, std::string user, std::string password)
    : folder_(std::move(folder)), user_(std::move(user)) {
  std::filesystem::create_directories(folder_);
  for (int attempt = 0; attempt < 3 && !Started(); ++attempt) {
    int port = FreePort();
    std::string addr = "127.0.0.1:" + std::to_string(port);
    std::vector<std::string> args = {"rclone", "serve", "webdav", folder_.string(), "--addr", addr};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn. The
    // same holds for envp and env.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The credentials go through the environment (rclone reads RCLONE_USER and RCLONE_PASS).
    std::vector<std::string> env;
    // Inherited RCLONE_ variables are left out, so settings of the machine running the tests
    // cannot change this server.
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "RCLONE_", 7) != 0) env.emplace_back(*e);
    env.push_back("RCLONE_USER=" + user_);
    env.push_back("RCLONE_PASS=" + password);
    env.push_back("RCLONE_CONFIG=/dev/null");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // Returns the error number itself instead of setting errno, hence strerror(err) below.
    int err = posix_spawnp(&pid, "rclone", &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (err != 0) {
      problem_ = std::string("cannot start rclone: ") + std::strerror(err);
      return;
    }
    // Started() stays false until port_ is set too, which happens once the port answers.
    pid_ = pid;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
      if (Answers(port)) {
        port_ = port;
        break;
      }
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        // waitpid has already reaped the child, so its pid may be reused; -1 keeps Kill from
        // signalling a stranger.
        pid_ = -1;
        problem_ = "rclone ended at once";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!Started()) {
      Kill();
      if (problem_.empty()) problem_ = "rclone did not answer in 15 s";
    }
  }
}

RcloneServer::~RcloneServer() { Kill(); }

void RcloneServer::Kill() {
  // The guard matters: kill with pid -1 would signal every process this user may signal. It also
  // makes a second call harmless. port_ is kept, so Url still gives the address of the dead
  // server.
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  pid_ = -1;
}

std::string RcloneServer::Url(const std::string& path) const {
  return "http://" + user_ + "@127.0.0.1:" + std::to_string(port_) + path;
}

StubDavServer::StubDavServer(std::function<int(const std::string&)> answer) : answer_(std::move(answer)) {
  // Close-on-exec keeps a child spawned later, such as rclone, from inheriting the socket.
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(listener_, 8) == 0 &&
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &n) == 0)
    port_ = ntohs(a.sin_port);
  // Started last, when the listener and port are set. Clients can connect even before the thread
  // first polls, because the kernel queues them.
  thread_ = std::thread([this] { Serve(); });
}

StubDavServer::~StubDavServer() {
  // Serve checks this flag between connections, within about 50 ms when idle; a request in
  // progress is finished first.
  stopping_ = true;
  thread_.join();
  ::close(listener_);
}

std::string StubDavServer::Url(const std::string& user) const {
  return "http://" + user + "@127.0.0.1:" + std::to_string(port_) + "/";
}

void StubDavServer::Serve() {
  while (!stopping_) {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    int c = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) continue;
    // One request per connection: headers, then the body its length names.
    std::string request;
    char buffer[4096];
    std::size_t bodyAt = std::string::npos, length = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd q{c, POLLIN, 0};
      if (::poll(&q, 1, 50) <= 0) continue;
      ssize_t got = ::recv(c, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      request.append(buffer, std::size_t(got));
      // Searches everything received so far, since the blank line ending the headers may be split
      // across two reads.
      if (bodyAt == std::string::npos && (bodyAt = request.find("\r\n\r\n")) != std::string::npos) {
        bodyAt += 4;
        std::string head = request.substr(0, bodyAt);
        for (char& ch : head) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        std::size_t at = head.find("content-length:");
        // 15 is the length of "content-length:"; stoul skips the space after it and stops at the
        // line end. Without the header, length stays 0.
        if (at != std::string::npos) length = std::stoul(head.substr(at + 15));
      }
      // With 120 bytes of headers and a length of 30, reading ends at 150 bytes.
      if (bodyAt != std::string::npos && request.size() >= bodyAt + length) break;
    }
    std::string method = request.substr(0, request.find(' '));
    // The callback runs on the server's thread, so state it shares with the test needs
    // synchronising. PROPFIND never reaches it.
    int status = method == "PROPFIND" ? 207 : answer_(method);
    if (status > 0) {
      std::string body = status == 207 ? "<?xml version=\"1.0\"?><D:multistatus xmlns:D=\"DAV:\">"
                                         "<D:response><D:href>/</D:href></D:response></D:multistatus>"
                                       : "";
      std::string reply = "HTTP/1.1 " + std::to_string(status) +
                          " Stub\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
                          body;
      ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
    }
    ::close(c);
  }
}
#endif
