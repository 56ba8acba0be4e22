// What every member design sheet shares: the pages that hand their grids' events to the sheet, the restore list that
// Cancel replays, the filter, the all-storeys switch, the walk through the list, and the sheet rolled up to its
// caption while the plan shows a member.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/LinkedList.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/framework.h"
#include "ui/BaseSheet.h"

class CDrawObject;
class CDrawingWnd;
class CGridCtrl;
class CGridNotify;
class CMemberDesignSheet;

// A page of a design sheet: its grids' row changes, double-clicks and cell notifications go to the sheet.
class CDesignSheetPage : public COrvPropertyPage {
 public:
  CDesignSheetPage(UINT templateId, CMemberDesignSheet* sheet);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CMemberDesignSheet* m_sheet;
};

// The modal sheet of one member family. A family's sheet builds its list, fills its pages, acts on a double-clicked
// cell, runs its design and its parameters dialog; this base keeps the rest. Values the sheet changes are saved to
// the restore list first; Cancel writes them back, newest first, and regenerates the plan.
class CMemberDesignSheet : public CBaseSheet {
  DECLARE_DYNAMIC(CMemberDesignSheet)

 public:
  CMemberDesignSheet(UINT captionId, int* rememberedPage, CDrawingWnd* window);
  ~CMemberDesignSheet() override;

  // Runs the sheet; Cancel (or the caption's close box) restores every saved value.
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;

  // Grid events from the pages.
  virtual void OnGridRowChange(UINT gridId);
  virtual void OnGridDoubleClick(UINT gridId);
  virtual LRESULT OnGridNotify(CGridNotify* notify);

  // The list: rebuilt from the project, and the details of its selected row shown.
  virtual void BuildList() = 0;
  virtual void RefreshDetails() = 0;
  // The action of a double-click on the member list's current cell.
  virtual void OnCellAction() = 0;
  // "Betonarme" and "Ayarlar".
  virtual void OnDesign() = 0;
  virtual void OnSettings() = 0;
  virtual CGridCtrl& ListGrid() = 0;
  // The hints the filter dialog offers.
  virtual int32_t FilterMode() const = 0;

  // Writes the restore list back and regenerates the plan.
  void OnCancel();
  // A double-click on the caption of the open sheet: the family's action (the default: the current cell's).
  virtual void OnCaptionDoubleClick() { OnCellAction(); }
  // Rolls the sheet up to its caption with the member's plan zoomed to it; Expand gives it its size back.
  void Collapse(CDrawObject* member);
  void Expand();
  bool IsCollapsed() const { return m_collapsed; }
  // Selects the row (within the list) of the member list and shows its details.
  void SelectRow(int row);
  // Makes the row the one selected row of the member list, with the column as its current cell.
  void SelectListRow(int row, int column);

  CDrawingWnd* GetOwnWindow() const { return m_window; }
  CLinkedList* GetRestoreList() { return &m_restoreList; }
  const CLinkedList* GetFilter() const { return &m_filter; }
  bool IsOneStorey() const { return m_oneStorey; }
  bool IsListFilled() const { return m_listFilled; }

 protected:
  // Adds the button row's extra buttons: the all-storeys box (its command and caption the family's), then "<<",
  // ">>", "Filtre" (unless the family has no filter), the family's parameters command as "Ayarlar", and "Betonarme",
  // read from left to right. A sheet of its own plan only passes 0 for the box and has none.
  void AddSheetButtons(UINT allStoreysId, UINT allStoreysCaptionId, UINT settingsId, bool filter = true);
  // The caption the sheet had when it opened.
  const char* GetOpenCaption() const { return m_openCaption; }
  // Regenerates the plans the sheet's members stand on: the own one, or every storey's with all storeys listed.
  void RegeneratePlans();
  // Adds only "<<" and ">>", read from left to right, for the sheets without a design of their own.
  void AddStepButtons();
  // Puts back what the saved values need before they are written back (the default: nothing).
  virtual void BeforeRestore() {}
  // Stores what the written-back values stand for (the default: nothing; they are the members' own fields).
  virtual void AfterRestore() {}

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnNcLButtonDblClk(UINT hitTest, CPoint point);
  DECLARE_MESSAGE_MAP()

 protected:
  CDrawingWnd* m_window;
  CLinkedList m_restoreList;  // CSavedValue records, oldest first
  CLinkedList m_filter;       // CFilterCondition records
  bool m_onlySelected = true;
  bool m_oneStorey = true;
  bool m_listFilled = false;
  UINT m_allStoreysId = 0;
  UINT m_settingsId = 0;

 private:
  void OnFilter();
  void OnStep(int step);
  void RunSettings();

  bool m_collapsed = false;
  CRect m_fullRect;
  char m_openCaption[256] = {};
};

// What a sheet lists before it orders its rows: the selected members of the storey (or, with `oneStorey` off, of every
// storey), or all of them when nothing is selected. `collect` (window, selected, members) adds one window's members.
// Returns whether the list holds the selected members only.
template <typename Member, typename Collect>
bool CollectSheetMembers(CDrawingWnd* own, bool oneStorey, Collect collect, std::vector<Member*>& members) {
  CProject* project = GetOpenProject();
  bool selected = true;
  for (int pass = 0; pass < 2 && members.empty(); ++pass) {
    selected = pass == 0;
    if (oneStorey || !project) {
      collect(own, selected, members);
    } else {
      for (int32_t i = 0; i < project->GetStoryCount(); ++i)
        if (CStory* story = project->GetStory(i)) collect(story->GetWindow(), selected, members);
    }
  }
  return selected;
}
