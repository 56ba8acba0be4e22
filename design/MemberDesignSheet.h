// What every member design sheet shares: the pages that hand their grids' events to the sheet, the restore list that
// Cancel replays, the filter, the all-storeys switch, the walk through the list, and the sheet rolled up to its
// caption while the plan shows a member.
#pragma once

#include <cstdint>
#include <functional>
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

// What the member lists of the design sheets and of the tie-beam dialog share.
// Lists `count` rows afresh, the data of each its member's handle(row), and writes each through fillRow(row), with
// the grid's redrawing off meanwhile.
void FillMemberRows(CGridCtrl& grid, int count, const std::function<int32_t(int)>& handle,
                    const std::function<void(int)>& fillRow);
// Makes the row the grid's one selected row, with the column (the first for none) as its current cell.
void SelectOnlyRow(CGridCtrl& grid, int row, int column);
// Lists again through `rebuild`, which selects the first row: the scroll position, current column and selected row
// from before come back, and the first row gives way to the row kept.
void RebuildKeepingScroll(CGridCtrl& grid, const std::function<void()>& rebuild);
// Asks, in centimetres, a new value for a size held in metres (`metres`). True, with the new size in metres, when the
// answer is a change within 1 to 1000 cm; Cancel, an answer within 1e-7 of zero or the same size keep it, and any
// other answer is refused with the range's message naming `label` (the list's column).
bool AskNewSize(HWND parent, const char* label, double metres, double& answer);
// Regenerates the plan the member stands on.
void RegenerateMemberPlan(CDrawObject* member);

// A sheet rolled up to its caption while the plan shows a member, and given its size back.
class SheetRollUp {
 public:
  // The size Expand gives back.
  void KeepSize(CWnd& window) { window.GetWindowRect(&m_fullRect); }
  void Collapse(CWnd& window);
  void Expand(CWnd& window);
  bool IsCollapsed() const { return m_collapsed; }

 private:
  bool m_collapsed = false;
  CRect m_fullRect;
};

// A design run's progress and messages belong to the sheet while it runs, whichever way the run ends.
class SheetDialogParentScope {
 public:
  explicit SheetDialogParentScope(CWnd* sheet);
  ~SheetDialogParentScope();
  SheetDialogParentScope(const SheetDialogParentScope&) = delete;
  SheetDialogParentScope& operator=(const SheetDialogParentScope&) = delete;
};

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
  bool IsCollapsed() const { return m_rollUp.IsCollapsed(); }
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
  // Lists the members afresh, `count` rows whose data are handle(row), each written by fillRow(row); the list counts
  // as filled and its first row, if any, is selected with its details shown. The sheet forgets the member it showed
  // before it calls this.
  void FillList(int count, const std::function<int32_t(int)>& handle, const std::function<void(int)>& fillRow);
  template <typename Member, typename FillRow>
  void FillList(const std::vector<Member*>& members, FillRow fillRow) {
    FillList(
        static_cast<int>(members.size()), [&members](int row) { return members[static_cast<size_t>(row)]->m_handle; },
        [&members, &fillRow](int row) { fillRow(row, members[static_cast<size_t>(row)]); });
  }
  // Lists the members again (BuildList), keeping the list's scroll position, current column and selected row, and
  // shows that row's details.
  void RebuildKeepingScroll();
  // The member of the list's selected row, or null when no row of the members is selected.
  template <typename Member>
  Member* SelectedMember(const std::vector<Member*>& members) {
    const int row = SelectedListRow();
    return row >= 0 && row < static_cast<int>(members.size()) ? members[static_cast<size_t>(row)] : nullptr;
  }
  int SelectedListRow();
  // After a cell's edit: the row, when it still lists the member, shows it again through fillRow (row, member);
  // then the details of the selected row.
  template <typename Member, typename FillRow>
  void ShowRowAgain(const std::vector<Member*>& members, int row, Member* member, FillRow fillRow) {
    if (row >= 0 && row < static_cast<int>(members.size()) && members[static_cast<size_t>(row)] == member) {
      fillRow(row, member);
      RepaintList();
    }
    RefreshDetails();
  }
  // The list painted again, its row marks asked afresh.
  void RepaintList();
  // Names the member shown after the caption the sheet opened with: "<caption> - <storey>, <name>".
  void ShowMemberCaption(const char* storey, const char* name);
  // The row of a change the user made to the member list's DS marks (`column`) within `count` rows, or -1 for any
  // other notification.
  int UserMarkRow(const CGridNotify* notify, int column, size_t count);
  // The DS bit: bars fixed by the user are kept by the next design. Cancel gives the member's status back.
  void MarkBarsFixed(CDrawObject* member, bool fixed);
  // The row writer's scope: the DS notifications its marks raise are not the user's.
  class RowWriting {
   public:
    explicit RowWriting(CMemberDesignSheet& sheet) : m_sheet(sheet) { m_sheet.m_userMarks = false; }
    ~RowWriting() { m_sheet.m_userMarks = true; }
    RowWriting(const RowWriting&) = delete;
    RowWriting& operator=(const RowWriting&) = delete;

   private:
    CMemberDesignSheet& m_sheet;
  };
  // From now on no DS notification is the user's (the restore list is being written back).
  void IgnoreMarks() { m_userMarks = false; }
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
  // Off while the sheet itself writes a row, so that only the user's clicks on the DS marks count.
  bool m_userMarks = true;

 private:
  void OnFilter();
  void OnStep(int step);
  void RunSettings();

  SheetRollUp m_rollUp;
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
