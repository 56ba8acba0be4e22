// Slab edits: "SLBEDT MOVETEXT" moves a slab's label; "STRANS NERVUR" and "STRANS CASETTE" turn structural slabs
// into ribbed or waffle slabs, or back into plain ones.
#pragma once

#include <cstdint>
#include <vector>

#include "commands/Command.h"
#include "model/PtrVector.h"

class CDrawingWnd;
class CSlab;

// One undo step for edits of slabs: the copies taken before the edit, between two records of the message.
void PushSlabEdit(CDrawingWnd* window, UINT message, CPtrVector copies);

class CSlbEdtCommand : public CCommand {
 public:
  CSlbEdtCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void Cancel() override;
  void DrawFeedback() override;

  int32_t m_operation = 0;  // 0 "MOVETEXT"
  CSlab* m_slab = nullptr;  // not owned
};

class CSTransCommand : public CCommand {
 public:
  CSTransCommand(CDrawingWnd* window, LPCSTR name);
  ~CSTransCommand() override;

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void Cancel() override;
  bool OnFinish() override;
  void DrawFeedback() override;

  // The reference of the current direction taken from a beam or strip foundation; false for any other object.
  bool SetReferenceFromMember(CDrawObject* picked, CSlab* slab);

  int32_t m_construction = 0;  // 1 ribbed, 2 waffle
  std::vector<CSlab*> m_slabs;  // not owned
  int32_t m_directionCount = 0;
  BYTE m_byPoint = 0;
  Point2D m_startPoint = {0, 0};
  BYTE m_selecting = 0;

 private:
  void DropCopies();
  // The construction applied to every slab of the array once its last direction is known.
  void ApplyDirection();

  CPtrVector m_copies{};  // owned until handed to the undo record
  bool m_holdsCopies = false;
};
