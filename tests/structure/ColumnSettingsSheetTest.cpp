// "Kolon Ayarları": the kept sizes and plain offsets, the clamped vertex count of circles, the greyed section while a
// column is edited, its renaming in capitals, and the counter the next column is named by.
#include "structure/ColumnSettingsSheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "model/ObjectSettings.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "resources/shared.h"
#include "resources/structure.h"
#include "tests/structure/ColumnFixture.h"

namespace {

using orv::testing::ScriptModalDialog;

class ColumnSettingsSheetTest : public orv::testing::ColumnTest {
 protected:
  // Runs the sheet once and returns what DoModal gives. A null name opens it for the defaults;
  // otherwise name is both input and output, and the sheet writes the new name back into that
  // buffer.
  INT_PTR Run(char* name, const std::function<void(CColumnSettingsSheet&)>& script, bool ok = true) {
    CColumnSettingsSheet sheet(plan_, name, nullptr);
    // The script is set up before DoModal, which doesn't return until the sheet is closed.
    // Capturing by reference is fine for the same reason.
    ScriptModalDialog([&](HWND) {
      script(sheet);
      sheet.PressButton(ok ? PSBTN_OK : PSBTN_CANCEL);
    });
    return sheet.DoModal();
  }
  static HWND Item(CPropertyPage& page, int id) { return ::GetDlgItem(page.m_hWnd, id); }
  static std::string Text(CPropertyPage& page, int id) {
    char text[256] = {};
    ::GetWindowTextA(Item(page, id), text, sizeof text);
    return text;
  }
  static void Set(CPropertyPage& page, int id, const std::string& text) {
    ::SetWindowTextA(Item(page, id), text.c_str());
  }
  // The settings block is global: a test fills it before the sheet opens and reads it again after
  // the sheet has closed.
  CColumnSettings& Block() { return g_objectSettings->m_column; }
};

TEST_F(ColumnSettingsSheetTest, AnEmptyOrZeroSizeKeepsThePreviousOneAndAnEmptyOffsetIsZero) {
  struct Case {
    const char* typed;
    double length;
  };
  for (const Case& c : {Case{"", 0.5}, Case{"0", 0.5}, Case{"0.65", 0.65}}) {
    // Set anew for each case, because the OK of the case before has already stored its own values.
    Block().m_xLength = 0.5;
    Block().m_deltaX = 0.2;
    EXPECT_EQ(Run(nullptr,
                  [&](CColumnSettingsSheet& sheet) {
                    EXPECT_EQ(Text(sheet.m_general, IDC_COLUMN_X_LENGTH), "0.5");
                    Set(sheet.m_general, IDC_COLUMN_X_LENGTH, c.typed);
                    // An empty offset is a valid entry meaning zero, so the 0.2 must not survive
                    // as the length does.
                    Set(sheet.m_general, IDC_COLUMN_DELTA_X, "");
                  }),
              IDOK);
    EXPECT_DOUBLE_EQ(Block().m_xLength, c.length) << c.typed;
    EXPECT_EQ(Block().m_deltaX, 0.0);
  }
}

TEST_F(ColumnSettingsSheetTest, TheCircleVertexCountStaysBetweenTenAndAHundredTwenty) {
  struct Case {
    const char* typed;
    int32_t count;
  };
  // Out of range values go to the nearer limit. An empty box ends at the lower limit, unlike a
  // size, which would keep its previous value.
  for (const Case& c : {Case{"5", 10}, Case{"500", 120}, Case{"", 10}, Case{"64", 64}}) {
    Run(nullptr, [&](CColumnSettingsSheet& sheet) { Set(sheet.m_general, IDC_COLUMN_CIRCLE_VERTICES, c.typed); });
    EXPECT_EQ(Block().m_circleVertexCount, c.count) << c.typed;
  }
}

TEST_F(ColumnSettingsSheetTest, AnEditedColumnKeepsItsSectionAndIsRenamedInCapitals) {
  char name[ENTITY_ID_SIZE] = "S4";
  Run(name, [&](CColumnSettingsSheet& sheet) {
    for (int id : {IDC_COLUMN_X_LENGTH, IDC_COLUMN_Y_LENGTH, IDC_COLUMN_CIRCLE_VERTICES})
      EXPECT_FALSE(::IsWindowEnabled(Item(sheet.m_general, id))) << id;
    EXPECT_EQ(Text(sheet.m_general, IDC_COLUMN_NAME), "S4");
    // For an existing column the whole name stands in one box, and the prefix box stays empty.
    EXPECT_EQ(Text(sheet.m_general, IDC_COLUMN_NAME_PREFIX), "");
    // 38 characters are typed and 28 kept: the 12 up to the second blank and the letters A to P.
    // The length is counted in bytes, so Ö and Ş must take one byte each.
    Set(sheet.m_general, IDC_COLUMN_NAME, "köşe kolonu abcdefghijklmnopqrstuvwxyz");
  });
  EXPECT_STREQ(name, "KÖŞE KOLONU ABCDEFGHIJKLMNOP");
  EXPECT_EQ(std::strlen(name), 28u);
}

TEST_F(ColumnSettingsSheetTest, TheNumberTypedForTheDefaultsNamesTheNextColumn) {
  plan_->m_nameCounters[COUNTER_COLUMN] = 3;
  Run(nullptr, [&](CColumnSettingsSheet& sheet) {
    EXPECT_EQ(Text(sheet.m_general, IDC_COLUMN_NAME), "3");
    EXPECT_EQ(Text(sheet.m_general, IDC_COLUMN_NAME_PREFIX), "S");
    EXPECT_TRUE(::IsWindowEnabled(Item(sheet.m_general, IDC_COLUMN_X_LENGTH)));
    // The column section stands between the four growth-limit boxes.
    const HWND picture = Item(sheet.m_general, IDC_COLUMN_SECTION_PICTURE);
    const auto image = reinterpret_cast<HBITMAP>(::SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
    BITMAP size{};
    // A failed ASSERT leaves only this lambda; Run still presses the button, so the sheet doesn't
    // stay open.
    ASSERT_NE(image, nullptr);
    ASSERT_NE(::GetObjectA(image, sizeof size, &size), 0);
    EXPECT_EQ(size.bmWidth, 96);
    EXPECT_EQ(size.bmHeight, 48);
    // Window rectangles are in screen coordinates, so those of different controls can be compared
    // directly.
    RECT shown{}, box{};
    ::GetWindowRect(picture, &shown);
    ::GetWindowRect(Item(sheet.m_general, IDC_COLUMN_GROW_TOP), &box);
    EXPECT_LE(box.bottom, shown.top);
    ::GetWindowRect(Item(sheet.m_general, IDC_COLUMN_GROW_BOTTOM), &box);
    EXPECT_GE(box.top, shown.bottom);
    ::GetWindowRect(Item(sheet.m_general, IDC_COLUMN_GROW_LEFT), &box);
    EXPECT_LE(box.right, shown.left);
    ::GetWindowRect(Item(sheet.m_general, IDC_COLUMN_GROW_RIGHT), &box);
    EXPECT_GE(box.left, shown.right);
    Set(sheet.m_general, IDC_COLUMN_NAME, "25");
  });
  // The counter holds the number the next column will take, not the last one used: 25 typed here
  // gives S25, not S26.
  EXPECT_EQ(plan_->m_nameCounters[COUNTER_COLUMN], 25);
  CColumn next(plan_);
  EXPECT_STREQ(next.m_entityId, "S25");
}

TEST_F(ColumnSettingsSheetTest, CancelStoresNothingAndTheAdvancedPageKeepsTheTexture) {
  std::strcpy(Block().m_polygonSection, "beton.bmp");
  Block().m_nameOffsetX = 0.4;
  Run(
      nullptr,
      [&](CColumnSettingsSheet& sheet) {
        // A property page gets its window when it is first shown, so its controls can't be reached
        // before it is made active.
        sheet.SetActivePage(&sheet.m_advanced);
        Set(sheet.m_advanced, IDC_COLUMN_NAME_OFFSET_X, "0.7");
      },
      false);
  EXPECT_DOUBLE_EQ(Block().m_nameOffsetX, 0.4);
  Run(nullptr, [&](CColumnSettingsSheet& sheet) {
    sheet.SetActivePage(&sheet.m_advanced);
    // The box only shows the file name; pressing OK must store the offset and leave the texture as
    // it was.
    EXPECT_FALSE(::IsWindowEnabled(Item(sheet.m_advanced, IDC_COLUMN_TEXTURE)));
    EXPECT_EQ(Text(sheet.m_advanced, IDC_COLUMN_TEXTURE), "beton.bmp");
    Set(sheet.m_advanced, IDC_COLUMN_NAME_OFFSET_X, "0.7");
  });
  EXPECT_DOUBLE_EQ(Block().m_nameOffsetX, 0.7);
  EXPECT_STREQ(Block().m_polygonSection, "beton.bmp");
}

}  // namespace

TEST_F(ColumnSettingsSheetTest, ThePolygonButtonOpensTheEditorForTheDefaultsAndForPolygonColumnsOnly) {
  const struct {
    int columnType;  // -1: the defaults
    bool opens;
  } cases[] = {{-1, true}, {COLUMN_TYPE_POLYGON, true}, {COLUMN_TYPE_RECTANGLE, false}};
  for (const auto& c : cases) {
    CColumn* column = nullptr;
    if (c.columnType >= 0) {
      // The type also sets the position, so the columns of the different cases don't share a node.
      column = AddRectangle(Point2D{c.columnType * 2.0, 0}, 0.3, 0.5, 0, 0);
      // Only the type is changed; the column keeps the geometry it was built with as a rectangle.
      column->m_columnType = c.columnType;
    }
    char name[ENTITY_ID_SIZE] = "S1";
    CColumnSettingsSheet sheet(plan_, column ? name : nullptr, column);
    int opened = 0;
    ScriptModalDialog([&](HWND) {
      // The script for the editor has to be ready before the click, because SendMessage returns
      // only after the editor has been closed.
      if (c.opens)
        ScriptModalDialog([&](HWND editor) {
          char caption[64] = "";
          ::GetWindowTextA(editor, caption, sizeof caption);
          EXPECT_STREQ(caption, "Poligon Kolon");
          ++opened;
          ::EndDialog(editor, IDCANCEL);
        });
      ::SendMessageA(sheet.m_general.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_COLUMN_POLYGON, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Item(sheet.m_general, IDC_COLUMN_POLYGON)));
      sheet.PressButton(PSBTN_CANCEL);
    });
    sheet.DoModal();
    // The count is checked after the sheet has closed, so a button that opens nothing shows up as
    // 0 here.
    EXPECT_EQ(opened, c.opens ? 1 : 0) << c.columnType;
  }
}
