#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/resource.h>

#include "economy/SaveCodec.h"

namespace {

// Address space in use now, in bytes.
std::size_t MappedBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Limits the address space to what is in use plus `extra` while in scope, so
// that an allocation from a claimed size fails instead of going unnoticed.
class AddressSpaceBudget {
 public:
  explicit AddressSpaceBudget(std::size_t extra) {
    getrlimit(RLIMIT_AS, &old_);
    rlimit limit = old_;
    limit.rlim_cur = MappedBytes() + extra;
    if (old_.rlim_cur == RLIM_INFINITY || limit.rlim_cur < old_.rlim_cur) setrlimit(RLIMIT_AS, &limit);
  }
  ~AddressSpaceBudget() { setrlimit(RLIMIT_AS, &old_); }

 private:
  rlimit old_{};
};

// Inputs that once broke the reader (found by fuzzing or by hand), each as a
// raw stream. Each must be refused with an error, within a modest budget.
TEST(NrbfRegressionTest, InputsThatOnceBrokeTheReaderAreRefusedCleanly) {
  std::filesystem::path dir = std::string(PURRVALE_FIXTURE_DIR) + "/nrbf_regressions";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DecodeResult raw, text;
    {
      AddressSpaceBudget budget(std::size_t{512} << 20);
      raw = DecodeRawStream(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
      text = DecodeSaveFile(bytes);
    }
    EXPECT_FALSE(raw);
    EXPECT_FALSE(text);
    EXPECT_EQ(raw.error.find("out of memory"), std::string::npos) << raw.error;
    EXPECT_FALSE(raw.error.empty());
    EXPECT_FALSE(text.error.empty());
    ++count;
  }
  EXPECT_GT(count, 0);
}

}  // namespace
