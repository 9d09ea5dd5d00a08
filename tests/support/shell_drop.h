#pragma once
// A drop handle as the shell makes one for WM_DROPFILES, for the tests and benchmarks that drop
// files on the window without a shell; and blocks of other shapes, as a test lays them out.

#include <windows.h>
// After windows.h, whose types it uses.
#include <shlobj.h>

#include <cstddef>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/path.h"

namespace sumvane::testing {

// The layout of a drop's block: the header, `gap` bytes, then the names, each with its null, in
// UTF-16 or in the ANSI code page. The header says where they begin, unless `pFiles` says
// otherwise.
struct DropBlock {
  std::vector<Path> names;
  bool wide = true;
  std::size_t gap = 0;
  std::optional<DWORD> pFiles = std::nullopt;
  bool closed = true;      // the empty name that ends the list is there
  std::size_t cutOff = 0;  // bytes left off the end
};

inline std::vector<std::byte> DropBlockBytes(const DropBlock& block) {
  std::vector<std::byte> bytes(sizeof(DROPFILES) + block.gap);
  const auto append = [&bytes](const void* data, std::size_t size) {
    const auto* from = static_cast<const std::byte*>(data);
    bytes.insert(bytes.end(), from, from + size);
  };
  for (const Path& name : block.names) {
    if (block.wide) {
      append(name.c_str(), (name.size() + 1) * sizeof(char16_t));
      continue;
    }
    const auto* wide = reinterpret_cast<const wchar_t*>(name.c_str());
    std::string ansi(static_cast<std::size_t>(
                         WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, -1, ansi.data(), static_cast<int>(ansi.size()), nullptr,
                        nullptr);
    append(ansi.data(), ansi.size());
  }
  if (block.closed) bytes.resize(bytes.size() + (block.wide ? sizeof(char16_t) : 1));
  DROPFILES header{};
  header.pFiles = block.pFiles.value_or(static_cast<DWORD>(sizeof(DROPFILES) + block.gap));
  header.fWide = block.wide ? TRUE : FALSE;
  std::memcpy(bytes.data(), &header, sizeof header);
  bytes.resize(bytes.size() - std::min(block.cutOff, bytes.size()));
  return bytes;
}

// A drop handle holding `bytes` in movable global memory; the receiver releases it.
inline HDROP MakeDropHandle(const std::vector<std::byte>& bytes) {
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!memory) throw std::bad_alloc();
  std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

// A drop handle naming `paths` as the shell does: the wide names one after the other, each with
// its null, and an empty one.
inline HDROP MakeDropHandle(const std::vector<Path>& paths) {
  return MakeDropHandle(DropBlockBytes({.names = paths}));
}

}  // namespace sumvane::testing
