#include "platform/native_file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "core/file_checksum.h"
#include "support/temp_folder.h"
#include "support/zlib_oracle.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/win32/wide_text.h"
#else
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace sumvane {
namespace {

TEST(NativeFileSystem, OnlyExistingFilesPassTheExistenceTest) {
  testing::TempFolder folder;
  NativeFileSystem fs;
  std::filesystem::create_directory(folder.Root() / "sub");
  EXPECT_TRUE(fs.IsExistingFile(folder.Write(u"file.txt", "x")));
  EXPECT_TRUE(fs.IsExistingFile(folder.Write(u"empty", "")));
  EXPECT_FALSE(fs.IsExistingFile(folder.PathOf(u"sub")));
  EXPECT_FALSE(fs.IsExistingFile(folder.PathOf(u"missing.txt")));
  EXPECT_FALSE(fs.IsExistingFile(folder.PathOf(u"missing\\deeper\\x.txt")));
  EXPECT_FALSE(fs.IsExistingFile(u""));
}

std::string Text(std::span<const std::uint8_t> bytes) {
  return {bytes.begin(), bytes.end()};
}

// One read from `offset` on, as a range of a cut file is read.
std::ptrdiff_t ReadFrom(OpenFile& file, std::uint64_t offset, std::span<std::uint8_t> buffer) {
  return file.MoveTo(offset) ? file.Read(buffer) : FileSystem::ReadFailed;
}

TEST(NativeFileSystem, ReadsAtAnOffsetAndTellsTheSize) {
  testing::TempFolder folder;
  NativeFileSystem fs;
  const std::vector<std::uint8_t> content = testing::RandomBytes(200000, 21);
  const Path path = folder.Write(u"ranges.bin", content);
  OpenFile file(fs, path);
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Size(), std::optional<std::uint64_t>(200000));
  const struct {
    std::uint64_t offset;
    std::size_t wanted;
    std::ptrdiff_t delivered;
  } cases[] = {
      {0, 100, 100},   {65521, 65521, 65521}, {199990, 100, 10},
      {200000, 10, 0}, {300000, 10, 0},       {0, 0, 0},
  };
  std::vector<std::uint8_t> buffer(65521);
  for (const auto& c : cases) {
    const std::span<std::uint8_t> into = std::span(buffer).first(c.wanted);
    ASSERT_EQ(ReadFrom(file, c.offset, into), c.delivered) << c.offset;
    EXPECT_EQ(Text(into.first(static_cast<std::size_t>(c.delivered))),
              Text(std::span(content).subspan(std::min<std::size_t>(c.offset, content.size()),
                                              static_cast<std::size_t>(c.delivered))))
        << c.offset;
  }
  // Moved reads leave the file whole for a sequential reader that comes after.
  std::uint32_t crc = 0;
  EXPECT_EQ(ReadFileCrc32(fs, path, crc), ReadOutcome::Complete);
  EXPECT_EQ(crc, testing::ZlibCrc32(content));
}

TEST(NativeFileSystem, AReopenedHandleReadsTheSameFileAfterTheFirstIsClosed) {
  testing::TempFolder folder;
  NativeFileSystem fs;
  const Path path = folder.Write(u"first.txt", "the first file");
  std::vector<std::uint8_t> buffer(64);
  std::optional<OpenFile> original;
  original.emplace(fs, path);
  ASSERT_TRUE(original->IsOpen());
#ifndef _WIN32
  // The path may name another file by now; the new handle is on the one that was opened.
  folder.Write(u"second.txt", "another file");
  std::filesystem::rename(folder.Root() / "second.txt", folder.Root() / "first.txt");
#endif
  OpenFile again = original->Reopen();
  ASSERT_TRUE(again.IsOpen());
  original.reset();
  ASSERT_EQ(ReadFrom(again, 4, buffer), 10);
  EXPECT_EQ(Text(std::span(buffer).first(10)), "first file");
  EXPECT_EQ(again.Size(), std::optional<std::uint64_t>(14));
}

TEST(NativeFileSystem, ReadsAtAnOffsetPast4GiB) {
  testing::TempFolder folder;
  NativeFileSystem fs;
  const Path path = folder.Write(u"sparse.bin", "");
  const std::uint64_t at = (std::uint64_t{1} << 32) + 100;
  std::filesystem::resize_file(folder.Root() / "sparse.bin", at + 4096);
  {
    std::fstream f(folder.Root() / "sparse.bin", std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(at));
    f.write("tail", 4);
    ASSERT_TRUE(f.good());
  }
  OpenFile file(fs, path);
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Size(), std::optional<std::uint64_t>(at + 4096));
  std::vector<std::uint8_t> buffer(6);
  ASSERT_EQ(ReadFrom(file, at - 1, buffer), 6);
  EXPECT_EQ(Text(buffer), std::string("\0tail\0", 6));
  EXPECT_EQ(ReadFrom(file, at + 4096, buffer), 0);
}

#ifdef _WIN32

// A handle on the file as another program might hold it, with its access and its sharing.
class HeldHandle {
 public:
  HeldHandle(const Path& path, DWORD access, DWORD sharing)
      : handle_(CreateFileW(WideCString(path), access, sharing, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldHandle() { CloseHandle(handle_); }
  HeldHandle(const HeldHandle&) = delete;
  HeldHandle& operator=(const HeldHandle&) = delete;
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

TEST(NativeFileSystem, AFileHeldWithoutReadSharingGetsZeroAndTheNextItsValue) {
  testing::TempFolder folder;
  NativeFileSystem fs;
  const Path held = folder.Write(u"held.bin", "held");
  const Path next = folder.Write(u"next.txt", "abc");
  HeldHandle holder(held, GENERIC_READ, 0);
  ASSERT_TRUE(holder.IsOpen());
  EXPECT_TRUE(fs.IsExistingFile(held));
  std::uint32_t crc = 1;
  EXPECT_EQ(ReadFileCrc32(fs, held, crc), ReadOutcome::CouldNotOpen);
  EXPECT_EQ(crc, 0u);
  EXPECT_EQ(ReadFileCrc32(fs, next, crc), ReadOutcome::Complete);
  EXPECT_EQ(crc, 891568578u);
}

// A log that a running program writes, letting others read and write it: it opens, and opens
// again for a range, and what the writer has put there so far is read.
TEST(NativeFileSystem, AFileAnotherProgramHoldsOpenForWritingIsReadWhole) {
  testing::TempFolder folder;
  NativeFileSystem fs;
  const std::vector<std::uint8_t> content = testing::RandomBytes(200000, 22);
  const std::size_t written = 150000;
  const Path path =
      folder.Write(u"log.bin", std::vector(content.begin(), content.begin() + written));
  HeldHandle writer(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_TRUE(writer.IsOpen());
  DWORD appended = 0;
  ASSERT_NE(SetFilePointer(writer.Get(), 0, nullptr, FILE_END), INVALID_SET_FILE_POINTER);
  ASSERT_TRUE(WriteFile(writer.Get(), content.data() + written,
                        static_cast<DWORD>(content.size() - written), &appended, nullptr));
  ASSERT_EQ(appended, content.size() - written);

  EXPECT_TRUE(fs.IsExistingFile(path));
  std::uint32_t crc = 0;
  EXPECT_EQ(ReadFileCrc32(fs, path, crc), ReadOutcome::Complete);
  EXPECT_EQ(crc, testing::ZlibCrc32(content));
  OpenFile file(fs, path);
  ASSERT_TRUE(file.IsOpen());
  OpenFile again = file.Reopen();
  ASSERT_TRUE(again.IsOpen());
  std::vector<std::uint8_t> buffer(100);
  ASSERT_EQ(ReadFrom(again, content.size() - 100, buffer), 100);
  EXPECT_EQ(Text(buffer), Text(std::span(content).last(100)));
}

// On 64-bit Windows a 32-bit program that names System32 is shown SysWOW64 unless it asks
// otherwise. A path into System32 is read as the file every other program there means by it:
// the one that the process reaches, redirection or not, by the Sysnative alias.
TEST(NativeFileSystem, APathIntoSystem32NamesTheSystemsOwnFileInEveryBuild) {
  NativeFileSystem fs;
  std::wstring windows(MAX_PATH, L'\0');
  windows.resize(GetSystemWindowsDirectoryW(windows.data(), MAX_PATH));
  BOOL wow64 = FALSE;
  ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &wow64));
  const std::wstring unredirected = windows + (wow64 ? L"\\Sysnative\\" : L"\\System32\\");

  // kernel32.dll is in both folders with other bytes; wow64.dll only in the 64-bit one.
  for (const std::wstring name : {L"kernel32.dll", L"wow64.dll"}) {
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    const std::filesystem::path real = unredirected + name;
    if (!std::filesystem::exists(real)) continue;  // 32-bit Windows has no wow64.dll
    const std::wstring named = windows + L"\\System32\\" + name;
    const Path path(named.begin(), named.end());
    EXPECT_TRUE(fs.IsExistingFile(path));
    std::uint32_t crc = 0;
    EXPECT_EQ(ReadFileCrc32(fs, path, crc), ReadOutcome::Complete);
    EXPECT_EQ(crc, testing::ZlibCrc32(testing::ReadWholeFile(real)));
  }
}

// The Open dialog of a 32-bit program shows SysWOW64 under the name System32: a path picked
// there is read in the process's own view, as the dialog showed it.
TEST(NativeFileSystem, InTheProcessViewAPathIntoSystem32NamesTheFolderTheProcessSees) {
  NativeFileSystem fs(SystemFolderView::Process);
  std::wstring windows(MAX_PATH, L'\0');
  windows.resize(GetSystemWindowsDirectoryW(windows.data(), MAX_PATH));
  BOOL wow64 = FALSE;
  ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &wow64));
  const std::wstring seen = windows + (wow64 ? L"\\SysWOW64\\" : L"\\System32\\");
  const std::wstring named = windows + L"\\System32\\kernel32.dll";
  const Path path(named.begin(), named.end());
  EXPECT_TRUE(fs.IsExistingFile(path));
  std::uint32_t crc = 0;
  EXPECT_EQ(ReadFileCrc32(fs, path, crc), ReadOutcome::Complete);
  EXPECT_EQ(crc, testing::ZlibCrc32(testing::ReadWholeFile(seen + L"kernel32.dll")));
}

TEST(NativeFileSystem, PathsOfMaxPathAndBeyondAreReadWhole) {
  testing::TempFolder folder;
  NativeFileSystem fs;
  std::wstring path = LR"(\\?\)" + folder.Root().wstring();
  while (path.size() < 320) {
    path += L"\\" + std::wstring(60, L'd');
    ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
  }
  path += L"\\abc.txt";
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written;
  WriteFile(file, "abc", 3, &written, nullptr);
  CloseHandle(file);

  const std::wstring delivered = path.substr(4);  // as the shell hands it over
  const Path asDelivered(delivered.begin(), delivered.end());
  ASSERT_GE(asDelivered.size(), 260u);
  EXPECT_TRUE(fs.IsExistingFile(asDelivered));
  std::uint32_t crc = 0;
  EXPECT_EQ(ReadFileCrc32(fs, asDelivered, crc), ReadOutcome::Complete);
  EXPECT_EQ(crc, 891568578u);
  EXPECT_FALSE(fs.IsExistingFile(asDelivered + u".missing"));
}

#else

TEST(NativeFileSystem, LinksAreFollowedAndOnlyRegularFilesCount) {
  testing::TempFolder folder;
  NativeFileSystem fs;
  const Path target = folder.Write(u"target.txt", "abc");
  std::filesystem::create_directory(folder.Root() / "sub");
  std::filesystem::create_symlink(folder.Root() / "target.txt", folder.Root() / "to-file");
  std::filesystem::create_directory_symlink(folder.Root() / "sub", folder.Root() / "to-folder");
  std::filesystem::create_symlink(folder.Root() / "missing", folder.Root() / "dangling");
  const std::string fifo = (folder.Root() / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string socketPath = (folder.Root() / "sock").string();
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  // A file the tool may not open still counts as a file (its block shows 0). Root may open any
  // file of its own folder, but not this one of the kernel's for reading.
  const Path locked = folder.Write(u"locked.txt", "abc");
  std::filesystem::permissions(folder.Root() / "locked.txt", std::filesystem::perms::none);
  const bool mayOpenAll = access((folder.Root() / "locked.txt").c_str(), R_OK) == 0;
  const Path unopenable = mayOpenAll ? u"/proc/sys/vm/drop_caches" : locked;

  // The existence test's verdict on every kind; and an open, as after a path was swapped, takes
  // only a regular file.
  const struct {
    const char* what;
    Path path;
    bool isFile;
    bool opens;
  } cases[] = {
      {"file", target, true, true},
      {"link to a file", folder.PathOf(u"to-file"), true, true},
      {"folder", folder.PathOf(u"sub"), false, false},
      {"link to a folder", folder.PathOf(u"to-folder"), false, false},
      {"dangling link", folder.PathOf(u"dangling"), false, false},
      {"nothing", folder.PathOf(u"missing"), false, false},
      {"fifo", folder.PathOf(u"fifo"), false, false},
      {"socket", folder.PathOf(u"sock"), false, false},
      {"/dev/null", u"/dev/null", false, false},
      {"/dev/zero", u"/dev/zero", false, false},
      {"file that may not be opened", unopenable, true, false},
      {"nothing, in no folder", folder.PathOf(u"missing/file.txt"), false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fs.IsExistingFile(c.path), c.isFile) << c.what;
    const FileSystem::Handle handle = fs.OpenForReading(c.path);
    EXPECT_EQ(handle != FileSystem::NoHandle, c.opens) << c.what;
    if (handle == FileSystem::NoHandle) continue;
    std::uint8_t buffer[8];
    EXPECT_EQ(fs.Read(handle, buffer), 3) << c.what;
    fs.Close(handle);
  }
  // The test and the open in one walk of the path give the same verdicts; a FIFO with no
  // writer must not hold that open either.
  const auto expectFound = [&fs](const auto& c, const FileSystem::ExistingFile& found) {
    EXPECT_EQ(found.exists, c.isFile) << c.what;
    EXPECT_EQ(found.handle != FileSystem::NoHandle, c.isFile && c.opens) << c.what;
    if (found.handle == FileSystem::NoHandle) return;
    std::uint8_t buffer[8];
    EXPECT_EQ(fs.Read(found.handle, buffer), 3) << c.what;
    fs.Close(found.handle);
  };
  for (const auto& c : cases) expectFound(c, fs.OpenExistingFile(c.path));
  // So do the opens of one reader, which keeps the folder of its last file: the cases in their
  // order twice, every folder kept from one case to the next or changed.
  const std::unique_ptr<FileSystem::Opener> opener = fs.NewOpener();
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& c : cases) expectFound(c, opener->OpenExisting(c.path));
  }
  // Swapped in after the existence test, a FIFO must not hang the open.
  std::uint32_t crc = 1;
  EXPECT_EQ(ReadFileCrc32(fs, folder.PathOf(u"fifo"), crc), ReadOutcome::CouldNotOpen);
  EXPECT_EQ(ReadFileCrc32(fs, u"/dev/zero", crc), ReadOutcome::CouldNotOpen);
  close(sock);
}

// Files are opened without waiting, and keep the flag: where a file system heeds it, a read
// that would have to wait must wait all the same, not fail. A pipe shows it on demand.
TEST(NativeFileSystem, AReadThatWouldHaveToWaitWaits) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
  std::thread writer([&ends] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(write(ends[1], "abc", 3), 3);
    close(ends[1]);
  });
  NativeFileSystem fs;
  std::uint8_t buffer[8];
  EXPECT_EQ(fs.Read(ends[0], buffer), 3);
  EXPECT_EQ(fs.Read(ends[0], buffer), 0);
  writer.join();
  close(ends[0]);
}

#endif

// Past 4 GiB every 32-bit size and offset has wrapped once; the file is read to its end all the
// same, in the 32-bit release as in the 64-bit builds.
TEST(NativeFileSystem, ASparseFileOver4GiBIsReadToItsEnd) {
  testing::TempFolder folder;
  NativeFileSystem fs;
  const std::string tail = "the end, past four gibibytes";
  const std::uint64_t zeros = (std::uint64_t{1} << 32) + 4096;
  const Path path = folder.Write(u"sparse.bin", "");
  std::filesystem::resize_file(folder.Root() / "sparse.bin", zeros);
  std::ofstream(folder.Root() / "sparse.bin", std::ios::binary | std::ios::app) << tail;
  ASSERT_EQ(std::filesystem::file_size(folder.Root() / "sparse.bin"), zeros + tail.size());

  std::uint32_t crc = 0;
  EXPECT_EQ(ReadFileCrc32(fs, path, crc), ReadOutcome::Complete);
  EXPECT_EQ(crc, testing::ZlibCrc32OfZerosThen(zeros, tail));
}

}  // namespace
}  // namespace sumvane
