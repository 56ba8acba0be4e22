// The strip foundation command: strip foundations drawn between columns, two clicks each, in continuous runs.
#pragma once

#include <cstdint>

#include "placement/MemberCommand.h"

class CStripFoundation;

// "FOUNDATION", "FOUNDATION MULTI" and "FOUNDATION SETTINGS" all run continuously. S swaps the flanges while a
// foundation is in hand.
class CFoundationCommand : public CMemberCommand {
 public:
  CFoundationCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;

  CStripFoundation* Foundation() const;

 protected:
  CDrawObject* MakeMember() override;
  void TieEndNode(int32_t end) override;
  double& SideOffset() override;
  double& DefaultSideOffset() override;
  void ApplyDrawingSide() override;
  void TakeFinalShape() override;
  bool SplitsAtSnap(const CDrawObject* object) const override;
  int32_t NameCounter() const override;
  void ShapeAdded() override;
  UINT SecondPointPrompt() const override;
  bool OnMemberKey(UINT character) override;
  void NameColours(int32_t*& a, int32_t*& b) override;

 private:
  void OpenSettings();
};
