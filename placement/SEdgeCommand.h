// The slab edge command: edges that close a slab's boundary where no beam or strip foundation runs, in chains.
#pragma once

#include <cstdint>

#include "placement/MemberCommand.h"

// "SEDGE": two clicks per edge, added at the second, the next edge starting at its end until the command is
// cancelled. The edge is a structural slab edge (kind 44, a beam without width) in the formwork plan and a raft slab
// edge (kind 45, a strip foundation without width) in the foundation plan.
class CSEdgeCommand : public CMemberCommand {
 public:
  CSEdgeCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  // The keys of every command: no side to cycle, no name to type.
  void OnChar(UINT character) override;

  // KIND_STRUCT_SLAB_EDGE or KIND_RAFT_SLAB_EDGE, by the working mode the command started in.
  int32_t GetEdgeKind() const { return m_edgeKind; }

 protected:
  CDrawObject* MakeMember() override;
  void TieEndNode(int32_t end) override;
  double& SideOffset() override { return m_noSide; }
  double& DefaultSideOffset() override { return m_noSide; }
  // An edge has no band to lay on a side.
  void ApplyDrawingSide() override {}
  void TakeFinalShape() override;
  // A coinciding edge ends the command with nothing added.
  bool IsRefusedAsDuplicate() override;
  bool SplitsAtSnap(const CDrawObject* object) const override;
  int32_t NameCounter() const override { return -1; }
  bool NamesMember() const override { return false; }
  void ShapeAdded() override;
  UINT SecondPointPrompt() const override;
  void NameColours(int32_t*& a, int32_t*& b) override;

 private:
  int32_t m_edgeKind = 0;
  double m_noSide = 0;
};
