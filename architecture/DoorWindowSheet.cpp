// "Kapı/Pencere Ayarları": the door and window library browsed as a tree, a definition's parameters edited and
// written back into its library file, its materials, and the placement and label defaults of new doors and windows.
#include "architecture/DoorWindowSheet.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "architecture/RudDefinition.h"
#include "foundation/LinkedList.h"
#include "foundation/TextUtils.h"
#include "model/BinaryFile.h"
#include "resources/architecture.h"
#include "ui/CellEditors.h"
#include "ui/DialogItems.h"
#include "ui/NumericChars.h"

namespace {

// The page the sheet opens on next time, for as long as the program runs.
int g_doorWindowSheetPage = 0;

// The colour index a cleared material slot shows.
constexpr int32_t kNoColour = 500;

// Needs g_objectSettings to be set. The pages read and write the live settings through this
// reference, which is why the sheet keeps a copy to put back when it is cancelled.
CDoorWindowSettings& Block() { return g_objectSettings->m_doorWindow; }

// The controls of one kind are numbered ten apart, so slot 3 is base + 30. The resource ids must
// keep this spacing.
int SlotItem(int base, int slot) { return base + 10 * slot; }

}  // namespace

// Preview

void CRudPreview::SetDefinition(CRudDefinition* definition) {
  // Only the pointer is kept; the sheet owns the definition. Once the sheet replaces it, this must
  // be called again before the next paint, or the preview would draw from a deleted object. Before
  // the window exists the pointer is just stored.
  m_definition = definition;
  if (m_hWnd) Invalidate();
}

void CRudPreview::DrawItem(LPDRAWITEMSTRUCT item) {
  HDC dc = item->hDC;
  const RECT r = item->rcItem;
  ::FillRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  // The background is already filled by now, so a missing or unreadable definition leaves an empty
  // white box.
  if (!m_definition || m_definition->IsLoadFailed()) return;
  // Rebuilding on each paint means that an edited parameter shows after a mere Invalidate. The
  // design sizes are used, not those typed on the placement page.
  m_definition->Regenerate(m_definition->m_designWidth, m_definition->m_designHeight, m_definition->m_designDepth);
  // The plan is x across and y up.
  struct Line {
    double x1, y1, x2, y2;
  };
  std::vector<Line> lines;
  ForEachListItem<CRudSegment2D>(m_definition->m_segments2D, [&](CRudSegment2D* s) {
    lines.push_back({s->x1, s->y1, s->x2, s->y2});
  });
  if (lines.empty()) return;
  // The bounds start from the first line, which is why an empty list has to return before this.
  double minX = lines[0].x1, maxX = minX, minY = lines[0].y1, maxY = minY;
  for (const Line& l : lines) {
    minX = std::min({minX, l.x1, l.x2});
    maxX = std::max({maxX, l.x1, l.x2});
    minY = std::min({minY, l.y1, l.y2});
    maxY = std::max({maxY, l.y1, l.y2});
  }
  const double width = r.right - r.left - 8, height = r.bottom - r.top - 8;
  // The smaller of the two scales keeps the proportions and fits both ways, inside a margin of 4
  // pixels per side. A box 208 wide leaves 200, so a plan 2 wide gets at most 100 pixels per unit.
  // The 1e-6 prevents a division by zero for a plan that is a single straight line.
  const double scale = std::min(width / std::max(maxX - minX, 1e-6), height / std::max(maxY - minY, 1e-6));
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  const double mx = (minX + maxX) / 2, my = (minY + maxY) / 2;
  HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
  // Both centres are made to coincide, and y is subtracted because device y grows downwards.
  for (const Line& l : lines) {
    ::MoveToEx(dc, static_cast<int>(cx + (l.x1 - mx) * scale), static_cast<int>(cy - (l.y1 - my) * scale), nullptr);
    ::LineTo(dc, static_cast<int>(cx + (l.x2 - mx) * scale), static_cast<int>(cy - (l.y2 - my) * scale));
  }
  ::SelectObject(dc, old);
}

// Library page

BEGIN_MESSAGE_MAP(CRudLibraryPage, COrvPropertyPage)
ON_NOTIFY(TVN_SELCHANGEDA, IDC_RUD_TREE, OnSelectionChanged)
ON_MESSAGE(UM_GRID_NOTIFY, OnParameterEdited)
END_MESSAGE_MAP()

CRudLibraryPage::CRudLibraryPage(CDoorWindowSheet* sheet) : COrvPropertyPage(IDD_RUD_LIBRARY), m_sheet(sheet) {}

BOOL CRudLibraryPage::OnInitDialog() {
  COrvPropertyPage::OnInitDialog();
  m_tree.Attach(this, IDC_RUD_TREE);
  m_grid.SubclassDlgItem(IDC_RUD_PARAMETERS, this);
  m_grid.AddColumnRes(IDS_RUD_PARAMETER_NAME, 0.6, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.AddLastColumnRes(IDS_RUD_PARAMETER_VALUE, 0, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_planPreview.SubclassDlgItem(IDC_RUD_PLAN_PREVIEW, this);
  m_preview3D.SubclassDlgItem(IDC_RUD_3D_PREVIEW, this);
  std::string folder = RudLibraryPath("");
  // The path may come back with a closing separator, which is taken off before the folder is given
  // to the tree.
  if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  m_tree.Fill(folder, "*.*");
  ShowDefinition();
  return TRUE;
}

void CRudLibraryPage::OnOK() {
  // DestroyWindow reads this flag to tell acceptance from cancelling; without it the settings from
  // before the sheet was opened are put back.
  m_sheet->m_accepted = true;
  COrvPropertyPage::OnOK();
}

void CRudLibraryPage::OnSelectionChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  const auto* change = reinterpret_cast<const NMTREEVIEWA*>(header);
  char path[MAX_PATH] = {};
  if (!change || !m_tree.GetItemPath(change->itemNew.hItem, path, sizeof path)) return;
  // The old definition must be saved while m_path still names its own file. Setting the new path
  // first would write the old definition over the file just selected.
  m_sheet->SaveCurrentDefinition(nullptr);
  m_sheet->m_path = path;
  // Load hands over an object even when reading fails, so the failure is asked of the object,
  // which is then either deleted here or taken over by the sheet.
  CRudDefinition* loaded = CRudDefinition::Load(path);
  if (loaded->IsLoadFailed()) {
    // The previous definition stays on show, but with no path no later save can overwrite any file with it.
    delete loaded;
    m_sheet->m_path.clear();
    return;
  }
  // This deletes the previous definition, to which both previews still point until ShowDefinition
  // gives them the new one.
  m_sheet->m_definition.reset(loaded);
  ShowDefinition();
}

// Brings the previews, the parameter grid and the placement page into line with the sheet's
// definition. Without a definition the previews are emptied and the other controls keep what they
// show.
void CRudLibraryPage::ShowDefinition() {
  CRudDefinition* d = m_sheet->m_definition.get();
  m_planPreview.SetDefinition(d);
  m_preview3D.SetDefinition(d);
  if (!d) return;
  m_grid.DeleteAllRows();
  int row = 0;
  ForEachListItem<CRudParameter>(d->m_parameters, [&](CRudParameter* p) {
    m_grid.AppendRow();
    m_grid.SetCellText(row, 0, p->name);
    m_grid.SetCellDouble(row, 1, p->value);
    ++row;
  });
  CRudPlacementPage& placement = m_sheet->m_placement;
  // The placement page may not have a window yet; its fields are then left alone.
  if (placement.m_hWnd) {
    SetDlgItemDouble(&placement, IDC_RUD_DESIGN_WIDTH, d->m_designWidth);
    SetDlgItemDouble(&placement, IDC_RUD_DESIGN_HEIGHT, d->m_designHeight);
    SetDlgItemDouble(&placement, IDC_RUD_DESIGN_DEPTH, d->m_designDepth);
    // The design sizes also go into the editable size fields, so choosing another definition
    // replaces sizes typed before.
    SetDlgItemDouble(&placement, IDC_RUD_WIDTH, d->m_designWidth);
    SetDlgItemDouble(&placement, IDC_RUD_HEIGHT, d->m_designHeight);
    SetDlgItemDouble(&placement, IDC_RUD_THICKNESS, d->m_designDepth);
  }
  ::CheckDlgButton(m_hWnd, IDC_RUD_FORM_3D, d->m_form3D ? BST_CHECKED : BST_UNCHECKED);
  if (row > 0) m_grid.SelectCell(0, 1);
  if (placement.m_hWnd) FillMaterialSlots();
  ::SetDlgItemTextA(m_hWnd, IDC_RUD_DESCRIPTION, d->GetDescription());
}

LRESULT CRudLibraryPage::OnParameterEdited(WPARAM, LPARAM lParam) {
  auto* notify = reinterpret_cast<CGridNotify*>(lParam);
  CRudDefinition* d = m_sheet->m_definition.get();
  if (!CGridCtrl::IsEditDoneNotify(notify) || !d) return 0;
  const int row = m_grid.GetSelectedRow();
  if (row < 0) return 0;
  char name[RUD_PARAMETER_NAME_SIZE] = {};
  m_grid.GetCellText(row, 0, name, sizeof name);
  // The parameter is looked up by the name in the first column rather than by row number, so that
  // column must hold the names unaltered.
  CRudParameter* parameter = d->FindParameterByName(name);
  if (!parameter) return 0;
  parameter->value = m_grid.GetCellDouble(row, 1);
  // The value was written straight into the parameter, so the definition has to be told of the
  // change before the previews repaint and regenerate it.
  d->SetDirty();
  m_planPreview.Invalidate();
  m_preview3D.Invalidate();
  return 1;
}

void CRudLibraryPage::FillMaterialSlots() {
  // All slots are cleared first, so a definition with fewer materials than the last one leaves no
  // stale entries behind.
  for (int slot = 0; slot < RUD_MATERIAL_SLOTS; ++slot) SetMaterialSlot(nullptr, slot);
  CRudDefinition* d = m_sheet->m_definition.get();
  if (!d) return;
  int slot = 0;
  ForEachListItem<CRudMaterial>(d->m_materials, [&](CRudMaterial* m) {
    // Slot n shows the nth material of the list. SaveCurrentDefinition reads the slots back in the
    // same order, so the two walks must stay alike. Materials beyond the last slot are neither
    // shown nor read back.
    if (slot < RUD_MATERIAL_SLOTS) SetMaterialSlot(m, slot);
    ++slot;
  });
}

void CRudLibraryPage::SetMaterialSlot(const CRudMaterial* material, int slot) {
  CRudPlacementPage& page = m_sheet->m_placement;
  if (!page.m_hWnd || slot < 0 || slot >= RUD_MATERIAL_SLOTS) return;
  CColorButton& colour = page.m_colors[slot];
  CTextureButton& texture = page.m_textures[slot];
  if (material) {
    colour.EnableWindow(TRUE);
    colour.SetColorIndex(material->colour);
    texture.SetTexture(material->texture);
    ::SetDlgItemTextA(page.m_hWnd, SlotItem(IDC_RUD_MATERIAL_NAME, slot), material->name);
    return;
  }
  char* missing = LoadStringAlloc(IDS_MATERIAL_MISSING);
  ::SetDlgItemTextA(page.m_hWnd, SlotItem(IDC_RUD_MATERIAL_NAME, slot), missing ? missing : "");
  // The loaded string belongs to the caller. The control has its own copy of the text by now, so
  // it can be freed.
  std::free(missing);
  colour.SetColorIndex(kNoColour);
  colour.EnableWindow(FALSE);
  texture.SetTexture("");
  texture.EnableWindow(FALSE);
}

void CRudLibraryPage::ReadMaterialSlot(CRudMaterial& material, int slot) {
  CRudPlacementPage& page = m_sheet->m_placement;
  if (!page.m_hWnd || slot < 0 || slot >= RUD_MATERIAL_SLOTS) return;
  material.colour = page.m_colors[slot].GetColorIndex();
  // The buffer starts zeroed and the whole field is copied, so no characters of a longer old name
  // remain behind the new one. The copy needs a buffer at least as large as the field.
  char texture[RUD_MATERIAL_NAME_SIZE] = {};
  page.m_textures[slot].GetTextureName(texture);
  std::memcpy(material.texture, texture, sizeof material.texture);
  char name[RUD_MATERIAL_NAME_SIZE] = {};
  ::GetDlgItemTextA(page.m_hWnd, SlotItem(IDC_RUD_MATERIAL_NAME, slot), name, sizeof name);
  std::memcpy(material.name, name, sizeof material.name);
}

// Placement page

CRudPlacementPage::CRudPlacementPage() : COrvPropertyPage(IDD_RUD_PLACEMENT) {}

BOOL CRudPlacementPage::OnInitDialog() {
  COrvPropertyPage::OnInitDialog();
  for (int slot = 0; slot < RUD_MATERIAL_SLOTS; ++slot) {
    m_colors[slot].Attach(this, SlotItem(IDC_RUD_MATERIAL_COLOR, slot));
    m_textures[slot].Attach(this, SlotItem(IDC_RUD_MATERIAL_TEXTURE, slot));
  }
  const int items[6] = {IDC_RUD_OFFSET, IDC_RUD_ELEVATION, IDC_RUD_HEIGHT,
                        IDC_RUD_WIDTH,  IDC_RUD_THICKNESS, IDC_RUD_DELTA};
  // Offset and delta may be negative, so only these two edits accept a sign.
  for (int i = 0; i < 6; ++i)
    m_edits[i].SubclassWithChars(
        this, items[i],
        items[i] == IDC_RUD_DELTA || items[i] == IDC_RUD_OFFSET ? SIGNED_NUMBER_CHARS : UNSIGNED_NUMBER_CHARS);
  const CDoorWindowSettings& b = Block();
  SetDlgItemDouble(this, IDC_RUD_OFFSET, b.m_offset);
  SetDlgItemDouble(this, IDC_RUD_ELEVATION, b.m_elevation);
  SetDlgItemDouble(this, IDC_RUD_HEIGHT, b.m_height);
  SetDlgItemDouble(this, IDC_RUD_WIDTH, b.m_width);
  SetDlgItemDouble(this, IDC_RUD_THICKNESS, b.m_thickness);
  SetDlgItemDouble(this, IDC_RUD_DELTA, b.m_delta);
  // Any stored value other than 1 or 2 selects the wall face. The three button ids must follow one
  // another with the face first and the other face last, because CheckRadioButton clears the whole
  // range between them.
  const int side = b.m_measuringSide == 1   ? IDC_RUD_MEASURE_AXIS
                   : b.m_measuringSide == 2 ? IDC_RUD_MEASURE_OTHER_FACE
                                            : IDC_RUD_MEASURE_FACE;
  ::CheckRadioButton(m_hWnd, IDC_RUD_MEASURE_FACE, IDC_RUD_MEASURE_OTHER_FACE, side);
  ::CheckDlgButton(m_hWnd, IDC_RUD_FOLLOW_WALL, b.m_thicknessFollowsWall ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CRudPlacementPage::OnOK() {
  // The values go straight into the live settings. They last only if the sheet is accepted, since
  // DestroyWindow otherwise puts the copy back.
  CDoorWindowSettings& b = Block();
  GetDlgItemDouble(this, IDC_RUD_OFFSET, b.m_offset, 0);
  GetDlgItemDouble(this, IDC_RUD_ELEVATION, b.m_elevation, 0);
  GetDlgItemDouble(this, IDC_RUD_HEIGHT, b.m_height, 0);
  GetDlgItemDouble(this, IDC_RUD_WIDTH, b.m_width, 0);
  GetDlgItemDouble(this, IDC_RUD_THICKNESS, b.m_thickness, 0);
  GetDlgItemDouble(this, IDC_RUD_DELTA, b.m_delta, 0);
  // The reverse of the choice in OnInitDialog: with neither the axis nor the other face checked,
  // the value is 0, the wall face.
  b.m_measuringSide = ::IsDlgButtonChecked(m_hWnd, IDC_RUD_MEASURE_AXIS) == BST_CHECKED         ? 1
                      : ::IsDlgButtonChecked(m_hWnd, IDC_RUD_MEASURE_OTHER_FACE) == BST_CHECKED ? 2
                                                                                                : 0;
  b.m_thicknessFollowsWall = ::IsDlgButtonChecked(m_hWnd, IDC_RUD_FOLLOW_WALL) == BST_CHECKED ? 1 : 0;
  COrvPropertyPage::OnOK();
}

// Label page

CRudLabelPage::CRudLabelPage() : COrvPropertyPage(IDD_RUD_LABEL) {}

BOOL CRudLabelPage::OnInitDialog() {
  COrvPropertyPage::OnInitDialog();
  const CDoorWindowSettings& b = Block();
  const int items[6] = {IDC_RUD_BUBBLE_DIAMETER, IDC_RUD_LEADER_BACK, IDC_RUD_LEADER_FRONT,
                        IDC_RUD_SIZE_DISTANCE,   IDC_RUD_SIZE_HEIGHT, IDC_RUD_SIZE_OFFSET};
  // The values stand in the same order as the items above, and the loop pairs them by index; a
  // field added to one array needs its place in the other.
  const double values[6] = {b.m_bubbleDiameter,   b.m_leaderBackLength, b.m_leaderFrontLength,
                            b.m_sizeTextDistance, b.m_sizeTextHeight,   b.m_sizeTextOffset};
  for (int i = 0; i < 6; ++i) {
    m_edits[i].SubclassWithChars(this, items[i], SIGNED_NUMBER_CHARS);
    SetDlgItemDouble(this, items[i], values[i]);
  }
  m_font.SubclassDlgItem(IDC_RUD_LABEL_FONT, this);
  m_font.m_font = b.m_font;
  m_color.Attach(this, IDC_RUD_LABEL_COLOR);
  m_color.SetColorIndex(b.m_labelColor);
  ::CheckRadioButton(m_hWnd, IDC_RUD_LABEL_FLIPPED, IDC_RUD_LABEL_NORMAL,
                     b.m_labelFlipped ? IDC_RUD_LABEL_FLIPPED : IDC_RUD_LABEL_NORMAL);
  ::CheckDlgButton(m_hWnd, IDC_RUD_LABEL_ON, b.m_labelOn ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CRudLabelPage::OnOK() {
  CDoorWindowSettings& b = Block();
  GetDlgItemDouble(this, IDC_RUD_BUBBLE_DIAMETER, b.m_bubbleDiameter, 0);
  GetDlgItemDouble(this, IDC_RUD_LEADER_BACK, b.m_leaderBackLength, 0);
  GetDlgItemDouble(this, IDC_RUD_LEADER_FRONT, b.m_leaderFrontLength, 0);
  GetDlgItemDouble(this, IDC_RUD_SIZE_DISTANCE, b.m_sizeTextDistance, 0);
  GetDlgItemDouble(this, IDC_RUD_SIZE_HEIGHT, b.m_sizeTextHeight, 0);
  GetDlgItemDouble(this, IDC_RUD_SIZE_OFFSET, b.m_sizeTextOffset, 0);
  b.m_font = m_font.m_font;
  b.m_labelColor = m_color.GetColorIndex();
  // Only the flipped button is asked; the normal one counts as checked whenever this one is not.
  b.m_labelFlipped = ::IsDlgButtonChecked(m_hWnd, IDC_RUD_LABEL_FLIPPED) == BST_CHECKED ? 1 : 0;
  b.m_labelOn = ::IsDlgButtonChecked(m_hWnd, IDC_RUD_LABEL_ON) == BST_CHECKED ? 1 : 0;
  COrvPropertyPage::OnOK();
}

// The sheet

CDoorWindowSheet::CDoorWindowSheet(CWnd* parent)
    : CBaseSheet(IDS_DOOR_WINDOW_SETTINGS, &g_doorWindowSheetPage, parent), m_library(this) {
  // The copy must be taken before any page can write to the live settings. Without settings there
  // is nothing to copy, and DestroyWindow makes the same test before restoring.
  if (g_objectSettings) m_settingsCopy = *g_objectSettings;
  AddPage(&m_library);
  AddPage(&m_placement);
  AddPage(&m_label);
}

CDoorWindowSheet::~CDoorWindowSheet() = default;

void CDoorWindowSheet::SaveCurrentDefinition(const char* newPath) {
  if (m_definition) {
    // While the placement page has no window, its slots hold nothing to read, and the materials
    // keep the values they were loaded with.
    if (m_placement.m_hWnd) {
      int slot = 0;
      ForEachListItem<CRudMaterial>(m_definition->m_materials, [&](CRudMaterial* m) {
        if (slot < RUD_MATERIAL_SLOTS) m_library.ReadMaterialSlot(*m, slot);
        ++slot;
      });
    }
    // The same holds for the 3D form box: it is read only when the library page exists, and the
    // definition keeps its own value otherwise.
    if (m_library.m_hWnd)
      m_definition->m_form3D = ::IsDlgButtonChecked(m_library.m_hWnd, IDC_RUD_FORM_3D) == BST_CHECKED ? 1 : 0;
    // A file that cannot be replaced is left as it was, without a message.
    if (!m_path.empty()) m_definition->Save(m_path.c_str());
  }
  // The path changes only after the save above, so the definition is written to the file it came
  // from.
  if (newPath) m_path = newPath;
}

BOOL CDoorWindowSheet::DestroyWindow() {
  // On acceptance the shown definition is saved and its path becomes the default for new objects,
  // cut short if it exceeds the field. Otherwise the settings go back to the copy, which does not
  // undo library files already written when another definition was selected.
  if (m_accepted) {
    // This has to run before the base class destroys the windows, because the material slots and
    // the 3D form box are read from their controls.
    SaveCurrentDefinition(nullptr);
    // New doors and windows come from the definition last shown.
    if (g_objectSettings && !m_path.empty())
      std::snprintf(g_objectSettings->m_doorWindow.m_fileName, sizeof g_objectSettings->m_doorWindow.m_fileName, "%s",
                    m_path.c_str());
  } else if (g_objectSettings) {
    *g_objectSettings = m_settingsCopy;
  }
  return CBaseSheet::DestroyWindow();
}
