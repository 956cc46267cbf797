/*
 * Keeps the signed-in account as two files in the data folder, a small JSON file and the bare
 * password, and reads or deletes them again. Save goes through WritePrivate, which fills a
 * temporary file and renames it into place, so a reader finds either the old content or the new.
 * Load decides by the JSON file alone whether there is an account.
 */
#include "platform/io/CloudAccount.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "platform/core/Log.h"
#include "platform/io/FileStore.h"
#include "platform/io/Json.h"
#include "platform/io/PageStorage.h"

namespace {

constexpr std::size_t kMaxBytes = 16 * 1024;

std::string PathIn(const std::string& folder, const char* name) { return folder + "/" + name; }

// Written beside the target and renamed over it, never readable by others.
bool WritePrivate(const std::string& path, const std::string& content, std::string& error) {
  std::string temp = FileStore::TempPath(path);
  ::unlink(temp.c_str());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot write " + temp + ": " + std::strerror(errno);
    return false;
  }
  // The umask can take bits away from the mode given to open; this sets exactly 0600 before any
  // content is written.
  bool ok = ::fchmod(fd, 0600) == 0;
  std::size_t done = 0;
  while (ok && done < content.size()) {
    ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += std::size_t(n);
  }
  // The content has to reach the disk before the rename, or a crash could leave the final name on
  // an incomplete file.
  ok = ok && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

std::optional<CloudAccount::Stored> CloudAccount::Load(const std::string& dataFolder) {
  FileStore store;
  FileSystem::ReadResult account = store.Read(PathIn(dataFolder, kAccountFile), kMaxBytes);
  if (account.status != FileSystem::ReadStatus::Ok) return std::nullopt;
  auto json = Json::Parse(account.data);
  const Json* folder = json ? json->Find("folder") : nullptr;
  const Json* user = json ? json->Find("user") : nullptr;
  if (!folder || !user || folder->type() != Json::Type::String || user->type() != Json::Type::String) {
    Log::Warning(std::string("cloud: ") + kAccountFile + " is damaged; not signed in");
    return std::nullopt;
  }
  Stored s{folder->Text(), user->Text(), ""};
  FileSystem::ReadResult password = store.Read(PathIn(dataFolder, kPasswordFile), kMaxBytes);
  // A password that cannot be read does not undo the sign-in: the account is returned with an
  // empty one.
  if (password.status == FileSystem::ReadStatus::Ok) s.password = password.data;
  return s;
}

bool CloudAccount::Save(const std::string& dataFolder, const Stored& account, std::string& error) {
  Json json = Json::Object();
  json.Set("folder", Json::String(account.folder));
  json.Set("user", Json::String(account.user));
  // The password goes first: if it cannot be written, && skips the account file, which is the one
  // Load takes as the sign of an account.
  bool ok = WritePrivate(PathIn(dataFolder, kPasswordFile), account.password, error) &&
            WritePrivate(PathIn(dataFolder, kAccountFile), json.Write(), error);
  PageStorage::FilesChanged();
  return ok;
}

void CloudAccount::Forget(const std::string& dataFolder) {
  // A missing file only makes unlink fail, and that result is ignored, so Forget can run when some
  // or all are gone.
  for (const char* name : {kPasswordFile, kAccountFile, kSyncFile}) {
    std::string path = PathIn(dataFolder, name);
    ::unlink(path.c_str());
    ::unlink(FileStore::BackupPath(path).c_str());
    ::unlink(FileStore::TempPath(path).c_str());
  }
  PageStorage::FilesChanged();
}
