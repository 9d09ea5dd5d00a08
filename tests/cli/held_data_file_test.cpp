// The data file of --update on the real disk, in process: the hold that makes a second update
// wait for the first, and the check that leaves a data file that another program changed
// between the update's read and its write.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "cli/in_process_cli.h"
#include "cli/native_file_services.h"
#include "cli/output_text.h"
#include "platform/native_file_system.h"
#include "support/temp_folder.h"

namespace sumvane {
namespace {

using namespace std::chrono_literals;

TEST(HeldDataFile, ASecondUpdateWaitsForTheFirstAndReadsWhatItWrote) {
  testing::TempFolder folder;
  const Path data = folder.Write(u"data.txt", "first\n");
  NativeFileServices first(SystemFolderView::Shell);
  NativeFileServices impatient(SystemFolderView::Shell, 0ms);
  NativeFileServices patient(SystemFolderView::Shell, 60s);
  HeldBytes held = first.HoldForUpdate(data);
  ASSERT_NE(held.hold, nullptr);
  EXPECT_EQ(held.read.bytes, "first\n");

  const HeldBytes refused = impatient.HoldForUpdate(data);
  EXPECT_EQ(refused.hold, nullptr);
  EXPECT_EQ(refused.refusal, ReplaceOutcome::Busy);

  std::future<HeldBytes> second =
      std::async(std::launch::async, [&] { return patient.HoldForUpdate(data); });
  // Not a measure of anything: the second is given time to wait on the old file, which the
  // first then replaces.
  std::this_thread::sleep_for(300ms);
  {
    const Replacement replacement = held.hold->Replace();
    ASSERT_NE(replacement.file, nullptr);
    EXPECT_TRUE(replacement.file->Write("first\nsecond\n"));
    EXPECT_EQ(replacement.file->Commit(), ReplaceOutcome::Done);
  }
  held.hold.reset();
  const HeldBytes after = second.get();
  ASSERT_NE(after.hold, nullptr);
  EXPECT_EQ(after.read.outcome, FileBytes::Outcome::Read);
  EXPECT_EQ(after.read.bytes, "first\nsecond\n");
}

// The native services, but for the update's hold: another program writes the data file
// between the update's read and its write, as an editor saving it would.
class WrittenDuringTheRun final : public FileServices {
 public:
  explicit WrittenDuringTheRun(std::function<void()> write) : write_(std::move(write)) {}

  std::optional<std::vector<FolderEntry>> ListFolder(PathView folder) override {
    return native_.ListFolder(folder);
  }
  bool IsFolder(PathView path) override { return native_.IsFolder(path); }
  bool Exists(PathView path) override { return native_.Exists(path); }
  bool IsPattern(PathView path) const override { return native_.IsPattern(path); }
  std::optional<std::vector<FolderEntry>> ListMatching(PathView pattern) override {
    return native_.ListMatching(pattern);
  }
  FileBytes ReadWholeFile(PathView path) override { return native_.ReadWholeFile(path); }
  FileBytes ReadStandardInput() override { return native_.ReadStandardInput(); }
  Replacement Replace(PathView path) override { return native_.Replace(path); }
  HeldBytes HoldForUpdate(PathView path) override {
    HeldBytes held = native_.HoldForUpdate(path);
    if (held.hold) held.hold = std::make_unique<Held>(std::move(held.hold), write_);
    return held;
  }

 private:
  class Held final : public HeldFile {
   public:
    Held(std::unique_ptr<HeldFile> held, std::function<void()>& write)
        : held_(std::move(held)), write_(write) {}
    Replacement Replace() override {
      write_();
      return held_->Replace();
    }

   private:
    std::unique_ptr<HeldFile> held_;
    std::function<void()>& write_;
  };

  NativeFileServices native_{SystemFolderView::Shell};
  std::function<void()> write_;
};

TEST(HeldDataFile, ADataFileWrittenDuringTheRunIsLeftAsTheOtherProgramWroteIt) {
  const struct {
    const char* what;
    bool exists;
  } cases[] = {{"written over", true}, {"made where there was none", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder folder;
    folder.Write(u"dist/new.dll", "new");
    const Path data = folder.PathOf(u"data.txt");
    if (c.exists) folder.Write(u"data.txt", "[old.dll]\n1=1.0\n");
    const std::string theirs = "[old.dll]\n1=1.0\n2=1.1\n";
    WrittenDuringTheRun disk([&] { folder.Write(u"data.txt", theirs); });
    NativeFileSystem files(SystemFolderView::Shell);
    const testing::Outcome outcome =
        testing::RunInProcess({u"--update", data, u"-r", folder.PathOf(u"dist")}, disk, files);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err,
              "sumvane-cli: the data file was changed by another program during the run, and is "
              "left as it was: " +
                  OutputText(data) + "\n");
    EXPECT_EQ(testing::ReadWholeFile(std::filesystem::path(data)), theirs);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Root()),
                            std::filesystem::directory_iterator()),
              2)
        << "a file was left beside the data";
  }
}

}  // namespace
}  // namespace sumvane
