/*
 * Passes HTTP requests to JavaScript in the page and brings the answers back to C++ callbacks, in
 * Emscripten builds only. Send files the callback under a new id, which ties the exported
 * functions to the same request in a shared map. The answer's texts must be written through
 * PurrvaleFetchBuffer before PurrvaleFetchDone, which removes the request and runs its callback.
 */
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdint>
#include <map>
#include <string>

#include "platform/io/HttpClient.h"

namespace {

struct Pending {
  HttpClient::Done done;
  std::string parts[3];  // etag, body, error
};

// Map nodes do not move when other requests come or go, so a buffer handed out for one request
// stays put meanwhile.
std::map<int, Pending>& Requests() {
  static std::map<int, Pending> requests;
  return requests;
}

// Module.purrvaleFetch (page/cloud.js) does the request. The body is
// JavaScript, which the formatter would break.
// clang-format off
EM_JS(void, StartFetch,
      (int id, const char* method, const char* url, const char* headers, const char* body, int bodyLength, int hasBody,
       const char* user, const char* password),
      {
        var list = UTF8ToString(headers).split('\n');
        if (list.length === 1 && !list[0]) list = [];
        var data = hasBody ? HEAPU8.slice(body, body + bodyLength) : null;
        Module['purrvaleFetch'](id, UTF8ToString(method), UTF8ToString(url), list, data, UTF8ToString(user),
                                UTF8ToString(password));
      });
// clang-format on

// The browser's fetch; its answers come from the page's event loop, on the game's thread.
class FetchHttpClient : public HttpClient {
 public:
  void Send(HttpRequest request, Done done) override {
    static int nextId = 1;
    int id = nextId++;
    // Filed before the call below, so that even an answer given during it would find its callback.
    Requests()[id].done = std::move(done);
    std::string headers;
    for (const auto& [name, value] : request.headers) {
      if (!headers.empty()) headers += '\n';
      // Names and values alternate, one a line: two headers become four list items.
      headers += name + '\n' + value;
    }
    // A PUT with no content still sends an empty body instead of null.
    bool hasBody = !request.body.empty() || request.method == "PUT";
    // These pointers need to last only for this call, since StartFetch copies what they point to
    // before handing it on.
    StartFetch(id, request.method.c_str(), request.url.c_str(), headers.c_str(), request.body.data(),
               int(request.body.size()), hasBody ? 1 : 0, request.user.c_str(), request.password.c_str());
  }
};

}  // namespace

extern "C" {

// The memory belongs to the request: it is valid until the same part is asked for again or the
// request is done.
EMSCRIPTEN_KEEPALIVE std::uint8_t* PurrvaleFetchBuffer(int id, int part, int length) {
  auto it = Requests().find(id);
  if (it == Requests().end() || part < 0 || part > 2 || length < 0) return nullptr;
  std::string& s = it->second.parts[part];
  s.assign(std::size_t(length), '\0');
  return reinterpret_cast<std::uint8_t*>(s.data());
}

EMSCRIPTEN_KEEPALIVE void PurrvaleFetchDone(int id, int status, int timedOut) {
  auto it = Requests().find(id);
  if (it == Requests().end()) return;
  // Taken out of the map before the callback runs, so the callback may send anew and a second call
  // with this id does nothing.
  Pending pending = std::move(it->second);
  Requests().erase(it);
  HttpResponse r;
  r.status = status;
  r.timedOut = timedOut != 0;
  r.etag = std::move(pending.parts[0]);
  r.body = std::move(pending.parts[1]);
  r.error = std::move(pending.parts[2]);
  if (pending.done) pending.done(std::move(r));
}
}

std::unique_ptr<HttpClient> HttpClient::Make() { return std::make_unique<FetchHttpClient>(); }
#endif
