// "Tarama Ayarları": the hatch settings of new hatches, the line-family values, the pattern files of the "HATCH"
// folder with a preview of the chosen one, and the bitmap pattern with its background.
#include "drafting/HatchSettingsDlg.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "drafting/Hatch.h"
#include "drafting/HatchOptionsDlg.h"
#include "foundation/ShellServices.h"
#include "model/ObjectSettings.h"
#include "resources/drafting.h"
#include "ui/DialogItems.h"

namespace {

// Edits the hatch defaults held in g_objectSettings. OnInitDialog attaches the controls, fills
// them from the settings and lists the pattern files; OnOK writes the values straight back.
// Choosing a file goes through OnPatternChanged to ShowPattern, which loads it into the preview
// button for drawing, but the name stored on OK comes from the list selection, not from the
// preview. The bitmap pattern is chosen in a nested dialog and held by its button until OK.
template <size_t N>
std::string SettingsText(const char (&field)[N]) {
  // strnlen stops at the end of the array, so a name that fills its field without a NUL is still
  // read within bounds.
  return std::string(field, strnlen(field, N));
}

}  // namespace

// The preview

BEGIN_MESSAGE_MAP(CHatchPreviewButton, CButton)
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

void CHatchPreviewButton::DrawItem(LPDRAWITEMSTRUCT item) {
  // Draws the tile in a 4 by 4 grid inside a margin of 5 pixels. A client width of 210 gives tw =
  // (210 - 10) * 0.25 = 50, so column 2 starts at x = 105. Pattern y runs upwards and device y
  // downwards, hence oy + th - th * y: with th = 50 in row 0, y = 0 lands at 55 and y = 1 at 5.
  if (!item) return;
  HDC dc = item->hDC;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOW));
  // Saving the context lets RestoreDC take back the clip region, which keeps segments reaching
  // outside the tile from drawing beyond the button.
  const int saved = ::SaveDC(dc);
  ::IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
  const double tw = (client.right - 10) * 0.25, th = (client.bottom - 10) * 0.25;
  // Each tile shows the unit square; the default scale is not applied.
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row) {
      const double ox = 5 + column * tw, oy = 5 + row * th;
      for (const HatchLine& line : m_pattern.m_lines) {
        ::MoveToEx(dc, static_cast<int>(ox + tw * line.x1), static_cast<int>(oy + th - th * line.y1), nullptr);
        ::LineTo(dc, static_cast<int>(ox + tw * line.x2), static_cast<int>(oy + th - th * line.y2));
      }
    }
  ::RestoreDC(dc, saved);
}

// The dialog

BEGIN_MESSAGE_MAP(CHatchSettingsDlg, CBaseDialog)
ON_LBN_SELCHANGE(IDC_HATCH_SET_PATTERNS, OnPatternChanged)
ON_BN_CLICKED(IDC_HATCH_SET_BITMAP, OnBitmapHatch)
END_MESSAGE_MAP()

CHatchSettingsDlg::CHatchSettingsDlg(CWnd* parent) : CBaseDialog(parent, IDD_HATCH_SETTINGS) {}

CHatchSettingsDlg::~CHatchSettingsDlg() = default;

BOOL CHatchSettingsDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  // Only the two angles and the offset accept a minus sign; the spacings and the scale are limited
  // to digits and the point.
  m_familyAngle.SubclassWithChars(this, IDC_HATCH_SET_FAMILY_ANGLE, "0123456789.-");
  m_spacing1.SubclassWithChars(this, IDC_HATCH_SET_SPACING1, "0123456789.");
  m_spacing2.SubclassWithChars(this, IDC_HATCH_SET_SPACING2, "0123456789.");
  m_angle.SubclassWithChars(this, IDC_HATCH_SET_ANGLE, "0123456789.-");
  m_offset.SubclassWithChars(this, IDC_HATCH_SET_OFFSET, "0123456789.-");
  m_scale.SubclassWithChars(this, IDC_HATCH_SET_SCALE, "0123456789.");
  m_colour.Attach(this, IDC_HATCH_SET_COLOUR);
  m_background.Attach(this, IDC_HATCH_SET_BACKGROUND);
  m_bitmap.Attach(this, IDC_HATCH_SET_BITMAP);
  m_preview.SubclassDlgItem(IDC_HATCH_SET_PREVIEW, this);
  // The controls are attached by now, so without settings the dialog still opens, with its fields
  // unfilled and the pattern list empty.
  if (!g_objectSettings) return TRUE;
  const CHatchSettings& s = g_objectSettings->m_hatch;
  m_colour.SetColorIndex(s.m_color);
  m_background.SetColorIndex(s.m_backgroundColor);
  SetDlgItemDouble(this, IDC_HATCH_SET_FAMILY_ANGLE, s.m_familyAngle);
  SetDlgItemDouble(this, IDC_HATCH_SET_SPACING1, s.m_spacingX);
  SetDlgItemDouble(this, IDC_HATCH_SET_SPACING2, s.m_spacingY);
  SetDlgItemDouble(this, IDC_HATCH_SET_ANGLE, s.m_angle);
  SetDlgItemDouble(this, IDC_HATCH_SET_SCALE, s.m_ratio);
  SetDlgItemDouble(this, IDC_HATCH_SET_OFFSET, s.m_offset);
  m_bitmap.m_bitmapId = s.m_fillPattern;
  m_bitmap.Invalidate();

  // The names as found; one longer than a hatch keeps could not be stored with it.
  HWND list = ::GetDlgItem(m_hWnd, IDC_HATCH_SET_PATTERNS);
  WIN32_FIND_DATAA found{};
  HANDLE search = ::FindFirstFileA((ShellServices().ProgramFolder() + "\\HATCH\\*.sty").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      // The limit counts the NUL: a name of 127 characters is listed, one of 128 is skipped. The
      // continue still reaches FindNextFileA in the loop condition, so the search moves on.
      if (std::strlen(found.cFileName) >= static_cast<size_t>(HATCH_FILE_NAME_SIZE)) continue;
      ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(found.cFileName));
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
  }
  // LB_SELECTSTRING searches from the top for an item beginning with this text, ignoring case.
  // When none matches, nothing is selected, yet the preview still tries to load the stored name.
  const std::string current = SettingsText(s.m_patternFile);
  ::SendMessageA(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(current.c_str()));
  ShowPattern(current.c_str());
  return TRUE;
}

// The file name must be in place before Load, which reads it and overwrites the name, scale and
// lines; the information text is therefore built afterwards. A null name is treated as empty, and
// a file that cannot be read gives an empty preview with scale 1.
void CHatchSettingsDlg::ShowPattern(LPCSTR fileName) {
  CHatchPattern& pattern = m_preview.m_pattern;
  std::snprintf(pattern.m_fileName, sizeof pattern.m_fileName, "%s", fileName ? fileName : "");
  pattern.Load();
  m_preview.Invalidate();
  char text[200];
  std::snprintf(text, sizeof text, "%s , %2.2f / %2.2f", pattern.m_name, pattern.m_defaultScale,
                pattern.m_defaultScale);
  SetDlgItemString(this, IDC_HATCH_SET_INFO, text);
}

void CHatchSettingsDlg::OnPatternChanged() {
  HWND list = ::GetDlgItem(m_hWnd, IDC_HATCH_SET_PATTERNS);
  const LRESULT selected = ::SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (selected == LB_ERR) return;
  char name[HATCH_FILE_NAME_SIZE] = {};
  // The length leaves out the NUL, so 127 is the longest text that fits the buffer LB_GETTEXT
  // writes to.
  if (::SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(selected), 0) >= HATCH_FILE_NAME_SIZE) return;
  ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(name));
  ShowPattern(name);
}

void CHatchSettingsDlg::OnBitmapHatch() {
  int32_t id = m_bitmap.m_bitmapId, colour = 500, background = 7;
  // The colours are hidden in the chooser, so its two colour values are local placeholders that
  // are dropped; the background is set by this dialog's own button. Cancelling keeps the bitmap.
  if (CHatchOptionsDlg::Run(this, false, id, colour, background)) m_bitmap.m_bitmapId = id;
  m_bitmap.Invalidate();
}

void CHatchSettingsDlg::OnOK() {
  if (g_objectSettings) {
    CHatchSettings& s = g_objectSettings->m_hatch;
    s.m_color = m_colour.GetColorIndex();
    s.m_backgroundColor = m_background.GetColorIndex();
    GetDlgItemDouble(this, IDC_HATCH_SET_FAMILY_ANGLE, s.m_familyAngle, 0);
    GetDlgItemDouble(this, IDC_HATCH_SET_ANGLE, s.m_angle, 0);
    GetDlgItemDouble(this, IDC_HATCH_SET_OFFSET, s.m_offset, 0);
    // The last argument is 1 for the spacings and the scale, the three values where zero keeps the
    // old setting, and 0 for the angles and the offset, where zero is a valid entry.
    GetDlgItemDouble(this, IDC_HATCH_SET_SPACING1, s.m_spacingX, 1);
    GetDlgItemDouble(this, IDC_HATCH_SET_SPACING2, s.m_spacingY, 1);
    GetDlgItemDouble(this, IDC_HATCH_SET_SCALE, s.m_ratio, 1);
    s.m_fillPattern = m_bitmap.m_bitmapId;
    // The name starts out empty, so when nothing is selected an empty pattern name is stored.
    char name[HATCH_FILE_NAME_SIZE] = {};
    HWND list = ::GetDlgItem(m_hWnd, IDC_HATCH_SET_PATTERNS);
    const LRESULT selected = ::SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (selected != LB_ERR &&
        ::SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(selected), 0) < HATCH_FILE_NAME_SIZE)
      ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(name));
    // Clearing the whole field first keeps the tail of a longer old name from staying behind the
    // new one, since the copy does not include the NUL.
    std::memset(s.m_patternFile, 0, sizeof s.m_patternFile);
    std::memcpy(s.m_patternFile, name, std::strlen(name));
  }
  EndDialog(IDOK);
}
