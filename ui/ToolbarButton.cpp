// Command-bar buttons: the image rule, the stored record, drawing in every state and measuring for the layout.
#include "ui/ToolbarButton.h"

#include <cstring>
#include <vector>

#include "ui/CommandBarMaps.h"
#include "ui/GuiMetrics.h"
#include "ui/ToolbarImages.h"

// Provides the basic command-bar button, whose command id, image index and label can be copied,
// stored, drawn and measured, with neutral answers for the operations that subclasses override.
// Construction, copying and loading pass the image through SetImageIndex, which consults a shared
// map keyed by command, so the command id has to be set before the image. MeasureButton asks the
// layout for a length, and DrawButton later divides the resulting rectangle between picture and
// label. A list of runtime classes, filled through RegisterStoredClass, supplies the button
// classes that AllowStoredClasses permits for an archive.
IMPLEMENT_SERIAL(COrvToolbarButton, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

// Separators are this long along the bar.
constexpr int kSeparatorLength = 8;
// Labels are cut into a drawing buffer of this size before the tab; longer labels are simply cut.
constexpr int kLabelBuffer = 256;

// A function-local static is built on first use, so other source files can register classes during
// static initialisation, in whatever order they are initialised.
std::vector<CRuntimeClass*>& StoredClasses() {
  static std::vector<CRuntimeClass*> classes;
  return classes;
}

int TextWidth(CDC* pDC, const CString& text) {
  SIZE size{0, 0};
  // The width depends on the font currently selected in the DC, so the caller has to select the
  // label font before measuring or drawing.
  if (!text.IsEmpty()) GetTextExtentPoint32A(pDC->GetSafeHdc(), text, text.GetLength(), &size);
  return size.cx;
}

}  // namespace

// A null text gives an empty string, and later ampersands stay: "A&B&C" becomes "AB&C".
CString RemoveFirstAmpersand(LPCTSTR text) {
  CString result(text ? text : "");
  const int at = result.Find('&');
  if (at >= 0) result.Delete(at, 1);
  return result;
}

// Construction and the image rule

COrvToolbarButton::COrvToolbarButton() = default;

COrvToolbarButton::COrvToolbarButton(UINT commandId, int image, LPCTSTR text)
    : m_commandId(commandId), m_text(text ? text : "") {
  SetImageIndex(image);
}

COrvToolbarButton::~COrvToolbarButton() = default;

// Command 0, a separator or empty entry, bypasses the map and simply keeps the index it is given.
void COrvToolbarButton::SetImageIndex(int image) {
  if (m_commandId != 0) {
    if (image == -1)
      image = g_commandImages.GetCommandImage(m_commandId);
    else
      g_commandImages.SetCommandImage(m_commandId, image);
  }
  m_image = image;
}

void COrvToolbarButton::CopyButton(const COrvToolbarButton* source) {
  if (!source || source == this) return;
  m_commandId = source->m_commandId;
  m_style = source->m_style;
  // Comes after the command id is copied, because the map is keyed by it. The rectangle is not
  // copied, since it describes the place on the source's own bar.
  SetImageIndex(source->m_image);
  m_text = source->m_text;
  m_showText = source->m_showText;
  m_showImage = source->m_showImage;
  m_wrap = source->m_wrap;
}

// The stored record: command id (32 bits), image index (32 bits), text (archive string), show text and show image
// (32-bit BOOLs), style (32 bits). The rectangle and the wrap flag are the layout's and are not stored.
void COrvToolbarButton::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<unsigned>(m_commandId);
    ar << static_cast<int>(m_image);
    ar << m_text;
    ar << static_cast<int>(m_showText);
    ar << static_cast<int>(m_showImage);
    ar << static_cast<unsigned>(m_style);
  } else {
    unsigned command = 0, style = 0;
    int image = -1, showText = 0, showImage = 1;
    // The record has no field names, so these reads must follow the order and the 32-bit types of
    // the writes above.
    ar >> command;
    ar >> image;
    ar >> m_text;
    ar >> showText;
    ar >> showImage;
    ar >> style;
    m_commandId = command;
    m_showText = showText;
    m_showImage = showImage;
    // A check is a state of the moment, not part of the bar's contents.
    m_style = style & ~TBBS_CHECKED;
    // Has to follow the assignment of m_commandId: with an id of 0 the map would be skipped and a
    // stored -1 would stay -1.
    SetImageIndex(image);
  }
}

void COrvToolbarButton::RegisterStoredClass(CRuntimeClass* buttonClass) {
  // Only button classes may ever be created from stored or dragged data.
  if (!buttonClass || !buttonClass->IsDerivedFrom(RUNTIME_CLASS(COrvToolbarButton))) return;
  auto& classes = StoredClasses();
  for (CRuntimeClass* c : classes)
    if (c == buttonClass) return;
  classes.push_back(buttonClass);
}

void COrvToolbarButton::AllowStoredClasses(CArchive& ar) {
  ar.AllowClass(RUNTIME_CLASS(COrvToolbarButton));
  for (CRuntimeClass* c : StoredClasses()) ar.AllowClass(c);
}

// Base behaviour of the overridable operations

BOOL COrvToolbarButton::ClickButton(CWnd*, BOOL) { return FALSE; }
void COrvToolbarButton::SetParentBar(CWnd*) {}
void COrvToolbarButton::OnPositionChanged() {}
void COrvToolbarButton::SetButtonWidth(int) {}
HWND COrvToolbarButton::GetControlWindow() const { return nullptr; }
BOOL COrvToolbarButton::IsResizable() const { return FALSE; }
BOOL COrvToolbarButton::OnControlNotify(UINT) { return FALSE; }
void COrvToolbarButton::OnShownInCustomizer() {}
HBRUSH COrvToolbarButton::GetControlBrush(CDC*, UINT) { return nullptr; }
BOOL COrvToolbarButton::OnDoubleClick(CWnd*) { return FALSE; }
BOOL COrvToolbarButton::IsStorable() const { return TRUE; }
BOOL COrvToolbarButton::DrawsHotBorder() const { return TRUE; }
void COrvToolbarButton::ClosePopup() {}

// Drawing

void COrvToolbarButton::DrawButton(CDC* pDC, const CRect& rect, CToolbarImages* images, BOOL horizontal,
                                   BOOL customizing, BOOL hot) {
  if (!pDC) return;
  const GuiMetrics& gm = g_guiMetrics;
  pDC->FillSolidRect(&rect, gm.clrBtnFace);
  const BOOL checkedLook = (m_style & (TBBS_CHECKED | TBBS_INDETERMINATE)) != 0;
  // An indeterminate button gets the dithered background of a checked one but is not shifted as if
  // pressed; while customizing, neither is applied.
  const BOOL pressedLook = !customizing && (m_style & (TBBS_CHECKED | TBBS_PRESSED)) != 0;
  if (!customizing) {
    if (!hot && checkedLook) {
      CRect inner = rect;
      inner.DeflateRect(gm.cxBorder, gm.cyBorder);
      (images ? images : &g_toolbarImages)->FillDitheredRect(pDC, inner);
    }
    if (DrawsHotBorder()) {
      if (m_style & (TBBS_CHECKED | TBBS_PRESSED))
        pDC->Draw3dRect(&rect, gm.clrBtnShadow, gm.clrBtnHighlight);
      else if (hot && !(m_style & (TBBS_CHECKED | TBBS_DISABLED | TBBS_INDETERMINATE)))
        pDC->Draw3dRect(&rect, gm.clrBtnHighlight, gm.clrBtnShadow);
    }
  }

  const CSize imageSize = images ? images->GetImageSize() : CSize(0, 0);
  const BOOL label = m_showText && !m_text.IsEmpty();
  // The label takes its width plus 6 pixels from the picture's area. On a horizontal button 80
  // wide with a 40-pixel label, 80 - 46 = 34 remain, so a 16-pixel picture starts at (34 - 16 - 1)
  // / 2 = 8 and the text at 6 + 16 + 3 = 25.
  const int textExtent = label ? TextWidth(pDC, RemoveFirstAmpersand(m_text)) + 6 : 0;
  const int areaWidth = horizontal ? rect.Width() - textExtent : rect.Width();
  const int areaHeight = horizontal ? rect.Height() : rect.Height() - textExtent;

  // 6 is the margin along the bar; the coordinate across it is replaced below to centre the line.
  // A vertical label is turned, so its line height then runs across the button.
  int textX = 6, textY = 6;
  if (label) {
    TEXTMETRICA tm{};
    GetTextMetricsA(pDC->GetSafeHdc(), &tm);
    if (horizontal)
      textY = (areaHeight - tm.tmHeight) / 2;
    else
      textX = (areaWidth - tm.tmHeight) / 2;
  }
  int imageX = (areaWidth - imageSize.cx - 1) / 2;
  int imageY = (areaHeight - imageSize.cy) / 2;
  if (pressedLook) {
    ++imageX;
    ++imageY;
    ++textX;
    // On a vertical bar textY counts upward from the bottom edge, so taking 1 away moves the label
    // down, in the same direction as the picture.
    textY += horizontal ? 1 : -1;
  }

  const BOOL imageShown = m_showImage && m_image >= 0;
  if (imageShown && images) {
    const BOOL pressed = (m_style & TBBS_PRESSED) != 0;
    const BOOL disabled = (m_style & TBBS_DISABLED) != 0;
    // A pressed or customized button gets this plain picture alone. A disabled one that is neither
    // gets only the state picture below, and an enabled one gets both, the state over the plain.
    if (pressed || !disabled || customizing)
      images->Draw(pDC, rect.left, rect.top, imageX, imageY, m_image, FALSE, FALSE, FALSE);
    if (!customizing && !pressed)
      images->Draw(pDC, rect.left, rect.top, imageX, imageY, m_image, !hot && checkedLook, disabled,
                   (m_style & TBBS_INDETERMINATE) != 0);
  }

  if (label) {
    if (imageShown) {
      if (horizontal)
        textX += imageSize.cx + 3;
      else
        textY += 3;
    }
    CRect textRect = rect;
    textRect.left += textX;
    if (horizontal) {
      textRect.top += textY;
    } else {
      // The vertical font runs upward from the bottom of the button.
      textRect.top = rect.bottom - textY;
      textRect.bottom = rect.top;
    }
    char buffer[kLabelBuffer];
    // strncpy writes no terminator when the label fills the count, hence the explicit one. The cut
    // at the tab leaves out the accelerator, so "Save\tCtrl+S" draws "Save"; the '&' stays in for
    // DrawText to underline the mnemonic.
    std::strncpy(buffer, m_text, kLabelBuffer - 1);
    buffer[kLabelBuffer - 1] = '\0';
    if (char* tab = std::strchr(buffer, '\t')) *tab = '\0';
    const COLORREF colour = (!customizing && (m_style & TBBS_DISABLED)) ? gm.clrGrayText : gm.clrBtnText;
    const COLORREF oldColour = pDC->SetTextColor(colour);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    // The vertical rectangle has its top below its bottom, so clipping to it is switched off.
    DrawTextA(pDC->GetSafeHdc(), buffer, -1, &textRect, DT_SINGLELINE | (horizontal ? 0 : DT_NOCLIP));
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldColour);
  }
}

// Measuring

CSize COrvToolbarButton::MeasureButton(CDC* pDC, CSize defaultSize, BOOL horizontal) {
  if (IsSeparator())
    return horizontal ? CSize(kSeparatorLength, defaultSize.cy) : CSize(defaultSize.cx, kSeparatorLength);
  CSize size = defaultSize;
  // The reference picks the dimension along the bar, so one path serves both orientations. Without
  // a picture the default length is dropped: a 40-pixel label then measures 0 + 12 + 40 = 52, and
  // with a picture in a 23-pixel default 75.
  LONG& along = horizontal ? size.cx : size.cy;
  if (!m_showImage || m_image < 0) along = 0;
  if (m_showText && !m_text.IsEmpty() && pDC) along += TextWidth(pDC, RemoveFirstAmpersand(m_text)) + 12;
  return size;
}
