#pragma once

namespace sumvane {

// What a 32-bit program on 64-bit Windows reaches by a name in the Windows folder's System32.
// Such a program is shown SysWOW64 there, and so is its own Open dialog; the 64-bit shell that
// drops names on it, or runs it with names on its command line, means the system's own folder.
// Everywhere else a name has one meaning. Chosen once, where a native service is made.
enum class SystemFolderView {
  Shell,    // the system's own folder, as the 64-bit shell means it: for dropped or typed names
  Process,  // the process's own view, as its Open dialog showed it: for names picked there
};

}  // namespace sumvane
