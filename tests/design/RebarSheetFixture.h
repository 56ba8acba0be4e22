// What the design sheet tests share: the designed building, a sheet run modally over a plan with a script, the
// user's clicks on its buttons and member list, the answers to its bar and number prompts, and the texts they read.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/Story.h"
#include "platform/graphics/Surface.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowCapture.h"
#include "resources/shared.h"
#include "resources/ui.h"
#include "tests/analysis/DesignedBuildingFixture.h"
#include "ui/GridCtrl.h"

namespace orv::testing {

inline std::string GridCellText(const CGridCtrl& grid, int row, int column) {
  char text[128] = {};
  grid.GetCellText(row, column, text, sizeof text);
  return text;
}

inline std::string DialogItemText(HWND window, int item) {
  char text[512] = {};
  ::GetDlgItemTextA(window, item, text, sizeof text);
  return text;
}

inline std::string WindowCaption(HWND window) {
  char text[512] = {};
  ::GetWindowTextA(window, text, sizeof text);
  return text;
}

// The number as the C library writes it with the format.
inline std::string FormatNumber(const char* format, double value) {
  char text[128];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// `Sheet` is the design sheet under test; it has a member list page `m_list` and `ListGrid()`.
template <class Sheet>
class RebarSheetTest : public DesignedBuildingTest {
 protected:
  void SetUp() override {
    DesignedBuildingTest::SetUp();
    ASSERT_TRUE(DesignBuilding());
  }

  CDrawingWnd* Plan(int32_t storey) const { return LoadsTest::Storey(storey)->GetWindow(); }

  // Runs the sheet made from the arguments; the script works it, then OK (or Cancel) ends it unless the script did.
  template <class... Args>
  static INT_PTR RunSheet(const std::function<void(Sheet&)>& script, bool ok, Args&&... args) {
    Sheet sheet(std::forward<Args>(args)...);
    ScriptModalDialog([&](HWND) {
      script(sheet);
      if (::IsWindow(sheet.m_hWnd)) sheet.PressButton(ok ? PSBTN_OK : PSBTN_CANCEL);
    });
    return sheet.DoModal();
  }
  // The sheet on the plan.
  INT_PTR Run(CDrawingWnd* plan, const std::function<void(Sheet&)>& script, bool ok = true) {
    return RunSheet(script, ok, plan);
  }

  static void Show(Sheet& sheet, CPropertyPage& page) {
    sheet.SetActivePage(&page);
    PumpUntilIdle();
  }
  // A click on one of the sheet's buttons.
  static void Press(Sheet& sheet, UINT id) {
    orv::testing::Click(::GetDlgItem(sheet.m_hWnd, static_cast<int>(id)), POINT{4, 4});
    PumpUntilIdle();
  }
  // A click on the cell of the member list, as the user does.
  static void ClickCell(Sheet& sheet, int row, int column) {
    Show(sheet, sheet.m_list);
    CGridCtrl& grid = sheet.ListGrid();
    CRect rect;
    ASSERT_TRUE(grid.GetCellRect(row, column, rect)) << row << ", " << column;
    orv::testing::Click(grid.m_hWnd, rect.CenterPoint());
    PumpUntilIdle();
  }
  // A click on the row's cell, then, a pause later, a double-click on it (without the pause its first click would
  // make the double click with the click before, and its second would wait behind the dialog it opens).
  static void DoubleClickCell(Sheet& sheet, int row, int column) {
    ClickCell(sheet, row, column);
    orv::platform::AdvanceVirtualClock(::GetDoubleClickTime() + 1);
    CRect rect;
    sheet.ListGrid().GetCellRect(row, column, rect);
    orv::testing::DoubleClick(sheet.ListGrid().m_hWnd, rect.CenterPoint());
    PumpUntilIdle();
  }
  // Answers the bar dialog "Donatı Edit" with the typed values, field by field, and OK or Cancel.
  static void ScriptBars(std::vector<std::string> values, bool ok = true) {
    ScriptModalDialog([values, ok](HWND dialog) {
      EXPECT_EQ("Donatı Edit", WindowCaption(dialog));
      for (size_t i = 0; i < values.size(); ++i) {
        const int item = IDC_PARAM_0 + 10 * static_cast<int>(i);
        ::SetFocus(::GetDlgItem(dialog, item));
        ::SendDlgItemMessageA(dialog, item, EM_SETSEL, 0, -1);
        orv::testing::TypeText(values[i]);
      }
      orv::testing::Click(::GetDlgItem(dialog, ok ? IDOK : IDCANCEL), POINT{4, 4});
    });
  }
  // Answers the number prompt with the text.
  static void ScriptNumber(const std::string& text) {
    ScriptModalDialog([text](HWND dialog) {
      EXPECT_EQ("Yeni değeri girin:", DialogItemText(dialog, IDC_INPUT_PROMPT)) << WindowCaption(dialog);
      ::SetDlgItemTextA(dialog, IDC_INPUT_EDIT, text.c_str());
      // The button's own click: the mouse's button state is still the double-click's while the prompt opens.
      ::SendMessageA(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
  }
  // Whether the list, as it is drawn now, shows the colour anywhere in the row's cell: the colour of a member short
  // of steel, or with a design problem, or both.
  static bool CellShowsColour(Sheet& sheet, int row, int column, COLORREF colour) {
    Show(sheet, sheet.m_list);
    CGridCtrl& grid = sheet.ListGrid();
    std::unique_ptr<Surface> picture = orv::testing::CaptureWindow(grid.m_hWnd);
    if (!picture) return false;
    CRect window, cell;
    grid.GetWindowRect(&window);
    if (!grid.GetCellRect(row, column, cell)) return false;
    grid.ClientToScreen(&cell);
    for (int y = cell.top; y < cell.bottom; ++y)
      for (int x = cell.left; x < cell.right; ++x)
        if (ColorFromPixel(picture->Pixel(x - window.left, y - window.top)) == colour) return true;
    return false;
  }
  // The member's row in the list, or -1.
  template <class Member>
  static int RowOf(const Sheet& sheet, const Member* member) {
    const auto& members = sheet.GetMembers();
    const auto at = std::find(members.begin(), members.end(), member);
    return at == members.end() ? -1 : static_cast<int>(at - members.begin());
  }
};

}  // namespace orv::testing
