#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/path.h"

namespace sumvane {

// Told once after a report run in which some files could not be read: their blocks carry 0,
// which is not their checksum, and the user must not take it for one.
class UnreadableFilesNotifier {
 public:
  virtual ~UnreadableFilesNotifier() = default;
  virtual void Notify(HWND owner, const std::vector<Path>& files) = 0;
};

// The warning's text: what went wrong, then the files, one a line (the first few of many).
std::u16string UnreadableFilesMessage(const std::vector<Path>& files);

// The warning box the user sees, captioned "Sumvane".
class MessageBoxNotifier final : public UnreadableFilesNotifier {
 public:
  void Notify(HWND owner, const std::vector<Path>& files) override;
};

}  // namespace sumvane
