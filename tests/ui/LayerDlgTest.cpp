// The layer dialog driven through its buttons and its table: new, deleted, renamed, switched and locked layers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/LayerTable.h"
#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowTest.h"
#include "resources/resource.h"
#include "ui/LayerDlg.h"

using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;
using orv::testing::ScriptModalDialog;

namespace {

class LayerDialog : public orv::testing::WindowTest {
 protected:
  static CListCtrl* List(HWND dialog) {
    return static_cast<CListCtrl*>(CWnd::FromHandlePermanent(GetDlgItem(dialog, IDC_LAYER_LIST)));
  }
  static std::vector<std::string> Column(HWND dialog, int column) {
    std::vector<std::string> texts;
    CListCtrl* list = List(dialog);
    for (int row = 0; row < list->GetItemCount(); ++row) texts.push_back(std::string(list->GetItemText(row, column)));
    return texts;
  }
  static void Press(HWND dialog, int button) {
    orv::testing::Click(GetDlgItem(dialog, button), POINT{4, 4});
    orv::testing::PumpUntilIdle();
  }
  static void Select(HWND dialog, int row) {
    List(dialog)->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  // The finished edit of a name cell, as the table reports it.
  static LRESULT EndNameEdit(HWND dialog, int row, const char* text) {
    NMLVDISPINFOA info = {};
    info.hdr.hwndFrom = GetDlgItem(dialog, IDC_LAYER_LIST);
    info.hdr.idFrom = IDC_LAYER_LIST;
    info.hdr.code = LVN_ENDLABELEDIT;
    info.item.iItem = row;
    info.item.pszText = const_cast<char*>(text);
    return SendMessageA(dialog, WM_NOTIFY, IDC_LAYER_LIST, reinterpret_cast<LPARAM>(&info));
  }
  // A click into a cell of the table.
  static void ClickCell(HWND dialog, int row, int column) {
    CListCtrl* list = List(dialog);
    CRect cell;
    list->GetSubItemRect(row, column, LVIR_BOUNDS, cell);
    orv::testing::Click(list->m_hWnd, POINT{cell.left + 4, cell.top + cell.Height() / 2});
    orv::testing::PumpUntilIdle();
  }
  static int RowOf(const CLayerTable& table, const char* name) {
    for (int i = 0; i < table.GetCount(); ++i)
      if (std::string(table.GetLayer(i)->m_name) == name) return i;
    return -1;
  }
};

}  // namespace

TEST_F(LayerDialog, OpensWithOneRowPerLayerInTurkishOrderAndTheirMarks) {
  CLayerTable table;
  table.AddLayer("şerit");
  table.AddLayer("Zemin");
  table.AddLayer("üst");
  table.AddLayer("ışık2");
  CLayerDlg dialog(nullptr, table);
  ScriptModalDialog([&](HWND window) {
    char caption[64];
    GetWindowTextA(window, caption, sizeof caption);
    EXPECT_STREQ(caption, "Katman Ayarları");
    const std::vector<std::string> names = Column(window, CLayerDlg::COLUMN_NAME);
    ASSERT_EQ(names.size(), 40u);
    EXPECT_EQ(names[0], "Standart");
    EXPECT_EQ(names[1], "Eskiz");
    for (int i = 0; i < table.GetCount(); ++i) EXPECT_EQ(names[static_cast<size_t>(i)], table.GetLayer(i)->m_name);
    const auto on = Column(window, CLayerDlg::COLUMN_ON);
    EXPECT_EQ(on[0], "X");
    EXPECT_EQ(on[1], "");  // the sketch layer starts off
    EXPECT_EQ(Column(window, CLayerDlg::COLUMN_LOCKED)[0], "");
    Press(window, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // Sorted in the system's collation: ı before İ-less k..., ş after s, ü after u, z last.
  EXPECT_LT(RowOf(table, "Işık"), RowOf(table, "ışık2"));
  EXPECT_LT(RowOf(table, "Serbest Çizgi"), RowOf(table, "şerit"));
  EXPECT_LT(RowOf(table, "şerit"), RowOf(table, "Tarama"));
  EXPECT_LT(RowOf(table, "Tekil Temel"), RowOf(table, "üst"));
  EXPECT_LT(RowOf(table, "üst"), RowOf(table, "Yük"));
  EXPECT_EQ(RowOf(table, "Zemin"), table.GetCount() - 1);
}

TEST_F(LayerDialog, NewLayersAreNumberedAndReachTheTableOnOK) {
  CLayerTable table;
  const int32_t before = table.GetCount();
  CLayerDlg dialog(nullptr, table);
  ScriptModalDialog([&](HWND window) {
    Press(window, IDC_LAYER_NEW);
    Press(window, IDC_LAYER_NEW);
    const auto names = Column(window, CLayerDlg::COLUMN_NAME);
    ASSERT_EQ(names.size(), static_cast<size_t>(before + 2));
    EXPECT_EQ(names[static_cast<size_t>(before)], "Yeni Katman");
    EXPECT_EQ(names[static_cast<size_t>(before + 1)], "Yeni Katman1");
    EXPECT_EQ(List(window)->GetNextItem(-1, LVNI_SELECTED), before + 1);
    Press(window, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(table.GetCount(), before);  // the window's table changes only through the caller
  std::unique_ptr<CLayerTable> edited = dialog.TakeTable();
  ASSERT_NE(edited, nullptr);
  EXPECT_EQ(edited->GetCount(), before + 2);
  ASSERT_NE(edited->FindByName("Yeni Katman1", false), nullptr);
  EXPECT_EQ(edited->FindByName("Yeni Katman1", false)->m_id, table.GetNextId() + 1);
  // OK sorts the copy.
  EXPECT_LT(RowOf(*edited, "Yeni Katman"), RowOf(*edited, "Yük"));
}

TEST_F(LayerDialog, RenamingTakesANewNameAndRefusesOneAnotherLayerHas) {
  CLayerTable table;
  const int kolon = RowOf(table, "Kolon");
  CLayerDlg dialog(nullptr, table);
  ScriptModalDialog([&](HWND window) {
    EXPECT_NE(EndNameEdit(window, kolon, "Kolonlar"), 0);
    EXPECT_EQ(Column(window, 0)[static_cast<size_t>(kolon)], "Kolonlar");
    ExpectMessageBox(IDOK, "Aynı isimde bir katman daha var !");
    EXPECT_EQ(EndNameEdit(window, kolon, "Kiriş"), 0);
    EXPECT_EQ(Column(window, 0)[static_cast<size_t>(kolon)], "Kolonlar");
    // Its own name again, or "kiriş" in other letters, is no clash.
    EXPECT_NE(EndNameEdit(window, kolon, "kiriş"), 0);
    Press(window, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  auto edited = dialog.TakeTable();
  EXPECT_NE(edited->FindByName("kiriş", false), nullptr);
  EXPECT_NE(edited->FindByName("Kiriş", false), nullptr);
  EXPECT_EQ(edited->FindByName("Kolon", false), nullptr);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(MessageBoxes()[0].caption, "orvSTATİK WPX 99");
}

TEST_F(LayerDialog, TheStandardAndSketchLayersStayAndOthersGoAfterTheQuestion) {
  CLayerTable table;
  const int count = table.GetCount();
  const int duvar = RowOf(table, "Duvar");
  CLayerDlg dialog(nullptr, table);
  ScriptModalDialog([&](HWND window) {
    Press(window, IDC_LAYER_DELETE);  // nothing selected: nothing happens
    Select(window, 0);
    ExpectMessageBox(IDOK, "Standart katman silinemez!");
    Press(window, IDC_LAYER_DELETE);
    Select(window, 1);
    ExpectMessageBox(IDOK, "Eskiz katmanı silinemez!");
    Press(window, IDC_LAYER_DELETE);
    Select(window, duvar);
    ExpectMessageBox(IDNO, "\"Duvar\" Katmanını silmek istiyor musunuz?");
    Press(window, IDC_LAYER_DELETE);
    EXPECT_EQ(List(window)->GetItemCount(), count);
    ExpectMessageBox(IDYES, "\"Duvar\" Katmanını silmek istiyor musunuz?");
    Press(window, IDC_LAYER_DELETE);
    EXPECT_EQ(List(window)->GetItemCount(), count - 1);
    EXPECT_EQ(List(window)->GetNextItem(-1, LVNI_SELECTED), duvar);
    Press(window, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  auto edited = dialog.TakeTable();
  EXPECT_EQ(edited->GetCount(), count - 1);
  EXPECT_EQ(edited->FindByName("Duvar", false), nullptr);
  ASSERT_EQ(MessageBoxes().size(), 4u);
  EXPECT_EQ(MessageBoxes()[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
  EXPECT_EQ(MessageBoxes()[2].type, static_cast<UINT>(MB_YESNO));
}

TEST_F(LayerDialog, SwitchesFollowTheButtonsAndTheCellClicks) {
  CLayerTable table;
  const int aks = RowOf(table, "Aks");
  CLayerDlg dialog(nullptr, table);
  ScriptModalDialog([&](HWND window) {
    Press(window, IDC_LAYER_ALL_OFF);
    for (const std::string& mark : Column(window, CLayerDlg::COLUMN_ON)) EXPECT_EQ(mark, "");
    Press(window, IDC_LAYER_LOCK_ALL);
    for (const std::string& mark : Column(window, CLayerDlg::COLUMN_LOCKED)) EXPECT_EQ(mark, "X");
    Press(window, IDC_LAYER_ALL_ON);
    Press(window, IDC_LAYER_UNLOCK_ALL);
    ClickCell(window, aks, CLayerDlg::COLUMN_ON);
    ClickCell(window, aks, CLayerDlg::COLUMN_LOCKED);
    EXPECT_EQ(Column(window, CLayerDlg::COLUMN_ON)[static_cast<size_t>(aks)], "");
    EXPECT_EQ(Column(window, CLayerDlg::COLUMN_LOCKED)[static_cast<size_t>(aks)], "X");
    Press(window, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  auto edited = dialog.TakeTable();
  for (int i = 0; i < edited->GetCount(); ++i) {
    const CLayer* layer = edited->GetLayer(i);
    const bool isAks = std::string(layer->m_name) == "Aks";
    EXPECT_EQ(layer->m_on, isAks ? 0 : 1) << layer->m_name;
    EXPECT_EQ(layer->m_locked, isAks ? 1 : 0) << layer->m_name;
  }
}

TEST_F(LayerDialog, CancelLeavesTheWindowsLayersAsTheyWere) {
  CLayerTable table;
  CLayerDlg dialog(nullptr, table);
  ScriptModalDialog([&](HWND window) {
    Press(window, IDC_LAYER_ALL_OFF);
    Press(window, IDC_LAYER_NEW);
    Press(window, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(table.GetCount(), 36);
  for (int i = 0; i < table.GetCount(); ++i) EXPECT_EQ(table.GetLayer(i)->m_on, i == 1 ? 0 : 1);
}
