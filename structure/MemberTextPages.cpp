// The name and size texts of the structural settings sheets: their style (heights, colours, fonts, offsets) and
// where they are written, one page class for every sheet that edits them.
#include "structure/MemberTextPages.h"

#include "ui/DialogItems.h"

namespace {

// The style numbers in one order: item and field.
struct StyleNumber {
  // 0 when the sheet has no such field; the entry is then skipped on loading and on storing, as it
  // is with a null field pointer.
  int item;
  double* field;
};

// The index of an entry is also the index of its edit control in m_edits. Loading and storing both
// build the table here, so each number goes back to the field it came from.
void StyleNumbers(const CTextStyleItems& items, const CTextStyleFields& fields, StyleNumber (&numbers)[6]) {
  numbers[0] = {items.nameHeight, fields.nameHeight};
  numbers[1] = {items.nameOffsetX, fields.nameOffsetX};
  numbers[2] = {items.nameOffsetY, fields.nameOffsetY};
  numbers[3] = {items.sizeHeight, fields.sizeHeight};
  numbers[4] = {items.sizeOffsetX, fields.sizeOffsetX};
  numbers[5] = {items.sizeOffsetY, fields.sizeOffsetY};
}

}  // namespace

// Either table may be null, which leaves that half of the page out. The tables are read again when
// the dialog opens and on OK, so they must outlive the page.
CMemberTextsPage::CMemberTextsPage(UINT templateId, const CTextStyleItems* style, const CTextPlacementItems* placement,
                                   const char* characters)
    : COrvPropertyPage(templateId), m_styleItems(style), m_placementItems(placement), m_characters(characters) {}

void CMemberTextsPage::DoDataExchange(CDataExchange* pDX) {
  COrvPropertyPage::DoDataExchange(pDX);
  // Only the combined check goes through the data exchange; the other controls are filled in
  // OnInitDialog and read back in OnOK.
  if (m_placementItems) DDXCheckByte(pDX, m_placementItems->combined, m_combined);
}

BOOL CMemberTextsPage::OnInitDialog() {
  // Must come before the base call, whose data exchange writes m_combined to the check box; set
  // later, the box would show the old value.
  if (m_placementItems) m_combined = *PlacementFields().combined;
  COrvPropertyPage::OnInitDialog();
  if (m_styleItems) {
    const CTextStyleItems& items = *m_styleItems;
    const CTextStyleFields fields = StyleFields();
    StyleNumber numbers[6];
    StyleNumbers(items, fields, numbers);
    for (int i = 0; i < 6; ++i) {
      if (!numbers[i].item || !numbers[i].field) continue;
      m_edits[i].SubclassWithChars(this, numbers[i].item, m_characters);
      SetDlgItemDouble(this, numbers[i].item, *numbers[i].field);
    }
    // Colours and fonts are not tested for absence as the numbers are: a sheet that passes a style
    // table must supply both colour and both font items with their fields.
    m_nameColor.Attach(this, items.nameColor);
    m_sizeColor.Attach(this, items.sizeColor);
    m_nameFont.SubclassDlgItem(items.nameFont, this);
    m_sizeFont.SubclassDlgItem(items.sizeFont, this);
    m_nameFont.m_font = *fields.nameFont;
    m_sizeFont.m_font = *fields.sizeFont;
    m_nameColor.SetColorIndex(*fields.nameColor);
    m_sizeColor.SetColorIndex(*fields.sizeColor);
  }
  if (m_placementItems) {
    const CTextPlacementItems& items = *m_placementItems;
    const CTextPlacementFields fields = PlacementFields();
    ::CheckDlgButton(m_hWnd, *fields.nameOnLeft ? items.nameLeft : items.nameRight, BST_CHECKED);
    ::CheckDlgButton(m_hWnd, *fields.sizeOnLeft ? items.sizeLeft : items.sizeRight, BST_CHECKED);
    // A stored position outside 0 to 3 leaves all four corner buttons unchecked.
    for (int i = 0; i < 4; ++i)
      ::CheckDlgButton(m_hWnd, items.corners[i], i == *fields.combinedPosition ? BST_CHECKED : BST_UNCHECKED);
  }
  return TRUE;
}

void CMemberTextsPage::OnOK() {
  if (m_styleItems) {
    const CTextStyleFields fields = StyleFields();
    StyleNumber numbers[6];
    StyleNumbers(*m_styleItems, fields, numbers);
    for (const StyleNumber& number : numbers) {
      // The same test as on loading, so a number the sheet does not show is neither zeroed nor
      // read.
      if (!number.item || !number.field) continue;
      *number.field = 0;
      GetDlgItemDouble(this, number.item, *number.field, 0);
    }
    *fields.nameFont = m_nameFont.m_font;
    *fields.sizeFont = m_sizeFont.m_font;
    *fields.nameColor = m_nameColor.GetColorIndex();
    *fields.sizeColor = m_sizeColor.GetColorIndex();
  }
  if (m_placementItems) {
    const CTextPlacementItems& items = *m_placementItems;
    const CTextPlacementFields fields = PlacementFields();
    *fields.nameOnLeft = ::IsDlgButtonChecked(m_hWnd, items.nameLeft) ? 1 : 0;
    *fields.sizeOnLeft = ::IsDlgButtonChecked(m_hWnd, items.sizeLeft) ? 1 : 0;
    // With no corner checked the stored position stays as it was, so a value outside 0 to 3
    // survives OK until a corner is picked.
    for (int i = 0; i < 4; ++i)
      if (::IsDlgButtonChecked(m_hWnd, items.corners[i])) *fields.combinedPosition = i;
    // The check comes back only now: leaving the page for another must not store it before OK.
    UpdateData(TRUE);
    *fields.combined = m_combined;
  }
  COrvPropertyPage::OnOK();
}
