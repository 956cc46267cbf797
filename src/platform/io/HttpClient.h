#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One request to a web server. The credentials travel apart from the
// address, so that an address can be logged without them.
struct HttpRequest {
  std::string method;
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string user;
  std::string password;
};

// A server's answer, or why there was none.
struct HttpResponse {
  // The HTTP status; 0 when no answer came (see error and timedOut).
  int status = 0;
  bool timedOut = false;
  // Why no answer came, in a few words (never names the password).
  std::string error;
  std::string etag;
  std::string body;
};

// Sends requests off the game thread. Each answer runs `done` later on the
// client's own thread (natively) or from the browser's event loop (the page),
// never inside Send: whoever needs it on the game thread hands it over.
// A redirect is followed only to the same scheme (or up to https), host and
// port, at most three times; any other is refused.
class HttpClient {
 public:
  using Done = std::function<void(HttpResponse)>;
  virtual ~HttpClient() = default;
  virtual void Send(HttpRequest request, Done done) = 0;

  // libcurl natively (TLS checked against the system's certificates), the
  // browser's fetch on the page.
  static std::unique_ptr<HttpClient> Make();

  // Whether a redirect from `from` to `to` stays on the same server.
  static bool SameServer(const std::string& from, const std::string& to);
  // The address without a user or password in it, for the log.
  static std::string Printable(const std::string& url);
};
