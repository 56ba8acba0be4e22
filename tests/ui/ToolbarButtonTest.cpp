// Toolbar buttons: one image per command, the stored record, measuring and the labels' mnemonics.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/framework.h"
#include "platform/testing/WindowTest.h"
#include "ui/CommandBarMaps.h"
#include "ui/GuiMetrics.h"
#include "ui/ToolbarButton.h"

namespace {

// Checks toolbar buttons without a bar: the image a command's buttons get, the stored bytes, the
// measured size and the label text. Constructing a button with a command and an image registers
// the pair in the global g_commandImages, so the fixture empties that map before and after its
// tests to keep indices from leaking between them. Store and Load pass a button through an
// in-memory archive, so the tests can compare, cut and reload the exact bytes.
class ToolbarButtonTest : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    g_commandImages.RemoveAll();
  }
  void TearDown() override {
    g_commandImages.RemoveAll();
    WindowTest::TearDown();
  }
};

std::vector<BYTE> Store(COrvToolbarButton& button) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.WriteObject(&button);
    // The archive buffers its output, so it is closed before the file's length is taken; otherwise
    // the size could fall short.
    ar.Close();
  }
  const UINT size = static_cast<UINT>(file.GetLength());
  std::vector<BYTE> bytes(size);
  file.SeekToBegin();
  file.Read(bytes.data(), size);
  return bytes;
}

COrvToolbarButton* Load(const std::vector<BYTE>& bytes) {
  CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  COrvToolbarButton::AllowStoredClasses(ar);
  // ReadObject checks the stored class against the one given and throws on a mismatch. The caller
  // owns the returned button.
  return static_cast<COrvToolbarButton*>(ar.ReadObject(RUNTIME_CLASS(COrvToolbarButton)));
}

TEST_F(ToolbarButtonTest, ButtonsOfOneCommandShareTheFirstRegisteredImage) {
  COrvToolbarButton first(500, 7);
  COrvToolbarButton second(500, 9);
  // An explicit index stays with its own button; the command keeps the first one registered, 7,
  // which a button made with -1 then takes.
  EXPECT_EQ(second.m_image, 9);
  EXPECT_EQ(GetCommandImage(500), 7);
  COrvToolbarButton third(500, -1);
  EXPECT_EQ(third.m_image, 7);
  COrvToolbarButton unknown(501, -1);
  EXPECT_EQ(unknown.m_image, -1);
  COrvToolbarButton separator(0, 4);  // no command: nothing registered
  EXPECT_EQ(GetCommandImage(0), -1);

  COrvToolbarButton copy;
  second.m_text = "Kopya";
  second.m_style = TBBS_CHECKBOX;
  copy.CopyButton(&second);
  EXPECT_EQ(copy.m_commandId, 500u);
  EXPECT_EQ(copy.m_image, 9);
  EXPECT_EQ(copy.m_text, "Kopya");
  EXPECT_EQ(copy.m_style, TBBS_CHECKBOX);
}

TEST_F(ToolbarButtonTest, StoredRecordHasTheFrameworksLayoutAndComesBackUnchecked) {
  COrvToolbarButton button(11700, 3, "&Sil\tDel");
  button.m_showText = TRUE;
  button.m_style = TBBS_CHECKBOX | TBBS_CHECKED | 0x100;
  const std::vector<BYTE> bytes = Store(button);
  std::vector<BYTE> expected = {0xFF, 0xFF, 0x01, 0x00, 17, 0x00};  // new class, schema 1, name length
  for (const char* p = "COrvToolbarButton"; *p; ++p) expected.push_back(static_cast<BYTE>(*p));
  // Numbers are stored low byte first: 11700 is 0x2DB4, hence B4 2D. The text has a one-byte
  // length and no terminator. The style 0x00010102 still holds the checked bit 0x10000, which
  // loading clears to leave 0x102.
  const BYTE record[] = {
      0xB4, 0x2D, 0x00, 0x00,                            // command 11700
      0x03, 0x00, 0x00, 0x00,                            // image 3
      8,    '&',  'S',  'i',  'l', '\t', 'D', 'e', 'l',  // text
      0x01, 0x00, 0x00, 0x00,                            // show text
      0x01, 0x00, 0x00, 0x00,                            // show image
      0x02, 0x01, 0x01, 0x00,                            // style
  };
  expected.insert(expected.end(), std::begin(record), std::end(record));
  EXPECT_EQ(bytes, expected);

  // Registering 5 makes the map disagree with the stored 3, so the checks below can tell which of
  // them was used.
  g_commandImages.RemoveAll();
  g_commandImages.SetCommandImage(11700, 5);
  COrvToolbarButton* loaded = Load(bytes);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->m_commandId, 11700u);
  EXPECT_EQ(loaded->m_style, TBBS_CHECKBOX | 0x100u);
  EXPECT_EQ(loaded->m_text, "&Sil\tDel");
  EXPECT_TRUE(loaded->m_showText);
  EXPECT_EQ(loaded->m_image, 3);  // its own index stays; the command keeps its registered 5
  EXPECT_EQ(GetCommandImage(11700), 5);
  delete loaded;

  // A record stored with no image takes the command's registered one.
  button.m_image = -1;
  COrvToolbarButton* imageless = Load(Store(button));
  ASSERT_NE(imageless, nullptr);
  EXPECT_EQ(imageless->m_image, 5);
  delete imageless;
}

TEST_F(ToolbarButtonTest, TruncatedRecordFailsWithAnArchiveError) {
  COrvToolbarButton button(11700, 3, "Sil");
  std::vector<BYTE> bytes = Store(button);
  // The style is the last four bytes, so one of them remains and the read runs out of data; the
  // exception skips the delete in the try block.
  bytes.resize(bytes.size() - 3);
  bool failed = false;
  try {
    delete Load(bytes);
  } catch (CException* e) {
    failed = true;
    e->Delete();
  }
  EXPECT_TRUE(failed);
}

TEST_F(ToolbarButtonTest, MeasuringAlongTheBar) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, g_guiMetrics.hFont);
  CDC dc;
  dc.Attach(screen);
  const CSize button(22, 22);
  COrvToolbarButton separator;
  separator.m_style = TBBS_SEPARATOR;
  EXPECT_EQ(separator.MeasureButton(&dc, button, TRUE), CSize(8, 22));
  EXPECT_EQ(separator.MeasureButton(&dc, button, FALSE), CSize(22, 8));
  COrvToolbarButton bare(600, -1);
  EXPECT_EQ(bare.MeasureButton(&dc, button, TRUE), CSize(0, 22));
  COrvToolbarButton imaged(601, 2);
  EXPECT_EQ(imaged.MeasureButton(&dc, button, TRUE), CSize(22, 22));
  // Measured without the ampersand, as the mnemonic mark takes no room. With a text width of 15
  // the button would be 22 + 15 + 12 = 49 long along the bar.
  SIZE sil{};
  GetTextExtentPoint32A(screen, "Sil", 3, &sil);
  COrvToolbarButton labelled(602, 2, "&Sil");
  labelled.m_showText = TRUE;
  EXPECT_EQ(labelled.MeasureButton(&dc, button, TRUE), CSize(22 + sil.cx + 12, 22));
  EXPECT_EQ(labelled.MeasureButton(&dc, button, FALSE), CSize(22, 22 + sil.cx + 12));
  // The CDC would delete an attached DC in its destructor, but this one came from GetDC, so it is
  // detached, given its old font and released.
  dc.Detach();
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
}

TEST(ToolbarButton, RemoveFirstAmpersandDropsOnlyTheFirst) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {{"&Sil", "Sil"}, {"Kes", "Kes"}, {"A&&B", "A&B"}, {"Çiz&", "Çiz"}, {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(RemoveFirstAmpersand(c.text), c.expected) << c.text;
}

TEST(ToolbarButton, BaseButtonIsStorableAndLeavesPressesToTheBar) {
  COrvToolbarButton button;
  EXPECT_TRUE(button.IsStorable());
  EXPECT_TRUE(button.DrawsHotBorder());
  // Null pointers are passed, so the base versions must answer without using them.
  EXPECT_FALSE(button.ClickButton(nullptr, TRUE));
  EXPECT_FALSE(button.OnDoubleClick(nullptr));
  EXPECT_FALSE(button.IsResizable());
  EXPECT_EQ(button.GetControlWindow(), nullptr);
}

}  // namespace
