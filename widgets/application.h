#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "widgets/com.h"
#include "widgets/exception_handler.h"
#include "widgets/form.h"

namespace sumvane::widgets {

// The program's one application object: it creates the forms, runs the message loop until
// the main form is destroyed, and shows every exception that escapes a handler in an error box
// captioned with Title, after which the window goes on working.
class Application final : public ExceptionHandler {
 public:
  Application() = default;
  ~Application() override;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Loads the common controls the forms use and starts COM on this thread.
  void Initialize();

  // The main form itself carries the taskbar button.
  bool MainFormOnTaskBar = false;
  std::wstring Title;

  // Creates a form of class T (constructed with this object and `args`); the first one
  // created becomes the main form.
  template <class T, class... Args>
  T& CreateForm(Args&&... args) {
    auto form = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& created = *form;
    if (!mainForm_) {
      created.MakeMain();
      mainForm_ = &created;
    }
    forms_.push_back(std::move(form));
    created.Create(created.IsMain() && MainFormOnTaskBar);
    return created;
  }

  // Shows the main form and dispatches messages until it is destroyed.
  void Run();
  // Takes a waiting message before it is dispatched; true when it dealt with it itself.
  using MessageFilter = std::function<bool(const MSG& message)>;
  // Dispatches the messages already waiting, as the loop would, each offered to `filter`
  // first. False when it met the request to quit, which it leaves for the loop.
  bool ProcessMessages(const MessageFilter& filter = {});
  // Answers the messages that other threads and programs sent and wait on, and nothing else:
  // the thread counts as responding, yet no input or posted message is taken from its queue.
  void ProcessSentMessages();

  void HandleException(HWND window, const std::exception& error) override;

 private:
  void Dispatch(MSG& message);

  // From Initialize to the end: screen readers reach the forms' controls through COM objects
  // that live in this thread's apartment.
  std::optional<ComApartment> com_;
  std::vector<std::unique_ptr<Form>> forms_;
  Form* mainForm_ = nullptr;
};

}  // namespace sumvane::widgets
