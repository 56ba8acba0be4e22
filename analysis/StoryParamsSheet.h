// "Kat Parametreleri": every storey's load-analysis values, wind and soil loads and irregularity flags, one grid
// row per storey on each of three pages.
#pragma once

#include <string>
#include <vector>

#include "platform/framework.h"
#include "ui/BaseSheet.h"
#include "ui/GridCtrl.h"

class CStory;

// A page whose rows go back into the storeys on OK: it commits a cell edit still open and, when a cell differs from
// what the page opened with, asks before stale results go (a refusal keeps the sheet open and the storeys as they
// were) and stores every row. A page left as it opened keeps the storeys and their results untouched.
class CStoryEditPage : public COrvPropertyPage {
 public:
  explicit CStoryEditPage(UINT templateId) : COrvPropertyPage(templateId) {}

  BOOL OnApply() override;
  void OnOK() override;

  // Whether a cell that OK stores now holds another value (another number, text or mark) than when the page opened.
  bool Changed() const;

  CGridCtrl m_grid;

 protected:
  // What OK takes from a column: nothing, a number (compared by its value) or a text or mark.
  enum class Stored { NOTHING, NUMBER, TEXT };
  virtual void StoreRow(int row, CStory* story) = 0;
  virtual Stored StoredFrom(int column) const = 0;
  // Keeps what the cells show, once the page has filled them.
  void RememberCells();

 private:
  struct ShownCell {
    std::string text;
    BYTE mark = 0;
  };
  ShownCell CellAt(int row, int column) const;
  // Ends a cell edit still open: the grid takes its text.
  void CommitEdit();

  std::vector<ShownCell> m_opened;  // row by row
  int m_openedRows = 0;
};

// "Kat Parametreleri": extents, live-load factor, weights, the earthquake forces (shown only: the earthquake
// analysis alone sets them), centre, index text and report mark.
class CStoryValuesPage : public CStoryEditPage {
 public:
  CStoryValuesPage();

  BOOL OnInitDialog() override;

 protected:
  void StoreRow(int row, CStory* story) override;
  Stored StoredFrom(int column) const override;
};

// "Rüzgar-Toprak": the storey values of the wind cases W1 to W4 and the soil cases H1 to H4.
class CStoryLoadsPage : public CStoryEditPage {
 public:
  CStoryLoadsPage();

  BOOL OnInitDialog() override;

 protected:
  void StoreRow(int row, CStory* story) override;
  Stored StoredFrom(int column) const override;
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
