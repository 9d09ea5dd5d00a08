#pragma once

namespace sumvane {

// Makes every library that the process loads from now on by name alone, its own and those the
// system's libraries load for it (the Open dialog loads many), come from the system folder, not
// from the program's folder (Downloads, say, where any web page may leave a file) nor the current
// one. Call it first thing at start. False where the system lacks the call (Windows 7 without
// KB2533623) or refused it: the program then runs as before, but for the current folder, which
// is taken out of the search where the call is missing, and its own explicit loads go to the
// system folder (SystemLibrary).
bool LoadLibrariesFromTheSystemFolderOnly();

}  // namespace sumvane
