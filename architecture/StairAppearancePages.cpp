// The stair sheet's pages of the stair's look: its line types and colours, its handrail and baluster profiles, and
// its four textures.
#include <cstring>
#include <string>

#include "architecture/StairDefinition.h"
#include "architecture/StairEditSheet.h"
#include "model/ModelHelpers.h"
#include "resources/architecture.h"
#include "ui/DialogItems.h"

namespace {

// The ten line-type combo boxes and the six colour buttons stand 10 apart in slot order.
constexpr int kIdStep = 10;
int LineTypeCombo(int slot) { return IDC_STAIR_LINE_TYPE1 + kIdStep * slot; }
int ColourButton(int slot) { return IDC_STAIR_COLOUR1 + kIdStep * slot; }

// What a line-type combo gives back: the longest name the list holds.
constexpr int kLineTypeChars = 35;

const int kTextureButtons[4] = {IDC_STAIR_BODY_TEXTURE, IDC_STAIR_COVERING_TEXTURE, IDC_STAIR_HANDRAIL_TEXTURE,
                                IDC_STAIR_BALUSTER_TEXTURE};

// What the texture buttons give back at most, end included.
constexpr size_t kTextureNameBuffer = 64;

// The name without its extension, or null for none: an empty name selects nothing rather than the list's first
// profile, which the next regeneration would give the stair.
std::string ProfileStem(const std::string& file) {
  const size_t point = file.rfind('.');
  return point == std::string::npos ? file : file.substr(0, point);
}

void SelectProfile(CWnd* page, int list, const std::string& file) {
  if (ProfileStem(file).empty()) return;
  SelectListString(::GetDlgItem(page->m_hWnd, list), file.c_str(), true);
}

std::string SelectedName(CWnd* page, int list) {
  char name[MAX_PATH] = {};
  GetListBoxSelText(::GetDlgItem(page->m_hWnd, list), name, sizeof name);
  return name;
}

}  // namespace

// Page 5: line types and colours

CStairLineTypesPage::CStairLineTypesPage(CStairEditSheet* sheet) : CStairSheetPage(IDD_STAIR_LINE_TYPES, sheet) {}

BOOL CStairLineTypesPage::OnInitDialog() {
  CStairSheetPage::OnInitDialog();
  const CStairDefinition& d = m_sheet->GetDefinition();
  for (int slot = 0; slot < 10; ++slot) {
    HWND combo = ::GetDlgItem(m_hWnd, LineTypeCombo(slot));
    if (!combo) continue;
    FillLineTypeCombo(combo);
    const char* name = d.lineTypes[slot];
    LRESULT index = ::SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
    // A name the list lacks is kept as it is rather than lost on OK.
    if (index < 0 && name[0]) index = ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
  for (int slot = 0; slot < 6; ++slot) {
    m_colours[slot].Attach(this, ColourButton(slot));
    m_colours[slot].SetColorIndex(d.colours[slot]);
  }
  m_sheet->UpdateDefinitionAndPreviews();
  return TRUE;
}

void CStairLineTypesPage::ReadInto(CStairDefinition& d) {
  for (int slot = 0; slot < 10; ++slot) {
    char name[kLineTypeChars + 1] = {};
    ::GetDlgItemTextA(m_hWnd, LineTypeCombo(slot), name, sizeof name);
    std::strcpy(d.lineTypes[slot], name);
  }
  for (int slot = 0; slot < 6; ++slot) d.colours[slot] = m_colours[slot].GetColorIndex();
}

// Page 6: handrail and baluster profiles

BEGIN_MESSAGE_MAP(CStairRailingPage, CStairSheetPage)
ON_LBN_SELCHANGE(IDC_STAIR_HANDRAILS, OnSelectionChange)
ON_LBN_SELCHANGE(IDC_STAIR_BALUSTERS, OnSelectionChange)
END_MESSAGE_MAP()

CStairRailingPage::CStairRailingPage(CStairEditSheet* sheet) : CStairSheetPage(IDD_STAIR_RAILING, sheet) {}

BOOL CStairRailingPage::OnInitDialog() {
  CStairSheetPage::OnInitDialog();
  CStairDefinition& d = m_sheet->GetDefinition();
  FillListWithFiles(::GetDlgItem(m_hWnd, IDC_STAIR_HANDRAILS), "STAIR\\*.hnr", true);
  FillListWithFiles(::GetDlgItem(m_hWnd, IDC_STAIR_BALUSTERS), "STAIR\\*.bal", true);
  SelectProfile(this, IDC_STAIR_HANDRAILS, d.handrailFile);
  SelectProfile(this, IDC_STAIR_BALUSTERS, d.balusterFile);
  m_handrailPreview.SubclassDlgItem(IDC_STAIR_HANDRAIL_PREVIEW, this);
  m_handrailPreview.SetDefinition(&d);
  m_balusterPreview.SubclassDlgItem(IDC_STAIR_BALUSTER_PREVIEW, this);
  m_balusterPreview.SetDefinition(&d);
  m_sheet->UpdateDefinitionAndPreviews();
  return TRUE;
}

void CStairRailingPage::ReadProfiles(CStairDefinition& d) {
  // An empty selection gives the bare extension, which names no file and so no profile.
  d.SetHandrailProfile(SelectedName(this, IDC_STAIR_HANDRAILS) + ".HNR");
  d.SetBalusterProfile(SelectedName(this, IDC_STAIR_BALUSTERS) + ".BAL");
}

void CStairRailingPage::RepaintPreviews() {
  if (m_handrailPreview.m_hWnd) m_handrailPreview.Invalidate();
  if (m_balusterPreview.m_hWnd) m_balusterPreview.Invalidate();
}

void CStairRailingPage::OnSelectionChange() { m_sheet->MarkDirty(); }

// Page 7: textures

CStairTexturesPage::CStairTexturesPage(CStairEditSheet* sheet) : CStairSheetPage(IDD_STAIR_TEXTURES, sheet) {}

BOOL CStairTexturesPage::OnInitDialog() {
  CStairSheetPage::OnInitDialog();
  const CStairDefinition& d = m_sheet->GetDefinition();
  for (int slot = 0; slot < 4; ++slot) {
    m_textures[slot].Attach(this, kTextureButtons[slot]);
    // A stored name need not end inside its field.
    m_textures[slot].SetTexture(
        std::string(d.textures[slot], strnlen(d.textures[slot], sizeof d.textures[slot])).c_str());
  }
  return TRUE;
}

void CStairTexturesPage::ReadInto(CStairDefinition& d) const {
  for (int slot = 0; slot < 4; ++slot) {
    char name[kTextureNameBuffer] = {};
    m_textures[slot].GetTextureName(name);
    // The definition keeps 15 characters of a longer name.
    const size_t length = strnlen(name, sizeof d.textures[slot] - 1);
    std::memset(d.textures[slot], 0, sizeof d.textures[slot]);
    std::memcpy(d.textures[slot], name, length);
  }
}
