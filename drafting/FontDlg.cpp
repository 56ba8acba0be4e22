// The font dialog "Yazı Tipi Ayarları": face, bold, italic, underline and strike-out of a font, with a live sample.
#include "drafting/FontDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "foundation/TextUtils.h"
#include "resources/drafting.h"

namespace {
// Lets the user change a copy of a font and hands it back only on OK. Run builds the dialog around
// the copy, OnInitDialog fills the controls and the face list from it, and each handler writes its
// control's state into m_font or m_sampleText and then repaints the sample. The sample button
// draws straight from those two members, so they must be up to date before RepaintSample is
// called.
constexpr LONG WEIGHT_NORMAL = 400;
constexpr LONG WEIGHT_BOLD = 700;
}  // namespace

// The sample

BEGIN_MESSAGE_MAP(CFontSampleButton, CButton)
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

void CFontSampleButton::DrawItem(LPDRAWITEMSTRUCT item) {
  (void)item;
  // Paints through a device context of its own and not the one in `item`, so it has to release it
  // at the end.
  HDC dc = ::GetDC(m_hWnd);
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  HRGN clip = CreateRectRgn(client.left, client.top, client.right, client.bottom);
  // The context takes a copy of the region, which is why the region can be deleted at once.
  SelectClipRgn(dc, clip);
  DeleteObject(clip);
  HBRUSH window = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  FillRect(dc, &client, window);
  DeleteObject(window);

  // The edited font keeps the sample's height: the caller gets it as last drawn.
  LOGFONT& font = m_dialog.m_font;
  // A client area 60 pixels high gives a text 20 high; its bottom is set at 40 below, so it fills
  // the middle third.
  font.lfHeight = client.bottom / 3;
  font.lfEscapement = 0;
  font.lfOrientation = 0;
  font.lfWidth = 0;
  HFONT handle = CreateFontIndirectA(&font);
  HGDIOBJ old = SelectObject(dc, handle);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_BOTTOM | TA_CENTER);
  const char* text = m_dialog.m_sampleText;
  TextOutA(dc, client.right / 2, 2 * (client.bottom / 3), text, static_cast<int>(std::strlen(text)));
  // A font must not be deleted while it is selected, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(handle);
  ::ReleaseDC(m_hWnd, dc);
}

// The dialog

BEGIN_MESSAGE_MAP(CFontDlg, CBaseDialog)
ON_BN_CLICKED(IDC_FONT_BOLD, OnEffectClicked)
ON_BN_CLICKED(IDC_FONT_ITALIC, OnEffectClicked)
ON_BN_CLICKED(IDC_FONT_UNDERLINE, OnEffectClicked)
ON_BN_CLICKED(IDC_FONT_STRIKEOUT, OnEffectClicked)
ON_EN_CHANGE(IDC_FONT_SAMPLE_TEXT, OnSampleTextChange)
ON_LBN_SELCHANGE(IDC_FONT_FACES, OnFaceChange)
END_MESSAGE_MAP()

CFontDlg::CFontDlg(CWnd* parent, const LOGFONT& font)
    : CBaseDialog(parent, IDD_FONT_SETTINGS), m_font(font), m_sample(*this) {
  m_faces.reserve(MAX_FACES);
  char text[SHORT_STRING_SIZE];
  LoadStringTo(IDS_FONT_SAMPLE_TEXT, text);
  // The precision cuts the text to MAX_SAMPLE characters.
  std::snprintf(m_sampleText, sizeof m_sampleText, "%.*s", MAX_SAMPLE, text);
}

CFontDlg::~CFontDlg() = default;

int CALLBACK CFontDlg::CollectFace(const LOGFONT* font, const TEXTMETRIC* metrics, DWORD type, LPARAM data) {
  (void)type;
  auto& faces = *reinterpret_cast<std::vector<std::string>*>(data);
  // Returning 0 ends the enumeration once the list is full; returning 1 goes on to the next font,
  // also after one that is skipped.
  if (static_cast<int>(faces.size()) >= MAX_FACES) return 0;
  if (!(metrics->tmPitchAndFamily & TMPF_TRUETYPE)) return 1;
  // The length is bounded by the field, in case the name fills it without a terminator.
  const std::string name(font->lfFaceName, strnlen(font->lfFaceName, sizeof font->lfFaceName));
  // A family comes once for every character set it covers; the list wants it once.
  if (std::find(faces.begin(), faces.end(), name) == faces.end()) faces.push_back(name);
  return 1;
}

BOOL CFontDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_sample.SubclassDlgItem(IDC_FONT_SAMPLE, this);
  SetDlgItemText(IDC_FONT_SAMPLE_TEXT, m_sampleText);
  ::CheckDlgButton(m_hWnd, IDC_FONT_BOLD, m_font.lfWeight == WEIGHT_BOLD ? BST_CHECKED : BST_UNCHECKED);
  ::CheckDlgButton(m_hWnd, IDC_FONT_ITALIC, m_font.lfItalic ? BST_CHECKED : BST_UNCHECKED);
  ::CheckDlgButton(m_hWnd, IDC_FONT_UNDERLINE, m_font.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
  ::CheckDlgButton(m_hWnd, IDC_FONT_STRIKEOUT, m_font.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);

  HDC dc = ::GetDC(m_hWnd);
  LOGFONT all = {};
  // This character set asks for fonts of every character set, not just one.
  all.lfCharSet = DEFAULT_CHARSET;
  m_faces.clear();
  EnumFontFamiliesExA(dc, &all, &CollectFace, reinterpret_cast<LPARAM>(&m_faces), 0);
  ::ReleaseDC(m_hWnd, dc);
  for (const std::string& face : m_faces)
    ::SendDlgItemMessageA(m_hWnd, IDC_FONT_FACES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.c_str()));
  // One byte longer than the field, so the copied name is terminated even when it fills all of
  // LF_FACESIZE.
  char face[LF_FACESIZE + 1] = {};
  std::memcpy(face, m_font.lfFaceName, LF_FACESIZE);
  ::SendDlgItemMessageA(m_hWnd, IDC_FONT_FACES, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(face));
  return TRUE;
}

void CFontDlg::RepaintSample() {
  // There is nothing to repaint until OnInitDialog has attached the sample button.
  if (m_sample.m_hWnd) ::InvalidateRect(m_sample.m_hWnd, nullptr, TRUE);
}

void CFontDlg::OnEffectClicked() {
  // All four boxes are read on a click on one of them, so a weight of 600, shown as not bold,
  // becomes 400 even when only italic is clicked.
  m_font.lfWeight = ::IsDlgButtonChecked(m_hWnd, IDC_FONT_BOLD) ? WEIGHT_BOLD : WEIGHT_NORMAL;
  m_font.lfItalic = ::IsDlgButtonChecked(m_hWnd, IDC_FONT_ITALIC) ? 1 : 0;
  m_font.lfUnderline = ::IsDlgButtonChecked(m_hWnd, IDC_FONT_UNDERLINE) ? 1 : 0;
  m_font.lfStrikeOut = ::IsDlgButtonChecked(m_hWnd, IDC_FONT_STRIKEOUT) ? 1 : 0;
  RepaintSample();
}

void CFontDlg::OnSampleTextChange() {
  char text[256] = "";
  ::GetDlgItemTextA(m_hWnd, IDC_FONT_SAMPLE_TEXT, text, sizeof text);
  std::snprintf(m_sampleText, sizeof m_sampleText, "%.*s", MAX_SAMPLE, text);
  RepaintSample();
}

void CFontDlg::OnFaceChange() {
  // Cleared first, so the name is empty when nothing is selected or the entry is too long.
  // LB_GETTEXT knows no buffer size; the length test leaves room for the terminator.
  std::memset(m_font.lfFaceName, 0, sizeof m_font.lfFaceName);
  const LRESULT selected = ::SendDlgItemMessageA(m_hWnd, IDC_FONT_FACES, LB_GETCURSEL, 0, 0);
  if (selected >= 0 &&
      ::SendDlgItemMessageA(m_hWnd, IDC_FONT_FACES, LB_GETTEXTLEN, static_cast<WPARAM>(selected), 0) < LF_FACESIZE) {
    ::SendDlgItemMessageA(m_hWnd, IDC_FONT_FACES, LB_GETTEXT, static_cast<WPARAM>(selected),
                          reinterpret_cast<LPARAM>(m_font.lfFaceName));
  }
  RepaintSample();
}

bool CFontDlg::Run(CWnd* parent, LOGFONT& font) {
  CFontDlg dialog(parent, font);
  // On Cancel the caller's font is left untouched.
  if (DoModalRefocus(dialog) != IDOK) return false;
  dialog.GetLogFont(font);
  return true;
}
