#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "core/file_checksum.h"
#include "core/file_list.h"
#include "platform/file_system.h"
#include "ui/run_pace.h"
#include "ui/tick_clock.h"
#include "ui/unreadable_files_notifier.h"
#include "ui/window_parts.h"
#include "widgets/application.h"
#include "widgets/button.h"
#include "widgets/drop_handle.h"
#include "widgets/form.h"
#include "widgets/memo.h"
#include "widgets/panel.h"
#include "widgets/taskbar_progress.h"

namespace sumvane {

class WindowRun;

// What the window works with, made by its creator: the program hands it the system's own, a
// test what it watches or slows down. Each must outlive the window.
struct WindowServices {
  // Dropped names are read as the shell that dropped them means them, picked names as the
  // Open dialog showed them: a 32-bit program sees other files under System32 than the 64-bit
  // shell does (SystemFolderView).
  FileSystem& droppedFiles;
  FileSystem& pickedFiles;
  UnreadableFilesNotifier& unreadableFiles;
  widgets::TaskbarProgress& taskbar;
  // The DPI of the monitor the window opens on.
  int (*monitorDpi)(HWND window) = widgets::WindowDpi;
  // The clock that paces a run: when it is shown, when the window looks at its messages and
  // when blocks are handed to the text area.
  TickSource runClock = &TickClock::now;
};

// The program's one window: files dropped on it or picked with Browse are checksummed and
// their report blocks appended to m_Container, which the user edits and copies.
class TSumvanefrm final : public widgets::Form {
 public:
  TSumvanefrm(widgets::Application& application, const WindowServices& services);
  ~TSumvanefrm() override;

  widgets::Memo m_Container;
  widgets::Panel p_DragDrop;
  widgets::Button btn_CopyToClipbrd;
  widgets::Button btn_Browse;

  void m_ContainerKeyDown(widgets::Component& Sender, WORD& Key, widgets::ShiftState Shift);
  void btn_BrowseClick(widgets::Component& Sender);
  void FormCreate(widgets::Component& Sender);
  void FormDestroy(widgets::Component& Sender);
  void btn_CopyToClipbrdClick(widgets::Component& Sender);

  // WM_DROPFILES: the drop handle is `wParam`.
  void WMDropFiles(WPARAM wParam);

  // The pending files; null before FormCreate and after FormDestroy.
  const PathList* PendingFiles() const { return FileList.get(); }
  // What the window's runs use and change of it.
  WindowParts& RunParts() { return parts_; }

 protected:
  void CreateControls() override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void NormalizeFileList(PathList& list);
  // `files` is the file system of the intake that filled FileList. Called on a reader of the
  // run, never on the window's thread: it touches nothing of the window.
  static ReadOutcome ComputeFileCRC32(FileSystem& files, PathView path, std::uint32_t& crc,
                                      RunListener* progress);
  // `started`: when the user's command came (see WindowRun).
  void ProcessFileList(FileSystem& files, RunPace::Clock::time_point started);
  // Fills FileList with the dropped names that pass the existence test, each an entry of
  // `intake`, which turns to the window between them and ends them at the user's word; false
  // when the user stopped it.
  bool ReadDroppedNames(const widgets::DropHandle& drop, UINT count, WindowRun& intake);

  FileSystem& droppedFiles_;
  FileSystem& pickedFiles_;
  UnreadableFilesNotifier& unreadableFiles_;
  WindowParts parts_;
  // The run going on, inside a handler further down this thread's stack: it answers the
  // messages that would start new work or end the window under it.
  WindowRun* run_ = nullptr;
  // The files of the latest intake, from the window's creation to its destruction.
  std::unique_ptr<PathList> FileList;
};

}  // namespace sumvane
