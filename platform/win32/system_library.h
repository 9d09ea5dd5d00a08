#pragma once

#include <windows.h>

namespace sumvane {

// A library of the system's, loaded from the system folder alone, never from the program's own
// folder or the current one, where anyone who can write a file there could plant its namesake.
// Loaded() is false where it could not be loaded; the library stays loaded while this lives.
class SystemLibrary {
 public:
  explicit SystemLibrary(const wchar_t* fileName);
  ~SystemLibrary();
  SystemLibrary(const SystemLibrary&) = delete;
  SystemLibrary& operator=(const SystemLibrary&) = delete;

  bool Loaded() const { return module_ != nullptr; }

  // The library's export `name` as a pointer of type Function*; null where the library was not
  // loaded or does not export it.
  template <class Function>
  Function* Find(const char* name) const {
    if (!module_) return nullptr;
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
  }

 private:
  HMODULE module_;
};

}  // namespace sumvane
