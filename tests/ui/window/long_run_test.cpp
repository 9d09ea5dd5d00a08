// A report run that takes seconds, on files whose every read takes 200 ms: the window answers,
// shows how far it is, stops at Esc or when closed, and takes no new work meanwhile.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/file_checksum.h"
#include "platform/utf.h"
#include "support/temp_folder.h"
#include "ui/panel_text.h"
#include "ui/run_pace.h"
#include "ui/window/dialog_driver.h"
#include "ui/window/sent_message_watch.h"
#include "ui/window/window_fixture.h"

namespace sumvane::testing {
namespace {

using namespace std::chrono_literals;

constexpr auto SlowRead = 200ms;

class LongRunTest : public WindowTest {
 protected:
  // `count` files of `reads` full pieces each, named 1.bin, 2.bin, ... in their sorted order.
  std::vector<Path> SlowFiles(int count, int reads, std::chrono::milliseconds readTime = SlowRead) {
    std::vector<Path> paths;
    for (int i = 1; i <= count; ++i) {
      content_ = std::string(static_cast<std::size_t>(reads) * ReadBufferSize, char('a' + i));
      paths.push_back(folder_.Write(Utf8ToUtf16(std::to_string(i) + ".bin"), content_));
      contents_.push_back(content_);
    }
    files_.readTime = readTime;
    return paths;
  }
  std::u16string BlocksOfFirst(std::size_t count) const {
    std::u16string blocks;
    for (std::size_t i = 0; i < count; ++i) {
      blocks += ExpectedBlock(Utf8ToUtf16(std::to_string(i + 1) + ".bin"), contents_[i]);
    }
    return blocks;
  }
  // In one message, so that a reader of the run may ask too: the text may change between asking
  // its length and asking it.
  std::wstring PanelText() {
    wchar_t shown[256] = {};
    GetWindowTextW(Form().p_DragDrop.Handle(), shown, 256);
    return shown;
  }
  // What the user sees of the window's state: "busy" while a run is shown, else "idle".
  std::string Look() {
    const bool accepts = (GetWindowLongPtrW(Form().Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0;
    const bool busy = !Form().btn_Browse.Enabled() && !Form().btn_CopyToClipbrd.Enabled() &&
                      Form().m_Container.ReadOnly() && !accepts;
    const bool idle = Form().btn_Browse.Enabled() && Form().btn_CopyToClipbrd.Enabled() &&
                      !Form().m_Container.ReadOnly() && accepts;
    return busy ? "busy" : idle ? "idle" : "mixed";
  }
  void PressEscapeIn(HWND window) { PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 1); }

  TempFolder folder_;
  std::string content_;
  std::vector<std::string> contents_;
};

// The test that matters most: another thread's message is answered at every moment of a run of
// more than six seconds, so that the system never calls the window "Not Responding". With reads
// of 50 ms, a window that turns to its messages between reads lets a read or two pass under a
// message; one that answered none in the run's first half second would let ten pass under the
// message sent as the run begins.
TEST_F(LongRunTest, TheWindowAnswersOtherThreadsThroughoutARun) {
  constexpr int MostReads = 4;
  const std::vector<Path> paths = SlowFiles(2, 64, 50ms);  // 2 x 65 reads of 50 ms: 6.5 s
  std::atomic<int> reads = 0;
  files_.beforeRead = [&reads](int, int) { ++reads; };
  SentMessageWatch watch(Form().Handle(), reads);
  const auto start = std::chrono::steady_clock::now();
  Drop(paths);
  const auto took = std::chrono::steady_clock::now() - start;
  watch.Stop();
  EXPECT_GE(took, 6s);
  EXPECT_LE(watch.MostWorkWaited(), MostReads)
      << "reads that passed while a message waited, of " << reads;
  EXPECT_GE(watch.Answered(), 30);
  EXPECT_EQ(Text(), BlocksOfFirst(2));
}

// Once a run has lasted half a second, the window shows it and takes no new work; afterwards
// everything is as before. The taskbar button's bar follows the panel. Every read lasts 200 ms
// on the run's clock, and no time passes between reads however loaded the machine is.
TEST_F(LongRunTest, ALongRunIsShownAndGivesTheWindowBackAtItsEnd) {
  const std::vector<Path> paths = SlowFiles(3, 2, 0ms);  // 3 x 3 reads
  StopRunClock();
  std::vector<std::string> looks;
  std::vector<std::wstring> panel;
  files_.beforeRead = [&](int file, int read) {
    // On a reader of the run: the last look waits for the window's thread to show the reads
    // before it.
    const std::wstring lastFileRead = L"   File 3 of 3: 127 of 127 KB read. Esc stops.";
    for (int look = 0; file == 3 && read == 3 && look < 500 && PanelText() != lastFileRead;
         ++look) {
      Sleep(10);
    }
    looks.push_back(std::to_string(file) + "." + std::to_string(read) + " " + Look());
    panel.push_back(PanelText());
    *runTime_ += SlowRead;
  };
  Drop(paths);
  EXPECT_EQ(Text(), BlocksOfFirst(3));
  // The first reads come within half a second: the window looks as it did.
  EXPECT_EQ(looks.front(), "1.1 idle");
  EXPECT_EQ(panel.front(), DropHint);
  EXPECT_EQ(looks.back(), "3.3 busy");
  EXPECT_EQ(panel.back(), L"   File 3 of 3: 127 of 127 KB read. Esc stops.");
  EXPECT_EQ(Look(), "idle");
  EXPECT_EQ(PanelText(), DropHint);
  ASSERT_GE(taskbar_.calls.size(), 2u);
  EXPECT_EQ(taskbar_.calls.back(), "clear");
  EXPECT_EQ(taskbar_.calls[taskbar_.calls.size() - 2], "show 3000/3000");
  EXPECT_TRUE(notifier_.warnings.empty());
}

// Short on the run's clock: it lasts just under the time after which a run is shown.
TEST_F(LongRunTest, AShortRunLooksAsItAlwaysHas) {
  const Path a = folder_.Write(u"a.txt", "abc");
  StopRunClock();
  std::vector<std::string> looks;
  files_.beforeRead = [&](int, int read) {
    looks.push_back(Look());
    if (read == 1) *runTime_ += RunPace::ShowAfter - 1ms;
  };
  Drop({a});
  EXPECT_EQ(looks, (std::vector<std::string>{"idle", "idle"}));
  EXPECT_EQ(PanelText(), DropHint);
  EXPECT_TRUE(taskbar_.calls.empty()) << "no bar on the taskbar button, not even a cleared one";
}

// Esc during the third of five files: the first two keep their blocks, exactly as a full run
// makes them; the third and those after it get none. The panel says so until the next drop,
// which works as always.
TEST_F(LongRunTest, EscStopsTheRunWithTheFinishedFilesBlocks) {
  const std::vector<Path> paths = SlowFiles(5, 2);
  files_.beforeRead = [&](int file, int read) {
    if (file == 3 && read == 2) PressEscapeIn(Form().m_Container.Handle());
  };
  SetText(u"notes");
  Drop(paths);
  EXPECT_EQ(files_.opened, 3) << "no file after the stop is opened";
  const std::u16string first = BlocksOfFirst(1);
  EXPECT_EQ(Text(), u"notes\r\n" + first.substr(0, first.size() - 2) +
                        BlocksOfFirst(2).substr(first.size()));
  EXPECT_EQ(PanelText(), L"   Stopped: 2 of 5 files done.");
  EXPECT_EQ(Look(), "idle");
  EXPECT_TRUE(notifier_.warnings.empty()) << "a stopped file is not an unreadable one";

  files_.beforeRead = nullptr;
  files_.readTime = 0ms;
  SetText(u"");
  Drop({paths[4], paths[0]});
  EXPECT_EQ(Text(), BlocksOfFirst(1) + ExpectedBlock(u"5.bin", contents_[4]));
  EXPECT_EQ(PanelText(), DropHint);
}

// A file that vanished before its turn is done with, passed over: the stop counts it.
TEST_F(LongRunTest, AStopCountsAFileThatVanishedBeforeItsTurnAsDone) {
  const std::vector<Path> paths = SlowFiles(3, 2);
  files_.beforeRead = [&](int file, int read) {
    if (file == 1 && read == 1) std::filesystem::remove(std::filesystem::path(paths[1]));
    // The second file opened is 3.bin.
    if (file == 2 && read == 2) PressEscapeIn(Form().m_Container.Handle());
  };
  Drop(paths);
  EXPECT_EQ(files_.opened, 2);
  EXPECT_EQ(Text(), BlocksOfFirst(1));
  EXPECT_EQ(PanelText(), L"   Stopped: 2 of 3 files done.");
}

// After a long file, the panel tells no bytes of the small files that follow: a file of one read
// says nothing of them.
TEST_F(LongRunTest, SmallFilesAfterALongOneShowNoBytes) {
  const std::vector<Path> paths = {folder_.Write(u"1.bin", std::string(4 * ReadBufferSize, 'l')),
                                   folder_.Write(u"2.txt", "two"),
                                   folder_.Write(u"3.txt", "three")};
  files_.readTime = SlowRead;
  std::vector<std::wstring> panel;
  files_.beforeRead = [&](int file, int read) {
    // Before the empty read that ends a small file: its one read has been shown.
    if (file >= 2 && read == 2) panel.push_back(PanelText());
  };
  Drop(paths);
  EXPECT_EQ(panel, (std::vector<std::wstring>{L"   File 2 of 3. Esc stops.",
                                              L"   File 3 of 3. Esc stops."}));
}

TEST_F(LongRunTest, EscInAnyControlOfTheWindowStops) {
  const std::vector<Path> paths = SlowFiles(3, 3);
  for (HWND target : {Form().Handle(), Form().btn_Browse.Handle(), Form().p_DragDrop.Handle()}) {
    files_.opened = 0;
    files_.beforeRead = [&](int file, int read) {
      if (file == 2 && read == 1) PressEscapeIn(target);
    };
    Drop(paths);
    EXPECT_EQ(files_.opened, 2);
    EXPECT_EQ(PanelText(), L"   Stopped: 1 of 3 files done.");
  }
}

// During a run the window repaints, and can be minimised and restored.
TEST_F(LongRunTest, TheWindowRepaintsAndCanBeMinimisedAndRestoredDuringARun) {
  const std::vector<Path> paths = SlowFiles(2, 3);
  const HWND window = Form().Handle();
  std::vector<std::string> seen;
  files_.beforeRead = [&](int file, int read) {
    const HWND text = Form().m_Container.Handle();
    if (file == 1 && read == 4) InvalidateRect(text, nullptr, TRUE);
    if (file == 2 && read == 1) {
      seen.push_back(GetUpdateRect(text, nullptr, FALSE) ? "not repainted" : "repainted");
      PostMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    }
    if (file == 2 && read == 2) {
      seen.push_back(IsIconic(window) ? "minimised" : "not minimised");
      PostMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    }
    if (file == 2 && read == 3) seen.push_back(IsIconic(window) ? "not restored" : "restored");
  };
  Drop(paths);
  EXPECT_EQ(seen, (std::vector<std::string>{"repainted", "minimised", "restored"}));
  EXPECT_EQ(Text(), BlocksOfFirst(2));
}

// During a run the text can be selected and copied, and the selection stays while blocks are
// added below it.
TEST_F(LongRunTest, ClipboardTheUsersSelectionStaysAndCopiesWhileBlocksFollow) {
  const std::vector<Path> paths = SlowFiles(3, 2);
  const HWND text = Form().m_Container.Handle();
  std::u16string selected;
  std::pair<DWORD, DWORD> selectionLater;
  std::u16string copiedLater;
  files_.beforeRead = [&](int file, int read) {
    if (file == 2 && read == 1) {
      SendMessageW(text, EM_SETSEL, 0, -1);
      selected = Text();
    }
    if (file == 3 && read == 2) {
      SendMessageW(text, EM_GETSEL, reinterpret_cast<WPARAM>(&selectionLater.first),
                   reinterpret_cast<LPARAM>(&selectionLater.second));
      PutOnClipboard(u"before");
      SendMessageW(text, WM_COPY, 0, 0);
      copiedLater = ClipboardUnicodeText();
    }
  };
  Drop(paths);
  EXPECT_EQ(selected, BlocksOfFirst(1));
  EXPECT_EQ(selectionLater, std::make_pair(DWORD{0}, static_cast<DWORD>(selected.size())))
      << "the second block came after the selection was made";
  EXPECT_EQ(copiedLater, selected);
  EXPECT_EQ(Text(), BlocksOfFirst(3));
}

// A drop that comes during a run, though the window refuses drops then, changes neither the
// pending files nor the text and starts no second run.
TEST_F(LongRunTest, ADropDuringARunIsRefused) {
  const std::vector<Path> paths = SlowFiles(2, 3);
  const Path other = folder_.Write(u"other.txt", "other");
  files_.beforeRead = [&](int file, int read) {
    if (file == 1 && read == 4) {
      PostMessageW(Form().Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDropHandle({other})),
                   0);
    }
  };
  Drop(paths);
  EXPECT_EQ(Text(), BlocksOfFirst(2));
  EXPECT_EQ(files_.opened, 2);
  ASSERT_NE(Form().PendingFiles(), nullptr);
  EXPECT_EQ(*Form().PendingFiles(), paths);
  // Whatever is left in the queue is no drop either.
  App().ProcessMessages();
  EXPECT_EQ(Text(), BlocksOfFirst(2));
}

// Browse and Copy start nothing while a run lasts: not before it is shown, while they still look
// enabled, and not after, when a click sent to them comes all the same, as Alt+letter sends it.
// Browse sits on the panel, Copy on the window itself.
TEST_F(LongRunTest, ClipboardBrowseAndCopyDoNothingWhileARunLasts) {
  const std::vector<Path> paths = SlowFiles(2, 3);  // 2 x 4 reads of 200 ms
  PutOnClipboard(u"stale");
  std::atomic<bool> dialogSeen{false};
  std::vector<std::string> looks;
  {
    const DialogDriver driver([&] {
      if (const HWND dialog = WaitForDialogOwnedBy(Form().Handle(), 3s)) {
        dialogSeen = true;
        PressButton(dialog, IDCANCEL);
      }
    });
    files_.beforeRead = [&](int, int read) {
      if (read != 1) return;
      looks.push_back(Look());
      for (const widgets::Button* button : {&Form().btn_Browse, &Form().btn_CopyToClipbrd}) {
        const HWND handle = button->Handle();
        SendMessageW(GetParent(handle), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(handle), BN_CLICKED),
                     reinterpret_cast<LPARAM>(handle));
      }
    };
    Drop(paths);
  }
  EXPECT_EQ(looks, (std::vector<std::string>{"idle", "busy"}));
  EXPECT_FALSE(dialogSeen) << "Browse opened its dialog";
  EXPECT_EQ(ClipboardUnicodeText(), u"stale");
  EXPECT_EQ(Text(), BlocksOfFirst(2));
}

// Closing the window during a run stops the run, and the window then closes as always:
// FormDestroy runs and the message loop ends.
TEST_F(LongRunTest, ClosingTheWindowDuringARunStopsItAndEndsTheProgram) {
  const std::vector<Path> paths = SlowFiles(3, 3);
  files_.beforeRead = [&](int file, int read) {
    if (file == 2 && read == 1) PostMessageW(Form().Handle(), WM_CLOSE, 0, 0);
  };
  Drop(paths);
  EXPECT_EQ(files_.opened, 2);
  ASSERT_TRUE(IsWindow(Form().Handle())) << "the window outlives the run that was on its stack";
  App().Run();  // returns once the main window is destroyed
  EXPECT_FALSE(IsWindow(Form().Handle()));
  EXPECT_EQ(Form().PendingFiles(), nullptr) << "FormDestroy ran";
}

// The blocks of files finished just before a long read are shown while it lasts, not after it.
// The run's clock stands still but for c.bin's reads, each of which it takes to last a slow
// read's time, four times the least wait between two hand-overs: after its first read, c.bin's
// second finds both blocks shown, however long the machine took to show a.txt's.
TEST_F(LongRunTest, BlocksBeforeALongReadShowDuringIt) {
  const Path a = folder_.Write(u"a.txt", "a");
  const Path b = folder_.Write(u"b.txt", "b");
  const std::string slow(3 * ReadBufferSize, 's');
  const Path c = folder_.Write(u"c.bin", slow);
  StopRunClock();
  std::u16string textDuringC;
  files_.beforeRead = [&](int file, int read) {
    if (file != 3) return;
    // On a reader of the run, which may have come this far before the window's thread turned to
    // the blocks: they must show while the read waits, not only once it has ended.
    const std::u16string before = ExpectedBlock(u"a.txt", "a") + ExpectedBlock(u"b.txt", "b");
    for (int look = 0; read == 2 && look < 500 && textDuringC != before; ++look) {
      textDuringC = Text();
      if (textDuringC != before) Sleep(10);
    }
    *runTime_ += SlowRead;
  };
  Drop({a, b, c});
  EXPECT_EQ(textDuringC, ExpectedBlock(u"a.txt", "a") + ExpectedBlock(u"b.txt", "b"));
  EXPECT_EQ(Text(), textDuringC + ExpectedBlock(u"c.bin", slow));
}

}  // namespace
}  // namespace sumvane::testing
