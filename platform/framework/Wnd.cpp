// CWnd: attaching objects to windows, the framework's window procedure, message-map dispatch, command routing
// and reflection of child notifications.
#include "platform/framework/Wnd.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "platform/framework/DataExchange.h"
#include "platform/framework/HandleMap.h"
#include "platform/framework/ImageList.h"
#include "platform/framework/WinApp.h"
#include "platform/windowing/Hooks.h"

// Ties window objects to their handles and carries messages to them. A message enters at
// AfxWndProc, which finds the object in the handle map; AfxCallWndProc records it in shared state,
// and WindowProc tries the message map through OnWndMsg before falling back to DefWindowProc.
// Commands and notifications go by way of OnCommand and OnNotify to OnCmdMsg. Default and the
// reflection to child controls reread the recorded message, so they belong inside a handler.
// CreateEx uses the same state to attach the object before its window's first message, and
// OnNcDestroy undoes the tie before calling PostNcDestroy.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

namespace {

// The map is built on first use. Its first function makes a wrapper for a handle that has no
// object; the second blanks a wrapper's m_hWnd, so that ~CWnd finds nothing to destroy or detach.
CHandleMap<HWND, CWnd>& WndMap() {
  static CHandleMap<HWND, CWnd> map([](HWND h) { return new CWnd(h); }, [](CWnd* w) { w->m_hWnd = nullptr; });
  return map;
}

// One instance serves all windows and is not kept per thread. Creations and messages nest, so
// whoever changes a field saves the old value and puts it back.
struct WndState {
  CWnd* creating = nullptr;  // the object whose window CreateEx is making, attached at its first message
  // The object whose control window CreateEx is making, attached by the creation hook before its first message.
  CWnd* subclassing = nullptr;
  // The hook of the innermost creation under way; CreateEx restores the outer one when it is done.
  HHOOK hook = nullptr;
  MSG current{};  // the message being handled
};

WndState& State() {
  static WndState state;
  return state;
}

// Takes over the first window made while it is installed: the control itself, not the children its creation makes.
LRESULT AttachAtCreation(int code, WPARAM wParam, LPARAM) {
  WndState& s = State();
  if (code == HCBT_CREATEWND && s.subclassing) {
    CWnd* pWnd = s.subclassing;
    // Cleared before subclassing, so a window that PreSubclassWindow might create is not taken for
    // this object too. For HCBT_CREATEWND, wParam is the new window's handle.
    s.subclassing = nullptr;
    pWnd->SubclassWindow(reinterpret_cast<HWND>(wParam));
  }
  // Not passed on: the hooks below are this same procedure for creations still under way, whose objects wait in
  // CreateEx for windows of their own.
  return 0;
}

// The messages a parent hands back to the child they concern.
bool IsReflectable(UINT message) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
      return true;
    default:
      // The colour messages are consecutive, from 0x0132 to 0x0138; WM_CTLCOLOREDIT, 0x0133, falls
      // inside.
      return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
  }
}

// Answers whether a command is enabled without showing anything.
class CTestCmdUI : public CCmdUI {
 public:
  // Starts as TRUE, so a command without an update handler counts as enabled.
  BOOL m_bEnabled = TRUE;
  void Enable(BOOL bOn) override {
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int) override {}
  void SetRadio(BOOL) override {}
  void SetText(LPCTSTR) override {}
};

}  // namespace

CWnd* AfxWndFromHandle(HWND hWnd) { return CWnd::FromHandle(hWnd); }

// The window procedure

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  // Answered before the map is searched, so a window with this procedure says 1 even when no
  // object is attached to it.
  if (nMsg == WM_QUERYAFXWNDPROC) return 1;
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  if (!pWnd) {
    WndState& s = State();
    // The first message of a window that CreateEx or AfxHookWindowCreate announced. Attaching here
    // lets the object's own handlers see WM_NCCREATE and WM_CREATE.
    if (s.creating && !s.creating->m_hWnd) {
      pWnd = s.creating;
      // Cleared before anything else runs, so that windows created by this one's handlers do not
      // claim the same object. AfxUnhookWindowCreate also reads the null as proof that the object
      // was taken.
      s.creating = nullptr;
      pWnd->Attach(hWnd);
    } else {
      return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
    }
  }
  return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  WndState& s = State();
  // Messages nest: a WM_COMMAND handler that resizes its window causes a WM_SIZE inside this call.
  // Restoring the copy afterwards lets the outer handler's Default still replay WM_COMMAND.
  const MSG saved = s.current;
  s.current = MSG{hWnd, nMsg, wParam, lParam, 0, {0, 0}};
  const LRESULT result = pWnd->WindowProc(nMsg, wParam, lParam);
  s.current = saved;
  // A WM_NCDESTROY handler that did not let the base class finish leaves the object on a dead window.
  if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd) {
    pWnd->Detach();
    pWnd->PostNcDestroy();
  }
  return result;
}

// For code that makes a window without CreateEx: the next framework window to receive its first
// message while unattached takes this object. Pair it with AfxUnhookWindowCreate.
void AfxHookWindowCreate(CWnd* pWnd) { State().creating = pWnd; }

// TRUE when no object is waiting any more, which after AfxHookWindowCreate means a window took it.
// The slot is emptied either way, so a failed creation cannot bind its object to some later
// window.
BOOL AfxUnhookWindowCreate() {
  WndState& s = State();
  const bool taken = s.creating == nullptr;
  s.creating = nullptr;
  return taken ? TRUE : FALSE;
}

// Points at the shared record, whose contents change while a nested message is handled; copy it to
// keep it.
const MSG* CWnd::GetCurrentMessage() { return &State().current; }

// Replays the raw message, so changes a handler made to its own decoded arguments do not count,
// except through structures that the parameters point to.
LRESULT CWnd::Default() {
  const MSG& m = State().current;
  return DefWindowProc(m.message, m.wParam, m.lParam);
}

// Objects and handles

CWnd::~CWnd() {
  // The z-order constants wrap pseudo-handles that are never in the map; they are destroyed at exit, possibly after
  // the map itself, so they must not look there.
  const bool pseudo = this == &wndTop || this == &wndBottom || this == &wndTopMost || this == &wndNoTopMost;
  // Only an object that owns its window destroys it; a temporary wrapper leaves the window alone.
  // The derived parts are already gone here, so virtual calls made during this destruction reach
  // CWnd's versions, and a derived class that needs its own handlers must destroy the window
  // earlier.
  if (!pseudo && m_hWnd && FromHandlePermanent(m_hWnd) == this) {
    if (::IsWindow(m_hWnd)) DestroyWindow();
    // OnNcDestroy normally clears m_hWnd during DestroyWindow. This covers a window that was
    // already dead or could not be destroyed.
    if (m_hWnd) Detach();
  }
  m_hWnd = nullptr;
}

// May give a temporary wrapper, which lasts only until DeleteTempMap, so don't store the pointer.
// FromHandlePermanent finds attached objects only.
CWnd* CWnd::FromHandle(HWND hWnd) { return WndMap().FromHandle(hWnd); }
CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return WndMap().LookupPermanent(hWnd); }
void CWnd::DeleteTempMap() { WndMap().DeleteTemp(); }

// Meant for an object without a window: an earlier handle is not taken off the map here. The
// window's procedure stays as it is, so messages reach the object only if that is AfxWndProc or
// SubclassWindow installs it.
BOOL CWnd::Attach(HWND hWndNew) {
  if (!hWndNew) return FALSE;
  m_hWnd = hWndNew;
  WndMap().SetPermanent(hWndNew, this);
  return TRUE;
}

// Undoes the tie but leaves the window alive and its procedure unchanged. The handle is returned
// for the caller to deal with, null if there was none.
HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h) WndMap().Remove(h, this);
  m_hWnd = nullptr;
  return h;
}

// The order matters: the object is attached first so that PreSubclassWindow can use m_hWnd, and
// the procedure is swapped last, so messages sent during PreSubclassWindow still go to the old
// one. A window that already has an object is refused.
BOOL CWnd::SubclassWindow(HWND hWnd) {
  if (!::IsWindow(hWnd) || FromHandlePermanent(hWnd)) return FALSE;
  if (!Attach(hWnd)) return FALSE;
  PreSubclassWindow();
  auto old =
      reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  // A window of a framework class already has AfxWndProc. Saving that as the original would make
  // DefWindowProc call back into this object without end.
  if (old != &AfxWndProc) *GetSuperWndProcAddr() = old;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (!pParent) return FALSE;
  HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
  return hWndControl && SubclassWindow(hWndControl);
}

// Reverses SubclassWindow: the saved procedure goes back before the object lets go. Without a
// saved procedure only the attachment is undone, and the window lives on in both cases.
HWND CWnd::UnsubclassWindow() {
  WNDPROC* super = GetSuperWndProcAddr();
  if (*super) {
    ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(*super));
    *super = nullptr;
  }
  return Detach();
}

// Creation and destruction

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Runs before the window exists, so an override can still change the class, styles or size in
  // cs. A null class name becomes a plain framework class with the arrow cursor and double clicks;
  // answering FALSE cancels the creation.
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW));
  return TRUE;
}

// Makes a child window, so nID can travel in the menu argument, where Windows expects a child's
// control id. A rect of {10, 20, 110, 70} becomes position 10, 20 with width 100 and height 50.
BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext) {
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

// Unlike Create, this adds no WS_CHILD. Without that style in dwStyle, Windows reads nID as a menu
// handle and not as a control id.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  // An object holds one window at a time; a second creation is refused and the first window stays.
  if (m_hWnd) return FALSE;
  CREATESTRUCT cs{};
  cs.dwExStyle = dwExStyle;
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.style = static_cast<LONG>(dwStyle);
  cs.x = x;
  cs.y = y;
  cs.cx = nWidth;
  cs.cy = nHeight;
  cs.hwndParent = hWndParent;
  cs.hMenu = nIDorHMenu;
  cs.hInstance = AfxGetInstanceHandle();
  cs.lpCreateParams = lpParam;
  if (!PreCreateWindow(cs)) {
    // An object that deletes itself in PostNcDestroy is gone after this call, so no member may be
    // touched before returning.
    PostNcDestroy();
    return FALSE;
  }
  WndState& s = State();
  CWnd* const outer = s.creating;
  // Only a class with the framework's procedure can hand its first message to this object; a window that some
  // other class's procedure makes meanwhile must not be taken for this one.
  WNDCLASSA info{};
  // Controls such as "EDIT" have a procedure of their own and take the hook's path. So does an
  // unregistered class name, for which the creation below then fails.
  const bool framework = ::GetClassInfoA(cs.hInstance, cs.lpszClass, &info) && info.lpfnWndProc == &AfxWndProc;
  s.creating = framework ? this : nullptr;
  // A control's class has a procedure of its own: the object takes the window over before its first message, so
  // that its own handlers (OnCreate among them) see the whole creation.
  CWnd* const outerSubclassing = s.subclassing;
  HHOOK const outerHook = s.hook;
  if (!framework) {
    s.subclassing = this;
    s.hook = ::SetWindowsHookExA(WH_CBT, &AttachAtCreation, nullptr, 0);
  }
  HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  // Creations nested in the call above have put s.hook back to this one's, so each level removes
  // its own hook. Restoring s.subclassing also drops this object if no window ever claimed it.
  if (!framework) {
    ::UnhookWindowsHookEx(s.hook);
    s.subclassing = outerSubclassing;
    s.hook = outerHook;
  }
  s.creating = outer;
  if (!hWnd) {
    // A window taken over at its creation and then refused leaves no handle behind on the object.
    if (m_hWnd && !::IsWindow(m_hWnd)) Detach();
    return FALSE;
  }
  // A class with a procedure of its own never passed through AfxWndProc: take the window over now.
  if (!m_hWnd && ::IsWindow(hWnd)) return SubclassWindow(hWnd);
  return m_hWnd == hWnd;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  HWND h = m_hWnd;
  // Read before the call, since afterwards the object may not exist to be asked. An attached
  // object is detached by OnNcDestroy during the call.
  const bool permanent = FromHandlePermanent(h) == this;
  const BOOL result = ::DestroyWindow(h);
  // The object may be gone by now (PostNcDestroy); only a temporary wrapper is left to let go of its handle.
  if (!permanent) Detach();
  return result;
}

// Grows a client rectangle to the window that holds it, from the window's present styles. The
// FALSE means no menu bar is counted, so a window with one needs its height added.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT) {
  ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, GetExStyle());
}

// Dispatch

BOOL CWnd::PreTranslateMessage(MSG* pMsg) {
  // The tool tips only watch the message go by; FALSE lets it travel on to the parents and to
  // normal dispatch.
  if (m_bToolTips) FilterToolTipMessage(pMsg);
  return FALSE;
}

// The window the message is for gets the first say, then each parent in turn; the first TRUE ends
// the walk. GetParent gives a pop-up's owner, so the walk can pass from a pop-up to the window
// owning it. The stop window still has its turn, because the test comes after it.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
    if (CWnd* pWnd = FromHandlePermanent(hWnd)) {
      if (pWnd->PreTranslateMessage(pMsg)) return TRUE;
    }
    if (hWnd == hWndStop) break;
  }
  return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A subclassed control goes on in the procedure it had before, which is what keeps an edit box
  // or list working under its object.
  if (WNDPROC super = *GetSuperWndProcAddr()) return ::CallWindowProcA(super, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = 0;
  if (message == WM_COMMAND) {
    // FALSE means that nobody took the command, and WindowProc then passes the message to
    // DefWindowProc.
    if (!OnCommand(wParam, lParam)) return FALSE;
    result = 1;
  } else if (message == WM_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // OnNotify and the reflection read the header without checking it, so a missing header or
    // sender stops here.
    if (!header || !header->hwndFrom || !OnNotify(wParam, lParam, &result)) return FALSE;
  } else if (message > OCM__BASE && IsReflectable(message - OCM__BASE)) {
    // A control container handing this window its own notification back, as a framework parent would.
    if (!OnChildNotify(message - OCM__BASE, wParam, lParam, &result)) return FALSE;
  } else {
    // The WM_CTLCOLOR* messages share one entry, which tells them apart by the message.
    const UINT lookup = (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) ? WM_CTLCOLOR : message;
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(lookup, 0, 0);
    if (!entry) return FALSE;
    // The call carries the real message and not the lookup value: WM_CTLCOLOREDIT is found under
    // WM_CTLCOLOR but still arrives as 0x0133, from which the kind of control can be told.
    const AFX_MSGCALL call{m_hWnd, message, wParam, lParam, 0, nullptr};
    result = entry->thunk(this, call);
  }
  if (pResult) *pResult = result;
  return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word of wParam is the command or control id and the high word the notification code;
  // lParam is the control's window, null for menus and accelerators.
  const UINT nID = LOWORD(wParam);
  HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
  int nCode = HIWORD(wParam);
  if (!hWndCtrl) {
    // A menu item or an accelerator: never run a command that its update handler disables.
    if (nID == 0) return FALSE;
    CTestCmdUI state;
    state.m_nID = nID;
    // The result is ignored on purpose: without an update handler nothing calls Enable, and the
    // command stays enabled.
    OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
    // A disabled command counts as handled, so it goes neither to a command handler nor to the
    // default procedure.
    if (!state.m_bEnabled) return TRUE;
    // Windows sends 0 in the high word for a menu item and 1 for an accelerator; both become the
    // same code and reach the same handler.
    nCode = CN_COMMAND;
  } else {
    // A control's notification goes to the control first.
    if (ReflectLastMsg(hWndCtrl)) return TRUE;
  }
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  HWND hWndCtrl = header->hwndFrom;
  // The id comes from the sending window itself; the wParam of WM_NOTIFY is not used.
  const UINT nID = static_cast<UINT>(::GetDlgCtrlID(hWndCtrl));
  if (ReflectLastMsg(hWndCtrl, pResult)) return TRUE;
  AFX_NOTIFY notify{pResult, header};
  // The message in the high word keeps notification codes apart from command codes. NM_CLICK is
  // -2, so with WM_NOTIFY as 0x004E the combined code is 0x004EFFFE.
  return OnCmdMsg(nID, static_cast<int>(MAKELONG(header->code, WM_NOTIFY)), &notify, nullptr);
}

// Hands on the recorded message, so it works only while the parent is handling it. FALSE when the
// child has no attached object or its object does not handle the message, and the parent then
// carries on.
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
  CWnd* pWnd = FromHandlePermanent(hWndChild);
  return pWnd && pWnd->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult) {
  // Runs on the child, but the record describes the parent's message: m.hwnd is the parent and is
  // left out.
  const MSG m = State().current;
  return OnChildNotify(m.message, m.wParam, m.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
      // The added base lets the child's map tell a message handed back by its parent from the same
      // message sent to the child itself.
      return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND: {
      const int code = HIWORD(wParam);
      // The id is 0 because the child is handling its own notification and need not know which id
      // its parent gave it.
      if (OnCmdMsg(0, static_cast<int>(MAKELONG(code, WM_REFLECT_BASE + WM_COMMAND)), nullptr, nullptr)) {
        if (pResult) *pResult = 1;
        return TRUE;
      }
      return FALSE;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      AFX_NOTIFY notify{pResult, header};
      return OnCmdMsg(0, static_cast<int>(MAKELONG(header->code, WM_REFLECT_BASE + WM_NOTIFY)), &notify, nullptr);
    }
    default:
      break;
  }
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    // The parent's message is packed into one structure, since the reflected entry has only lParam
    // to carry it. The kind is counted from the first colour message: WM_CTLCOLORSTATIC gives
    // 0x0138 - 0x0132 = 6.
    AFX_CTLCOLOR ctl{reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX};
    LRESULT brush = 0;
    // A null brush counts as no answer, so the parent can still choose the colours.
    if (!OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&ctl), &brush) || brush == 0) return FALSE;
    if (pResult) *pResult = brush;
    return TRUE;
  }
  return FALSE;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
  SendMessageToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

void CWnd::SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
  // The children are listed first, since a handler may create or destroy windows.
  std::vector<HWND> children;
  for (HWND child = ::GetTopWindow(hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) children.push_back(child);
  for (HWND child : children) {
    if (!::IsWindow(child)) continue;
    if (bOnlyPerm) {
      // Calls the object directly and not through the window's procedure. A child without an
      // object is passed over, but with bDeep its own children are still visited.
      if (CWnd* pWnd = FromHandlePermanent(child)) AfxCallWndProc(pWnd, child, message, wParam, lParam);
    } else {
      ::SendMessageA(child, message, wParam, lParam);
    }
    // Checked again, because the handler may have destroyed the child.
    if (bDeep && ::IsWindow(child)) SendMessageToDescendants(child, message, wParam, lParam, bDeep, bOnlyPerm);
  }
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  // TRUE moves data from the controls to the members and checks it, FALSE from the members to the
  // controls. DoDataExchange returns nothing, so a failure is reported through dx.
  CDataExchange dx(this, bSaveAndValidate);
  DoDataExchange(&dx);
  return !dx.Failed();
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  CCmdUI state;
  for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const int id = ::GetDlgCtrlID(child);
    // Taking the low word catches both -1 and an id kept in 16 bits as 65535.
    if (id == 0 || LOWORD(id) == 0xFFFF) continue;  // no id, or the static controls' -1
    state.m_nID = static_cast<UINT>(id);
    state.m_pOther = FromHandle(child);
    // Only buttons that do nothing by themselves are disabled for want of a handler: edits, lists, group boxes and
    // the automatic check boxes and radio buttons work without one.
    BOOL disable = bDisableIfNoHndler;
    if (disable) {
      // Buttons include DLGC_BUTTON in their answer to WM_GETDLGCODE; other controls do not.
      if (!(::SendMessageA(child, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)) {
        disable = FALSE;
      } else {
        // The low four bits hold the button's type. A style of 0x50010003 gives 3,
        // BS_AUTOCHECKBOX, so that control stays enabled without a handler.
        const LONG type = ::GetWindowLongA(child, GWL_STYLE) & 0x0F;
        if (type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE || type == BS_GROUPBOX || type == BS_AUTORADIOBUTTON)
          disable = FALSE;
      }
    }
    state.DoUpdate(pTarget, disable);
  }
}

// Control bar layout

void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch) {
  // Each bar in the id range gets the same layout record in turn and cuts its strip from
  // layout.rect, so the z-order decides who is outermost. With a client area of 400 by 300, a
  // 30-high bar on top and a 20-high one below leave {0, 30, 400, 280}.
  const bool query = (nFlags & reposQuery) != 0;
  AFX_SIZEPARENTPARAMS layout{};
  // Any non-null value marks a layout that moves the bars.
  layout.hDWP = query ? nullptr : reinterpret_cast<HANDLE>(static_cast<uintptr_t>(1));
  layout.bStretch = bStretch;
  if (lpRectClient)
    layout.rect = *lpRectClient;
  else
    ::GetClientRect(m_hWnd, &layout.rect);
  HWND hWndLeftOver = nullptr;
  std::vector<HWND> children;
  for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) children.push_back(child);
  for (HWND child : children) {
    if (!::IsWindow(child)) continue;
    const UINT id = static_cast<UINT>(::GetDlgCtrlID(child));
    if (id == nIDLeftOver) {
      // Only remembered for now: its place is known once all the bars have taken theirs.
      hWndLeftOver = child;
    } else if (id >= nIDFirst && id <= nIDLast && FromHandlePermanent(child)) {
      ::SendMessageA(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
  }
  // A query moves nothing. It reports the space left when stretching, otherwise the total size
  // that the bars asked for.
  if (query) {
    if (lpRectParam) {
      if (bStretch) {
        *lpRectParam = layout.rect;
      } else {
        *lpRectParam = RECT{0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy};
      }
    }
    return;
  }
  if ((nFlags & reposExtra) && lpRectParam) {
    // Here lpRectParam holds margins and not a rectangle: 2 on every side turns {0, 30, 400, 280}
    // into {2, 32, 398, 278}.
    layout.rect.left += lpRectParam->left;
    layout.rect.top += lpRectParam->top;
    layout.rect.right -= lpRectParam->right;
    layout.rect.bottom -= lpRectParam->bottom;
  }
  if (hWndLeftOver && !(nFlags & reposNoPosLeftOver)) {
    RECT r = layout.rect;
    // Bars larger than the client area would leave a negative size; it becomes zero.
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    ::SetWindowPos(hWndLeftOver, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOACTIVATE | SWP_NOZORDER);
  }
}

// The window tree, text and styles

CWnd* CWnd::GetTopLevelParent() const {
  HWND h = m_hWnd;
  // Climbs only while the window is a child. For a pop-up, GetParent would give its owner, which
  // lies outside this window tree.
  for (HWND parent; (::GetWindowLongA(h, GWL_STYLE) & WS_CHILD) && (parent = ::GetParent(h));) h = parent;
  return FromHandle(h);
}

CWnd* CWnd::GetTopLevelOwner() const {
  HWND h = m_hWnd;
  // A child window has no owner, so for it the loop ends at once and GA_ROOT finds the top of its
  // tree.
  for (HWND owner; (owner = ::GetWindow(h, GW_OWNER));) h = owner;
  return FromHandle(::GetAncestor(h, GA_ROOT) ? ::GetAncestor(h, GA_ROOT) : h);
}

namespace {
// Children first, then their children, so the nearest window with the id wins.
CWnd* FindDescendant(HWND parent, int nID, BOOL bOnlyPerm) {
  for (HWND child = ::GetTopWindow(parent); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (::GetDlgCtrlID(child) == nID) {
      CWnd* pWnd = bOnlyPerm ? CWnd::FromHandlePermanent(child) : CWnd::FromHandle(child);
      // When only attached objects are wanted, a matching window without one does not end the
      // search.
      if (pWnd) return pWnd;
    }
  }
  for (HWND child = ::GetTopWindow(parent); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (CWnd* found = FindDescendant(child, nID, bOnlyPerm)) return found;
  return nullptr;
}
}  // namespace

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const { return FindDescendant(m_hWnd, nID, bOnlyPerm); }

// Finds a window fit to own a message box or dialog: the pop-up last active over this window's
// top-level parent, such as an open dialog. Without a window of its own the object falls back on
// the main window; null when there is none either.
CWnd* CWnd::GetSafeOwner() const {
  CWnd* top = m_hWnd ? GetTopLevelParent() : AfxGetMainWnd();
  if (!top) return nullptr;
  return FromHandle(::GetLastActivePopup(top->m_hWnd));
}

void CWnd::GetWindowText(CString& rString) const {
  const int length = GetWindowTextLength();
  LPTSTR buffer = rString.GetBuffer(length + 1);
  const int copied = ::GetWindowTextA(m_hWnd, buffer, length + 1);
  // The length is set from the characters really copied, as GetWindowTextLength may report more
  // than the text has.
  rString.ReleaseBuffer(copied);
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) {
  if (HWND item = ::GetDlgItem(m_hWnd, nID)) ::SetWindowTextA(item, lpszString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
  // Emptied first, so a missing control gives an empty text and 0, not the caller's old contents.
  rString.Empty();
  if (CWnd* item = GetDlgItem(nID)) item->GetWindowText(rString);
  return rString.GetLength();
}

// The window keeps only the handle, so the font must outlive its use there. A null font sends the
// control back to the system font.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT, 0, 0))); }

// WM_SETICON and WM_GETICON: wParam 1 for the big icon, 0 for the small one.
HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
  // The answer is the icon that was set before, null if there was none.
  return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bBigIcon ? 1 : 0, reinterpret_cast<LPARAM>(hIcon)));
}
HICON CWnd::GetIcon(BOOL bBigIcon) const {
  return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bBigIcon ? 1 : 0, 0));
}

BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  const DWORD style = static_cast<DWORD>(::GetWindowLongA(hWnd, GWL_STYLE));
  // Bits are removed before others are added, so a bit in both ends up set. 0x50000000 without
  // 0x10000000 and with 0x00800000 becomes 0x40800000.
  const DWORD newStyle = (style & ~dwRemove) | dwAdd;
  // FALSE says that nothing had to change; it is not an error.
  if (style == newStyle) return FALSE;
  ::SetWindowLongA(hWnd, GWL_STYLE, static_cast<LONG>(newStyle));
  // Windows keeps frame data from the old style, so a change to borders or caption shows only when
  // the caller passes SWP_FRAMECHANGED. With 0 no SetWindowPos call is made.
  if (nFlags)
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  return TRUE;
}

BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  const DWORD style = static_cast<DWORD>(::GetWindowLongA(hWnd, GWL_EXSTYLE));
  const DWORD newStyle = (style & ~dwRemove) | dwAdd;
  if (style == newStyle) return FALSE;
  ::SetWindowLongA(hWnd, GWL_EXSTYLE, static_cast<LONG>(newStyle));
  if (nFlags)
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  return TRUE;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags);
}

// Position

void CWnd::ClientToScreen(LPRECT lpRect) const {
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

// A RECT is laid out as two POINTs, left-top and right-bottom, so each corner is converted on its
// own.
void CWnd::ScreenToClient(LPRECT lpRect) const {
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  RECT area = orv::platform::WorkArea();
  // Two rectangles are kept: area, which the window should stay inside, and center, whose middle
  // it goes to. For a child both are in its parent's client coordinates, otherwise in screen
  // coordinates.
  RECT center = area;
  const bool child = (GetStyle() & WS_CHILD) != 0;
  HWND over = pAlternateOwner ? pAlternateOwner->m_hWnd : (child ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER));
  if (child) {
    ::GetClientRect(::GetParent(m_hWnd), &area);
    center = area;
    // An alternate owner is measured on the screen, so its rectangle is converted to the parent's
    // coordinates before use.
    if (over && over != ::GetParent(m_hWnd)) {
      ::GetWindowRect(over, &center);
      ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<LPPOINT>(&center), 2);
    }
  } else if (over && ::IsWindowVisible(over) && !::IsIconic(over)) {
    ::GetWindowRect(over, &center);
  }
  RECT r{};
  ::GetWindowRect(m_hWnd, &r);
  if (child) ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<LPPOINT>(&r), 2);
  const int w = r.right - r.left, h = r.bottom - r.top;
  // With center running from 100 to 500 and a width of 200, x is 300 - 100 = 200.
  int x = (center.left + center.right) / 2 - w / 2;
  int y = (center.top + center.bottom) / 2 - h / 2;
  // Kept inside the area where it fits.
  if (x + w > area.right) x = area.right - w;
  // The left and top checks come last, so a window larger than the area keeps its top left corner
  // in view.
  if (x < area.left) x = area.left;
  if (y + h > area.bottom) y = area.bottom - h;
  if (y < area.top) y = area.top;
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CWnd::ReleaseDC(CDC* pDC) {
  if (!pDC) return 0;
  // Copied first, because Detach below clears it and ReleaseDC still needs it.
  HDC h = pDC->m_hDC;
  // A temporary wrapper from GetDC forgets the context it no longer may use.
  if (CDC::FromHandle(h) == pDC && pDC->m_hDC) pDC->Detach();
  return ::ReleaseDC(m_hWnd, h);
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) {
  // The caller need not prepare the structure: its size and mask are filled in here, and nMask
  // picks the fields to fetch.
  lpScrollInfo->cbSize = sizeof(SCROLLINFO);
  lpScrollInfo->fMask = nMask;
  return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
  if (!lpszCaption) lpszCaption = AfxGetAppName();
  return ::MessageBoxA(m_hWnd, lpszText, lpszCaption, nType);
}

// Default message handlers

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_WM_CTLCOLOR()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_PARENTNOTIFY()
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

#define ORV_DEFAULT(DECL) \
  DECL { Default(); }
#define ORV_DEFAULT_RESULT(TYPE, DECL) \
  TYPE DECL { return static_cast<TYPE>(Default()); }

ORV_DEFAULT_RESULT(int, CWnd::OnCreate(LPCREATESTRUCT))
ORV_DEFAULT_RESULT(BOOL, CWnd::OnNcCreate(LPCREATESTRUCT))
ORV_DEFAULT(void CWnd::OnDestroy())
ORV_DEFAULT(void CWnd::OnClose())
ORV_DEFAULT(void CWnd::OnPaint())
ORV_DEFAULT(void CWnd::OnNcPaint())
ORV_DEFAULT_RESULT(BOOL, CWnd::OnEraseBkgnd(CDC*))
ORV_DEFAULT(void CWnd::OnSize(UINT, int, int))
ORV_DEFAULT(void CWnd::OnMove(int, int))
ORV_DEFAULT(void CWnd::OnSizing(UINT, LPRECT))
ORV_DEFAULT(void CWnd::OnMoving(UINT, LPRECT))
ORV_DEFAULT(void CWnd::OnTimer(UINT_PTR))
ORV_DEFAULT(void CWnd::OnMouseMove(UINT, CPoint))
ORV_DEFAULT(void CWnd::OnLButtonDown(UINT, CPoint))
ORV_DEFAULT(void CWnd::OnLButtonUp(UINT, CPoint))
ORV_DEFAULT(void CWnd::OnLButtonDblClk(UINT, CPoint))
ORV_DEFAULT(void CWnd::OnRButtonDown(UINT, CPoint))
ORV_DEFAULT(void CWnd::OnRButtonUp(UINT, CPoint))
ORV_DEFAULT(void CWnd::OnRButtonDblClk(UINT, CPoint))
ORV_DEFAULT(void CWnd::OnMButtonDown(UINT, CPoint))
ORV_DEFAULT(void CWnd::OnMButtonUp(UINT, CPoint))
ORV_DEFAULT(void CWnd::OnMButtonDblClk(UINT, CPoint))
ORV_DEFAULT(void CWnd::OnMouseHover(UINT, CPoint))
ORV_DEFAULT(void CWnd::OnMouseLeave())
ORV_DEFAULT_RESULT(BOOL, CWnd::OnMouseWheel(UINT, short, CPoint))
ORV_DEFAULT(void CWnd::OnKeyDown(UINT, UINT, UINT))
ORV_DEFAULT(void CWnd::OnKeyUp(UINT, UINT, UINT))
ORV_DEFAULT(void CWnd::OnChar(UINT, UINT, UINT))
ORV_DEFAULT(void CWnd::OnSysKeyDown(UINT, UINT, UINT))
ORV_DEFAULT(void CWnd::OnSysKeyUp(UINT, UINT, UINT))
ORV_DEFAULT(void CWnd::OnSysChar(UINT, UINT, UINT))
ORV_DEFAULT(void CWnd::OnSetFocus(CWnd*))
ORV_DEFAULT(void CWnd::OnKillFocus(CWnd*))
ORV_DEFAULT(void CWnd::OnContextMenu(CWnd*, CPoint))
ORV_DEFAULT_RESULT(BOOL, CWnd::OnSetCursor(CWnd*, UINT, UINT))
ORV_DEFAULT(void CWnd::OnShowWindow(BOOL, UINT))
ORV_DEFAULT(void CWnd::OnActivate(UINT, CWnd*, BOOL))
ORV_DEFAULT(void CWnd::OnActivateApp(BOOL, DWORD))
ORV_DEFAULT_RESULT(int, CWnd::OnMouseActivate(CWnd*, UINT, UINT))
ORV_DEFAULT(void CWnd::OnChildActivate())
ORV_DEFAULT(void CWnd::OnMDIActivate(BOOL, CWnd*, CWnd*))
ORV_DEFAULT_RESULT(BOOL, CWnd::OnNcActivate(BOOL))
ORV_DEFAULT_RESULT(LRESULT, CWnd::OnNcHitTest(CPoint))
ORV_DEFAULT(void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*))
ORV_DEFAULT(void CWnd::OnNcMouseMove(UINT, CPoint))
ORV_DEFAULT(void CWnd::OnNcLButtonDown(UINT, CPoint))
ORV_DEFAULT(void CWnd::OnNcLButtonUp(UINT, CPoint))
ORV_DEFAULT(void CWnd::OnNcLButtonDblClk(UINT, CPoint))
ORV_DEFAULT(void CWnd::OnNcRButtonDown(UINT, CPoint))
ORV_DEFAULT(void CWnd::OnNcRButtonUp(UINT, CPoint))
ORV_DEFAULT(void CWnd::OnNcMButtonDown(UINT, CPoint))
ORV_DEFAULT(void CWnd::OnNcMButtonUp(UINT, CPoint))
ORV_DEFAULT(void CWnd::OnGetMinMaxInfo(MINMAXINFO*))
ORV_DEFAULT(void CWnd::OnWindowPosChanging(WINDOWPOS*))
ORV_DEFAULT(void CWnd::OnWindowPosChanged(WINDOWPOS*))
ORV_DEFAULT(void CWnd::OnStyleChanging(int, LPSTYLESTRUCT))
ORV_DEFAULT(void CWnd::OnStyleChanged(int, LPSTYLESTRUCT))
ORV_DEFAULT(void CWnd::OnSysCommand(UINT, LPARAM))
ORV_DEFAULT(void CWnd::OnSysColorChange())
ORV_DEFAULT(void CWnd::OnSettingChange(UINT, LPCTSTR))
ORV_DEFAULT(void CWnd::OnFontChange())
ORV_DEFAULT(void CWnd::OnTimeChange())
ORV_DEFAULT(void CWnd::OnCancelMode())
ORV_DEFAULT(void CWnd::OnCaptureChanged(CWnd*))
ORV_DEFAULT(void CWnd::OnEnable(BOOL))
ORV_DEFAULT(void CWnd::OnInitMenu(CMenu*))
ORV_DEFAULT(void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL))
ORV_DEFAULT_RESULT(LRESULT, CWnd::OnMenuChar(UINT, UINT, CMenu*))
ORV_DEFAULT(void CWnd::OnMenuSelect(UINT, UINT, HMENU))
ORV_DEFAULT(void CWnd::OnEnterMenuLoop(BOOL))
ORV_DEFAULT(void CWnd::OnExitMenuLoop(BOOL))
ORV_DEFAULT(void CWnd::OnEnterIdle(UINT, CWnd*))
ORV_DEFAULT(void CWnd::OnDropFiles(HDROP))
ORV_DEFAULT_RESULT(UINT, CWnd::OnGetDlgCode())
ORV_DEFAULT_RESULT(BOOL, CWnd::OnQueryNewPalette())
ORV_DEFAULT(void CWnd::OnPaletteChanged(CWnd*))
ORV_DEFAULT(void CWnd::OnPaletteIsChanging(CWnd*))
ORV_DEFAULT_RESULT(BOOL, CWnd::OnQueryEndSession())
ORV_DEFAULT(void CWnd::OnEndSession(BOOL))

#undef ORV_DEFAULT
#undef ORV_DEFAULT_RESULT

// The handlers that hand a child's message back to the child first.

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (lpDrawItemStruct->CtlType == ODT_MENU) {
    // For a menu, hwndItem holds the menu's handle and not a window. A menu without an attached
    // object goes on to Default.
    if (CMenu* menu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(lpDrawItemStruct->hwndItem))) {
      menu->DrawItem(lpDrawItemStruct);
      return;
    }
  } else if (ReflectLastMsg(lpDrawItemStruct->hwndItem)) {
    return;
  }
  Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  if (lpMeasureItemStruct->CtlType != ODT_MENU) {
    // WM_MEASUREITEM carries only a control id and no window, so the child is searched for, among
    // attached objects only.
    if (CWnd* child = GetDescendantWindow(nIDCtl, TRUE)) {
      if (ReflectLastMsg(child->m_hWnd)) return;
    }
  }
  Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
  LRESULT result = 0;
  // The child's brush comes first; if it gives none, the default procedure chooses.
  if (pWnd && ReflectLastMsg(pWnd->m_hWnd, &result)) return reinterpret_cast<HBRUSH>(result);
  return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar) {
  // Taken from the raw message: lParam is null for the window's own scroll bars, which have no
  // control to hand the message back to.
  const HWND bar = reinterpret_cast<HWND>(State().current.lParam);
  if (pScrollBar && bar && ReflectLastMsg(bar)) return;
  Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar) {
  const HWND bar = reinterpret_cast<HWND>(State().current.lParam);
  if (pScrollBar && bar && ReflectLastMsg(bar)) return;
  Default();
}

void CWnd::OnParentNotify(UINT message, LPARAM lParam) {
  // The high word can hold the child's id, hence LOWORD. Only these two events carry a window in
  // lParam; for mouse buttons it holds a position.
  if ((LOWORD(message) == WM_CREATE || LOWORD(message) == WM_DESTROY) && ReflectLastMsg(reinterpret_cast<HWND>(lParam)))
    return;
  Default();
}

void CWnd::OnNcDestroy() {
  // The main window going ends the application's message loop.
  if (CWinThread* thread = AfxGetThread()) {
    if (thread->m_pMainWnd == this) {
      ::PostQuitMessage(0);
      thread->m_pMainWnd = nullptr;
    }
    if (thread->m_pActiveWnd == this) thread->m_pActiveWnd = nullptr;
  }
  // The order is fixed: Default needs m_hWnd and the saved procedure, Detach takes the dead handle
  // off the map, and PostNcDestroy comes last because it may delete this object.
  Default();
  Detach();
  PostNcDestroy();
}

// Window classes

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  // Keeps the names for the program's life. A set never moves its elements, so the pointers
  // returned earlier stay valid as it grows.
  static std::set<std::string> names;
  HINSTANCE instance = AfxGetInstanceHandle();
  char name[96];
  // The plain class gets one fixed name. Any other request has its attributes spelled out in the
  // name, so equal requests share a class and different ones cannot clash.
  if (nClassStyle == CS_DBLCLKS && hCursor == ::LoadCursorA(nullptr, IDC_ARROW) && !hbrBackground && !hIcon) {
    std::snprintf(name, sizeof(name), "%s", AFX_WND_CLASS);
  } else {
    std::snprintf(name, sizeof(name), "Afx:%p:%x:%p:%p:%p", static_cast<void*>(instance), nClassStyle,
                  static_cast<void*>(hCursor), static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
  }
  const std::string& kept = *names.insert(name).first;
  WNDCLASSA existing{};
  // Registers only on the first request; later ones find the class and just get its name.
  if (!::GetClassInfoA(instance, kept.c_str(), &existing)) {
    WNDCLASSA wc{};
    wc.style = nClassStyle;
    // CreateEx compares this procedure to decide that a window attaches itself at its first
    // message and needs no hook.
    wc.lpfnWndProc = &AfxWndProc;
    wc.hInstance = instance;
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = kept.c_str();
    ::RegisterClassA(&wc);
  }
  return kept.c_str();
}

namespace orv::framework {

// Pointers obtained from FromHandle die here, so call it only when no handler still uses one.
void DeleteTemporaryWrappers() {
  CWnd::DeleteTempMap();
  CDC::DeleteTempMap();
  CMenu::DeleteTempMap();
  CGdiObject::DeleteTempMap();
  CImageList::DeleteTempMap();
}

size_t AttachedWindowCount() { return WndMap().PermanentCount(); }

}  // namespace orv::framework
