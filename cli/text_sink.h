#pragma once

#include <string_view>

namespace sumvane {

// Standard output or standard error as a place for UTF-8 text.
class TextSink {
 public:
  virtual ~TextSink() = default;
  // Writes all of `utf8`; false when the stream refused part of it.
  virtual bool Write(std::string_view utf8) = 0;
  // A terminal is read by a person as it goes; anything else is data for a program.
  virtual bool IsTerminal() const = 0;
};

}  // namespace sumvane
