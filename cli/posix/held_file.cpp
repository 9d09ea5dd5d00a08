/*
 * Holds a file for an update: opens it, takes an exclusive flock, reads it, and hands the open
 * descriptor on to the PosixHeldFile that will replace it. PosixHoldCalls supplies the single
 * steps of a try and WaitForHold runs them within the wait. Its steps share file_ and info_, so
 * Open must come before the others, and ReadHeld moves the descriptor out as the last step.
 */
#include "cli/posix/held_file.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <optional>

#include "cli/hold_wait.h"
#include "cli/posix/replacement_file.h"

namespace sumvane {

// The calls of one try at the hold, on the file the name finally holds.
class PosixHoldCalls final : public HoldCalls {
 public:
  explicit PosixHoldCalls(std::string path) : path_(std::move(path)) {}

  // A value ends the try at once, as a refusal or as a missing file; nullopt means the file is
  // open and may be locked.
  std::optional<HeldBytes> Open() override {
    file_.reset();  // the last try's file closes before this one opens
    file_.emplace(::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    info_ = {};
    if (file_->get() < 0) {
      if (errno == ELOOP) return HeldBytes::Refused(ReplaceOutcome::LinkLoop);
      if (errno != ENOENT) return HeldBytes::Refused(ReplaceOutcome::Failed);
      HeldBytes missing;
      missing.read.outcome = FileBytes::Outcome::Missing;
      missing.hold.reset(new PosixHeldFile(path_, std::move(*file_), FileStamp{}, info_));
      return missing;
    }
    if (::fstat(file_->get(), &info_) != 0) return HeldBytes::Refused(ReplaceOutcome::Failed);
    if (S_ISREG(info_.st_mode) && IsReadOnly(path_, info_)) {
      return HeldBytes::Refused(ReplaceOutcome::ReadOnly);
    }
    return std::nullopt;
  }

  bool TryLock() override {
    // Only EWOULDBLOCK counts as held by another. Any other flock error also gives true, and the
    // update then goes on with no lock.
    return ::flock(file_->get(), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
  }

  // A lock belongs to the opened file, not to its name: once another update has renamed a new file
  // into place, this lock is on the old one.
  bool NameHoldsOpened() override { return FileStamp::OfPath(path_) == FileStamp::Of(info_); }

  HeldBytes ReadHeld() override {
    HeldBytes held;
    held.read = ReadAll(file_->get());
    if (held.read.outcome != FileBytes::Outcome::Read || ::fstat(file_->get(), &info_) != 0) {
      return HeldBytes::Refused(ReplaceOutcome::Failed);
    }
    // The stamp comes from the fstat made after the read. Moving the descriptor keeps the lock,
    // which lasts as long as the open file does.
    held.hold.reset(new PosixHeldFile(path_, std::move(*file_), FileStamp::Of(info_), info_));
    return held;
  }

 private:
  std::string path_;
  std::optional<Descriptor> file_;  // what the last try opened
  struct stat info_ {};
};

HeldBytes PosixHeldFile::Hold(const std::string& path, std::chrono::milliseconds wait) {
  const std::optional<std::string> finalPath = FollowLinks(path);
  if (!finalPath) return HeldBytes::Refused(ReplaceOutcome::LinkLoop);
  PosixHoldCalls calls(*finalPath);
  return WaitForHold(calls, wait);
}

PosixHeldFile::PosixHeldFile(std::string path, Descriptor file, FileStamp read,
                             const struct stat& info)
    : path_(std::move(path)), file_(std::move(file)), read_(read), info_(info) {}

Replacement PosixHeldFile::Replace() {
  Replacement made;
  // For a missing file info_ is all zeros, so it is not passed on as a mode and owner to copy. The
  // stamp goes along as the expected state, which Commit checks before it renames.
  made.file = PosixReplacementFile::Create(path_, read_.exists ? &info_ : nullptr, read_);
  made.outcome = made.file ? ReplaceOutcome::Done : ReplaceOutcome::Failed;
  return made;
}

}  // namespace sumvane
