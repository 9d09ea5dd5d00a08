// Readers with a table of open files of their own, and readers sharing the process's: the same
// bytes over real files, whatever the calling thread does.
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/report_engine.h"
#include "platform/native_file_system.h"
#include "platform/utf.h"
#include "support/expected_report.h"
#include "support/forwarding_file_system.h"
#include "support/temp_folder.h"
#include "support/zlib_oracle.h"

namespace sumvane {
namespace {

// The native file system, its readers' start left to the test: with `ownTables` the native one,
// without it none, the fallback where the system refuses a table of a reader's own. Every reader
// started closes one of `probes`, which in a table of its own leaves the test's descriptor open.
class ReaderTables final : public testing::ForwardingFileSystem {
 public:
  ReaderTables(NativeFileSystem& native, bool ownTables, std::vector<int> probes)
      : ForwardingFileSystem(native), ownTables_(ownTables), probes_(std::move(probes)) {}

  ExistingFile OpenExistingFile(PathView path) override { return inner_.OpenExistingFile(path); }
  std::unique_ptr<Opener> NewOpener() override { return inner_.NewOpener(); }
  void StartReaderThread() override {
    if (ownTables_) inner_.StartReaderThread();
    std::lock_guard lock(mutex_);
    if (started_ < probes_.size()) ::close(probes_[started_]);
    ++started_;
  }
  std::size_t Started() {
    std::lock_guard lock(mutex_);
    return started_;
  }

 private:
  const bool ownTables_;
  const std::vector<int> probes_;
  std::mutex mutex_;
  std::size_t started_ = 0;
};

bool SystemGivesThreadsTablesOfTheirOwn() {
  bool given = false;
  std::thread([&] { given = ::unshare(CLONE_FILES) == 0; }).join();
  return given;
}

// The bytes of `path` as this process may read them, or nothing where it may not.
std::optional<std::string> Readable(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ReaderFileTables, ReadersWithTablesOfTheirOwnOrSharingOneGiveTheSameBytes) {
  testing::TempFolder folder;
  const std::filesystem::path root = folder.Root();
  std::vector<Path> paths;
  for (int i = 0; i < 120; ++i) {
    const std::string name = "d" + std::to_string(i % 4) + "/f" + std::to_string(i) + ".bin";
    paths.push_back(folder.Write(Utf8ToUtf16(name), testing::RandomBytes(i * 53 % 5000, 7 + i)));
  }
  // Cut into ranges of 16 KiB after its first read.
  paths.push_back(folder.Write(u"d0/large.bin", testing::RandomBytes(300000, 3)));
  std::filesystem::create_symlink(root / "d1/f1.bin", root / "d2/to-file.bin");
  std::filesystem::create_directory_symlink(root / "d3", root / "to-folder");
  std::filesystem::create_symlink(root / "missing", root / "d2/dangling.bin");
  ASSERT_EQ(::mkfifo((root / "d2/fifo.bin").c_str(), 0600), 0);
  folder.Write(u"locked/inner.bin", "inner");
  for (const char* name : {"d2/to-file.bin", "to-folder/f3.bin", "to-folder/large-gone.bin",
                           "d2/dangling.bin", "d2/fifo.bin", "locked/inner.bin", "d1"}) {
    paths.push_back(Utf8ToUtf16((root / name).string()));
  }
  const PathList list = testing::NormalList(paths);
  ::chmod((root / "locked").c_str(), 0);
  std::u16string expected;
  for (const Path& path : list) {
    const std::filesystem::path native(Utf16ToUtf8(path));
    if (!std::filesystem::is_regular_file(native)) continue;
    // As root the locked folder may still be read.
    if (const auto bytes = Readable(native))
      expected += testing::Block(path, testing::ZlibCrc32(*bytes));
  }

  const bool ownTablesGiven = SystemGivesThreadsTablesOfTheirOwn();
  for (const bool ownTables : {true, false}) {
    for (const bool callingThreadReads : {true, false}) {
      const std::string form = std::string(ownTables ? "own tables" : "one table") +
                               (callingThreadReads ? ", calling thread reading" : "");
      std::vector<int> probes;
      for (int i = 0; ownTables && i < 3; ++i) probes.push_back(::dup(STDERR_FILENO));
      NativeFileSystem native;
      ReaderTables fs(native, ownTables, probes);
      ReportOptions reading;
      reading.workers = 3;
      reading.rangeBytes = 16 << 10;
      reading.callingThreadReads = callingThreadReads;
      TextOutputLines out;
      ProcessFileList(list, fs, out, nullptr, reading);
      EXPECT_EQ(out.Text(), expected) << form;
      EXPECT_EQ(fs.Started(), callingThreadReads ? 2u : 3u) << form;
      for (const int probe : probes) {
        // Closed by a reader: in the process's table where the system gives none of its own.
        EXPECT_EQ(::fcntl(probe, F_GETFD) != -1, ownTablesGiven) << form;
        ::close(probe);
      }
    }
  }
  ::chmod((root / "locked").c_str(), 0700);
}

}  // namespace
}  // namespace sumvane
