// "Kat Parametreleri": every storey's load-analysis values, wind and soil loads and irregularity flags, one grid
// row per storey on each of three pages.
#pragma once

#include "platform/framework.h"
#include "ui/BaseSheet.h"
#include "ui/GridCtrl.h"

class CStory;

// A page whose rows go back into the storeys on OK: it asks before stale results go (a refusal keeps the sheet
// open and the storeys as they were), commits a cell edit still open, then stores every row.
class CStoryEditPage : public COrvPropertyPage {
 public:
  explicit CStoryEditPage(UINT templateId) : COrvPropertyPage(templateId) {}

  BOOL OnApply() override;
  void OnOK() override;

  CGridCtrl m_grid;

 protected:
  virtual void StoreRow(int row, CStory* story) = 0;
};

// "Kat Parametreleri": extents, live-load factor, weights, the earthquake forces (shown only: the earthquake
// analysis alone sets them), centre, index text and report mark.
class CStoryValuesPage : public CStoryEditPage {
 public:
  CStoryValuesPage();

  BOOL OnInitDialog() override;

 protected:
  void StoreRow(int row, CStory* story) override;
};

// "Rüzgar-Toprak": the storey values of the wind cases W1 to W4 and the soil cases H1 to H4.
class CStoryLoadsPage : public CStoryEditPage {
 public:
  CStoryLoadsPage();

  BOOL OnInitDialog() override;

 protected:
  void StoreRow(int row, CStory* story) override;
};

// "Düzensizlikler": the six irregularity flags of every storey, refreshed by the drift and torsion check and only
// shown.
class CStoryIrregularityPage : public COrvPropertyPage {
 public:
  CStoryIrregularityPage();

  BOOL OnInitDialog() override;

  CGridCtrl m_grid;
};

// The sheet edits the open project's storeys in place; pages store their rows only when OK is accepted.
class CStoryParamsSheet : public CBaseSheet {
 public:
  explicit CStoryParamsSheet(CWnd* parent);

  CStoryValuesPage m_values;
  CStoryLoadsPage m_loads;
  CStoryIrregularityPage m_irregularity;
};
