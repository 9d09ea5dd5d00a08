#include "widgets/drop_handle.h"

#include "platform/win32/wide_text.h"

namespace sumvane::widgets {

UINT DropHandle::Count() const {
  return DragQueryFileW(drop_, 0xFFFFFFFF, nullptr, 0);
}

Path DropHandle::FileName(UINT index) const {
  const UINT length = DragQueryFileW(drop_, index, nullptr, 0);
  Path name(length, u'\0');
  const UINT copied = DragQueryFileW(drop_, index, WideBuffer(name), length + 1);
  name.resize(copied);
  return name;
}

void DropHandle::Release() {
  if (!drop_) return;
  DragFinish(drop_);
  drop_ = nullptr;
}

}  // namespace sumvane::widgets
