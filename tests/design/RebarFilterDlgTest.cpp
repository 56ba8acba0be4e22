// "Donatı Filtre" worked as a person works it: hints picked and trimmed, lines typed and added with Enter or "&Ekle",
// refused lines, the lines handed to a sheet's list on OK only, each family's hints; and the whole road on the
// designed building, from the main frame to the columns the filter keeps.
#include "design/RebarFilterDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "design/FilterCondition.h"
#include "design/FilterValues.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowTest.h"
#include "resources/design.h"
#include "structure/Column.h"
#include "structure/Slab.h"
#include "tests/analysis/DesignedBuildingFixture.h"

namespace {

using orv::testing::AdvanceTimeAndPump;
using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;
using orv::testing::PressKey;
using orv::testing::PumpModalDialog;
using orv::testing::ScriptModalDialog;
using orv::testing::TypeText;

// The dialog's controls, as the script sees them.
HWND Item(HWND dialog, int id) { return ::GetDlgItem(dialog, id); }

std::string Text(HWND window) {
  char text[1024] = {};
  ::GetWindowTextA(window, text, sizeof text);
  return text;
}

// A press and release of the left button on the middle of a control, as the mouse does it.
void ClickOn(HWND control) {
  RECT r;
  ::GetClientRect(control, &r);
  orv::testing::Click(control, POINT{(r.right - r.left) / 2, (r.bottom - r.top) / 2});
  PumpModalDialog(::GetParent(control));
}

// Types a line into the combo box, as the keyboard does it.
void Type(HWND dialog, const char* line) {
  ::SetFocus(Item(dialog, IDC_FILTER_COMMAND));
  TypeText(line);
  PumpModalDialog(dialog);
}

// Enter, where the focus is.
void Enter(HWND dialog) {
  PressKey(VK_RETURN);
  PumpModalDialog(dialog);
}

std::vector<std::string> Stored(const CLinkedList& list) {
  static const char* const ops[] = {"<=", ">=", "!=", "<", ">", "="};
  std::vector<std::string> lines;
  ForEachListItem<const CFilterCondition>(&list, [&](const CFilterCondition* c) {
    lines.push_back(std::string(c->m_name) + ops[c->m_op] + c->m_value);
  });
  return lines;
}

// A list holding one line, as a sheet's filter would hold it.
void Fill(CLinkedList& list, const char* line) {
  auto* condition = new CFilterCondition;
  ASSERT_TRUE(ParseFilterLine(line, *condition));
  list.Append(condition);
}

class RebarFilterDlgTest : public orv::testing::WindowTest {
 protected:
  // Runs the dialog of the mode; the script works it and ends it.
  INT_PTR Run(CRebarFilterDlg& dialog, const std::function<void(HWND)>& script) {
    ScriptModalDialog(script);
    return dialog.DoModal();
  }
};

}  // namespace

TEST_F(RebarFilterDlgTest, APickedHintIsTrimmedToItsKeywordWithTheCaretAtItsEnd) {
  CRebarFilterDlg dialog(nullptr, FILTER_MODE_BEAM);
  EXPECT_EQ(IDOK, Run(dialog, [](HWND window) {
              EXPECT_EQ("Donatı Filtre", Text(window));
              HWND combo = Item(window, IDC_FILTER_COMMAND);
              // The combo box's edit has the focus from the start.
              EXPECT_EQ(combo, ::GetParent(::GetFocus()));
              // Drop the list with the mouse on the combo box's button, then click the eighth hint.
              RECT field;
              ::GetClientRect(combo, &field);
              orv::testing::Click(combo, POINT{field.right - 4, field.bottom / 2});
              PumpModalDialog(window);
              ASSERT_TRUE(::SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
              // The list hangs below the field, one item height a row inside its border.
              RECT frame;
              ::GetWindowRect(combo, &frame);
              const int height = static_cast<int>(::SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
              ASSERT_GT(height, 0);
              orv::testing::ClickScreen(POINT{frame.left + 20, frame.bottom + 1 + 7 * height + height / 2});
              PumpModalDialog(window);
              EXPECT_EQ(7, ::SendMessageA(combo, CB_GETCURSEL, 0, 0));
              AdvanceTimeAndPump(20);
              EXPECT_EQ("PUR_ACK_ALT", Text(combo));
              DWORD start = 0, end = 0;
              ::SendMessageA(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
              EXPECT_EQ(11u, start);
              EXPECT_EQ(11u, end);
              // The operator and the value follow the keyword; the line is kept as typed.
              TypeText(">.01");
              Enter(window);
              EXPECT_EQ("PUR_ACK_ALT>.01\r\n", Text(Item(window, IDC_FILTER_LINES)));
              // A typed bracket is cut the same way at the next tick.
              Type(window, "ZYF(1");
              AdvanceTimeAndPump(20);
              EXPECT_EQ("ZYF", Text(combo));
              ClickOn(Item(window, IDOK));
            }));
  EXPECT_EQ(std::vector<std::string>{"PUR_ACK_ALT>.01"}, Stored(dialog.GetConditions()));
}

TEST_F(RebarFilterDlgTest, EnterAddsALineUnlessTheFocusIsOnOk) {
  CRebarFilterDlg dialog(nullptr, FILTER_MODE_COLUMN);
  EXPECT_EQ(IDOK, Run(dialog, [](HWND window) {
              HWND combo = Item(window, IDC_FILTER_COMMAND);
              HWND lines = Item(window, IDC_FILTER_LINES);
              Type(window, "olumsuz");
              Enter(window);
              EXPECT_EQ("olumsuz\r\n", Text(lines));
              // The combo box is emptied and has the focus again.
              EXPECT_EQ("", Text(combo));
              EXPECT_TRUE(::GetFocus() == combo || ::GetParent(::GetFocus()) == combo);
              // On "&Ekle" Enter presses it: one more line, not two.
              TypeText("B <= 30");
              ::SetFocus(Item(window, IDC_FILTER_ADD));
              Enter(window);
              EXPECT_EQ("olumsuz\r\nB <= 30\r\n", Text(lines));
              // "&Ekle" clicked with the mouse.
              Type(window, "pur>10");
              ClickOn(Item(window, IDC_FILTER_ADD));
              EXPECT_EQ("olumsuz\r\nB <= 30\r\npur>10\r\n", Text(lines));
              // Enter on the OK button ends the dialog, with the text still in the combo box left out.
              Type(window, "H>90");
              ::SetFocus(Item(window, IDOK));
              Enter(window);
            }));
  EXPECT_EQ((std::vector<std::string>{"OLUMSUZ=1", "B<=30", "PUR>10"}), Stored(dialog.GetConditions()));
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(RebarFilterDlgTest, ARefusedLineIsToldAndNothingIsAdded) {
  CRebarFilterDlg dialog(nullptr, FILTER_MODE_BEAM);
  EXPECT_EQ(IDOK, Run(dialog, [](HWND window) {
              HWND lines = Item(window, IDC_FILTER_LINES);
              for (const std::string& bad : {std::string("B=<30"), std::string("PUR>-1"), std::string("PUR>1e3"),
                                             std::string("PUR>."), std::string("BOY>3"),
                                             std::string("PUR<").append(60, '1')}) {
                ExpectMessageBox(IDOK, "Hatalı filtre komutu !");
                Type(window, bad.c_str());
                Enter(window);
                EXPECT_EQ("", Text(lines)) << bad;
                EXPECT_EQ("", Text(Item(window, IDC_FILTER_COMMAND))) << bad;
              }
              // A good line after the refused ones is added alone.
              Type(window, "PUR>.5");
              Enter(window);
              EXPECT_EQ("PUR>.5\r\n", Text(lines));
              ClickOn(Item(window, IDOK));
            }));
  EXPECT_EQ(std::vector<std::string>{"PUR>.5"}, Stored(dialog.GetConditions()));
  ASSERT_EQ(6u, MessageBoxes().size());
  for (const auto& box : MessageBoxes()) {
    EXPECT_EQ("Hatalı filtre komutu !", box.text);
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), box.type & MB_ICONMASK);
  }
}

TEST_F(RebarFilterDlgTest, OkReplacesTheSheetsListOkWithoutLinesClearsItCancelLeavesIt) {
  CLinkedList sheet;
  Fill(sheet, "H=50");
  Fill(sheet, "B=30");
  {
    CRebarFilterDlg dialog(nullptr, FILTER_MODE_COLUMN);
    const INT_PTR result = Run(dialog, [](HWND window) {
      Type(window, "zyf");
      Enter(window);
      Type(window, "pur<12");
      Enter(window);
      ClickOn(Item(window, IDOK));
    });
    ASSERT_EQ(IDOK, result);
    dialog.CopyTo(&sheet);
  }
  EXPECT_EQ((std::vector<std::string>{"ZYF=1", "PUR<12"}), Stored(sheet));
  {
    CRebarFilterDlg dialog(nullptr, FILTER_MODE_COLUMN);
    // Every opening starts empty, whatever the sheet holds.
    const INT_PTR result = Run(dialog, [](HWND window) {
      EXPECT_EQ("", Text(Item(window, IDC_FILTER_LINES)));
      Type(window, "KISA");
      Enter(window);
      ClickOn(Item(window, IDCANCEL));
    });
    ASSERT_EQ(IDCANCEL, result);
  }
  EXPECT_EQ((std::vector<std::string>{"ZYF=1", "PUR<12"}), Stored(sheet));
  {
    CRebarFilterDlg dialog(nullptr, FILTER_MODE_COLUMN);
    const INT_PTR result = Run(dialog, [](HWND window) { ClickOn(Item(window, IDOK)); });
    ASSERT_EQ(IDOK, result);
    dialog.CopyTo(&sheet);
  }
  EXPECT_EQ(0, sheet.GetCount());
}

TEST_F(RebarFilterDlgTest, EachModeShowsItsHintsInOrder) {
  const std::vector<std::string> beams = {
      "B(=...)",  "H(=...)",  "OLUMSUZ",  "KULKON",  "SOLKON",  "SAGKON",  "VD(=...)",
      "PUR_ACK_ALT(=...)  PAA", "PUR_ACK_UST(=...)  PAU", "PUR_SOL_ALT(=...)  PLA", "PUR_SOL_UST(=...)  PLU",
      "PUR_SAG_ALT(=...)  PRA", "PUR_SAG_UST(=...)  PRU", "ADT_ACK_ALT(=...)  AAA", "ADT_ACK_UST(=...)  AAU",
      "ADT_SOL_ALT(=...)  ALA", "ADT_SOL_UST(=...)  ALU", "ADT_SAG_ALT(=...)  ARA", "ADT_SAG_UST(=...)  ARU",
      "PILYE(=...)", "DUZ(=...)", "ILV_SOL_UST(=...)  ILU", "ILV_SOL_ALT(=...)  ILA", "ILV_SAG_UST(=...)  IRU",
      "ILV_SAG_ALT(=...)  IRA", "MOM_ACK_ALT(>...)  MAA", "MOM_ACK_UST(>...)  MAU", "MOM_SOL_ALT(>...)  MLA",
      "MOM_SOL_UST(>...)  MLU", "MOM_SAG_ALT(>...)  MRA", "MOM_SAG_UST(>...)  MRU", "EKSIKAS",
  };
  std::vector<std::string> strips(beams.begin(), beams.end() - 1);
  strips.push_back("MAXZGER(>...)  ZG");
  strips.push_back("ZEMGER(>...)  ZEM");
  const std::vector<std::string> columns = {"OLUMSUZ",  "BIRLESIM",    "ZYF(=...)",   "PUR(=...)",    "ACFCK(=...)",
                                            "B(=...)",  "H(=...)",     "KISA",        "VD(=...)",     "ASWS(=...)",
                                            "SGPUR(=...)", "USTMAF(=...)", "ALTMAF(=...)"};
  struct Case {
    int32_t mode;
    std::vector<std::string> hints;
  };
  const Case cases[] = {{0, beams}, {2, columns}, {4, strips}, {1, {}}, {3, {}}, {5, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    CRebarFilterDlg dialog(nullptr, c.mode);
    std::vector<std::string> shown;
    Run(dialog, [&](HWND window) {
      HWND combo = Item(window, IDC_FILTER_COMMAND);
      const int count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
      for (int i = 0; i < count; ++i) {
        char text[64] = {};
        ::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        shown.push_back(text);
      }
      ClickOn(Item(window, IDCANCEL));
    });
    EXPECT_EQ(c.hints, shown);
  }
}

// The designed building

namespace {

class RebarFilterOnTheBuilding : public orv::testing::DesignedBuildingTest {};

}  // namespace

TEST_F(RebarFilterOnTheBuilding, TypedColumnLinesKeepTheWeakColumnsBelowOnePointTwoPercent) {
  Building();
  // Slender columns under deep beams and heavy floors: the strong-column rule fails at some joints.
  for (int32_t storey : {0, 1}) {
    for (CDrawObject* object : Objects(storey))
      if (auto* column = dynamic_cast<CColumn*>(object)) {
        column->m_xLength = column->m_yLength = 0.3;
        column->m_deltaX = column->m_deltaY = 0.15;
        column->RebuildGeometry();
      } else if (auto* slab = dynamic_cast<CSlab*>(object); slab && slab->m_type == SLAB_TYPE_FLOOR) {
        slab->m_finishLoad = 700;
        slab->m_liveLoad = 300;
      } else if (auto* beam = dynamic_cast<CBeam*>(object);
                 beam && beam->GetKind() == KIND_BEAM && beam->GetSubtype() == BEAM_SUBTYPE_BEAM) {
        beam->m_height = 0.7;
      }
    Regenerate(LoadsTest::Storey(storey)->GetWindow());
  }
  ASSERT_TRUE(AnalyseAndDesign());
  // Opened in column mode under the main frame, as the column sheet opens it; typed and closed with the keyboard
  // and the mouse.
  CRebarFilterDlg dialog(frame_, FILTER_MODE_COLUMN);
  ScriptModalDialog([](HWND window) {
    Type(window, "zyf");
    Enter(window);
    Type(window, "pur<12");
    Enter(window);
    ClickOn(Item(window, IDOK));
  });
  ASSERT_EQ(IDOK, dialog.DoModal());
  CLinkedList filter;
  dialog.CopyTo(&filter);

  // Counted from each column's bits and bars: weak at either joint in either direction, and its corner and side
  // bars below 1.2 % of its 30 by 30 section (10.8 cm2).
  constexpr uint32_t kWeak = DESIGN_WEAK_COLUMN_LOWER_1 | DESIGN_WEAK_COLUMN_LOWER_2 | DESIGN_WEAK_COLUMN_UPPER_1 |
                             DESIGN_WEAK_COLUMN_UPPER_2;
  int32_t kept = 0, weak = 0, columns = 0;
  for (int32_t storey : {0, 1})
    for (CDrawObject* object : Objects(storey)) {
      auto* column = dynamic_cast<CColumn*>(object);
      if (!column) continue;
      ++columns;
      const auto& v = column->m_rebars.m_values;
      const double steel = 3.1415926536 / 400 *
                           (v[CColumnRebarRecord::CORNER_DIAMETER] * v[CColumnRebarRecord::CORNER_DIAMETER] *
                                v[CColumnRebarRecord::CORNER_COUNT] +
                            v[CColumnRebarRecord::SIDE_DIAMETER] * v[CColumnRebarRecord::SIDE_DIAMETER] *
                                v[CColumnRebarRecord::SIDE_COUNT]);
      const bool isWeak = (column->m_statusFlags & kWeak) != 0;
      weak += isWeak;
      const bool expected = isWeak && steel < 10.8;
      kept += expected;
      EXPECT_EQ(expected, MatchColumnFilter(column, &filter)) << column->m_entityId << " at " << column->m_origin.x
                                                               << "," << column->m_origin.y << " steel " << steel;
    }
  EXPECT_EQ(12, columns);
  // Both lines count: some weak columns are kept, some are left out by their steel.
  EXPECT_GT(kept, 0);
  EXPECT_LT(kept, weak);
  ClearFilterList(&filter);
}
