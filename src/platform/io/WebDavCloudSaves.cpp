#include "platform/io/WebDavCloudSaves.h"

#include <functional>
#include <utility>

#include "platform/core/Log.h"
#include "platform/io/CloudAccount.h"
#include "platform/io/DavListing.h"
#include "platform/io/FileStore.h"
#include "platform/io/FolderCloudSaves.h"
#include "platform/io/Json.h"
#include "platform/io/PageStorage.h"

struct WebDavCloudSaves::State {
  bool signedIn = false;
  SavedGameRequestStatus signInStatus = SavedGameRequestStatus::Success;
  std::string synced;  // version tag of this device's copy
  std::uint64_t nextOpenId = 1;
  // Open handles: opening id to saved-game name.
  std::map<std::uint64_t, std::string> open;

  // A request on a handle: Success if it is one of ours and the player is signed in.
  SavedGameRequestStatus Check(const SavedGameMetadata& game) const {
    if (!signedIn) return SavedGameRequestStatus::AuthenticationError;
    auto it = open.find(game.openId);
    if (!game.isOpen || it == open.end() || it->second != game.filename) return SavedGameRequestStatus::BadInputError;
    return SavedGameRequestStatus::Success;
  }
};

namespace {

using Status = SavedGameRequestStatus;
using ConfigPtr = std::shared_ptr<const WebDavCloudSaves::Config>;

std::string Describe(const HttpResponse& r) {
  if (r.status == 0) return r.timedOut ? "no answer in time" : "no answer (" + r.error + ")";
  return "HTTP " + std::to_string(r.status);
}

HttpRequest Request(const ConfigPtr& c, std::string method, const std::string& name) {
  HttpRequest r;
  r.method = std::move(method);
  r.url = c->folder + name;
  r.user = c->user;
  r.password = c->password;
  return r;
}

// A weak tag ("W/...") names the same copy as the strong one.
std::string Tag(std::string etag) {
  if (etag.rfind("W/", 0) == 0) etag.erase(0, 2);
  return etag;
}

// What a listing of the folder says of one saved game.
struct Found {
  bool ok = false;
  HttpResponse failure;
  std::string version;  // "" if the game was never written
  bool hasSummary = false;
};

void List(HttpClient* http, const ConfigPtr& c, const std::string& name, std::function<void(Found)> then) {
  HttpRequest r = Request(c, "PROPFIND", "");
  r.headers = {{"Depth", "1"}, {"Content-Type", "application/xml; charset=utf-8"}};
  r.body =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><propfind xmlns=\"DAV:\"><prop><getetag/><getcontentlength/>"
      "<resourcetype/></prop></propfind>";
  http->Send(std::move(r), [name, then = std::move(then)](HttpResponse response) {
    Found f;
    auto listing = response.status == 207 ? DavListing::Parse(response.body) : std::nullopt;
    if (!listing) {
      if (response.status == 207) response.error = "not a WebDAV listing";
      f.failure = std::move(response);
      return then(std::move(f));
    }
    f.ok = true;
    if (const auto* game = listing->Find(name + ".nrbf")) f.version = game->etag.empty() ? "*" : Tag(game->etag);
    f.hasSummary = listing->Find(name + ".json") != nullptr;
    then(std::move(f));
  });
}

void ReadSummary(HttpClient* http, const ConfigPtr& c, const std::string& name, bool exists,
                 std::function<void(std::string)> then) {
  if (!exists) return then("");
  http->Send(Request(c, "GET", name + ".json"), [then = std::move(then)](HttpResponse r) {
    bool ok = r.status == 200 && r.body.size() <= WebDavCloudSaves::kMaxSummaryBytes;
    then(ok ? std::move(r.body) : std::string());
  });
}

bool Succeeded(int status) { return status >= 200 && status < 300; }

// A request that did not do what it should: why, as a status.
Status FailureOf(const HttpResponse& r) {
  Status status = WebDavCloudSaves::StatusOf(r);
  return status == Status::Success ? Status::InternalError : status;
}

// Keeps the tag of this device's copy, with the folder and user it belongs to.
void KeepVersion(const std::string& file, const WebDavCloudSaves::Config& c, const std::string& version) {
  Json json = Json::Object();
  json.Set("folder", Json::String(c.folder));
  json.Set("user", Json::String(c.user));
  json.Set("version", Json::String(version));
  std::string error;
  FileStore store;
  if (!store.Replace(file, json.Write(), error))
    Log::Warning("cloud: cannot keep the saved game's version in " + file + ": " + error);
  PageStorage::FilesChanged();
}

}  // namespace

WebDavCloudSaves::WebDavCloudSaves(Account account, std::string stateFile, std::unique_ptr<HttpClient> http)
    : state_(std::make_shared<State>()), stateFile_(std::move(stateFile)), http_(std::move(http)) {
  auto config = std::make_shared<Config>();
  config->folder = std::move(account.folder);
  if (config->folder.empty() || config->folder.back() != '/') config->folder += '/';
  config->user = std::move(account.user);
  config->password = std::move(account.password);
  config_ = config;
  // The tag counts only for the same folder and user.
  FileStore store;
  FileSystem::ReadResult file = store.Read(stateFile_, 64 * 1024);
  if (file.status == FileSystem::ReadStatus::Ok) {
    if (auto json = Json::Parse(file.data)) {
      const Json* folder = json->Find("folder");
      const Json* user = json->Find("user");
      const Json* version = json->Find("version");
      if (folder && user && version && folder->Text() == config_->folder && user->Text() == config_->user)
        state_->synced = version->Text();
    }
  }
}

// Answers still on their way find the state gone and are dropped.
WebDavCloudSaves::~WebDavCloudSaves() {
  state_.reset();
  http_.reset();
}

std::string WebDavCloudSaves::Where() const { return HttpClient::Printable(config_->folder); }

bool WebDavCloudSaves::AsksForAccount() const { return !state_->signedIn && config_->password.empty(); }

bool WebDavCloudSaves::IsAuthenticated() const { return state_->signedIn; }

SavedGameRequestStatus WebDavCloudSaves::SignInStatus() const { return state_->signInStatus; }

std::string WebDavCloudSaves::SyncedVersion() const { return state_->synced; }

SavedGameRequestStatus WebDavCloudSaves::StatusOf(const HttpResponse& r) {
  if (r.status == 0) return r.timedOut ? Status::TimeoutError : Status::NetworkError;
  if (Succeeded(r.status)) return Status::Success;
  if (r.status == 401 || r.status == 403) return Status::AuthenticationError;
  if (r.status == 507) return Status::StorageFullError;
  if (r.status == 412) return Status::ConflictError;
  return Status::InternalError;
}

void WebDavCloudSaves::Authenticate(SignInDone done) {
  if (state_->signedIn) {
    Answer([done = std::move(done)] {
      if (done) done(true);
    });
    return;
  }
  ExpectAnswer();
  std::weak_ptr<State> state = state_;
  ConfigPtr c = config_;
  HttpClient* http = http_.get();
  auto finish = [state, c, done = std::move(done)](const HttpResponse& r) {
    Status status = r.status == 207 || r.status == 201 ? Status::Success : FailureOf(r);
    std::string why = Describe(r);
    AnswerFromAnyThread([state, c, done, status, why] {
      auto s = state.lock();
      if (!s) return;
      s->signedIn = status == Status::Success;
      s->signInStatus = status;
      if (!s->signedIn) Log::Warning("cloud: cannot sign in to " + HttpClient::Printable(c->folder) + ": " + why);
      if (done) done(s->signedIn);
    });
  };
  HttpRequest r = Request(c, "PROPFIND", "");
  r.headers = {{"Depth", "0"}};
  http->Send(std::move(r), [http, c, finish](HttpResponse response) {
    // A folder not made yet is made now.
    if (response.status != 404) return finish(response);
    http->Send(Request(c, "MKCOL", ""), [finish](HttpResponse made) {
      // 405: there already (made by a sign-in at the same time).
      if (made.status == 405) made.status = 201;
      finish(made);
    });
  });
}

void WebDavCloudSaves::SignOut() {
  if (!storedIn.empty()) {
    CloudAccount::Forget(storedIn);
    auto forgotten = std::make_shared<Config>(*config_);
    forgotten->password.clear();
    config_ = forgotten;
    state_->synced.clear();
  }
  state_->signedIn = false;
  state_->signInStatus = Status::Success;
  state_->open.clear();
}

void WebDavCloudSaves::OpenWithAutomaticConflictResolution(const std::string& filename, SavedGameDataSource,
                                                           SavedGameConflictStrategy, OpenDone done) {
  SavedGameMetadata meta;
  meta.filename = filename;
  Status refused = !state_->signedIn                          ? Status::AuthenticationError
                   : !FolderCloudSaves::IsValidName(filename) ? Status::BadInputError
                                                              : Status::Success;
  if (refused != Status::Success) {
    Answer([done = std::move(done), refused, meta] {
      if (done) done(refused, meta);
    });
    return;
  }
  ExpectAnswer();
  std::weak_ptr<State> state = state_;
  ConfigPtr c = config_;
  HttpClient* http = http_.get();
  List(http, c, filename, [http, c, state, filename, done = std::move(done)](Found found) {
    auto answer = [state, c, filename, done](Status status, std::string version, std::string summary, std::string why) {
      AnswerFromAnyThread([=] {
        auto s = state.lock();
        if (!s) return;
        SavedGameMetadata m;
        m.filename = filename;
        if (status == Status::Success) {
          m.isOpen = true;
          m.openId = s->nextOpenId++;
          m.version = version;
          m.summary = summary;
          s->open[m.openId] = filename;
        } else {
          Log::Warning("cloud: cannot open " + HttpClient::Printable(c->folder + filename) + ": " + why);
        }
        if (done) done(status, m);
      });
    };
    if (!found.ok) return answer(FailureOf(found.failure), "", "", Describe(found.failure));
    ReadSummary(http, c, filename, found.version.empty() ? false : found.hasSummary,
                [answer, version = found.version](std::string summary) {
                  answer(Status::Success, version, std::move(summary), "");
                });
  });
}

void WebDavCloudSaves::ReadBinaryData(const SavedGameMetadata& game, ReadDone done) {
  Status refused = state_->Check(game);
  if (refused != Status::Success) {
    Answer([done = std::move(done), refused] {
      if (done) done(refused, {});
    });
    return;
  }
  ExpectAnswer();
  std::weak_ptr<State> state = state_;
  ConfigPtr c = config_;
  std::string name = game.filename;
  http_->Send(Request(c, "GET", name + ".nrbf"), [state, c, name, done = std::move(done)](HttpResponse r) {
    // Never written: no bytes.
    Status status = r.status == 200 || r.status == 404 ? Status::Success : FailureOf(r);
    std::vector<std::uint8_t> bytes;
    if (r.status == 200) bytes.assign(r.body.begin(), r.body.end());
    std::string why = Describe(r);
    AnswerFromAnyThread([state, c, name, done, status, why, bytes = std::move(bytes)] {
      auto s = state.lock();
      if (!s) return;
      if (status != Status::Success)
        Log::Warning("cloud: cannot read " + HttpClient::Printable(c->folder + name + ".nrbf") + ": " + why);
      if (done) done(status, bytes);
    });
  });
}

// The tag seen when the game was opened: if another device saved between
// the opening and the read, the next commit is a conflict, never a loss.
void WebDavCloudSaves::Adopt(const SavedGameMetadata& game) {
  state_->synced = game.version;
  KeepVersion(stateFile_, *config_, game.version);
}

void WebDavCloudSaves::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                                    std::vector<std::uint8_t> data, CommitDone done) {
  Status refused = state_->Check(game);
  if (refused != Status::Success) {
    Answer([done = std::move(done), refused, game] {
      if (done) done(refused, game);
    });
    return;
  }
  // The handle is used up by the commit, whatever its outcome.
  state_->open.erase(game.openId);
  ExpectAnswer();

  std::weak_ptr<State> state = state_;
  ConfigPtr c = config_;
  HttpClient* http = http_.get();
  std::string name = game.filename;
  std::string expected = update.replaceOpenedCopy ? game.version : state_->synced;
  std::string summary = update.summary.value_or("");
  bool writeSummary = update.summary.has_value();
  std::string body(data.begin(), data.end());

  // The answer, on the game thread. A conflict comes with a new open handle on the cloud's copy.
  auto answer = [state, c, name, done = std::move(done), stateFile = stateFile_](Status status, std::string version,
                                                                                 std::string shown, std::string why) {
    AnswerFromAnyThread([=] {
      auto s = state.lock();
      if (!s) return;
      SavedGameMetadata m;
      m.filename = name;
      m.version = version;
      m.summary = shown;
      if (status == Status::Success) {
        s->synced = version;
        KeepVersion(stateFile, *c, version);
        if (!why.empty()) Log::Warning("cloud: saved, but not the summary beside it: " + why);
      } else if (status == Status::ConflictError) {
        m.isOpen = true;
        m.openId = s->nextOpenId++;
        s->open[m.openId] = name;
        Log::Warning("cloud: " + HttpClient::Printable(c->folder + name + ".nrbf") +
                     " was saved by another device since this one last saved or loaded it");
      } else {
        Log::Warning("cloud: cannot save " + HttpClient::Printable(c->folder + name + ".nrbf") + ": " + why);
      }
      if (done) done(status, m);
    });
  };
  // Another device's copy is there: its tag and summary go back to the player.
  auto conflict = [http, c, name, answer]() {
    List(http, c, name, [http, c, name, answer](Found found) {
      if (!found.ok) return answer(FailureOf(found.failure), "", "", Describe(found.failure));
      ReadSummary(http, c, name, found.hasSummary && !found.version.empty(),
                  [answer, version = found.version](std::string shown) {
                    answer(Status::ConflictError, version, std::move(shown), "");
                  });
    });
  };
  auto fail = [answer](const HttpResponse& r) { answer(FailureOf(r), "", "", Describe(r)); };

  // The game's bytes, then its summary. conditional: If-Match (or If-None-Match) as well.
  auto finish = [=](std::string version) {
    if (!writeSummary) return answer(Status::Success, version, "", "");
    HttpRequest side = Request(c, "PUT", name + ".json");
    side.headers = {{"Content-Type", "application/json"}};
    side.body = summary;
    http->Send(std::move(side), [=](HttpResponse r) {
      // The game is saved; only its summary is behind.
      answer(Status::Success, version, summary, Succeeded(r.status) ? "" : Describe(r));
    });
  };
  auto upload = std::make_shared<std::function<void(bool)>>();
  *upload = [=, self = std::weak_ptr<std::function<void(bool)>>(upload)](bool conditional) {
    HttpRequest put = Request(c, "PUT", name + ".nrbf");
    put.headers = {{"Content-Type", "application/octet-stream"}};
    if (conditional)
      put.headers.push_back(expected.empty() ? std::pair<std::string, std::string>{"If-None-Match", "*"}
                                             : std::pair<std::string, std::string>{"If-Match", expected});
    put.body = body;
    auto again = self.lock();
    http->Send(std::move(put), [=](HttpResponse stored) {
      if (stored.status == 412 && conditional) {
        // Some servers (mod_dav) give a weak tag for a second after a write,
        // and a weak tag never matches If-Match: a copy that the listing
        // shows is still this device's is sent again without the condition.
        return List(http, c, name, [=](Found now) {
          if (!now.ok) return fail(now.failure);
          if (now.version != expected || expected.empty()) return conflict();
          (*again)(false);
        });
      }
      if (!Succeeded(stored.status)) return fail(stored);
      if (!stored.etag.empty()) return finish(Tag(stored.etag));
      // A server that gives no tag with the upload is asked for it.
      List(http, c, name, [=](Found after) { finish(after.ok ? after.version : "*"); });
    });
  };
  List(http, c, name, [=](Found found) {
    if (!found.ok) return fail(found.failure);
    // Checked here as well as by the server, for servers that ignore If-Match.
    if (found.version != expected) return conflict();
    (*upload)(true);
  });
}
