#pragma once

#include <windows.h>
// After windows.h, whose types it uses.
#include <objbase.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace sumvane::widgets {

// A failed COM call: what was attempted, then the result's name, its value and a plain sentence.
class ComError : public std::runtime_error {
 public:
  ComError(std::string_view action, HRESULT result);
};

// "E_ACCESSDENIED (0x80070005): Access is denied.": the name of a failure result where it has
// one, its value, and a sentence saying what went wrong.
std::string DescribeResult(HRESULT result);

inline void ThrowIfFailed(HRESULT result, std::string_view action) {
  if (FAILED(result)) throw ComError(action, result);
}

// COM on the calling thread for one scope, in the single-threaded apartment that the shell's
// dialogs need. Throws ComError where the thread cannot have one.
class ComApartment {
 public:
  ComApartment();
  ~ComApartment() { CoUninitialize(); }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
};

// One reference to a COM object, released once.
template <class Interface>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() { Reset(); }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;

  Interface* operator->() const { return object_; }
  Interface* Get() const { return object_; }
  // Where a call that hands over a new reference puts it.
  Interface** Put() {
    Reset();
    return &object_;
  }

 private:
  void Reset() {
    if (object_) object_->Release();
    object_ = nullptr;
  }

  Interface* object_ = nullptr;
};

// Text that a COM call allocated with CoTaskMemAlloc for the caller, freed once.
class CoTaskText {
 public:
  CoTaskText() = default;
  ~CoTaskText() { CoTaskMemFree(text_); }
  CoTaskText(const CoTaskText&) = delete;
  CoTaskText& operator=(const CoTaskText&) = delete;

  const wchar_t* Get() const { return text_; }
  PWSTR* Put() {
    CoTaskMemFree(text_);
    text_ = nullptr;
    return &text_;
  }

 private:
  PWSTR text_ = nullptr;
};

}  // namespace sumvane::widgets
