#pragma once

#include <optional>
#include <string>

// The WebDAV account the player signed in with, kept in the data folder:
// the folder's address and user name in cloud-account.json, the password in
// a file of its own, cloud-password, readable by the player alone (0600).
// On the page the data folder lives in the browser's IndexedDB.
namespace CloudAccount {

inline constexpr const char* kAccountFile = "cloud-account.json";
inline constexpr const char* kPasswordFile = "cloud-password";
// The version tag of this device's copy (see WebDavCloudSaves).
inline constexpr const char* kSyncFile = "cloud-sync.json";

struct Stored {
  std::string folder;
  std::string user;
  std::string password;
};

std::optional<Stored> Load(const std::string& dataFolder);
// Writes both files, each replaced whole; the password file is made 0600
// before a byte goes into it.
bool Save(const std::string& dataFolder, const Stored& account, std::string& error);
// Removes both files (signing out).
void Forget(const std::string& dataFolder);

}  // namespace CloudAccount
