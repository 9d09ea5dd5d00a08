#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/held_file.h"
#include "cli/replacement_file.h"
#include "platform/path.h"

namespace sumvane {

// One entry of a folder, as the walk of -r and the patterns of Windows need it.
struct FolderEntry {
  // A link to a folder (a symbolic link, or on Windows also a junction) is no folder to the
  // walk: followed, it could lead in a loop or out of the tree.
  enum class Kind { File, Folder, LinkToFolder };
  Path name;
  Kind kind;
};

// A whole file's bytes, or why there are none.
struct FileBytes {
  enum class Outcome {
    Read,     // `bytes` holds all of it
    Missing,  // neither the file nor its folder exists
    Failed,   // it exists, or may, but could not be read to its end
  };
  Outcome outcome = Outcome::Failed;
  std::string bytes;  // empty unless Read
};

// The data file of --update, held and read, or why it is refused before anything is read.
struct HeldBytes {
  std::unique_ptr<HeldFile> hold;  // nothing when refused
  FileBytes read;                  // when held, Read or Missing (nothing there yet)
  // When refused: Failed when it could not be read, else LinkLoop, ReadOnly or Busy.
  ReplaceOutcome refusal = ReplaceOutcome::Failed;

  static HeldBytes Refused(ReplaceOutcome why) {
    HeldBytes refused;
    refused.refusal = why;
    return refused;
  }
};

// What sumvane-cli asks of the disk besides reading the files it checksums (FileSystem): walking
// folders, matching patterns, reading whole files such as the list of paths, and replacing a
// file. The native face calls the operating system with names in the view it was made with;
// tests put a fake in its place. Every path given is a full path; no call throws.
class FileServices {
 public:
  virtual ~FileServices() = default;

  // The entries of `folder`, "." and ".." left out; anything that is not a folder or a link to
  // one counts as a file. Nothing when the folder cannot be read.
  virtual std::optional<std::vector<FolderEntry>> ListFolder(PathView folder) = 0;

  // True when `path` names a folder, or a link to one.
  virtual bool IsFolder(PathView path) = 0;

  // True when something is at `path`, links followed: a file, a folder or anything else.
  virtual bool Exists(PathView path) = 0;

  // Windows, where the shell leaves patterns to the program: true when the last step of `path`
  // holds "*" or "?". Elsewhere the shell has expanded them already, and this is always false.
  virtual bool IsPattern(PathView path) const = 0;

  // For a path IsPattern accepts: the entries whose names match its last step, by the system's
  // own matching (on Windows case-blind, hidden and system files included); empty when none
  // matches or its folder does not exist, nothing when that folder cannot be read.
  virtual std::optional<std::vector<FolderEntry>> ListMatching(PathView pattern) = 0;

  // Every byte of the file `path`, as it is; Missing only when nothing is there to read.
  virtual FileBytes ReadWholeFile(PathView path) = 0;

  // Every byte of standard input up to its end; Read or Failed.
  virtual FileBytes ReadStandardInput() = 0;

  // A new content for the file that `path` finally names through its symbolic links, which
  // need not exist yet (a link may name nothing, and the file is then made where it points):
  // the file beside it is made now, in the same folder, so that the move in Commit is one
  // step. Failed when it cannot be made, as in a folder that does not exist or may not be
  // written; LinkLoop or ReadOnly when the file is so.
  virtual Replacement Replace(PathView path) = 0;

  // The file that `path` finally names, as Replace finds it, held against a second update of
  // it and read whole; a file that is held already is waited for, up to the wait that the
  // native face tells.
  virtual HeldBytes HoldForUpdate(PathView path) = 0;
};

}  // namespace sumvane
