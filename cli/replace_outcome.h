#pragma once

#include <string>
#include <string_view>

namespace sumvane {

// How an attempt to give a file of the user's its new content ended.
enum class ReplaceOutcome {
  Done,
  Failed,    // the disk refused: no such folder, no room, no right to write there
  LinkLoop,  // its symbolic links lead round in a loop and name no file
  ReadOnly,  // it is marked read-only, which the user asked to be kept
  Busy,      // another update held it for longer than the wait
  Changed,   // something else wrote it, or put another file in its place, after it was read
};

// The message, without the path, for an outcome other than Done of `file` ("the data file").
std::string NotReplacedMessage(ReplaceOutcome outcome, std::string_view file);

}  // namespace sumvane
