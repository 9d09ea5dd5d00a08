#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "core/file_checksum.h"
#include "core/file_list.h"
#include "platform/native_file_system.h"
#include "ui/unreadable_files_notifier.h"
#include "widgets/application.h"
#include "widgets/button.h"
#include "widgets/form.h"
#include "widgets/memo.h"
#include "widgets/panel.h"

namespace sumvane {

// The program's one window: files dropped on it or picked with Browse are checksummed and
// their report blocks appended to m_Container, which the user edits and copies.
class TSumvanefrm final : public widgets::Form {
 public:
  explicit TSumvanefrm(widgets::Application& application);
  TSumvanefrm(widgets::Application& application, UnreadableFilesNotifier& notifier);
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

 protected:
  void CreateControls() override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void NormalizeFileList(PathList& list);
  ReadOutcome ComputeFileCRC32(PathView path, std::uint32_t& crc, RunProgress* progress);
  void ProcessFileList();

  NativeFileSystem fileSystem_;
  MessageBoxNotifier messageBox_;
  UnreadableFilesNotifier& unreadableFiles_;
  // The files of the latest intake, from the window's creation to its destruction.
  std::unique_ptr<PathList> FileList;
};

}  // namespace sumvane
