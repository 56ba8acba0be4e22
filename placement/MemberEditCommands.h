// Edits of existing members: "CONSEDIT" sets a beam or strip-foundation chain's cantilever ends, "SETDIR" the
// direction of beams and strip foundations, "SET TYPICAL_BEAM" the typical ribs of a ribbed or waffle slab.
#pragma once

#include <cstdint>

#include "commands/Command.h"
#include "model/PtrVector.h"
#include "ui/BaseDialog.h"

class CSlab;

// "Konsol Edit": 0 left cantilever, 1 right cantilever, 2 no cantilever, 3 the program decides.
class CConsEditDlg : public CBaseDialog {
 public:
  CConsEditDlg(CWnd* parent, LPCSTR title, int32_t choice);

  BOOL OnInitDialog() override;
  void OnOK() override;

  int32_t m_choice;

 private:
  const char* m_title;
};

class CConsEditCommand : public CCommand {
 public:
  CConsEditCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override {}
};

class CSetDirCommand : public CCommand {
 public:
  CSetDirCommand(CDrawingWnd* window, LPCSTR name);
  ~CSetDirCommand() override;

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override {}
  void OnNextPoint() override;
  void Cancel() override;
  bool OnFinish() override;

  CDrawObject* m_member = nullptr;        // not owned
  CDrawObject* m_lastSelected = nullptr;  // not owned

 private:
  // The member's end nearer the point; the second end on a tie.
  Point2D NearerEnd(const Point2D& point) const;
  void DropCopies();

  CPtrVector m_copies{};  // owned until handed to the undo record
};

class CSetTypicalBeamCommand : public CCommand {
 public:
  CSetTypicalBeamCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override {}
  void OnNextPoint() override;
  void Cancel() override;

  // The identifier of the slab's rib of the list (0 or 1) nearest the click, within 0.1 m, into target; false, the
  // target unchanged, when none is that near.
  bool PickRib(int32_t list, int32_t& target) const;

  CSlab* m_slab = nullptr;  // not owned
  Point2D m_click = {0, 0};

 private:
  CSlab* SlabAtClick() const;
  void Complete();
};
