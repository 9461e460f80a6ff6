// The memo's accessible object: role, value, name, state, place and focus of an edit control
// answered here from the memo's window; its neighbours, help and the rest handed to the
// system's standard object for a client area where the system has one (wine64 has none).
#include "memo_accessible.h"

#include <oleauto.h>

#include <cwctype>
#include <new>
#include <string>

namespace win32 {

namespace {

// A caller means the object itself only with VT_I4 holding CHILDID_SELF. A VARIANT of another
// type, VT_EMPTY included, is refused, even if its value happens to be zero.
bool isSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The text of the static control just before `window` in the tab order, its mnemonic's '&'
// taken out, as the system names an edit control by its label; empty without one.
std::wstring labelOf(HWND window) {
    // Goes backwards through the siblings, and the first visible one decides: a static control is
    // the label, anything else means there is none. In Form1 the memo comes right after Edit1, so
    // its label is empty. IsWindowVisible also looks at the ancestors, so under a hidden parent no
    // label is found.
    for (HWND before = ::GetWindow(window, GW_HWNDPREV); before != nullptr;
         before = ::GetWindow(before, GW_HWNDPREV)) {
        if (!::IsWindowVisible(before)) {
            continue;
        }
        // A longer class name is cut to 15 characters, which still cannot equal "Static". Class
        // names do not depend on case, hence lstrcmpiW.
        wchar_t className[16] = {};
        ::GetClassNameW(before, className, 16);
        if (::lstrcmpiW(className, L"Static") != 0) {
            return {};
        }
        // The length the system reports may exceed the real one, so the string is cut to what was
        // copied. The extra character asked for is the terminator, which falls on the string's
        // own.
        std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(before)), L'\0');
        text.resize(static_cast<std::size_t>(
            ::GetWindowTextW(before, text.data(), static_cast<int>(text.size() + 1))));
        std::wstring label;
        for (std::size_t k = 0; k < text.size(); ++k) {
            // "&Nome" becomes "Nome" and "A && B" becomes "A & B". A lone '&' at the very end has
            // nothing to mark and stays.
            if (text[k] == L'&' && k + 1 < text.size()) {
                ++k; // "&&" is one '&'; "&x" is x
            }
            label += text[k];
        }
        return label;
    }
    return {};
}

// Clients may hold references after the memo's window is destroyed, so the answers that depend on
// the window test for it and give RPC_E_DISCONNECTED, or find no focus. Arguments are checked
// before the window, and out values are cleared before a later step can fail.
class MemoAccessible final : public IAccessible, public IOleWindow {
  public:
    // Takes over the caller's reference to `standard`, without an AddRef of its own; null is
    // allowed and selects the fallback answers.
    MemoAccessible(HWND memo, IAccessible* standard)
        : memo_(memo)
        , standard_(standard) {}
    MemoAccessible(const MemoAccessible&) = delete;
    MemoAccessible& operator=(const MemoAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        // Both bases derive from IUnknown, so the cast has to name one. It is the same one each
        // time, because COM compares objects by their IUnknown pointer.
        if (id == IID_IUnknown || id == IID_IDispatch || id == IID_IAccessible) {
            *object = static_cast<IAccessible*>(this);
        } else if (id == IID_IOleWindow) {
            *object = static_cast<IOleWindow*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        // The pointer handed out carries a reference that the caller must release.
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(::InterlockedIncrement(&references_));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local, since the member is gone once the object has deleted
        // itself.
        const auto left = static_cast<ULONG>(::InterlockedDecrement(&references_));
        if (left == 0) {
            delete this;
        }
        return left;
    }

    // IDispatch: the type of IAccessible as the standard object has it, its calls made on
    // this object.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (standard_ != nullptr) {
            return standard_->GetTypeInfoCount(count);
        }
        if (count == nullptr) {
            return E_POINTER;
        }
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        // Without a standard object the out pointer is still cleared, so that the caller finds no
        // stray value in it.
        return standard_ ? standard_->GetTypeInfo(index, locale, info) : none(info, E_NOTIMPL);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_ ? standard_->GetIDsOfNames(id, names, count, locale, ids) : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* wrongArgument) override {
        if (standard_ == nullptr) {
            return E_NOTIMPL;
        }
        // The standard object supplies only the description of the interface. DispInvoke gets
        // `this`, so a late-bound client asking for the role or value reaches the methods below,
        // not the standard object's.
        ITypeInfo* info = nullptr;
        const HRESULT found = standard_->GetTypeInfo(0, locale, &info);
        if (FAILED(found) || info == nullptr) {
            // Success without a type is turned into a failure, as DispInvoke needs one.
            return FAILED(found) ? found : E_NOTIMPL;
        }
        const HRESULT invoked = ::DispInvoke(static_cast<IAccessible*>(this), info, member, flags,
                                             parameters, result, exception, wrongArgument);
        // GetTypeInfo handed over a reference, given back whether or not the call succeeded.
        info->Release();
        return invoked;
    }

    // IAccessible: what makes the client area an edit control.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!isSelf(child)) {
            return E_INVALIDARG; // the memo has no children
        }
        if (name == nullptr) {
            return E_POINTER;
        }
        *name = nullptr;
        if (!::IsWindow(memo_)) {
            return RPC_E_DISCONNECTED;
        }
        const std::wstring label = labelOf(memo_);
        if (label.empty()) {
            // S_FALSE with a null name says that there is no name; it is not a failure.
            return S_FALSE;
        }
        *name = ::SysAllocStringLen(label.data(), static_cast<UINT>(label.size()));
        return *name != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (!isSelf(child)) {
            return E_INVALIDARG; // the memo has no children
        }
        if (value == nullptr) {
            return E_POINTER;
        }
        *value = nullptr;
        if (!::IsWindow(memo_)) {
            return RPC_E_DISCONNECTED;
        }
        // Length and text are fetched by two messages, and the text may change between them. If it
        // grew, the value is cut to the first length; if it shrank, the branch below shortens it.
        const auto length = static_cast<UINT>(::SendMessageW(memo_, WM_GETTEXTLENGTH, 0, 0));
        // SysAllocStringLen adds room for a terminator beyond `length`, which is why WM_GETTEXT
        // may be given length + 1.
        BSTR text = ::SysAllocStringLen(nullptr, length);
        if (text == nullptr) {
            return E_OUTOFMEMORY;
        }
        const auto got = static_cast<UINT>(::SendMessageW(
            memo_, WM_GETTEXT, static_cast<WPARAM>(length) + 1, reinterpret_cast<LPARAM>(text)));
        // A BSTR carries its own length: with 10 characters announced and 7 received it would
        // still claim 10, so a new one of 7 is made.
        if (got < length) {
            // The text grew shorter meanwhile: the value ends where it did.
            BSTR shorter = ::SysAllocStringLen(text, got);
            ::SysFreeString(text);
            text = shorter;
        }
        *value = text;
        // Null here means that allocating the shorter copy failed.
        return text != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!isSelf(child)) {
            return E_INVALIDARG; // the memo has no children
        }
        if (role == nullptr) {
            return E_POINTER;
        }
        ::VariantInit(role);
        // The role is fixed and needs no window, so it is answered even after the memo is
        // destroyed.
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_TEXT;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (!isSelf(child)) {
            return E_INVALIDARG;
        }
        if (state == nullptr) {
            return E_POINTER;
        }
        ::VariantInit(state);
        if (!::IsWindow(memo_)) {
            return RPC_E_DISCONNECTED;
        }
        LONG flags = STATE_SYSTEM_FOCUSABLE;
        // GetFocus knows only the windows of the calling thread's input queue, so this flag can be
        // set only when the call runs there. An enabled, visible, writable memo with the focus
        // gives FOCUSABLE and FOCUSED alone.
        flags |= ::GetFocus() == memo_ ? STATE_SYSTEM_FOCUSED : 0;
        flags |= ::IsWindowVisible(memo_) ? 0 : STATE_SYSTEM_INVISIBLE;
        flags |= ::IsWindowEnabled(memo_) ? 0 : STATE_SYSTEM_UNAVAILABLE;
        flags |= readOnly() ? STATE_SYSTEM_READONLY : 0;
        state->vt = VT_I4;
        state->lVal = flags;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        if (count == nullptr) {
            return E_POINTER;
        }
        *count = 0;
        // Agrees with isSelf, which turns down every child but the object itself.
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        if (!isSelf(child)) {
            return E_INVALIDARG;
        }
        if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) {
            return E_POINTER;
        }
        // The client rectangle starts at 0,0 and leaves out border and scroll bar. Its two corners
        // are then mapped to the screen, where the caller expects them. GetClientRect fails for a
        // destroyed window and so doubles as the window test.
        RECT client{};
        if (!::GetClientRect(memo_, &client)) {
            return RPC_E_DISCONNECTED;
        }
        ::MapWindowPoints(memo_, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
        *left = client.left;
        *top = client.top;
        *width = client.right - client.left;
        *height = client.bottom - client.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        if (child == nullptr) {
            return E_POINTER;
        }
        ::VariantInit(child);
        RECT client{};
        if (!::GetClientRect(memo_, &client)) {
            return RPC_E_DISCONNECTED;
        }
        POINT at{x, y};
        ::ScreenToClient(memo_, &at);
        // The point came in screen coordinates and is now the client area's. Right and bottom
        // edges lie outside: in an area 600 wide, x = 599 hits and x = 600 misses. A miss leaves
        // `child` empty.
        if (!::PtInRect(&client, at)) {
            return S_FALSE;
        }
        child->vt = VT_I4;
        child->lVal = CHILDID_SELF;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        if (child == nullptr) {
            return E_POINTER;
        }
        ::VariantInit(child);
        // A destroyed memo cannot have the focus, so it ends here too, with an empty `child`.
        if (::GetFocus() != memo_) {
            return S_FALSE;
        }
        child->vt = VT_I4;
        child->lVal = CHILDID_SELF;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        if (!isSelf(child)) {
            return E_INVALIDARG; // the memo has no children
        }
        if (!::IsWindow(memo_)) {
            return RPC_E_DISCONNECTED;
        }
        // An edit control's read-only style bars typing but not WM_SETTEXT, so the refusal has to
        // be made here. Below, a null BSTR, which by convention is an empty string, clears the
        // memo.
        if (readOnly()) {
            return E_ACCESSDENIED;
        }
        ::SendMessageW(memo_, WM_SETTEXT, 0,
                       reinterpret_cast<LPARAM>(value != nullptr ? value : L""));
        return S_OK;
    }

    // IAccessible: the standard object's answers, where there is one.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        // The getters that fall back on none() give a null result and S_FALSE, that is "no such
        // property"; actions and put_accName give E_NOTIMPL instead.
        return standard_ ? standard_->get_accParent(parent) : none(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        // With no children, any child asked for is an invalid argument rather than a missing
        // property.
        return standard_ ? standard_->get_accChild(child, object) : none(object, E_INVALIDARG);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return standard_ ? standard_->get_accDescription(child, text) : none(text);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override {
        return standard_ ? standard_->get_accHelp(child, text) : none(text);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        // The fallback clears only `file`; `topic` is left as the caller had it.
        return standard_ ? standard_->get_accHelpTopic(file, child, topic) : none(file);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* text) override {
        return standard_ ? standard_->get_accKeyboardShortcut(child, text) : none(text);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        if (standard_ != nullptr) {
            return standard_->get_accSelection(children);
        }
        // Unlike the getters above, a null `children` is tolerated and still gives S_FALSE.
        if (children != nullptr) {
            ::VariantInit(children);
        }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* text) override {
        return standard_ ? standard_->get_accDefaultAction(child, text) : none(text);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long how, VARIANT child) override {
        return standard_ ? standard_->accSelect(how, child) : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        if (standard_ != nullptr) {
            return standard_->accNavigate(direction, start, end);
        }
        if (end != nullptr) {
            ::VariantInit(end);
        }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_ ? standard_->accDoDefaultAction(child) : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_ ? standard_->put_accName(child, name) : E_NOTIMPL;
    }

    // IOleWindow: the window the object describes.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        // Gives the handle as stored, without testing whether the window still exists.
        if (window == nullptr) {
            return E_POINTER;
        }
        *window = memo_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  private:
    // Private, so that the object can end only through Release, never on a stack or by an outside
    // delete.
    ~MemoAccessible() {
        if (standard_ != nullptr) {
            standard_->Release();
        }
    }

    // What a property nobody has gives back: nothing.
    template <typename T> static HRESULT none(T** out, HRESULT result = S_FALSE) {
        // S_FALSE passes SUCCEEDED, so a caller may go on to use the result; the null makes that
        // harmless for a BSTR and testable for an interface.
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        return result;
    }

    // Read from the window at each call, so a change of style shows at once. A destroyed window
    // gives style 0, which would read as writable; both callers test IsWindow first.
    bool readOnly() const { return (::GetWindowLongPtrW(memo_, GWL_STYLE) & ES_READONLY) != 0; }

    // Not owned: the object neither destroys the window nor keeps it alive.
    HWND memo_;
    // One owned reference, released by the destructor, or null where the system gave no standard
    // object.
    IAccessible* standard_;
    // Starts at 1, the creator's reference, so newMemoAccessible returns the object without an
    // AddRef.
    LONG references_ = 1;
};

} // namespace

// The caller receives one reference and must release it; null means that memory ran out.
IAccessible* newMemoAccessible(HWND memo) {
    IAccessible* standard = nullptr;
    // Failure here is no error: the object then works with its own answers and fallbacks.
    if (FAILED(::CreateStdAccessibleObject(memo, OBJID_CLIENT, IID_IAccessible,
                                           reinterpret_cast<void**>(&standard)))) {
        standard = nullptr;
    }
    auto* accessible = new (std::nothrow) MemoAccessible(memo, standard);
    // No object was made to take over the reference, so no destructor would release it.
    if (accessible == nullptr && standard != nullptr) {
        standard->Release();
    }
    return accessible;
}

} // namespace win32
