// "Merdiven Edit": a placed stair's definition edited in place on seven pages, its previews regenerated on the
// sheet's own timer rather than on every keystroke.
#pragma once

#include <cstdint>
#include <vector>

#include "architecture/StairGLPreview.h"
#include "architecture/StairPreviews.h"
#include "ui/BaseSheet.h"
#include "ui/ColorButton.h"
#include "ui/FontButton.h"
#include "ui/GridCtrl.h"
#include "ui/NumericEdit.h"
#include "ui/TextureButton.h"

class CStairDefinition;
class CStairEditSheet;
class CStairFlight;

// The identifier and period of the regeneration timer: a change reaches the previews at most 1.2 s after it was
// made, however fast the user types.
inline constexpr UINT_PTR STAIR_EDIT_TIMER = 5000;
inline constexpr UINT STAIR_EDIT_TICK = 1200;

// The pages that read the sheet's values on OK: each answers OK with the sheet's apply-all, and Cancel by stopping
// the sheet's timer.
class CStairSheetPage : public COrvPropertyPage {
 public:
  CStairSheetPage(UINT templateId, CStairEditSheet* sheet) : COrvPropertyPage(templateId), m_sheet(sheet) {}

  void OnOK() override;
  void OnCancel() override;
  // Whether the page's window exists: a page takes part in the regeneration only then.
  bool IsOpen() const { return m_hWnd != nullptr && ::IsWindow(m_hWnd); }

 protected:
  CStairEditSheet* m_sheet;
};

// Page 1: the variables in a grid and the plan preview.
class CStairParamsPage : public CStairSheetPage {
 public:
  explicit CStairParamsPage(CStairEditSheet* sheet);

  BOOL OnInitDialog() override;
  // Every variable takes the value of its grid row, and the plan preview is repainted.
  void ReadVariables();

  CGridCtrl m_grid;
  CStairPlanPreview m_preview;

 protected:
  afx_msg LRESULT OnGridNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

// Page 2: the 3D preview with its railing moving and stringer hiding, and the two resets. OK and Cancel are the
// base page's.
class CStair3DPage : public COrvPropertyPage {
 public:
  explicit CStair3DPage(CStairEditSheet* sheet);

  BOOL OnInitDialog() override;
  // Drops the preview's display list and repaints it.
  void Refresh();

  CStairGLPreview m_preview;

 protected:
  afx_msg void OnMoveRailing();
  afx_msg void OnHideStringer();
  afx_msg void OnShowStringers();
  afx_msg void OnResetRailings();
  DECLARE_MESSAGE_MAP()

 private:
  // The faces built again from the definition as it is, and the preview repainted.
  void RebuildAndRefresh();

  CStairEditSheet* m_sheet;
};

// Page 3: the construction method, the step section sizes, the stair's elevation and the covering lines.
class CStairConstructionPage : public CStairSheetPage {
 public:
  explicit CStairConstructionPage(CStairEditSheet* sheet);

  BOOL OnInitDialog() override;
  void ReadInto(CStairDefinition& definition);
  // Enables the controls of this page and of the areas page that the method uses.
  void EnableForMethod(int32_t method);
  int32_t GetCheckedMethod() const;

 protected:
  afx_msg void OnMethod0();
  afx_msg void OnMethod1();
  afx_msg void OnMethod2();
  afx_msg void OnMethod3();
  afx_msg void OnChange(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  void ChooseMethod(int32_t method);

  CNumericEdit m_edits[13];
};

// Page 4: the stair areas one at a time (landings are not listed): their step sizes, options, winder balancing,
// tread numbers and section line, with the computed slope and step rules.
class CStairAreasPage : public CStairSheetPage {
 public:
  explicit CStairAreasPage(CStairEditSheet* sheet);

  BOOL OnInitDialog() override;
  // Stores the page into the current area, then shows the new one (selecting it in the combo box when asked);
  // nothing when it is already current.
  void SwitchArea(CStairFlight* area, bool selectInCombo);
  // The page stored into the current area, the step edits that the area leaves to the computation refreshed, and
  // the computed values shown.
  void Update();
  // The page's controls stored into the area.
  void StoreArea(CStairFlight& area);
  void ShowComputedValues();

  const std::vector<CStairFlight*>& GetAreas() const { return m_areas; }
  bool IsReady() const { return m_ready != 0; }

  CFontButton m_font;

 protected:
  afx_msg void OnByCount();
  afx_msg void OnByRise();
  afx_msg void OnByTread();
  afx_msg void OnCountChange();
  afx_msg void OnRiseChange();
  afx_msg void OnTreadChange();
  afx_msg void OnSkewConstant();
  afx_msg void OnSkewLinear();
  afx_msg void OnSkewNonlinear();
  afx_msg void OnHasBreak();
  afx_msg void OnNextArea();
  afx_msg void OnPreviousArea();
  afx_msg void OnAreaSelected();
  afx_msg void OnChange(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowArea(CStairFlight& area, bool selectInCombo);
  void ChooseStepParameter(int step);
  void StepEdited(int step);
  void ChooseSkewMethod(bool minTreadUsed);
  void EnableSectionControls(bool enable);
  // Edits 10420, 10430 and 10440 show the area's effective count, riser and tread, except the one given.
  void ShowEffectiveSteps(const CStairFlight& area, int except);

  std::vector<CStairFlight*> m_areas;
  BYTE m_ready = 0;
  CNumericEdit m_edits[14];
};

// Page 5: the ten line types and the six colours.
class CStairLineTypesPage : public CStairSheetPage {
 public:
  explicit CStairLineTypesPage(CStairEditSheet* sheet);

  BOOL OnInitDialog() override;
  void ReadInto(CStairDefinition& definition);

  CColorButton m_colours[6];
};

// Page 6: the handrail and baluster profiles of the folder "STAIR" with their previews.
class CStairRailingPage : public CStairSheetPage {
 public:
  explicit CStairRailingPage(CStairEditSheet* sheet);

  BOOL OnInitDialog() override;
  // The selected names with their extensions become the definition's profiles.
  void ReadProfiles(CStairDefinition& definition);
  void RepaintPreviews();

  CHandrailPreview m_handrailPreview;
  CBalusterPreview m_balusterPreview;

 protected:
  afx_msg void OnSelectionChange();
  DECLARE_MESSAGE_MAP()
};

// Page 7: the four textures, read only when the sheet is confirmed.
class CStairTexturesPage : public CStairSheetPage {
 public:
  explicit CStairTexturesPage(CStairEditSheet* sheet);

  BOOL OnInitDialog() override;
  void ReadInto(CStairDefinition& definition) const;

  CTextureButton m_textures[4];
};

class CStairEditSheet : public CBaseSheet {
 public:
  // The sheet over the definition (not owned), the first of its areas current.
  CStairEditSheet(CWnd* parent, CStairDefinition* definition);

  BOOL OnInitDialog() override;

  CStairDefinition& GetDefinition() const { return *m_definition; }
  CStairFlight* GetCurrentArea() const { return m_area; }
  void SetCurrentArea(CStairFlight* area) { m_area = area; }
  void MarkDirty() { m_dirty = 1; }
  bool IsDirty() const { return m_dirty != 0; }
  bool IsTimerRunning() const { return m_timer != 0; }
  // How often the definition and its previews were regenerated while the sheet ran.
  int GetRegenerationCount() const { return m_regenerations; }

  // The pages' values into the definition, then the definition and the previews regenerated.
  void UpdateDefinitionAndPreviews();
  // On OK: the pages' values and the textures into the definition without regenerating it (the caller does), and
  // the timer stopped, so that the later pages' OK find nothing more to do.
  void ApplyAll();
  void StopTimer();

  CStairParamsPage m_params;
  CStair3DPage m_view3D;
  CStairConstructionPage m_construction;
  CStairAreasPage m_areas;
  CStairLineTypesPage m_lineTypes;
  CStairRailingPage m_railing;
  CStairTexturesPage m_textures;

 protected:
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  CStairDefinition* m_definition;
  CStairFlight* m_area = nullptr;
  BYTE m_dirty = 0;
  UINT_PTR m_timer = 0;
  int m_regenerations = 0;
};
