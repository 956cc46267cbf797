#pragma once

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "economy/SaveCodec.h"

// Helpers for the save format fixtures: files a .NET serializer wrote, each
// with a text dump of its content.
namespace savefixtures {

std::string FixtureDir();
std::string ReadText(const std::string& path);
std::vector<std::uint8_t> ReadBytes(const std::string& path);

// The content of a dump, with every list restored at the dumped capacity and
// version.
SaveRoot ParseDump(const std::string& text);

// Rebuilds every list of `root` through a history of list operations that
// gives the same elements, capacity and version, the way the game would have
// built it: plain adds, adds into a list created with its capacity, or (for
// the install_gap fixture) inserts and a removal.
enum class History { Adds, Presized, InsertGap };
SaveRoot Replay(const SaveRoot& root, History history);

// Same type, same list bookkeeping, same records (numbers compared by bits).
testing::AssertionResult SameRoot(const SaveRoot& expected, const SaveRoot& actual);

}  // namespace savefixtures
