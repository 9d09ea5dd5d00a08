#include "cli/posix/held_file.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <thread>

#include "cli/posix/replacement_file.h"

namespace sumvane {

HeldBytes PosixHeldFile::Hold(const std::string& path, std::chrono::milliseconds wait) {
  const std::optional<std::string> finalPath = FollowLinks(path);
  if (!finalPath) return HeldBytes::Refused(ReplaceOutcome::LinkLoop);
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    Descriptor file(::open(finalPath->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    struct stat info {};
    if (file.get() < 0) {
      if (errno == ELOOP) return HeldBytes::Refused(ReplaceOutcome::LinkLoop);
      if (errno != ENOENT) return HeldBytes::Refused(ReplaceOutcome::Failed);
      HeldBytes missing;
      missing.read.outcome = FileBytes::Outcome::Missing;
      missing.hold.reset(new PosixHeldFile(*finalPath, std::move(file), FileStamp{}, info));
      return missing;
    }
    if (::fstat(file.get(), &info) != 0) return HeldBytes::Refused(ReplaceOutcome::Failed);
    if (S_ISREG(info.st_mode) && IsReadOnly(*finalPath, info)) {
      return HeldBytes::Refused(ReplaceOutcome::ReadOnly);
    }
    // A file system without locks holds nothing, and the check at the replacement is all. The
    // holder before may have put its new file in place while this one waited on the old:
    // then the name is opened again, as it is after every wait.
    const bool locked = ::flock(file.get(), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
    if (!locked || FileStamp::OfPath(*finalPath) != FileStamp::Of(info)) {
      if (std::chrono::steady_clock::now() >= deadline)
        return HeldBytes::Refused(ReplaceOutcome::Busy);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    HeldBytes held;
    held.read = ReadAll(file.get());
    if (held.read.outcome != FileBytes::Outcome::Read || ::fstat(file.get(), &info) != 0) {
      return HeldBytes::Refused(ReplaceOutcome::Failed);
    }
    held.hold.reset(new PosixHeldFile(*finalPath, std::move(file), FileStamp::Of(info), info));
    return held;
  }
}

PosixHeldFile::PosixHeldFile(std::string path, Descriptor file, FileStamp read,
                             const struct stat& info)
    : path_(std::move(path)), file_(std::move(file)), read_(read), info_(info) {}

Replacement PosixHeldFile::Replace() {
  Replacement made;
  made.file = PosixReplacementFile::Create(path_, read_.exists ? &info_ : nullptr, read_);
  made.outcome = made.file ? ReplaceOutcome::Done : ReplaceOutcome::Failed;
  return made;
}

}  // namespace sumvane
