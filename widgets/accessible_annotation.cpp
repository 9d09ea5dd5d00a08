/*
 * Answers WM_GETOBJECT for a control's client area with an object that stands in front of the
 * system's proxy and replaces its name and role. AnswerAccessibleObject obtains the proxy, wraps
 * it in an AnnotatedProxy and turns the wrapper into the message's result, through which the
 * screen reader's calls reach the wrapper. The wrapper owns a reference to the proxy and a copy of
 * the annotation, so it does not depend on the control's own data. Its reference count alone
 * decides how long it lives.
 */
#include "widgets/accessible_annotation.h"

#include <oleacc.h>

#include <atomic>

namespace sumvane::widgets {
namespace {

// Spelled out: MinGW's import library resolves IID_IAccessible to a thunk, not to the GUID.
constexpr GUID AccessibleId = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// CHILDID_SELF means the object itself. Any other child id names an element inside it, to which
// the annotation does not apply.
bool IsSelf(const VARIANT& child) {
  return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The standard proxy of a window, its name and role replaced. Every other interface the proxy
// offers (the window's identity among them, which the system's annotations go by) is the
// proxy's own.
class AnnotatedProxy final : public IAccessible {
 public:
  // Takes over the caller's reference to `proxy` without adding one; the destructor gives it back.
  AnnotatedProxy(IAccessible* proxy, AccessibleAnnotation annotation)
      : proxy_(proxy), annotation_(std::move(annotation)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (!object) return E_POINTER;
    // These three must lead to this object: a client handed the proxy's IAccessible instead would
    // read the name and role unreplaced.
    if (id == IID_IUnknown || id == IID_IDispatch || id == AccessibleId) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    return proxy_->QueryInterface(id, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because the members are gone after the delete.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return proxy_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return proxy_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return proxy_->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argumentError) override {
    return proxy_->Invoke(member, id, locale, flags, parameters, result, exception, argumentError);
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    // An empty annotation name counts as none, so the proxy goes on giving the name it finds
    // itself.
    if (!IsSelf(child) || annotation_.name.empty()) return proxy_->get_accName(child, name);
    if (!name) return E_POINTER;
    *name = SysAllocString(annotation_.name.c_str());
    // The caller owns the string and frees it. As the name is not empty here, null can only mean
    // that the allocation failed.
    return *name ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!IsSelf(child) || annotation_.role == 0) return proxy_->get_accRole(child, role);
    if (!role) return E_POINTER;
    // The role goes out as a number, which VT_I4 tells the reader; a role given as text would need
    // another type.
    role->vt = VT_I4;
    role->lVal = annotation_.role;
    return S_OK;
  }

  // From here on the calls go to the proxy with their arguments and results untouched, so state,
  // position, focus and actions stay the window's own. The proxy also judges null pointers and
  // child ids.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return proxy_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    return proxy_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return proxy_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return proxy_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return proxy_->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return proxy_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return proxy_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return proxy_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return proxy_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return proxy_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return proxy_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return proxy_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return proxy_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return proxy_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return proxy_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
    return proxy_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return proxy_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return proxy_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return proxy_->put_accValue(child, value);
  }

 private:
  // Private, so that the object cannot live on the stack or be deleted from outside: only Release
  // ends it.
  ~AnnotatedProxy() { proxy_->Release(); }

  IAccessible* proxy_;
  AccessibleAnnotation annotation_;
  // Starts at 1 for whoever creates the object, who must therefore call Release once. Atomic, so
  // that counts from several threads do not get lost.
  std::atomic<ULONG> references_{1};
};

}  // namespace

LRESULT AnswerAccessibleObject(HWND window, WPARAM wParam, LPARAM lParam,
                               const AccessibleAnnotation& annotation,
                               const AccessibleProxyCalls& calls) {
  // Object ids are 32-bit and OBJID_CLIENT is negative (0xFFFFFFFC). Comparing the low 32 bits
  // matches it whether a 64-bit lParam arrives with its upper half filled with ones or with zeros.
  if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT)) return 0;
  if (!calls.Available()) return 0;
  IAccessible* proxy = nullptr;
  if (FAILED(calls.createStandardProxy(window, OBJID_CLIENT, AccessibleId,
                                       reinterpret_cast<void**>(&proxy)))) {
    return 0;  // the system answers on its own, without the annotation
  }
  // The proxy's reference moves into the wrapper here, so this function does not release the proxy
  // itself.
  auto* annotated = new AnnotatedProxy(proxy, annotation);
  // wParam must be passed on as the message brought it: the system uses it to prepare the object
  // for the asking program. A failure code is returned to the sender as it is.
  const LRESULT answer = calls.answerWithObject(AccessibleId, wParam, annotated);
  annotated->Release();  // the answer holds its own reference
  return answer;
}

}  // namespace sumvane::widgets
