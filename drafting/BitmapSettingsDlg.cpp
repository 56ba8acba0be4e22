// "Bitmap Ayarları": the file, width and height of new bitmap objects, with a preview of the chosen picture and
// the height kept in the picture's proportions to the width.
#include "drafting/BitmapSettingsDlg.h"

#include <cmath>
#include <cstring>

#include "foundation/FileUtils.h"
#include "model/ObjectSettings.h"
#include "resources/drafting.h"
#include "ui/DialogItems.h"
#include "ui/OrvFileDlg.h"

namespace {

// Copies as much of `path` as the field holds, always ending it.
template <size_t N>
void CopyPath(char (&field)[N], LPCSTR path) {
  // One byte stays free for the zero: with a field of 8 and a path of 10 characters, 7 are copied
  // and field[7] ends them. A null path gives an empty string.
  const size_t length = path ? strnlen(path, N - 1) : 0;
  if (length) std::memcpy(field, path, length);
  field[length] = '\0';
}

}  // namespace

// The preview

BEGIN_MESSAGE_MAP(CBitmapPreviewButton, CButton)
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

CBitmapPreviewButton::CBitmapPreviewButton() = default;
CBitmapPreviewButton::~CBitmapPreviewButton() = default;

void CBitmapPreviewButton::SetPath(LPCSTR path) {
  // The old picture goes first, so a path without a file leaves the preview empty instead of
  // showing the previous picture. The path is kept in either case.
  m_picture.reset();
  CopyPath(m_path, path);
  if (FileExists(m_path)) m_picture = std::make_unique<CDib>(m_path);
  // The path may be set before the control has a window; then there is nothing to repaint.
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

bool CBitmapPreviewButton::HasPicture() const {
  // Demanding positive sizes here lets FollowWidth divide by the picture's width.
  return m_picture && !m_picture->IsLoadFailed() && m_picture->GetWidth() > 0 && m_picture->GetHeight() > 0;
}

void CBitmapPreviewButton::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item) return;
  HDC dc = item->hDC;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  // The saved state lets RestoreDC at the end remove the clipping from a device context that
  // belongs to the caller.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
  // The picture is painted before the frame, so that the frame's lines stay visible on top of it.
  if (m_picture) m_picture->DrawFit(dc, 0, 0, client.right, client.bottom);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  MoveToEx(dc, client.left, client.top, nullptr);
  // The client's right and bottom lie just outside the area: at a width of 200 the last visible
  // column is 199.
  LineTo(dc, client.right - 1, client.top);
  LineTo(dc, client.right - 1, client.bottom - 1);
  LineTo(dc, client.left, client.bottom - 1);
  LineTo(dc, client.left, client.top);
  // A pen must not be deleted while it is selected, so the old one goes back in first.
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  RestoreDC(dc, saved);
}

// The dialog

BEGIN_MESSAGE_MAP(CBitmapSettingsDlg, CBaseDialog)
ON_BN_CLICKED(IDC_BITMAP_PREVIEW, OnPreviewClicked)
ON_BN_CLICKED(IDC_BITMAP_KEEP_RATIO, OnKeepRatioClicked)
ON_EN_CHANGE(IDC_BITMAP_WIDTH, OnWidthChanged)
END_MESSAGE_MAP()

CBitmapSettingsDlg::CBitmapSettingsDlg(CWnd* parent) : CBaseDialog(parent, IDD_BITMAP_SETTINGS) {}

CBitmapSettingsDlg::~CBitmapSettingsDlg() = default;

BOOL CBitmapSettingsDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  // Digits and the point are the only characters accepted, so no minus sign can be typed.
  m_width.SubclassWithChars(this, IDC_BITMAP_WIDTH, "0123456789.");
  m_height.SubclassWithChars(this, IDC_BITMAP_HEIGHT, "0123456789.");
  if (!g_objectSettings) return TRUE;
  CBitmapSettings& settings = g_objectSettings->m_bitmap;
  // The fields are filled before the preview has a picture, so the stored height is shown as it is.
  SetDlgItemDouble(this, IDC_BITMAP_WIDTH, settings.m_width);
  SetDlgItemDouble(this, IDC_BITMAP_HEIGHT, settings.m_height);
  // Any stored value other than 0 counts as on, and is written back below as exactly 1.
  const bool keep = settings.m_keepRatio != 0;
  ::CheckDlgButton(m_hWnd, IDC_BITMAP_KEEP_RATIO, keep ? BST_CHECKED : BST_UNCHECKED);
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_BITMAP_HEIGHT), keep ? FALSE : TRUE);
  settings.m_keepRatio = keep ? 1 : 0;
  m_preview.SubclassDlgItem(IDC_BITMAP_PREVIEW, this);
  m_preview.SetPath(settings.m_path);
  return TRUE;
}

void CBitmapSettingsDlg::FollowWidth() {
  if (!m_preview.HasPicture()) return;
  const double width = GetEditDouble(::GetDlgItem(m_hWnd, IDC_BITMAP_WIDTH));
  // Written as a negation so that a NaN also returns here. An empty or zero width leaves the
  // height alone instead of setting it to 0.
  if (!(std::fabs(width) > 1e-7)) return;
  const CDib& picture = *m_preview.GetPicture();
  // A picture of 800 by 600 pixels with a width of 4 gives a height of 4 * 600 / 800 = 3.
  SetDlgItemDouble(this, IDC_BITMAP_HEIGHT, width * picture.GetHeight() / picture.GetWidth());
}

void CBitmapSettingsDlg::OnWidthChanged() { FollowWidth(); }

void CBitmapSettingsDlg::OnKeepRatioClicked() {
  const bool keep = ::IsDlgButtonChecked(m_hWnd, IDC_BITMAP_KEEP_RATIO) == BST_CHECKED;
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_BITMAP_HEIGHT), keep ? FALSE : TRUE);
  // Switching on fits the height to the present width at once; switching off only unlocks the
  // field and leaves its value.
  if (keep) FollowWidth();
  // Written at once: "İptal" keeps the choice.
  if (g_objectSettings) g_objectSettings->m_bitmap.m_keepRatio = keep ? 1 : 0;
}

void CBitmapSettingsDlg::OnPreviewClicked() {
  COrvFileDlg chooser(TRUE, "bmp", nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                      "BMP Dosyaları (*.bmp)|*.bmp|", this);
  chooser.m_ofn.lpstrTitle = "BMP Yükle";
  // Cancelling the chooser keeps the picture and path shown so far.
  if (DoModalRefocus(chooser) != IDOK) return;
  // The chosen path waits in the preview; the settings receive it only in OnOK.
  m_preview.SetPath(chooser.GetPathName());
}

void CBitmapSettingsDlg::OnOK() {
  if (g_objectSettings) {
    CBitmapSettings& settings = g_objectSettings->m_bitmap;
    // Width and height go straight from the edit fields into the shared settings, from which
    // CBitmapObject::LoadDefaults fills new objects.
    GetDlgItemDouble(this, IDC_BITMAP_WIDTH, settings.m_width, 1);
    GetDlgItemDouble(this, IDC_BITMAP_HEIGHT, settings.m_height, 1);
    CopyPath(settings.m_path, m_preview.GetPath());
  }
  CBaseDialog::OnOK();
}
