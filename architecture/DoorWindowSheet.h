// "Kapı/Pencere Ayarları": the door and window library browsed as a tree, a definition's parameters edited and
// written back into its library file, its materials, and the placement and label defaults of new doors and windows.
#pragma once

#include <memory>
#include <string>

#include "architecture/RudGLPreview.h"
#include "model/ObjectSettings.h"
#include "platform/framework.h"
#include "ui/BaseSheet.h"
#include "ui/ColorButton.h"
#include "ui/FontButton.h"
#include "ui/GridCtrl.h"
#include "ui/NumericEdit.h"
#include "ui/PathTreeCtrl.h"
#include "ui/TextureButton.h"

class CDoorWindowSheet;
class CRudDefinition;
struct CRudMaterial;

// The material slots of the placement page.
inline constexpr int RUD_MATERIAL_SLOTS = 6;

// An owner-drawn button that shows a definition's plan symbol, fitted to the button.
class CRudPreview : public CButton {
 public:
  void SetDefinition(CRudDefinition* definition);
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 private:
  CRudDefinition* m_definition = nullptr;  // the sheet's
};

// "Kapı/Pencere Tipleri": the library tree, the two previews, the parameter grid, the 3D form switch and the
// description.
class CRudLibraryPage : public COrvPropertyPage {
 public:
  explicit CRudLibraryPage(CDoorWindowSheet* sheet);

  BOOL OnInitDialog() override;
  void OnOK() override;

  // The tree's selection moved: the current definition is saved and the newly chosen file loaded and shown.
  void OnSelectionChanged(NMHDR* header, LRESULT* result);
  // A committed grid edit: 1 when a parameter took the value, else 0.
  LRESULT OnParameterEdited(WPARAM wParam, LPARAM lParam);
  // Shows the definition's materials in the placement page's slots (when that page exists).
  void FillMaterialSlots();
  void SetMaterialSlot(const CRudMaterial* material, int slot);
  void ReadMaterialSlot(CRudMaterial& material, int slot);

  CPathTreeCtrl m_tree;
  CGridCtrl m_grid;
  CRudPreview m_planPreview;
  CRudGLPreview m_preview3D;

 private:
  // Shows the sheet's current definition on the pages.
  void ShowDefinition();

  CDoorWindowSheet* m_sheet;
  DECLARE_MESSAGE_MAP()
};

// "Yerleşim-Materyaller": the material slots and the placement values of the settings record.
class CRudPlacementPage : public COrvPropertyPage {
 public:
  CRudPlacementPage();
  BOOL OnInitDialog() override;
  void OnOK() override;

  CColorButton m_colors[RUD_MATERIAL_SLOTS];
  CTextureButton m_textures[RUD_MATERIAL_SLOTS];

 private:
  CNumericEdit m_edits[6];
};

// "Ölçülendirme": the label values of the settings record.
class CRudLabelPage : public COrvPropertyPage {
 public:
  CRudLabelPage();
  BOOL OnInitDialog() override;
  void OnOK() override;

  CFontButton m_font;
  CColorButton m_color;

 private:
  CNumericEdit m_edits[6];
};

// Edits the door and window block of the object settings. Cancel puts the whole settings record back as it was
// when the sheet opened, though library files already written on a selection change stay written.
class CDoorWindowSheet : public CBaseSheet {
 public:
  explicit CDoorWindowSheet(CWnd* parent);
  ~CDoorWindowSheet() override;

  BOOL DestroyWindow() override;
  // Writes the current definition back into its file (taking the materials' slots and the 3D form switch first);
  // then, when a new path is given, makes it the current path. Nothing is written without a definition or a path.
  void SaveCurrentDefinition(const char* newPath);

  CRudLibraryPage m_library;
  CRudPlacementPage m_placement;
  CRudLabelPage m_label;

  std::unique_ptr<CRudDefinition> m_definition;
  std::string m_path;
  CObjectSettings m_settingsCopy;
  bool m_accepted = false;
};
