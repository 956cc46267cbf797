/*
 * Passes each change on to PosixFileSystem until the disk is dead, then fails it with an error.
 * Only the operations that change the disk are overridden.
 */
#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "economy/DataManager.h"
#include "platform/io/FileSystem.h"

// The real disk, which stops taking any change once `dies` is set and the
// first save file of a batch has been renamed into place.
class DyingDisk : public PosixFileSystem {
 public:
  // Installs itself for DataManager, and the destructor takes it out again, so it must live as
  // long as saves may use it.
  DyingDisk() { DataManager::fileSystem = this; }
  ~DyingDisk() override { DataManager::fileSystem = nullptr; }
  bool Write(const std::string& p, std::string_view d, std::string& e) override {
    return Alive(e) && PosixFileSystem::Write(p, d, e);
  }
  bool Flush(const std::string& p, std::string& e) override { return Alive(e) && PosixFileSystem::Flush(p, e); }
  bool Link(const std::string& f, const std::string& t, std::string& e) override {
    return Alive(e) && PosixFileSystem::Link(f, t, e);
  }
  bool Rename(const std::string& f, const std::string& t, std::string& e) override {
    if (!Alive(e) || !PosixFileSystem::Rename(f, t, e)) return false;
    // Set after the rename has succeeded, so that one file is in place while the rest of its batch
    // fails.
    if (dies && t.ends_with(".bin")) dead = true;
    return true;
  }
  bool FlushFolder(const std::string& f, std::string& e) override {
    return Alive(e) && PosixFileSystem::FlushFolder(f, e);
  }
  bool Remove(const std::string& p, std::string& e) override { return Alive(e) && PosixFileSystem::Remove(p, e); }
  std::atomic<bool> dies = false, dead = false;

 private:
  bool Alive(std::string& error) {
    if (dead) error = "input/output error";
    return !dead;
  }
};
