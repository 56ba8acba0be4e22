// The beam command: beams, panels (shear walls) and tie beams drawn between columns, two clicks each.
#pragma once

#include <cstdint>

#include "placement/MemberCommand.h"

class CBeam;

// "BEAM" places one beam; "BEAM MULTI", "PANEL", "CONNECTION_BEAM" and the settings variants run continuously.
class CBeamCommand : public CMemberCommand {
 public:
  CBeamCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;

  CBeam* Beam() const;
  // 5 for beams and panels, 15 for tie beams; the subtype 5, or 17 for a panel.
  int32_t m_memberKind = 0;
  int32_t m_subtype = 0;

 protected:
  CDrawObject* MakeMember() override;
  void TieEndNode(int32_t end) override;
  double& SideOffset() override;
  double& DefaultSideOffset() override;
  void ApplyDrawingSide() override;
  void TakeFinalShape() override;
  bool IsRefusedAsDuplicate() override;
  bool SplitsAtSnap(const CDrawObject* object) const override;
  int32_t NameCounter() const override;
  void ShapeAdded() override;
  UINT SecondPointPrompt() const override;
  void NameColours(int32_t*& a, int32_t*& b) override;

 private:
  void OpenBeamSettings();
  void OpenTieBeamSettings();
  void OpenPanelSettings();
  bool IsTieBeam() const;
  bool IsPanel() const;
};
