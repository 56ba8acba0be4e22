// CCmdTarget: message-map look-up along the base classes' maps and command dispatch.
#include "platform/framework/CmdTarget.h"

#include "platform/framework/CmdUI.h"
#include "platform/framework/WaitCursor.h"

// Finds a command's handler in an object's message map, or in the maps of its base classes, and
// calls it through the entry's thunk. OnCmdMsg unpacks the code, FindMessageEntry searches and
// DispatchCmdMsg makes the call, while the wait-cursor methods pass a step to one shared function.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // The null thunk ends the entry list and the null base-map function ends the chain, so a search
  // that reaches this map stops here.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const {
  const bool registered = nMessage >= 0xC000 && nMessage <= 0xFFFF;
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->thunk; ++e) {
      if (registered) {
        if (e->pRegistered && *e->pRegistered == nMessage) return e;
        continue;
      }
      if (e->pRegistered) continue;
      // Both ends of the range count: an entry from 100 to 110 takes 100 and 110 too. The first
      // match wins, so a derived map hides its bases.
      if (e->nMessage == nMessage && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID) return e;
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The message travels in the high word of the code, except for the user-interface question.
  UINT nMsg = 0;
  UINT code = static_cast<UINT>(nCode);
  if (code != CN_UPDATE_COMMAND_UI) {
    // For example, 0x004E0005 splits into message 0x004E (WM_NOTIFY) and notification code 5.
    nMsg = HIWORD(code);
    code = LOWORD(code);
  }
  if (nMsg == 0) nMsg = WM_COMMAND;
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(nMsg, code, nID);
  if (!entry) return FALSE;
  // This returns before dispatch, so CCmdUI::DoUpdate can test for a handler without running it.
  if (pHandlerInfo) {
    pHandlerInfo->pTarget = this;
    pHandlerInfo->pEntry = entry;
    return TRUE;
  }
  return DispatchCmdMsg(nID, nCode, entry, pExtra);
}

BOOL CCmdTarget::DispatchCmdMsg(UINT nID, int, const AFX_MSGMAP_ENTRY* entry, void* pExtra) {
  AFX_MSGCALL call{nullptr, entry->nMessage, 0, 0, nID, pExtra};
  return entry->thunk(this, call) != 0;
}

// The wait cursor

void CCmdTarget::BeginWaitCursor() { orv::framework::WaitCursorDepth(+1); }
void CCmdTarget::EndWaitCursor() { orv::framework::WaitCursorDepth(-1); }
void CCmdTarget::RestoreWaitCursor() { orv::framework::WaitCursorDepth(0); }
