// What the commands that move and turn selected nodes share: the node selection they start with, the nodes made
// ready to move, the check and the undo step at the end, and the way back on a cancel.
#pragma once

#include <vector>

#include "commands/Command.h"
#include "model/PtrVector.h"

class CNodeEditCommand : public CCommand {
 public:
  CNodeEditCommand(CDrawingWnd* window, LPCSTR name, int32_t cursorId, UINT pickPrompt);
  ~CNodeEditCommand() override;

  // The node selection runs on top first.
  void Start() override;
  // After the node selection: without selected nodes the command ends, else the base point is asked.
  void Resume() override;
  // The first call (the one Resume makes) is taken; a later one cancels and ends the command.
  bool OnFinish() override;
  // Every node back where it was selected, with the members split off from it.
  void Cancel() override;

 protected:
  // Members that cannot be edited now stay on a node of their own; the others are hidden, the node is copied for
  // undo and made inactive, and its place becomes a snap target.
  void PrepareNodes();
  // False, with the message shown, when a node's place leaves its members unsound.
  bool CheckNodes();
  // Whether the node is still one of the window's (a merge may have taken it).
  bool IsInWindow(const CNode* node) const;
  // The undo step of the moved nodes, and the end of the command.
  void RecordEdit();
  void FreeRecords();

  BYTE m_waitingForNodes = 0;
  BYTE m_finishConsumed = 0;
  CPtrVector m_records;         // NodeEditEntry, one per node, in the order of m_nodes
  std::vector<CNode*> m_nodes;  // the selected nodes, as prepared
  UINT m_pickPrompt;
};
