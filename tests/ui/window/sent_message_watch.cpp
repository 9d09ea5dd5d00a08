/*
 * Measures how long a window leaves sent messages waiting, counted in the window's own work. A
 * second thread notes the work count and sends a marked WM_NULL; a subclass procedure on the
 * window's thread compares the count when that message arrives.
 */
#include "ui/window/sent_message_watch.h"

#include <commctrl.h>

#include <algorithm>
#include <chrono>

namespace sumvane::testing {
namespace {

// Marks the watch's own messages among any WM_NULL that others send.
constexpr WPARAM Marker = 0x5A17;
constexpr UINT_PTR SubclassId = 0x5A17;

}  // namespace

SentMessageWatch::SentMessageWatch(HWND window, const std::atomic<int>& work)
    : window_(window), work_(work) {
  SetWindowSubclass(window_, Subclass, SubclassId, reinterpret_cast<DWORD_PTR>(this));
  sender_ = std::thread([this] { Send(); });
}

SentMessageWatch::~SentMessageWatch() {
  if (sender_.joinable()) Stop();
  RemoveWindowSubclass(window_, Subclass, SubclassId);
}

void SentMessageWatch::Send() {
  while (sending_) {
    workAtSend_ = work_.load();
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window_, WM_NULL, Marker, 0, SMTO_BLOCK, 60000, &result);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  senderDone_ = true;
}

void SentMessageWatch::Stop() {
  sending_ = false;
  MSG message;
  while (!senderDone_) {
    // The peek lets this thread answer a message the sender is still blocked on, which a plain
    // join would leave waiting until its timeout; PM_NOREMOVE keeps posted messages queued.
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  sender_.join();
}

LRESULT CALLBACK SentMessageWatch::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR, DWORD_PTR self) {
  if (message == WM_NULL && wParam == Marker) {
    auto& watch = *reinterpret_cast<SentMessageWatch*>(self);
    ++watch.answered_;
    // With 5 units counted at the send and 8 now, this message waited 3.
    watch.mostWorkWaited_ =
        std::max(watch.mostWorkWaited_, watch.work_.load() - watch.workAtSend_.load());
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace sumvane::testing
