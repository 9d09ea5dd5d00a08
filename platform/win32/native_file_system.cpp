#include "platform/native_file_system.h"

#include <windows.h>

#include <algorithm>
#include <limits>

#include "platform/win32/file_existence.h"
#include "platform/win32/long_path.h"
#include "platform/win32/system_folder_redirection.h"

namespace sumvane {
namespace {

// The seam's NoHandle and the system's INVALID_HANDLE_VALUE are both -1 only by chance; each is
// mapped to the other here, so that neither has to follow the other. No file handle is -1:
// that value is the current process's pseudo-handle.
FileSystem::Handle FromSystem(HANDLE file) {
  return file == INVALID_HANDLE_VALUE ? FileSystem::NoHandle
                                      : reinterpret_cast<FileSystem::Handle>(file);
}

HANDLE ToSystem(FileSystem::Handle file) {
  return file == FileSystem::NoHandle ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(file);
}

}  // namespace

bool NativeFileSystem::IsExistingFile(PathView path) const {
  const SystemFolderRedirectionPause pause(view_);
  return sumvane::IsExistingFile(Win32FileExistenceCalls(), Win32PathArgument(path).c_str());
}

FileSystem::Handle NativeFileSystem::OpenForReading(PathView path) {
  const SystemFolderRedirectionPause pause(view_);
  return FromSystem(OpenSharedForReading(Win32PathArgument(path).c_str()));
}

// The described calls, in their order: the existence test, then the open.
FileSystem::ExistingFile NativeFileSystem::OpenExistingFile(PathView path) {
  return FileSystem::OpenExistingFile(path);
}

std::ptrdiff_t NativeFileSystem::Read(Handle file, std::span<std::uint8_t> buffer) {
  const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), MAXDWORD));
  DWORD delivered = 0;
  if (!ReadFile(ToSystem(file), buffer.data(), wanted, &delivered, nullptr)) {
    return ReadFailed;
  }
  return static_cast<std::ptrdiff_t>(delivered);
}

void NativeFileSystem::Close(Handle file) {
  CloseHandle(ToSystem(file));
}

std::optional<std::uint64_t> NativeFileSystem::SizeOf(Handle file) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(ToSystem(file), &size) || size.QuadPart < 0) {
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(size.QuadPart);
}

bool NativeFileSystem::MoveTo(Handle file, std::uint64_t offset) {
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<LONGLONG>::max())) return false;
  LARGE_INTEGER to;
  to.QuadPart = static_cast<LONGLONG>(offset);
  return SetFilePointerEx(ToSystem(file), to, nullptr, FILE_BEGIN) != 0;
}

FileSystem::Handle NativeFileSystem::Reopen(Handle file) {
  return FromSystem(
      ReOpenFile(ToSystem(file), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, 0));
}

SeekPenalty NativeFileSystem::SeekPenaltyOf(PathView path) {
  return sumvane::SeekPenaltyOf(path);
}

// One table of handles serves every thread of the process, and a handle lives until it is
// closed, whichever thread closes it: readers reopen the handle itself, never the path.
std::optional<FileSystem::FileIdentity> NativeFileSystem::IdentityForOpeningAgain(Handle) {
  return std::nullopt;
}

FileSystem::Handle NativeFileSystem::OpenSameFile(PathView, const FileIdentity&) {
  return NoHandle;
}

void NativeFileSystem::StartReaderThread() {}

std::unique_ptr<FileSystem::Opener> NativeFileSystem::NewOpener() {
  return FileSystem::NewOpener();
}

}  // namespace sumvane
