// The name and size texts of the structural settings sheets: their style (heights, colours, fonts, offsets) and
// where they are written, one page class for every sheet that edits them.
#pragma once

#include <cstdint>

#include "platform/framework.h"
#include "ui/BaseSheet.h"
#include "ui/ColorButton.h"
#include "ui/FontButton.h"
#include "ui/NumericEdit.h"

// The items of the style group on a page; an offset item of 0 means the page has no such field.
struct CTextStyleItems {
  int nameHeight, nameColor, nameFont, nameOffsetX, nameOffsetY;
  int sizeHeight, sizeColor, sizeFont, sizeOffsetX, sizeOffsetY;
};

// A settings block's style fields; the offsets are null for a block without them.
struct CTextStyleFields {
  LOGFONTA* nameFont;
  double* nameHeight;
  int32_t* nameColor;
  double* nameOffsetX;
  double* nameOffsetY;
  LOGFONTA* sizeFont;
  double* sizeHeight;
  int32_t* sizeColor;
  double* sizeOffsetX;
  double* sizeOffsetY;
};

// The style fields of a member block (columns, beams, tie beams, strip foundations), which all name them alike.
template <class Block>
CTextStyleFields MemberTextStyle(Block& b) {
  return {&b.m_nameFont, &b.m_nameTextHeight, &b.m_nameTextColor, &b.m_nameOffsetX, &b.m_nameOffsetY,
          &b.m_sizeFont, &b.m_sizeTextHeight, &b.m_sizeTextColor, &b.m_sizeOffsetX, &b.m_sizeOffsetY};
}

// The items of the placement group: which side the name and the size go to, the combined text's check box and the
// four corners of the combined text (start left, start right, end left, end right).
struct CTextPlacementItems {
  int nameLeft, nameRight, sizeLeft, sizeRight, combined;
  int corners[4];
};

struct CTextPlacementFields {
  BYTE* nameOnLeft;
  BYTE* sizeOnLeft;
  BYTE* combined;
  int32_t* combinedPosition;
};

template <class Block>
CTextPlacementFields MemberTextPlacement(Block& b) {
  return {&b.m_nameOnLeft, &b.m_sizeOnLeft, &b.m_combined, &b.m_combinedPosition};
}

// A page with the style group, the placement group or both. It fills them from its block when it opens and writes
// them back on OK (the numbers read an empty field as 0; a placement with no corner checked stays as it was).
// Derived pages name the block's fields, looked up at each use since the settings records may be replaced while the
// program runs, and add their own items around the base's opening and OK.
class CMemberTextsPage : public COrvPropertyPage {
 public:
  // A null group is not on the page; the style numbers accept `characters`.
  CMemberTextsPage(UINT templateId, const CTextStyleItems* style, const CTextPlacementItems* placement,
                   const char* characters);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // The font buttons keep the chosen fonts until OK.
  CFontButton m_nameFont;
  CFontButton m_sizeFont;

 protected:
  virtual CTextStyleFields StyleFields() { return {}; }
  virtual CTextPlacementFields PlacementFields() { return {}; }

 private:
  const CTextStyleItems* m_styleItems;
  const CTextPlacementItems* m_placementItems;
  const char* m_characters;
  CNumericEdit m_edits[6];
  CColorButton m_nameColor;
  CColorButton m_sizeColor;
  BYTE m_combined = 0;  // the check box between opening and OK
};
