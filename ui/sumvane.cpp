#include "ui/sumvane.h"

#include <oleacc.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/file_list.h"
#include "core/report_engine.h"
#include "platform/path.h"
#include "platform/win32/wide_text.h"
#include "sumvane_version.h"
#include "ui/container_lines.h"
#include "ui/panel_text.h"
#include "ui/window_reading.h"
#include "ui/window_run.h"
#include "widgets/clipboard.h"
#include "widgets/drop_handle.h"
#include "widgets/open_dialog.h"

namespace sumvane {
namespace {

enum ControlId { ContainerId = 100, BrowseId, CopyToClipbrdId };

widgets::FormSettings WindowSettings(const WindowServices& services) {
  widgets::FormSettings settings;
  settings.monitorDpi = services.monitorDpi;
  settings.caption = SUMVANE_CAPTION;
  settings.clientWidth96 = 484;
  settings.clientHeight96 = 299;
  settings.fontFace = L"Tahoma";
  settings.fontPoints = 8;
  return settings;
}

std::wstring CurrentDirectory() {
  std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
  folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
  return folder;
}

// The files of one choice share a folder. A folder the system will not make current (one
// reached by a path too long for it) leaves the current one as it was.
void MakeCurrentFolderOf(const Path& file) {
  const Path folder(FolderOf(file));
  if (!folder.empty()) SetCurrentDirectoryW(WideCString(folder));
}

// Everything up to and including code 32 goes from both ends: spaces, tabs, line breaks.
std::u16string_view TrimControlsAndSpaces(std::u16string_view text) {
  const auto isBlank = [](char16_t c) { return c <= u' '; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Names the run in `slot` for exactly as long as it lasts, however it ends.
class CurrentRun {
 public:
  CurrentRun(WindowRun*& slot, WindowRun& run) : slot_(slot) { slot_ = &run; }
  ~CurrentRun() { slot_ = nullptr; }
  CurrentRun(const CurrentRun&) = delete;
  CurrentRun& operator=(const CurrentRun&) = delete;

 private:
  WindowRun*& slot_;
};

}  // namespace

TSumvanefrm::TSumvanefrm(widgets::Application& application, const WindowServices& services)
    : Form(application, WindowSettings(services)),
      p_DragDrop(application),
      droppedFiles_(services.droppedFiles),
      pickedFiles_(services.pickedFiles),
      unreadableFiles_(services.unreadableFiles),
      parts_(application, *this, m_Container, p_DragDrop, btn_Browse, btn_CopyToClipbrd,
             services.taskbar, services.runClock) {
  OnCreate = [this](widgets::Component& sender) { FormCreate(sender); };
  OnDestroy = [this](widgets::Component& sender) { FormDestroy(sender); };
  m_Container.OnKeyDown = [this](widgets::Component& sender, WORD& key, widgets::ShiftState shift) {
    m_ContainerKeyDown(sender, key, shift);
  };
  btn_Browse.OnClick = [this](widgets::Component& sender) { btn_BrowseClick(sender); };
  btn_CopyToClipbrd.OnClick = [this](widgets::Component& sender) {
    btn_CopyToClipbrdClick(sender);
  };
}

TSumvanefrm::~TSumvanefrm() {
  DestroyHandle();
}

void TSumvanefrm::CreateControls() {
  const int dpi = Dpi();
  // Tab follows the order of creation, which is the order of reading: Browse at the top, the
  // text, Copy below it. "&" marks the access keys, underlined only while Alt is held.
  p_DragDrop.Create(*this,
                    {.caption = DropHint,
                     .bounds = {8, 9, 468, 41},
                     .accessibleRole = ROLE_SYSTEM_STATUSBAR,
                     .liveRegion = true},
                    dpi);
  btn_Browse.Create(p_DragDrop,
                    {.caption = L"&Browse...", .bounds = {360, 9, 99, 25}, .id = BrowseId}, dpi);
  m_Container.Create(
      *this, {.bounds = {8, 56, 468, 205}, .id = ContainerId, .accessibleName = L"Checksum blocks"},
      dpi);
  btn_CopyToClipbrd.Create(*this,
                           {.caption = L"&Copy to clipboard",
                            .bounds = {361, 266, 116, 28},
                            .id = CopyToClipbrdId,
                            .isDefault = true},
                           dpi);
  SetDefaultButton(btn_CopyToClipbrd);
}

LRESULT TSumvanefrm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (run_) {
    if (const auto answer = run_->Answer(message, wParam, lParam)) return *answer;
  }
  if (message == WM_DROPFILES) {
    WMDropFiles(wParam);
    return 0;
  }
  return Form::HandleMessage(message, wParam, lParam);
}

void TSumvanefrm::FormCreate(widgets::Component&) {
  parts_.Created();
  FileList = std::make_unique<PathList>();
}

void TSumvanefrm::FormDestroy(widgets::Component&) {
  parts_.Destroyed();
  FileList.reset();
}

void TSumvanefrm::m_ContainerKeyDown(widgets::Component&, WORD& Key, widgets::ShiftState Shift) {
  // AltGr+A is a letter on many layouts (Polish programmer's, Hungarian): it goes through.
  if (Key == 'A' && Shift.Contains(widgets::Shift::Ctrl) &&
      !Shift.Contains(widgets::Shift::AltGr)) {
    m_Container.SelectAll();
    Key = 0;
  }
}

void TSumvanefrm::btn_CopyToClipbrdClick(widgets::Component&) {
  const std::u16string text = m_Container.Text();
  widgets::SetClipboardText(Handle(), TrimControlsAndSpaces(text));
}

void TSumvanefrm::WMDropFiles(WPARAM wParam) {
  widgets::DropHandle drop(reinterpret_cast<HDROP>(wParam));
  const auto started = parts_.clock();
  const UINT count = drop.Count();
  if (count >= 1) FileList->clear();
  {
    WindowRun intake(parts_, nullptr, count, WindowRun::Stage::DroppedNames, started);
    const CurrentRun current(run_, intake);
    if (ReadDroppedNames(drop, count, intake)) NormalizeFileList(*FileList);
    if (intake.StopRequested()) {
      // Nothing of a stopped drop is pending, and nothing is run.
      FileList->clear();
      return;
    }
  }
  drop.Release();
  ProcessFileList(droppedFiles_, started);
}

// The names are read in one pass, a block of 100,000 in some tens of milliseconds; a handle of
// another shape is asked name by name, each call walking the shell's list from its start,
// which for a large drop takes minutes, and the window answers and Esc stops between names.
// Their existence tests, which may wait on a share that stopped answering, are made on a reader
// of their own, the window answering meanwhile.
bool TSumvanefrm::ReadDroppedNames(const widgets::DropHandle& drop, UINT count, WindowRun& intake) {
  std::optional<std::vector<Path>> names = drop.ReadNames(count);
  if (!names) {
    names.emplace();
    names->reserve(count);
    for (UINT index = 0; index < count; ++index) {
      intake.Moment();
      if (intake.StopRequested()) return false;
      names->push_back(drop.FileName(index));
    }
  }
  ReportOptions testing;
  testing.callingThreadReads = false;
  std::optional<PathList> existing =
      ExistingFiles(std::move(*names), droppedFiles_, &intake, testing);
  if (!existing) return false;
  *FileList = std::move(*existing);
  return true;
}

void TSumvanefrm::btn_BrowseClick(widgets::Component&) {
  FileList->clear();
  {
    widgets::OpenDialog dialog(Handle());
    dialog.InitialDir = CurrentDirectory();
    dialog.Options = {widgets::OpenOption::AllowMultiSelect, widgets::OpenOption::FileMustExist};
    dialog.Filter = L"All files|*.*";
    dialog.FilterIndex = 0;
    if (dialog.Execute()) {
      *FileList = dialog.TakeFiles();
      // Each Browse opens where the last choice was made. The dialog leaves the current folder
      // alone, so the window moves it to the chosen files' folder.
      if (!FileList->empty()) MakeCurrentFolderOf(FileList->front());
    }
    NormalizeFileList(*FileList);
  }
  ProcessFileList(pickedFiles_, parts_.clock());
}

void TSumvanefrm::NormalizeFileList(PathList& list) {
  if (!run_) {
    NormalizePathList(list);
    return;
  }
  // Within a drop's intake the window answers between the comparisons, and Esc stops them.
  WindowRun& intake = *run_;
  NormalizePathList(list, CaseBlindOrder, [&intake] {
    intake.Moment();
    return !intake.StopRequested();
  });
}

ReadOutcome TSumvanefrm::ComputeFileCRC32(FileSystem& files, PathView path, std::uint32_t& crc,
                                          RunListener* progress) {
  return ReadFileCrc32(files, path, crc, progress);
}

void TSumvanefrm::ProcessFileList(FileSystem& files, RunPace::Clock::time_point started) {
  const FileChecksum checksum = [&files](PathView path, std::uint32_t& crc, RunListener* reads) {
    return ComputeFileCRC32(files, path, crc, reads);
  };
  parts_.ShowDropHint();  // a stopped run's word stays until the next intake
  ReportResult run;
  bool shown = false;
  bool closing = false;
  {
    ContainerLines lines(m_Container, parts_.clock);
    WindowRun watched(parts_, &lines, FileList->size(), WindowRun::Stage::Files, started);
    const CurrentRun current(run_, watched);
    const ReportOptions reading = WindowReading(checksum);
    run = sumvane::ProcessFileList(*FileList, files, lines, &watched, reading);
    watched.ShowHeldLines();
    shown = watched.Shown();
    closing = watched.Closing();
  }  // the window is given back here, before any warning
  if (closing) return;
  if (run.stopped) p_DragDrop.SetCaption(StoppedText(run.EntriesDone(), FileList->size()));
  // How the run ended is said once, not for every file it showed, nor for a run too short to
  // be seen.
  if (shown) p_DragDrop.AnnounceCaption();
  if (const PathList unreadable = UnreadablePaths(*FileList, run); !unreadable.empty()) {
    unreadableFiles_.Notify(Handle(), unreadable);
  }
}

}  // namespace sumvane
