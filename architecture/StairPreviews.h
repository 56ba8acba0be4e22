// The stair editor's small pictures: the plan of the definition on its metre grid, and the handrail and baluster
// profiles of the definition.
#pragma once

#include "platform/framework.h"

class CStairDefinition;

// Takes over an owner-drawn button of the stair sheet and paints only when the whole item is to be drawn; selection
// and focus leave the picture as it is. The sheet sets the definition and invalidates the button after every change
// of it.
class CStairPreviewButton : public CButton {
 public:
  void SetDefinition(CStairDefinition* definition) { m_definition = definition; }

 protected:
  CStairDefinition* m_definition = nullptr;

  DECLARE_MESSAGE_MAP()
};

class CStairPlanPreview : public CStairPreviewButton {
 public:
  void DrawItem(LPDRAWITEMSTRUCT item) override;
};

class CHandrailPreview : public CStairPreviewButton {
 public:
  void DrawItem(LPDRAWITEMSTRUCT item) override;
};

class CBalusterPreview : public CStairPreviewButton {
 public:
  void DrawItem(LPDRAWITEMSTRUCT item) override;
};
