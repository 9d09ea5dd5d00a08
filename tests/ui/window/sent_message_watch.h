#pragma once

#include <windows.h>

#include <atomic>
#include <thread>

namespace sumvane::testing {

// Another thread sends the window WM_NULL over and over while the window works, and each
// message's wait is measured in the window's own work (reads, names tested) done between its
// send and its answer, not in time: a loaded machine may leave any thread waiting for hundreds
// of milliseconds, but while the window's thread waits, it does no work either. Only a window
// that works on without turning to its messages lets much work pass under one message. The
// answer is seen inside the window's thread, so the sender's own wait to be run again counts
// for nothing.
class SentMessageWatch {
 public:
  // `work` counts the window's work; it must outlive this object. Made on the window's thread.
  SentMessageWatch(HWND window, const std::atomic<int>& work);
  ~SentMessageWatch();
  SentMessageWatch(const SentMessageWatch&) = delete;
  SentMessageWatch& operator=(const SentMessageWatch&) = delete;

  // Stops sending and waits for the sender, answering its last message meanwhile; once only,
  // on the window's thread.
  void Stop();

  int Answered() const { return answered_; }
  // The most work that passed between a message's send and its answer.
  int MostWorkWaited() const { return mostWorkWaited_; }

 private:
  static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR self);
  void Send();

  HWND window_;
  const std::atomic<int>& work_;
  std::atomic<bool> sending_{true};
  std::atomic<bool> senderDone_{false};
  std::atomic<int> workAtSend_{0};
  int answered_ = 0;
  int mostWorkWaited_ = 0;
  std::thread sender_;
};

}  // namespace sumvane::testing
