#pragma once

#include "cli/text_sink.h"

namespace sumvane {

// The process's standard output or standard error. On Windows a console gets the text as
// UTF-16, so that no console code page can garble it; files and pipes get the UTF-8 bytes
// exactly, with no translation of line ends.
class StandardStream final : public TextSink {
 public:
  enum class Which { Output, Error };
  explicit StandardStream(Which which);
  StandardStream(const StandardStream&) = delete;
  StandardStream& operator=(const StandardStream&) = delete;

  bool Write(std::string_view utf8) override;
  bool IsTerminal() const override { return terminal_; }

 private:
  Which which_;
  bool terminal_;
};

}  // namespace sumvane
