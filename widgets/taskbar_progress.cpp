#include "widgets/taskbar_progress.h"

#include <shobjidl.h>

#include "widgets/com.h"

namespace sumvane::widgets {

// COM for as long as the list is held, released in the opposite order.
struct TaskbarButtonProgress::Shell {
  ComApartment apartment;
  ComPtr<ITaskbarList3> list;
};

TaskbarButtonProgress::TaskbarButtonProgress() = default;
TaskbarButtonProgress::~TaskbarButtonProgress() = default;

// Made on first use, during a long run: a short run never starts COM for it.
TaskbarButtonProgress::Shell* TaskbarButtonProgress::TheShell() {
  if (shell_ || unavailable_) return shell_.get();
  try {
    auto shell = std::make_unique<Shell>();
    if (SUCCEEDED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_ITaskbarList3,
                                   reinterpret_cast<void**>(shell->list.Put()))) &&
        SUCCEEDED(shell->list->HrInit())) {
      shell_ = std::move(shell);
    }
  } catch (const ComError&) {
  }
  unavailable_ = !shell_;
  return shell_.get();
}

void TaskbarButtonProgress::Show(HWND window, std::uint64_t done, std::uint64_t total) {
  if (Shell* shell = TheShell()) {
    shell->list->SetProgressState(window, TBPF_NORMAL);
    shell->list->SetProgressValue(window, done, total);
  }
}

void TaskbarButtonProgress::Clear(HWND window) {
  if (Shell* shell = TheShell()) shell->list->SetProgressState(window, TBPF_NOPROGRESS);
}

}  // namespace sumvane::widgets
