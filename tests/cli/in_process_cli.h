#pragma once
// sumvane-cli run in process, its standard output and error kept in strings.

#include <string>
#include <string_view>
#include <vector>

#include "cli/file_services.h"
#include "cli/sumvane_cli.h"
#include "cli/text_sink.h"
#include "platform/file_system.h"

namespace sumvane::testing {

class StringSink final : public TextSink {
 public:
  bool Write(std::string_view utf8) override {
    text += utf8;
    return true;
  }
  bool IsTerminal() const override { return terminal; }
  std::string text;
  bool terminal = false;
};

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// `onTerminals`: both streams as a person's terminal, not a file or a pipe.
inline Outcome RunInProcess(std::vector<Path> arguments, FileServices& disk, FileSystem& files,
                            bool onTerminals = false) {
  StringSink out, err;
  out.terminal = err.terminal = onTerminals;
  const int status = RunSumvaneCli(std::move(arguments), out, err, disk, files);
  return {status, out.text, err.text};
}

}  // namespace sumvane::testing
