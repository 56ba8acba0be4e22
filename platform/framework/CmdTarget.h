// CCmdTarget: the framework's objects that take commands, each with a message map chained to its base class's.
#pragma once

#include "platform/framework/MessageMap.h"
#include "platform/framework/Object.h"

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  CCmdTarget() = default;

  // Looks for the command in this object's map and its bases'. nCode is CN_COMMAND, CN_UPDATE_COMMAND_UI (pExtra
  // the CCmdUI), or a control notification code with the message in its high word (0 meaning WM_COMMAND; WM_NOTIFY
  // with pExtra an AFX_NOTIFY; the reflected messages above WM_REFLECT_BASE). With pHandlerInfo it only says who
  // would handle the command. Frames override it to route commands through their view and the application.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  // The wait cursor while long work runs; calls nest.
  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

  // The first entry for a message in this object's map chain, or null. Registered messages (0xC000 and above)
  // are found through the variables their entries name.
  const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;

  // Calls a command entry's handler; the result says whether it handled the command.
  BOOL DispatchCmdMsg(UINT nID, int nCode, const AFX_MSGMAP_ENTRY* entry, void* pExtra);
};
