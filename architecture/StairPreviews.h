// The stair editor's small pictures: the plan of the definition on its metre grid, and the handrail and baluster
// profiles of the definition.
#pragma once

#include "platform/framework.h"

class CStairDefinition;

// Each takes over an owner-drawn button of the stair sheet and paints only when the whole item is to be drawn;
// selection and focus leave the picture as it is. The sheet sets the definition and invalidates the button after
// every change of it.
class CStairPlanPreview : public CButton {
 public:
  void SetDefinition(CStairDefinition* definition) { m_definition = definition; }
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  CStairDefinition* m_definition = nullptr;
};

class CHandrailPreview : public CButton {
 public:
  void SetDefinition(CStairDefinition* definition) { m_definition = definition; }
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  CStairDefinition* m_definition = nullptr;
};

class CBalusterPreview : public CButton {
 public:
  void SetDefinition(CStairDefinition* definition) { m_definition = definition; }
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  CStairDefinition* m_definition = nullptr;
};
