/*
 * Sends web requests through libcurl on a worker thread. Send queues a job and returns; Work takes
 * the jobs in order, runs Perform and calls each job's done on the worker thread, so a callback
 * has to hand its result to the game thread itself. A response with `error` set means no usable
 * answer came, while a refusal such as 404 comes back as a plain status. In an Emscripten build
 * none of this is compiled, Make included.
 */
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>

#include <condition_variable>
#include <curl/curl.h>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>

#include "platform/io/HttpClient.h"

namespace {

// The time limits are long because curl_easy_setopt is variadic and reads a long for these
// options; an int would not be converted.
constexpr long kConnectSeconds = 10;
// A whole request, a saved game of a few hundred kilobytes on a slow line included.
constexpr long kRequestSeconds = 60;
// Slower than 1 byte a second for 20 s: the line is dead.
constexpr long kLowSpeedSeconds = 20;
constexpr int kMaxRedirects = 3;

// libcurl, loaded when the first request is sent: a game that never goes
// to a cloud server starts without it and the many libraries it brings.
struct Curl {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_reset) easy_reset = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_perform) easy_perform = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
  std::string problem;  // why it could not be loaded

  // The library is loaded once, by whichever thread asks first. A failure stays in `problem` and
  // is not tried again.
  static const Curl& Get() {
    static const Curl curl;
    return curl;
  }

 private:
  Curl() {
    void* lib = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      problem = std::string("cannot load libcurl: ") + ::dlerror();
      return;
    }
    bool found = true;
    auto bind = [&](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(lib, name));
      found = found && function;
    };
    bind(global_init, "curl_global_init");
    bind(easy_init, "curl_easy_init");
    bind(easy_reset, "curl_easy_reset");
    bind(easy_setopt, "curl_easy_setopt");
    bind(easy_perform, "curl_easy_perform");
    bind(easy_getinfo, "curl_easy_getinfo");
    bind(easy_strerror, "curl_easy_strerror");
    bind(easy_cleanup, "curl_easy_cleanup");
    bind(slist_append, "curl_slist_append");
    bind(slist_free_all, "curl_slist_free_all");
    if (!found) {
      problem = "libcurl lacks a function the game calls";
      return;
    }
    global_init(CURL_GLOBAL_DEFAULT);
  }
};

struct Transfer {
  const HttpRequest* request;
  std::size_t sent = 0;
  HttpResponse* response;
};

std::size_t ReadBody(char* into, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::size_t room = size * count;
  // For a body of 100000 bytes and room for 65536, the calls return 65536 and 34464; a further
  // call returns 0, which means the end to libcurl.
  std::size_t left = t->request->body.size() - t->sent;
  std::size_t n = left < room ? left : room;
  t->request->body.copy(into, n, t->sent);
  t->sent += n;
  return n;
}

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  t->response->body.append(data, size * count);
  // Any other count than the one given would make libcurl abort the transfer.
  return size * count;
}

// Keeps the ETag header of the final answer.
std::size_t Header(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::string line(data, size * count);
  // Each answer's headers begin with a status line, so a tag from an interim answer is forgotten
  // here.
  if (line.rfind("HTTP/", 0) == 0) t->response->etag.clear();
  std::size_t colon = line.find(':');
  if (colon != std::string::npos) {
    std::string name = line.substr(0, colon);
    for (char& c : name) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (name == "etag") {
      std::string value = line.substr(colon + 1);
      std::size_t first = value.find_first_not_of(" \t");
      std::size_t last = value.find_last_not_of(" \t\r\n");
      // The quotes belong to the tag and stay. With one space before "abc" and the line end after
      // it, first is 1 and last is 5, so five characters are kept.
      t->response->etag = first == std::string::npos ? "" : value.substr(first, last - first + 1);
    }
  }
  return size * count;
}

// One request and its answer, redirects to the same server followed.
HttpResponse Perform(HttpRequest request) {
  HttpResponse response;
  const Curl& c = Curl::Get();
  if (!c.problem.empty()) {
    response.error = c.problem;
    return response;
  }
  CURL* curl = c.easy_init();
  if (!curl) {
    response.error = "cannot start a web request";
    return response;
  }
  for (int hop = 0;; ++hop) {
    response = HttpResponse{};
    // A new Transfer for each hop, so that after a redirect the body is sent from its first byte
    // again.
    Transfer t{&request, 0, &response};
    c.easy_reset(curl);
    c.easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    c.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // The loop follows redirects instead, so that SameServer can check each target before the user
    // name and password go out to it.
    c.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, as this runs on a worker thread.
    c.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    c.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    c.easy_setopt(curl, CURLOPT_TIMEOUT, kRequestSeconds);
    c.easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    c.easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
    c.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    c.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    c.easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    c.easy_setopt(curl, CURLOPT_USERNAME, request.user.c_str());
    c.easy_setopt(curl, CURLOPT_PASSWORD, request.password.c_str());
    c.easy_setopt(curl, CURLOPT_USERAGENT, "Purrvale");
    c.easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    c.easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    c.easy_setopt(curl, CURLOPT_HEADERFUNCTION, Header);
    c.easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    if (request.method == "GET") {
      c.easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else {
      c.easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
      // CUSTOMREQUEST changes only the method's name; UPLOAD is what makes libcurl send a body. An
      // empty PUT takes this way too and states a length of 0.
      if (!request.body.empty() || request.method == "PUT") {
        c.easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        c.easy_setopt(curl, CURLOPT_READFUNCTION, ReadBody);
        c.easy_setopt(curl, CURLOPT_READDATA, &t);
        c.easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(request.body.size()));
      }
    }
    curl_slist* headers = nullptr;
    // No "Expect: 100-continue" wait before a body.
    headers = c.slist_append(headers, "Expect:");
    for (const auto& [name, value] : request.headers) headers = c.slist_append(headers, (name + ": " + value).c_str());
    c.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    CURLcode code = c.easy_perform(curl);
    // libcurl does not copy the list, so it can be freed only after the transfer.
    c.slist_free_all(headers);
    if (code != CURLE_OK) {
      response.status = 0;
      response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
      response.error = c.easy_strerror(code);
      response.body.clear();
      break;
    }
    long status = 0;
    c.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = int(status);
    char* location = nullptr;
    bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    if (!redirect) break;
    // libcurl gives the target as a full address even for a relative Location. The handle owns the
    // string, so it is copied before the next reset or the cleanup.
    c.easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
    std::string to = location ? location : "";
    // With a limit of 3, redirects on hops 0, 1 and 2 may be followed; one on hop 3, the fourth
    // request, ends in an error.
    if (hop >= kMaxRedirects || to.empty() || !HttpClient::SameServer(request.url, to)) {
      response.status = 0;
      response.error = "the server sent the request elsewhere (" + HttpClient::Printable(to) + ")";
      response.body.clear();
      break;
    }
    request.url = to;
  }
  c.easy_cleanup(curl);
  return response;
}

// One thread that sends the requests in turn.
class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient() {
    worker_ = std::thread([this] { Work(); });
  }
  ~CurlHttpClient() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    // Waits for the request in progress, which may take up to kRequestSeconds for each hop. The
    // client must not be destroyed from a done callback, since a thread cannot join itself.
    worker_.join();
  }

  void Send(HttpRequest request, Done done) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      jobs_.push_back({std::move(request), std::move(done)});
    }
    wake_.notify_one();
  }

 private:
  struct Job {
    HttpRequest request;
    Done done;
  };

  // Requests still queued when the client goes are answered as not sent, so
  // that a chain of requests always ends.
  void Work() {
    for (;;) {
      Job job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // An empty queue ends the wait only when stopping, so the thread leaves once the queued
        // jobs have been answered.
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
        if (stopping_) {
          // done may call Send, which locks the same mutex.
          lock.unlock();
          HttpResponse none;
          none.error = "the game is closing";
          if (job.done) job.done(std::move(none));
          continue;
        }
      }
      // Outside the locked block, so Send never waits for the network.
      HttpResponse response = Perform(std::move(job.request));
      if (job.done) job.done(std::move(response));
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace

std::unique_ptr<HttpClient> HttpClient::Make() { return std::make_unique<CurlHttpClient>(); }
#endif
