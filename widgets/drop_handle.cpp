/*
 * Gets the dropped names either in one pass through the handle's memory or one by one from the
 * shell, and gives the handle back once.
 */
#include "widgets/drop_handle.h"

#include <cstddef>
#include <span>

#include "platform/win32/wide_text.h"
#include "widgets/drop_file_names.h"
#include "widgets/global_memory.h"

namespace sumvane::widgets {

UINT DropHandle::Count() const {
  return DragQueryFileW(drop_, 0xFFFFFFFF, nullptr, 0);
}

std::optional<std::vector<Path>> DropHandle::ReadNames(UINT count) const {
  // Zero for a handle that is no global memory at all.
  const SIZE_T size = GlobalSize(drop_);
  if (size == 0) return std::nullopt;
  const GlobalMemoryLock locked(reinterpret_cast<HGLOBAL>(drop_));
  // The names are copied into paths while the lock holds; it is undone on return.
  return ReadDropFileNames({static_cast<const std::byte*>(locked.Data()), size}, count);
}

Path DropHandle::FileName(UINT index) const {
  const UINT length = DragQueryFileW(drop_, index, nullptr, 0);
  Path name(length, u'\0');
  // The measured length leaves out the null but the buffer size counts it: 5 units need 6.
  const UINT copied = DragQueryFileW(drop_, index, WideBuffer(name), length + 1);
  name.resize(copied);
  return name;
}

void DropHandle::Release() {
  if (!drop_) return;
  DragFinish(drop_);
  // Makes a second call, such as the destructor's, do nothing.
  drop_ = nullptr;
}

}  // namespace sumvane::widgets
