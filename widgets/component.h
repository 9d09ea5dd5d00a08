#pragma once

#include <functional>

namespace sumvane::widgets {

// What every window and control is to the handlers that receive it as their sender.
class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
};

// A handler that is told only who raised the event.
using NotifyEvent = std::function<void(Component& sender)>;

}  // namespace sumvane::widgets
