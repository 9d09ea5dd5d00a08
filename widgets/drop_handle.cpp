#include "widgets/drop_handle.h"

namespace sumvane::widgets {

UINT DropHandle::Count() const {
  return DragQueryFileW(drop_, 0xFFFFFFFF, nullptr, 0);
}

Path DropHandle::FileName(UINT index) const {
  const UINT length = DragQueryFileW(drop_, index, nullptr, 0);
  std::wstring name(length, L'\0');
  const UINT copied = DragQueryFileW(drop_, index, name.data(), length + 1);
  name.resize(copied);
  return Path(name.begin(), name.end());
}

void DropHandle::Release() {
  if (!drop_) return;
  DragFinish(drop_);
  drop_ = nullptr;
}

}  // namespace sumvane::widgets
