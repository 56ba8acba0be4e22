// Message maps: the tables that tie window messages, commands and notifications to member functions, each entry
// with a typed thunk that unpacks wParam and lParam into the handler's framework signature.
//
// An entry keeps a thunk instantiated for the class, the handler's signature and the handler itself; the handler
// is converted to the exact signature its macro demands, so a handler with the wrong signature does not compile.
#pragma once

#include "platform/framework/Geometry.h"
#include "platform/system/WinTypes.h"
#include "platform/windowing/Menus.h"
#include "platform/windowing/WinMessages.h"
#include "platform/windowing/Window.h"

// Builds static tables that route messages, commands and notifications to member functions.
// BEGIN_MESSAGE_MAP opens a function holding the table, the ON_ macros add rows, and
// END_MESSAGE_MAP closes it with a zero row and a link to the base class's map. A row's thunk is
// compiled for one class, one kind and one handler: the dispatcher fills an AFX_MSGCALL and calls
// the thunk, which casts the target and lets the kind's Invoke unpack the parameters and call the
// handler. What the thunk returns depends on the kind: a message result for window messages, or
// whether the entry handled a command or notification.
class CCmdTarget;
class CCmdUI;
class CWnd;
class CDC;
class CMenu;
class CScrollBar;

// Marks message handlers in class declarations, as the framework's code does.
#define afx_msg

// A generic member pointer type; the entries below store a plain function pointer instead, so no
// handler is cast to a signature it does not have.
typedef void (CCmdTarget::*AFX_PMSG)();

// Command codes of OnCmdMsg: a command, or the question whether and how a command's user interface shows.
#define CN_COMMAND 0
// This is 0xFFFFFFFF as a UINT, which keeps an update entry apart from the command entry (code 0)
// with the same id.
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

// Messages a parent hands back to the child they concern: the framework's own base, and the one control containers
// use (OCM_), which a framework window takes as the same reflection.
#define WM_REFLECT_BASE 0xBC00
// WM_USER is 0x0400, so this base is 0x2000 and OCM_COMMAND is 0x2000 + 0x0111 = 0x2111. The
// framework's own reflection of the same message is 0xBC00 + 0x0111 = 0xBD11, which is the number
// the reflect macros below put in their entries.
#define OCM__BASE (WM_USER + 0x1C00)
#define OCM_COMMAND (OCM__BASE + WM_COMMAND)
#define OCM_CTLCOLORBTN (OCM__BASE + WM_CTLCOLORBTN)
#define OCM_CTLCOLOREDIT (OCM__BASE + WM_CTLCOLOREDIT)
#define OCM_CTLCOLORDLG (OCM__BASE + WM_CTLCOLORDLG)
#define OCM_CTLCOLORLISTBOX (OCM__BASE + WM_CTLCOLORLISTBOX)
#define OCM_CTLCOLORMSGBOX (OCM__BASE + WM_CTLCOLORMSGBOX)
#define OCM_CTLCOLORSCROLLBAR (OCM__BASE + WM_CTLCOLORSCROLLBAR)
#define OCM_CTLCOLORSTATIC (OCM__BASE + WM_CTLCOLORSTATIC)
#define OCM_DRAWITEM (OCM__BASE + WM_DRAWITEM)
#define OCM_MEASUREITEM (OCM__BASE + WM_MEASUREITEM)
#define OCM_DELETEITEM (OCM__BASE + WM_DELETEITEM)
#define OCM_VKEYTOITEM (OCM__BASE + WM_VKEYTOITEM)
#define OCM_CHARTOITEM (OCM__BASE + WM_CHARTOITEM)
#define OCM_COMPAREITEM (OCM__BASE + WM_COMPAREITEM)
#define OCM_HSCROLL (OCM__BASE + WM_HSCROLL)
#define OCM_VSCROLL (OCM__BASE + WM_VSCROLL)
#define OCM_PARENTNOTIFY (OCM__BASE + WM_PARENTNOTIFY)
#define OCM_NOTIFY (OCM__BASE + WM_NOTIFY)

// What a notification handler receives through OnCmdMsg's pExtra.
struct AFX_NOTIFY {
  // The handler writes the notification's result through this pointer. The thunk's own return
  // value cannot carry it, because that says whether the entry handled the notification.
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

// A reflected WM_CTLCOLOR* carries this in lParam.
struct AFX_CTLCOLOR {
  // KCtlColorReflect hands the handler just the device context and the type; the window is not
  // passed on.
  HWND hWnd;
  HDC hDC;
  UINT nCtlType;  // CTLCOLOR_*
};
// These values equal the distance of each WM_CTLCOLOR* message from WM_CTLCOLORMSGBOX, and
// KCtlColor computes the type by that subtraction: WM_CTLCOLORSTATIC, 0x0138 - 0x0132, gives 6.
// Renumbering them would break handlers that compare nCtlType.
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// Everything a thunk may unpack.
struct AFX_MSGCALL {
  HWND hWnd;  // the window the message is for; null for commands to a target without one
  // KCtlColor derives the control type from this number, so it must be the message that actually
  // arrived and not the number in the matched entry.
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  // The range and Ex kinds pass this to the handler, which is how one function serving several ids
  // tells them apart.
  UINT nID;      // commands and notifications: the command or control id
  // The thunks cast this without a check, so whoever fills the call must supply the type that the
  // matched entry's kind expects.
  void* pExtra;  // CCmdUI* for update handlers, AFX_NOTIFY* for notifications
};

// For a window message the thunk's result is the message's result; for a command it is whether it was handled.
typedef LRESULT (*AFX_THUNK)(CCmdTarget* target, const AFX_MSGCALL& call);

// The entry macros and the closing row of END_MESSAGE_MAP fill this by position, so a field added
// or moved here must be changed in ORV_MSG_ENTRY and ON_REGISTERED_MESSAGE too.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;            // the message (WM_COMMAND, WM_NOTIFY, reflected ones above WM_REFLECT_BASE); 0 ends
  // Zero for window messages. WM_NOTIFY entries hold the low 16 bits of their code, and update
  // entries hold CN_UPDATE_COMMAND_UI.
  UINT nCode;               // control notification or command code
  // An entry for a single id stores it both here and in nLastID, so the range includes both ends.
  // Window messages and reflected entries store 0 in both.
  UINT nID;                 // first command or control id
  UINT nLastID;             // last id of a range
  // A registered message gets its number at run time, so the table keeps the variable's address
  // and the number is read through it. Null in the other entries.
  const UINT* pRegistered;  // a registered message: the variable that holds its number (nMessage is 0xC000)
  // Null in the closing row, so a search has to stop at nMessage 0 before it calls this.
  AFX_THUNK thunk;
};

// Who would handle a command, when OnCmdMsg is asked only to find out.
struct AFX_CMDHANDLERINFO {
  // A plain pointer that owns nothing. pEntry points into a static table and so outlasts the
  // query.
  CCmdTarget* pTarget;
  const AFX_MSGMAP_ENTRY* pEntry;
};

// One link in the chain of maps. The base is reached by calling a function, because a class's map
// is a static inside its GetThisMessageMap and has no name that other code could refer to.
struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// The wrappers a thunk hands to handlers; temporary wrappers for handles no framework object owns.
CWnd* AfxWndFromHandle(HWND hWnd);
CDC* AfxDCFromHandle(HDC hDC);
// Defined in Menu.cpp over CMenu::FromHandle. As a free function it lets the thunks below wrap a
// menu while CMenu is still an incomplete type. The wrapper may be temporary, so a handler should
// not keep the pointer after it returns.
CMenu* AfxMenuFromHandle(HMENU hMenu);

namespace orv::msgmap {

// F is the handler as its own class declares it, which may be a base of T (ON_COMMAND(id, CView::OnFilePrint)): a
// base member pointer cannot be converted inside a template argument, so the thunk converts it when it calls.
template <class T, class Kind, auto F>
LRESULT Thunk(CCmdTarget* target, const AFX_MSGCALL& c) {
  // The downcast has no run-time check: it holds because T's entries are reached through the map
  // of an object that is a T or derived from it. The second cast turns a base's member pointer
  // into one of T, for example void (CView::*)() into void (T::*)(), a conversion the language
  // allows in this direction.
  return Kind::Invoke(static_cast<T*>(target), static_cast<typename Kind::template Pmf<T>>(F), c);
}

// The macros read each half as a signed 16-bit number, so positions left of or above the origin
// survive: 0x0014FFF6 gives (-10, 20), where LOWORD would give 65526 for x.
inline CPoint PointOf(LPARAM lParam) { return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); }
// Messages differ in which parameter carries a window handle, hence one helper for wParam and one
// for lParam.
inline CWnd* WndOf(WPARAM w) { return AfxWndFromHandle(reinterpret_cast<HWND>(w)); }
inline CWnd* WndOfL(LPARAM l) { return AfxWndFromHandle(reinterpret_cast<HWND>(l)); }

// A kind names a handler signature (Pmf) and how the message's parameters feed it (Invoke). The macro keeps each
// to a line or two: the kind's name, the handler's return type and parameter list, and the call with its result.
#define ORV_MSGMAP_KIND(NAME, RET, PARAMS, RESULT)                                 \
  struct NAME {                                                                    \
    template <class T>                                                             \
    using Pmf = RET(T::*) PARAMS;                                                  \
    /* picks the handler of the kind's signature from its class's overloads */     \
    template <class C>                                                             \
    static constexpr Pmf<C> Of(Pmf<C> f) {                                         \
      return f;                                                                    \
    }                                                                              \
    template <class T>                                                             \
    static LRESULT Invoke(T* t, Pmf<T> f, [[maybe_unused]] const AFX_MSGCALL& c) { \
      RESULT;                                                                      \
    }                                                                              \
  };
// Relies on the names t and f of Invoke's parameters, so it works just inside a kind's RESULT, and
// it is undefined again after the last kind. The variable argument list also covers handlers
// without parameters.
#define ORV_CALL(...) (t->*f)(__VA_ARGS__)

// Commands, updates and notifications: the result says whether the entry handled the command.
ORV_MSGMAP_KIND(KCommand, void, (), ORV_CALL(); return TRUE)
ORV_MSGMAP_KIND(KCommandEx, BOOL, (UINT), return ORV_CALL(c.nID))
ORV_MSGMAP_KIND(KCommandRange, void, (UINT), ORV_CALL(c.nID); return TRUE)
ORV_MSGMAP_KIND(KCommandReflectEx, BOOL, (), return ORV_CALL())
struct KUpdate {
  // Written out by hand because Invoke needs the full CCmdUI, which is merely declared here. The
  // member names match those the macro generates, so Thunk and ORV_MSG_ENTRY treat this kind like
  // the others.
  template <class T>
  using Pmf = void (T::*)(CCmdUI*);
  // C is deduced from the handler, so a base class's handler fits as well, and an overloaded name
  // resolves to the overload with this signature. It must be constexpr because its result becomes
  // a template argument of Thunk.
  template <class C>
  static constexpr Pmf<C> Of(Pmf<C> f) {
    return f;
  }
  // A source file with update entries must also include CmdUI.h; otherwise the thunk refers to a
  // function with no definition.
  template <class T>
  static LRESULT Invoke(T* t, Pmf<T> f, const AFX_MSGCALL& c);  // defined in CmdUI.h
};
// A void notification handler counts as having handled the code, so TRUE is returned whatever it
// did. The Ex kinds return the handler's own BOOL instead, and FALSE reports the notification as
// not handled. RESULT may hold several statements, since the commas in it stand inside
// parentheses.
ORV_MSGMAP_KIND(KNotify, void, (NMHDR*, LRESULT*), auto* n = static_cast<AFX_NOTIFY*>(c.pExtra);
                ORV_CALL(n->pNMHDR, n->pResult); return TRUE)
ORV_MSGMAP_KIND(KNotifyRange, void, (UINT, NMHDR*, LRESULT*), auto* n = static_cast<AFX_NOTIFY*>(c.pExtra);
                ORV_CALL(c.nID, n->pNMHDR, n->pResult); return TRUE)
ORV_MSGMAP_KIND(KNotifyEx, BOOL, (UINT, NMHDR*, LRESULT*), auto* n = static_cast<AFX_NOTIFY*>(c.pExtra);
                return ORV_CALL(c.nID, n->pNMHDR, n->pResult))
ORV_MSGMAP_KIND(KNotifyReflectEx, BOOL, (NMHDR*, LRESULT*), auto* n = static_cast<AFX_NOTIFY*>(c.pExtra);
                return ORV_CALL(n->pNMHDR, n->pResult))
ORV_MSGMAP_KIND(KThreadMessage, void, (WPARAM, LPARAM), ORV_CALL(c.wParam, c.lParam); return TRUE)

// Window messages: the result is the message's result.
ORV_MSGMAP_KIND(KMessage, LRESULT, (WPARAM, LPARAM), return ORV_CALL(c.wParam, c.lParam))
ORV_MSGMAP_KIND(KVoid, void, (), ORV_CALL(); return 0)
ORV_MSGMAP_KIND(KBool, BOOL, (), return ORV_CALL())
ORV_MSGMAP_KIND(KUint, UINT, (), return static_cast<LRESULT>(ORV_CALL()))
ORV_MSGMAP_KIND(KBoolArg, void, (BOOL), ORV_CALL(static_cast<BOOL>(c.wParam)); return 0)
ORV_MSGMAP_KIND(KCreate, int, (LPCREATESTRUCT), return ORV_CALL(reinterpret_cast<LPCREATESTRUCT>(c.lParam)))
ORV_MSGMAP_KIND(KNcCreate, BOOL, (LPCREATESTRUCT), return ORV_CALL(reinterpret_cast<LPCREATESTRUCT>(c.lParam)))
ORV_MSGMAP_KIND(KSize, void, (UINT, int, int),
                ORV_CALL(static_cast<UINT>(c.wParam), GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam));
                return 0)
ORV_MSGMAP_KIND(KMove, void, (int, int), ORV_CALL(GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam)); return 0)
ORV_MSGMAP_KIND(KTimer, void, (UINT_PTR), ORV_CALL(static_cast<UINT_PTR>(c.wParam)); return 0)
ORV_MSGMAP_KIND(KMouse, void, (UINT, CPoint), ORV_CALL(static_cast<UINT>(c.wParam), PointOf(c.lParam)); return 0)
ORV_MSGMAP_KIND(KMouseWheel, BOOL, (UINT, short, CPoint),
                return ORV_CALL(LOWORD(c.wParam), static_cast<short>(HIWORD(c.wParam)), PointOf(c.lParam)))
ORV_MSGMAP_KIND(KKey, void, (UINT, UINT, UINT),
                ORV_CALL(static_cast<UINT>(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));
                return 0)
ORV_MSGMAP_KIND(KWndW, void, (CWnd*), ORV_CALL(WndOf(c.wParam)); return 0)
ORV_MSGMAP_KIND(KWndL, void, (CWnd*), ORV_CALL(WndOfL(c.lParam)); return 0)
ORV_MSGMAP_KIND(KContextMenu, void, (CWnd*, CPoint), ORV_CALL(WndOf(c.wParam), PointOf(c.lParam)); return 0)
ORV_MSGMAP_KIND(KSetCursor, BOOL, (CWnd*, UINT, UINT),
                return ORV_CALL(WndOf(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam)))
// The scroll bar control of a scroll message, as the framework passes it: the wrapper of the control window.
ORV_MSGMAP_KIND(KScroll, void, (UINT, UINT, CScrollBar*),
                ORV_CALL(LOWORD(c.wParam), HIWORD(c.wParam), reinterpret_cast<CScrollBar*>(WndOfL(c.lParam)));
                return 0)
ORV_MSGMAP_KIND(KScrollReflect, void, (UINT, UINT), ORV_CALL(LOWORD(c.wParam), HIWORD(c.wParam)); return 0)
ORV_MSGMAP_KIND(KShowWindow, void, (BOOL, UINT), ORV_CALL(static_cast<BOOL>(c.wParam), static_cast<UINT>(c.lParam));
                return 0)
ORV_MSGMAP_KIND(KActivate, void, (UINT, CWnd*, BOOL),
                ORV_CALL(LOWORD(c.wParam), WndOfL(c.lParam), static_cast<BOOL>(HIWORD(c.wParam)));
                return 0)
ORV_MSGMAP_KIND(KMouseActivate, int, (CWnd*, UINT, UINT),
                return ORV_CALL(WndOf(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam)))
ORV_MSGMAP_KIND(KNcHitTest, LRESULT, (CPoint), return ORV_CALL(PointOf(c.lParam)))
ORV_MSGMAP_KIND(KNcCalcSize, void, (BOOL, NCCALCSIZE_PARAMS*),
                ORV_CALL(static_cast<BOOL>(c.wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(c.lParam));
                return 0)
ORV_MSGMAP_KIND(KNcMouse, void, (UINT, CPoint), ORV_CALL(static_cast<UINT>(c.wParam), PointOf(c.lParam)); return 0)
ORV_MSGMAP_KIND(KMinMax, void, (MINMAXINFO*), ORV_CALL(reinterpret_cast<MINMAXINFO*>(c.lParam)); return 0)
ORV_MSGMAP_KIND(KWindowPos, void, (WINDOWPOS*), ORV_CALL(reinterpret_cast<WINDOWPOS*>(c.lParam)); return 0)
ORV_MSGMAP_KIND(KSysCommand, void, (UINT, LPARAM), ORV_CALL(static_cast<UINT>(c.wParam), c.lParam); return 0)
ORV_MSGMAP_KIND(KCtlColor, HBRUSH, (CDC*, CWnd*, UINT),
                return reinterpret_cast<LRESULT>(ORV_CALL(AfxDCFromHandle(reinterpret_cast<HDC>(c.wParam)),
                                                          WndOfL(c.lParam), c.message - WM_CTLCOLORMSGBOX)))
ORV_MSGMAP_KIND(KCtlColorReflect, HBRUSH, (CDC*, UINT), auto* cc = reinterpret_cast<AFX_CTLCOLOR*>(c.lParam);
                return reinterpret_cast<LRESULT>(ORV_CALL(AfxDCFromHandle(cc->hDC), cc->nCtlType)))
ORV_MSGMAP_KIND(KDrawItem, void, (int, LPDRAWITEMSTRUCT),
                ORV_CALL(static_cast<int>(c.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(c.lParam));
                return TRUE)
ORV_MSGMAP_KIND(KMeasureItem, void, (int, LPMEASUREITEMSTRUCT),
                ORV_CALL(static_cast<int>(c.wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(c.lParam));
                return TRUE)
ORV_MSGMAP_KIND(KDrawItemReflect, void, (LPDRAWITEMSTRUCT), ORV_CALL(reinterpret_cast<LPDRAWITEMSTRUCT>(c.lParam));
                return TRUE)
ORV_MSGMAP_KIND(KMeasureItemReflect, void, (LPMEASUREITEMSTRUCT),
                ORV_CALL(reinterpret_cast<LPMEASUREITEMSTRUCT>(c.lParam));
                return TRUE)
ORV_MSGMAP_KIND(KSettingChange, void, (UINT, LPCTSTR),
                ORV_CALL(static_cast<UINT>(c.wParam), reinterpret_cast<LPCTSTR>(c.lParam));
                return 0)
ORV_MSGMAP_KIND(KInitMenuPopup, void, (CMenu*, UINT, BOOL),
                ORV_CALL(AfxMenuFromHandle(reinterpret_cast<HMENU>(c.wParam)), LOWORD(c.lParam),
                         static_cast<BOOL>(HIWORD(c.lParam)));
                return 0)
ORV_MSGMAP_KIND(KInitMenu, void, (CMenu*), ORV_CALL(AfxMenuFromHandle(reinterpret_cast<HMENU>(c.wParam))); return 0)
ORV_MSGMAP_KIND(KMenuChar, LRESULT, (UINT, UINT, CMenu*),
                return ORV_CALL(LOWORD(c.wParam), HIWORD(c.wParam),
                                AfxMenuFromHandle(reinterpret_cast<HMENU>(c.lParam))))
ORV_MSGMAP_KIND(KMenuSelect, void, (UINT, UINT, HMENU),
                ORV_CALL(LOWORD(c.wParam), HIWORD(c.wParam), reinterpret_cast<HMENU>(c.lParam));
                return 0)
ORV_MSGMAP_KIND(KDropFiles, void, (HDROP), ORV_CALL(reinterpret_cast<HDROP>(c.wParam)); return 0)
ORV_MSGMAP_KIND(KSizing, void, (UINT, LPRECT),
                ORV_CALL(static_cast<UINT>(c.wParam), reinterpret_cast<LPRECT>(c.lParam));
                return TRUE)
ORV_MSGMAP_KIND(KNcActivate, BOOL, (BOOL), return ORV_CALL(static_cast<BOOL>(c.wParam)))
ORV_MSGMAP_KIND(KActivateApp, void, (BOOL, DWORD), ORV_CALL(static_cast<BOOL>(c.wParam), static_cast<DWORD>(c.lParam));
                return 0)
ORV_MSGMAP_KIND(KParentNotify, void, (UINT, LPARAM), ORV_CALL(static_cast<UINT>(c.wParam), c.lParam); return 0)
ORV_MSGMAP_KIND(KMdiActivate, void, (BOOL, CWnd*, CWnd*),
                ORV_CALL(c.lParam == reinterpret_cast<LPARAM>(c.hWnd), WndOfL(c.lParam), WndOf(c.wParam));
                return 0)
ORV_MSGMAP_KIND(KStyleChange, void, (int, LPSTYLESTRUCT),
                ORV_CALL(static_cast<int>(c.wParam), reinterpret_cast<LPSTYLESTRUCT>(c.lParam));
                return 0)
ORV_MSGMAP_KIND(KEnterIdle, void, (UINT, CWnd*), ORV_CALL(static_cast<UINT>(c.wParam), WndOfL(c.lParam)); return 0)
ORV_MSGMAP_KIND(KEraseBkgnd, BOOL, (CDC*), return ORV_CALL(AfxDCFromHandle(reinterpret_cast<HDC>(c.wParam))))

#undef ORV_CALL

}  // namespace orv::msgmap

// The entry for a handler of kind KIND, checked against the signature KIND demands.
#define ORV_MSG_ENTRY(MSG, CODE, ID, LAST, KIND, FN) \
  {static_cast<UINT>(MSG),                           \
   static_cast<UINT>(CODE),                          \
   static_cast<UINT>(ID),                            \
   static_cast<UINT>(LAST),                          \
   nullptr,                                          \
   &orv::msgmap::Thunk<ThisClass, orv::msgmap::KIND, orv::msgmap::KIND::Of(&FN)>},

// Declaring and defining a map

#define DECLARE_MESSAGE_MAP()                       \
 protected:                                         \
  static const AFX_MSGMAP* GetThisMessageMap();     \
  const AFX_MSGMAP* GetMessageMap() const override; \
                                                    \
 private:

// Opens GetThisMessageMap and its entry array, which END_MESSAGE_MAP must close. ThisClass and
// TheBaseClass are local typedefs that the entry macros rely on, so those macros compile nowhere
// else. Since the table sits inside a member function, it may name the class's protected and
// private handlers. The virtual GetMessageMap gives the map of the object's most derived class
// that defines one. The functions are not inline, so a map belongs in one source file.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    typedef theClass ThisClass;                                                     \
    typedef baseClass TheBaseClass;                                                 \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
// The zero row marks the end of the table, as no length is stored. It can follow directly because
// each entry macro ends in a comma, which is also why entries are written without one. The base's
// function is stored, not called, so building a map does not build its base's.
#define END_MESSAGE_MAP()                                                                       \
  { 0, 0, 0, 0, nullptr, nullptr }                                                              \
  }                                                                                             \
  ;                                                                                             \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                           \
  }

// Commands and their user interface

#define ON_COMMAND(id, memberFxn) ORV_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, KCommand, ThisClass::memberFxn)
// The handler takes the id and returns BOOL; FALSE reports the command as not handled. The macros
// prefix the name with ThisClass::, so CView::OnFilePrint becomes ThisClass::CView::OnFilePrint,
// which is still found when CView is a base.
#define ON_COMMAND_EX(id, memberFxn) ORV_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, KCommandEx, ThisClass::memberFxn)
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  ORV_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, KCommandRange, ThisClass::memberFxn)
// Uses the same kind as ON_COMMAND_EX, whose handler already receives the id; the entry differs in
// its last id alone.
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
  ORV_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, KCommandEx, ThisClass::memberFxn)
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
  ORV_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, KUpdate, ThisClass::memberFxn)
// The handler has the same signature as for a single id and gets no separate id argument, unlike
// ON_COMMAND_RANGE.
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
  ORV_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, KUpdate, ThisClass::memberFxn)

// Control notifications (WM_COMMAND from a child control)
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
  ORV_MSG_ENTRY(WM_COMMAND, wNotifyCode, id, id, KCommand, ThisClass::memberFxn)
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
  ORV_MSG_ENTRY(WM_COMMAND, wNotifyCode, id, idLast, KCommandRange, ThisClass::memberFxn)
// The entry sits in the control's own map, so no id is needed and 0 is stored. The message number
// is 0xBD11, which keeps it apart from WM_COMMAND messages sent to the control by its own
// children.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
  ORV_MSG_ENTRY(WM_COMMAND + WM_REFLECT_BASE, wNotifyCode, 0, 0, KCommand, ThisClass::memberFxn)
// The handler returns BOOL, and FALSE reports the reflected notification as not handled by the
// control.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
  ORV_MSG_ENTRY(WM_COMMAND + WM_REFLECT_BASE, wNotifyCode, 0, 0, KCommandReflectEx, ThisClass::memberFxn)

// The notification codes of the standard controls, with their Windows values.
// (Guarded, since the controls' own headers may declare them too.)
#ifndef BN_CLICKED
#define BN_CLICKED 0
// The guard tests BN_CLICKED alone, so a header that defines it earlier must also supply the edit,
// list box and combo box codes used below.
#define BN_PAINT 1
#define BN_HILITE 2
#define BN_UNHILITE 3
#define BN_DISABLE 4
#define BN_DOUBLECLICKED 5
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SELCANCEL 3
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5
#define CBN_ERRSPACE (-1)
// Codes are unique just within one type of control: 1 is also LBN_SELCHANGE and BN_PAINT, and 4 is
// both LBN_SETFOCUS and CBN_KILLFOCUS. The macro chosen must therefore fit the control behind the
// id.
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10
#endif

// BN_CLICKED and CN_COMMAND are both 0, so this produces the same entry as ON_COMMAND for the id.
// A button and a menu item sharing an id thus reach the same handler.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
// An edit control sends EN_UPDATE before it redraws the changed text and EN_CHANGE after.
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
// These two tell whether the user's choice in the list was accepted or abandoned; CBN_CLOSEUP says
// just that the list closed.
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)

// Notifications (WM_NOTIFY). A notification code is kept as its low word, as OnCmdMsg packs it.
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
  ORV_MSG_ENTRY(WM_NOTIFY, static_cast<WORD>(wNotifyCode), id, id, KNotify, ThisClass::memberFxn)
// The cast to WORD matters because many codes are negative: NM_CLICK, -2, is stored as 0xFFFE,
// whereas a direct conversion to UINT would store 0xFFFFFFFE and miss the packed code. The handler
// gets the id before the header and the result pointer.
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) \
  ORV_MSG_ENTRY(WM_NOTIFY, static_cast<WORD>(wNotifyCode), id, idLast, KNotifyRange, ThisClass::memberFxn)
// Besides returning BOOL, the handler takes the id even for a single control, so the same function
// also fits ON_NOTIFY_EX_RANGE.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn) \
  ORV_MSG_ENTRY(WM_NOTIFY, static_cast<WORD>(wNotifyCode), id, id, KNotifyEx, ThisClass::memberFxn)
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn) \
  ORV_MSG_ENTRY(WM_NOTIFY, static_cast<WORD>(wNotifyCode), id, idLast, KNotifyEx, ThisClass::memberFxn)
// Stored as 0xBC00 + 0x004E = 0xBC4E with id 0, since the control is handling its own
// notification.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
  ORV_MSG_ENTRY(WM_NOTIFY + WM_REFLECT_BASE, static_cast<WORD>(wNotifyCode), 0, 0, KNotify, ThisClass::memberFxn)
// Unlike ON_NOTIFY_EX, the handler gets no id; it returns BOOL to say whether it handled the code.
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                                 \
  ORV_MSG_ENTRY(WM_NOTIFY + WM_REFLECT_BASE, static_cast<WORD>(wNotifyCode), 0, 0, KNotifyReflectEx, \
                ThisClass::memberFxn)

// Any message, registered messages, and thread messages (CWinThread)
#define ON_MESSAGE(message, memberFxn) ORV_MSG_ENTRY(message, 0, 0, 0, KMessage, ThisClass::memberFxn)
// Spelled out because ORV_MSG_ENTRY sets pRegistered to null. The argument must be a UINT
// variable, not a value, and must live as long as the map. 0xC000, where Windows starts its
// registered message numbers, marks the row.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
  {0xC000u,                                                \
   0u,                                                     \
   0u,                                                     \
   0u,                                                     \
   &nMessageVariable,                                      \
   &orv::msgmap::Thunk<ThisClass, orv::msgmap::KMessage, orv::msgmap::KMessage::Of(&ThisClass::memberFxn)>},
// The handler returns nothing and the thunk answers TRUE for handled, whereas an ON_MESSAGE
// handler's LRESULT is the message's result.
#define ON_THREAD_MESSAGE(message, memberFxn) ORV_MSG_ENTRY(message, 0, 0, 0, KThreadMessage, ThisClass::memberFxn)

// Window messages, each with the framework's handler name and signature.
#define ORV_WM(MSG, KIND, FN) ORV_MSG_ENTRY(MSG, 0, 0, 0, KIND, ThisClass::FN)
// OnCreate and OnNcCreate signal failure differently: OnCreate returns -1 to stop the creation and
// 0 to continue, while OnNcCreate returns FALSE to stop it.
#define ON_WM_CREATE() ORV_WM(WM_CREATE, KCreate, OnCreate)
#define ON_WM_NCCREATE() ORV_WM(WM_NCCREATE, KNcCreate, OnNcCreate)
#define ON_WM_DESTROY() ORV_WM(WM_DESTROY, KVoid, OnDestroy)
#define ON_WM_NCDESTROY() ORV_WM(WM_NCDESTROY, KVoid, OnNcDestroy)
#define ON_WM_CLOSE() ORV_WM(WM_CLOSE, KVoid, OnClose)
#define ON_WM_PAINT() ORV_WM(WM_PAINT, KVoid, OnPaint)
#define ON_WM_NCPAINT() ORV_WM(WM_NCPAINT, KVoid, OnNcPaint)
// The device context arrives in wParam and is wrapped for the handler. A nonzero return tells
// Windows that the background has been erased.
#define ON_WM_ERASEBKGND() ORV_WM(WM_ERASEBKGND, KEraseBkgnd, OnEraseBkgnd)
// The handler receives the size type, then width and height from the two halves of lParam:
// 0x01E00280 gives 640 and 480.
#define ON_WM_SIZE() ORV_WM(WM_SIZE, KSize, OnSize)
#define ON_WM_MOVE() ORV_WM(WM_MOVE, KMove, OnMove)
// Sizing and moving share a kind: wParam is the edge and lParam the proposed rectangle, which the
// handler may change in place. The thunk returns TRUE, the answer Windows expects for these
// messages.
#define ON_WM_SIZING() ORV_WM(WM_SIZING, KSizing, OnSizing)
#define ON_WM_MOVING() ORV_WM(WM_MOVING, KSizing, OnMoving)
#define ON_WM_TIMER() ORV_WM(WM_TIMER, KTimer, OnTimer)
#define ON_WM_MOUSEMOVE() ORV_WM(WM_MOUSEMOVE, KMouse, OnMouseMove)
#define ON_WM_LBUTTONDOWN() ORV_WM(WM_LBUTTONDOWN, KMouse, OnLButtonDown)
#define ON_WM_LBUTTONUP() ORV_WM(WM_LBUTTONUP, KMouse, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() ORV_WM(WM_LBUTTONDBLCLK, KMouse, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() ORV_WM(WM_RBUTTONDOWN, KMouse, OnRButtonDown)
#define ON_WM_RBUTTONUP() ORV_WM(WM_RBUTTONUP, KMouse, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() ORV_WM(WM_RBUTTONDBLCLK, KMouse, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() ORV_WM(WM_MBUTTONDOWN, KMouse, OnMButtonDown)
#define ON_WM_MBUTTONUP() ORV_WM(WM_MBUTTONUP, KMouse, OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() ORV_WM(WM_MBUTTONDBLCLK, KMouse, OnMButtonDblClk)
#define ON_WM_MOUSEHOVER() ORV_WM(WM_MOUSEHOVER, KMouse, OnMouseHover)
#define ON_WM_MOUSELEAVE() ORV_WM(WM_MOUSELEAVE, KVoid, OnMouseLeave)
// The high word is cast to short so that backward turns stay negative: 0xFF88 becomes -120. The
// point is in screen coordinates, unlike that of the button and move messages above.
#define ON_WM_MOUSEWHEEL() ORV_WM(WM_MOUSEWHEEL, KMouseWheel, OnMouseWheel)
// lParam is split into the repeat count (low word) and the flags (high word). Bit 30, the key's
// previous state, is therefore bit 14, 0x4000, of the handler's flags.
#define ON_WM_KEYDOWN() ORV_WM(WM_KEYDOWN, KKey, OnKeyDown)
#define ON_WM_KEYUP() ORV_WM(WM_KEYUP, KKey, OnKeyUp)
#define ON_WM_CHAR() ORV_WM(WM_CHAR, KKey, OnChar)
#define ON_WM_SYSKEYDOWN() ORV_WM(WM_SYSKEYDOWN, KKey, OnSysKeyDown)
#define ON_WM_SYSKEYUP() ORV_WM(WM_SYSKEYUP, KKey, OnSysKeyUp)
#define ON_WM_SYSCHAR() ORV_WM(WM_SYSCHAR, KKey, OnSysChar)
// The window passed is the other party: the one losing the focus here, the one receiving it in
// OnKillFocus.
#define ON_WM_SETFOCUS() ORV_WM(WM_SETFOCUS, KWndW, OnSetFocus)
#define ON_WM_KILLFOCUS() ORV_WM(WM_KILLFOCUS, KWndW, OnKillFocus)
// A menu asked for from the keyboard comes with lParam -1, which unpacks to the point (-1, -1);
// the handler has to choose a position itself.
#define ON_WM_CONTEXTMENU() ORV_WM(WM_CONTEXTMENU, KContextMenu, OnContextMenu)
#define ON_WM_SETCURSOR() ORV_WM(WM_SETCURSOR, KSetCursor, OnSetCursor)
// The position is the high word of wParam and so has just 16 bits; for larger ranges the handler
// must ask the scroll bar for its position.
#define ON_WM_HSCROLL() ORV_WM(WM_HSCROLL, KScroll, OnHScroll)
#define ON_WM_VSCROLL() ORV_WM(WM_VSCROLL, KScroll, OnVScroll)
#define ON_WM_SHOWWINDOW() ORV_WM(WM_SHOWWINDOW, KShowWindow, OnShowWindow)
// wParam holds both the activation state (low word) and whether the window is minimized (high
// word); the other window, from lParam, goes between them in the handler's parameters.
#define ON_WM_ACTIVATE() ORV_WM(WM_ACTIVATE, KActivate, OnActivate)
#define ON_WM_ACTIVATEAPP() ORV_WM(WM_ACTIVATEAPP, KActivateApp, OnActivateApp)
#define ON_WM_MOUSEACTIVATE() ORV_WM(WM_MOUSEACTIVATE, KMouseActivate, OnMouseActivate)
#define ON_WM_CHILDACTIVATE() ORV_WM(WM_CHILDACTIVATE, KVoid, OnChildActivate)
// Both the child gaining activation and the one losing it receive this message. The first argument
// is worked out by comparing lParam, the child being activated, with the receiving window; then
// come the activated and the deactivated child.
#define ON_WM_MDIACTIVATE() ORV_WM(WM_MDIACTIVATE, KMdiActivate, OnMDIActivate)
#define ON_WM_NCACTIVATE() ORV_WM(WM_NCACTIVATE, KNcActivate, OnNcActivate)
#define ON_WM_NCHITTEST() ORV_WM(WM_NCHITTEST, KNcHitTest, OnNcHitTest)
// When the first argument is FALSE, lParam points to a single RECT and not to the full structure,
// so the handler may then use just rgrc[0]. The result is 0 in both cases.
#define ON_WM_NCCALCSIZE() ORV_WM(WM_NCCALCSIZE, KNcCalcSize, OnNcCalcSize)
// The UINT is a hit-test code here, not the key flags of the client-area messages, and the point
// is in screen coordinates.
#define ON_WM_NCMOUSEMOVE() ORV_WM(WM_NCMOUSEMOVE, KNcMouse, OnNcMouseMove)
#define ON_WM_NCLBUTTONDOWN() ORV_WM(WM_NCLBUTTONDOWN, KNcMouse, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() ORV_WM(WM_NCLBUTTONUP, KNcMouse, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() ORV_WM(WM_NCLBUTTONDBLCLK, KNcMouse, OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() ORV_WM(WM_NCRBUTTONDOWN, KNcMouse, OnNcRButtonDown)
#define ON_WM_NCRBUTTONUP() ORV_WM(WM_NCRBUTTONUP, KNcMouse, OnNcRButtonUp)
#define ON_WM_NCMBUTTONDOWN() ORV_WM(WM_NCMBUTTONDOWN, KNcMouse, OnNcMButtonDown)
#define ON_WM_NCMBUTTONUP() ORV_WM(WM_NCMBUTTONUP, KNcMouse, OnNcMButtonUp)
// The handler changes the structure in place and the thunk returns 0; the same holds for the
// WINDOWPOS passed by ON_WM_WINDOWPOSCHANGING.
#define ON_WM_GETMINMAXINFO() ORV_WM(WM_GETMINMAXINFO, KMinMax, OnGetMinMaxInfo)
#define ON_WM_WINDOWPOSCHANGING() ORV_WM(WM_WINDOWPOSCHANGING, KWindowPos, OnWindowPosChanging)
#define ON_WM_WINDOWPOSCHANGED() ORV_WM(WM_WINDOWPOSCHANGED, KWindowPos, OnWindowPosChanged)
// The cast of wParam to int restores the negative indexes GWL_STYLE (-16) and GWL_EXSTYLE (-20).
#define ON_WM_STYLECHANGING() ORV_WM(WM_STYLECHANGING, KStyleChange, OnStyleChanging)
#define ON_WM_STYLECHANGED() ORV_WM(WM_STYLECHANGED, KStyleChange, OnStyleChanged)
#define ON_WM_SYSCOMMAND() ORV_WM(WM_SYSCOMMAND, KSysCommand, OnSysCommand)
// One entry stands for the whole WM_CTLCOLOR* family. The type comes from the message that
// arrived: WM_CTLCOLOREDIT, 0x0133 - 0x0132, gives CTLCOLOR_EDIT. The brush that the handler
// returns becomes the message's result.
#define ON_WM_CTLCOLOR() ORV_WM(WM_CTLCOLOR, KCtlColor, OnCtlColor)
#define ON_WM_DRAWITEM() ORV_WM(WM_DRAWITEM, KDrawItem, OnDrawItem)
#define ON_WM_MEASUREITEM() ORV_WM(WM_MEASUREITEM, KMeasureItem, OnMeasureItem)
#define ON_WM_SYSCOLORCHANGE() ORV_WM(WM_SYSCOLORCHANGE, KVoid, OnSysColorChange)
#define ON_WM_SETTINGCHANGE() ORV_WM(WM_SETTINGCHANGE, KSettingChange, OnSettingChange)
#define ON_WM_WININICHANGE() ON_WM_SETTINGCHANGE()
#define ON_WM_FONTCHANGE() ORV_WM(WM_FONTCHANGE, KVoid, OnFontChange)
#define ON_WM_TIMECHANGE() ORV_WM(WM_TIMECHANGE, KVoid, OnTimeChange)
#define ON_WM_CANCELMODE() ORV_WM(WM_CANCELMODE, KVoid, OnCancelMode)
#define ON_WM_CAPTURECHANGED() ORV_WM(WM_CAPTURECHANGED, KWndL, OnCaptureChanged)
#define ON_WM_ENABLE() ORV_WM(WM_ENABLE, KBoolArg, OnEnable)
#define ON_WM_INITMENU() ORV_WM(WM_INITMENU, KInitMenu, OnInitMenu)
// The low word of lParam is the popup's position in its parent menu, and the high word tells
// whether it is the window menu.
#define ON_WM_INITMENUPOPUP() ORV_WM(WM_INITMENUPOPUP, KInitMenuPopup, OnInitMenuPopup)
#define ON_WM_MENUCHAR() ORV_WM(WM_MENUCHAR, KMenuChar, OnMenuChar)
// The menu is passed as a raw HMENU, unlike the CMenu pointers of the other menu messages, so no
// wrapper is made.
#define ON_WM_MENUSELECT() ORV_WM(WM_MENUSELECT, KMenuSelect, OnMenuSelect)
#define ON_WM_ENTERMENULOOP() ORV_WM(WM_ENTERMENULOOP, KBoolArg, OnEnterMenuLoop)
#define ON_WM_EXITMENULOOP() ORV_WM(WM_EXITMENULOOP, KBoolArg, OnExitMenuLoop)
#define ON_WM_ENTERIDLE() ORV_WM(WM_ENTERIDLE, KEnterIdle, OnEnterIdle)
// The thunk does not release the drop handle; the handler calls DragFinish when it is done with
// it.
#define ON_WM_DROPFILES() ORV_WM(WM_DROPFILES, KDropFiles, OnDropFiles)
#define ON_WM_GETDLGCODE() ORV_WM(WM_GETDLGCODE, KUint, OnGetDlgCode)
#define ON_WM_QUERYNEWPALETTE() ORV_WM(WM_QUERYNEWPALETTE, KBool, OnQueryNewPalette)
#define ON_WM_PALETTECHANGED() ORV_WM(WM_PALETTECHANGED, KWndW, OnPaletteChanged)
#define ON_WM_PALETTEISCHANGING() ORV_WM(WM_PALETTEISCHANGING, KWndW, OnPaletteIsChanging)
#define ON_WM_PARENTNOTIFY() ORV_WM(WM_PARENTNOTIFY, KParentNotify, OnParentNotify)
#define ON_WM_QUERYENDSESSION() ORV_WM(WM_QUERYENDSESSION, KBool, OnQueryEndSession)
// The argument tells whether the session is really ending; it is FALSE when the earlier query was
// refused.
#define ON_WM_ENDSESSION() ORV_WM(WM_ENDSESSION, KBoolArg, OnEndSession)

// Messages a parent reflects to the child they concern, handled in the child's own map.
#define ON_WM_DRAWITEM_REFLECT() ORV_WM(WM_DRAWITEM + WM_REFLECT_BASE, KDrawItemReflect, DrawItem)
// The id is left out because the control is measuring its own item. The reflected handlers have no
// On prefix, so a class can have both OnMeasureItem for its children and MeasureItem for itself.
#define ON_WM_MEASUREITEM_REFLECT() ORV_WM(WM_MEASUREITEM + WM_REFLECT_BASE, KMeasureItemReflect, MeasureItem)
// The device context and type come from the AFX_CTLCOLOR behind lParam, not from wParam and the
// message number as in ON_WM_CTLCOLOR, so the sender must build that structure first.
#define ON_WM_CTLCOLOR_REFLECT() ORV_WM(WM_CTLCOLOR + WM_REFLECT_BASE, KCtlColorReflect, CtlColor)
// The handler gets the code and position but no scroll bar pointer, since it is itself a member of
// that control.
#define ON_WM_HSCROLL_REFLECT() ORV_WM(WM_HSCROLL + WM_REFLECT_BASE, KScrollReflect, HScroll)
#define ON_WM_VSCROLL_REFLECT() ORV_WM(WM_VSCROLL + WM_REFLECT_BASE, KScrollReflect, VScroll)
// Uses the same kind as ON_WM_PARENTNOTIFY, so just the message number and the handler's name
// differ.
#define ON_WM_PARENTNOTIFY_REFLECT() ORV_WM(WM_PARENTNOTIFY + WM_REFLECT_BASE, KParentNotify, ParentNotify)
