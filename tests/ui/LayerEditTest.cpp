// The layer dialog's edits on its copy: new names, deletions and their refusals, renames, switches, Turkish order.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/LayerTable.h"
#include "platform/testing/PlatformTest.h"
#include "ui/LayerEdit.h"

using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;

namespace {

// Checks the layer dialog's editing rules without opening the dialog. CLayerEdit sorts the table
// it is given, makes its changes on a copy and hands that copy over, sorted, from Finish. Rows are
// indexes into the copy; a new layer is appended, so rows already looked up stay valid until a
// deletion or Finish moves them. Refusals and questions come as message boxes, whose answers a
// test registers before the call.
class LayerEdit : public orv::testing::PlatformTest {
 protected:
  static int RowOf(const CLayerTable& table, const char* name) {
    for (int i = 0; i < table.GetCount(); ++i)
      if (std::string(table.GetLayer(i)->m_name) == name) return i;
    return -1;
  }
  // These tests create no window for this handle; it is only passed in and compared with the owner
  // of the boxes.
  const HWND owner_ = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x4711));
};

}  // namespace

TEST_F(LayerEdit, TheWindowsTableIsSortedAndOnlyTheCopyChanges) {
  CLayerTable table;
  table.AddLayer("Zemin");
  table.AddLayer("şerit");
  CLayerEdit edit(table);
  EXPECT_EQ(RowOf(table, "Zemin"), table.GetCount() - 1);  // sorted on opening
  EXPECT_EQ(edit.GetRowCount(), table.GetCount());
  edit.SetAllOn(false);
  edit.AddNewLayer();
  // 36 standard layers and the two added above; the one from AddNewLayer is only in the copy.
  EXPECT_EQ(table.GetCount(), 38);
  for (int i = 0; i < table.GetCount(); ++i) EXPECT_EQ(table.GetLayer(i)->m_on, i == 1 ? 0 : 1);
}

TEST_F(LayerEdit, NewLayersTakeTheFirstFreeNumberedName) {
  CLayerTable table;
  CLayerEdit edit(table);
  const int first = edit.AddNewLayer();
  const int second = edit.AddNewLayer();
  // The standard layers fill rows 0 to 35, so the first new one is row 36.
  EXPECT_EQ(first, 36);
  EXPECT_EQ(second, 37);
  EXPECT_STREQ(edit.GetCopy().GetLayer(first)->m_name, "Yeni Katman");
  EXPECT_STREQ(edit.GetCopy().GetLayer(second)->m_name, "Yeni Katman1");
  const CLayer* layer = edit.GetCopy().GetLayer(second);
  EXPECT_EQ(layer->m_on, 1);
  EXPECT_EQ(layer->m_locked, 0);
  EXPECT_EQ(layer->m_id, 38);
  // A renamed first one frees its name again.
  EXPECT_TRUE(edit.RenameLayer(owner_, first, "Perde"));
  EXPECT_STREQ(edit.GetCopy().GetLayer(edit.AddNewLayer())->m_name, "Yeni Katman");
  // "Yeni Katman" has just been taken again and "Yeni Katman1" was never given up, so 2 is the
  // first free number.
  EXPECT_STREQ(edit.GetCopy().GetLayer(edit.AddNewLayer())->m_name, "Yeni Katman2");
}

TEST_F(LayerEdit, TheStandardAndSketchLayersStayAndOthersGoOnlyOnYes) {
  CLayerTable table;
  CLayerEdit edit(table);
  const int count = edit.GetRowCount();
  ExpectMessageBox(IDOK, "Standart katman silinemez!");
  EXPECT_FALSE(edit.DeleteLayer(owner_, 0));
  ExpectMessageBox(IDOK, "Eskiz katmanı silinemez!");
  EXPECT_FALSE(edit.DeleteLayer(owner_, 1));
  // Looked up in the copy, because DeleteLayer counts its rows there.
  const int duvar = RowOf(edit.GetCopy(), "Duvar");
  ExpectMessageBox(IDNO, "\"Duvar\" Katmanını silmek istiyor musunuz?");
  EXPECT_FALSE(edit.DeleteLayer(owner_, duvar));
  EXPECT_EQ(edit.GetRowCount(), count);
  ExpectMessageBox(IDYES, "\"Duvar\" Katmanını silmek istiyor musunuz?");
  EXPECT_TRUE(edit.DeleteLayer(owner_, duvar));
  EXPECT_EQ(edit.GetRowCount(), count - 1);
  EXPECT_EQ(edit.GetCopy().FindByName("Duvar", false), nullptr);
  EXPECT_FALSE(edit.DeleteLayer(owner_, -1));
  // One row is gone, so the last valid one is count - 2. Rows outside the range give false without
  // a box, which the total of four below confirms.
  EXPECT_FALSE(edit.DeleteLayer(owner_, count));

  ASSERT_EQ(MessageBoxes().size(), 4u);
  for (const auto& box : MessageBoxes()) {
    EXPECT_EQ(box.caption, "orvSTATİK WPX 99");
    EXPECT_EQ(box.owner, owner_);
  }
  EXPECT_EQ(MessageBoxes()[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
  EXPECT_EQ(MessageBoxes()[1].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
  EXPECT_EQ(MessageBoxes()[2].type, static_cast<UINT>(MB_YESNO));
}

TEST_F(LayerEdit, ANameAnotherLayerHasIsRefusedAndTheOldNameStays) {
  CLayerTable table;
  CLayerEdit edit(table);
  const int kolon = RowOf(edit.GetCopy(), "Kolon");
  EXPECT_TRUE(edit.RenameLayer(owner_, kolon, "Kolonlar"));
  ExpectMessageBox(IDOK, "Aynı isimde bir katman daha var !");
  EXPECT_FALSE(edit.RenameLayer(owner_, kolon, "Kiriş"));
  // The name it had just before the attempt, not the original "Kolon".
  EXPECT_STREQ(edit.GetCopy().GetLayer(kolon)->m_name, "Kolonlar");
  EXPECT_TRUE(edit.RenameLayer(owner_, kolon, "Kolonlar"));  // its own name
  EXPECT_TRUE(edit.RenameLayer(owner_, kolon, "kiriş"));     // other letters are another name
  EXPECT_EQ(MessageBoxes().size(), 1u);
  // A name beyond the field is cut to it.
  EXPECT_TRUE(edit.RenameLayer(owner_, kolon, std::string(200, 'k').c_str()));
  // 200 characters come down to 127, leaving one byte for the terminator, and the rename still
  // counts as done.
  EXPECT_EQ(std::string(edit.GetCopy().GetLayer(kolon)->m_name), std::string(127, 'k'));
}

TEST_F(LayerEdit, SwitchesChangeOneLayerOrAll) {
  CLayerTable table;
  CLayerEdit edit(table);
  const int aks = RowOf(edit.GetCopy(), "Aks");
  edit.SetAllLocked(true);
  edit.SetAllOn(false);
  // The single switches must follow the ones for all layers, which would overwrite them.
  edit.SetOn(aks, true);
  edit.SetLocked(aks, false);
  // Ignored: the loop below finds only "Aks" changed.
  edit.SetOn(500, true);  // no such row
  for (int row = 0; row < edit.GetRowCount(); ++row) {
    const CLayer* layer = edit.GetCopy().GetLayer(row);
    EXPECT_EQ(layer->m_on, row == aks ? 1 : 0) << layer->m_name;
    EXPECT_EQ(layer->m_locked, row == aks ? 0 : 1) << layer->m_name;
  }
}

TEST_F(LayerEdit, TheFinishedCopyIsSortedInTurkishOrder) {
  CLayerTable table;
  CLayerEdit edit(table);
  const char* added[] = {"zemin", "Şerit", "ülke", "ışıl", "Ilık", "İç", "çatı 2", "ucuz", "tavan", "vana", "yol"};
  // AddNewLayer runs first and supplies the row. Renaming it frees "Yeni Katman" again, so the
  // next round starts from the same name.
  for (const char* name : added) edit.RenameLayer(owner_, edit.AddNewLayer(), name);
  std::unique_ptr<CLayerTable> finished = edit.Finish();
  ASSERT_NE(finished, nullptr);
  EXPECT_STREQ(finished->GetLayer(0)->m_name, "Standart");
  EXPECT_STREQ(finished->GetLayer(1)->m_name, "Eskiz");
  // Starts at 3, so the first pair is rows 2 and 3: "Standart" and "Eskiz" keep their places at
  // the top whatever their names.
  for (int i = 3; i < finished->GetCount(); ++i) {
    // Neighbours are compared without regard to case, and -1 means the names end at their
    // terminator. Equal names may follow each other; only a greater one in front is wrong.
    EXPECT_NE(CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, finished->GetLayer(i - 1)->m_name, -1,
                             finished->GetLayer(i)->m_name, -1),
              CSTR_GREATER_THAN)
        << finished->GetLayer(i - 1)->m_name << " / " << finished->GetLayer(i)->m_name;
  }
  EXPECT_LT(RowOf(*finished, "Serbest Çizgi"), RowOf(*finished, "Şerit"));
  EXPECT_LT(RowOf(*finished, "Şerit"), RowOf(*finished, "Tarama"));
  // By byte value "ü" would come after "vana" and "yol"; in the collation it belongs between "u"
  // and "v".
  EXPECT_LT(RowOf(*finished, "ucuz"), RowOf(*finished, "ülke"));
  EXPECT_LT(RowOf(*finished, "ülke"), RowOf(*finished, "vana"));
  EXPECT_EQ(RowOf(*finished, "zemin"), finished->GetCount() - 1);
}
