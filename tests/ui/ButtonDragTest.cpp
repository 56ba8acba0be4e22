// Buttons dragged in customization mode: between bars (moved, or copied with Ctrl), off every bar, cancelled with
// Escape, dropped back on themselves; and the button data that travels with a drag.
#include <functional>
#include <string>

#include "CustomizeTest.h"

namespace {

using orv::platform::InjectKey;
using orv::platform::InjectMouseButton;
using orv::platform::MouseButton;
using orv::testing::PumpUntilIdle;

class ButtonDragTest : public CustomizeTest {
 protected:
  void SetUp() override {
    CustomizeTest::SetUp();
    g_foreignObjects = 0;
    frame_ = MakeFrame();
    ASSERT_NE(frame_, nullptr);
    ASSERT_TRUE(MakeBar(frame_, top_, 0xE810));
    ASSERT_TRUE(MakeBar(frame_, side_, 0xE811, true));
    ASSERT_TRUE(COrvToolBar::SetCustomizeMode(TRUE));
    PumpUntilIdle();
  }
  // Somewhere in the frame's client area that no bar covers.
  POINT Outside() const { return ScreenOf(*frame_, POINT{350, 200}); }

  CFrameWnd* frame_ = nullptr;
  COrvToolBar top_;
  COrvToolBar side_;
};

TEST_F(ButtonDragTest, AButtonDraggedOntoAnotherBarMovesThereAndCtrlCopiesIt) {
  // Open (index 0) of the top bar onto the upper half of the side bar's Wall button (index 3): it lands before it.
  const std::vector<UINT> original = ResourceCommands();
  struct Case {
    const char* name;
    bool ctrl;
    std::vector<UINT> top;
  };
  const Case cases[] = {
      {"a plain drag moves", false, {ID_CU_SAVE, 0, ID_CU_WALL, ID_CU_GRID, ID_CU_TEXT}},
      {"Ctrl copies", true, original},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    top_.LoadToolBar(IDR_CUSTOM_TOOLBAR, TRUE);
    side_.LoadToolBar(IDR_CUSTOM_TOOLBAR, TRUE);
    frame_->RecalcLayout();
    PumpUntilIdle();
    CRect wall;
    side_.GetItemRect(3, &wall);
    const POINT to = ScreenOf(side_, POINT{(wall.left + wall.right) / 2, wall.top + 3});
    if (c.ctrl) InjectKey(VK_CONTROL, true);
    QueueDrag(ButtonPoint(top_, 0), to);
    if (c.ctrl) InjectKey(VK_CONTROL, false);
    PumpUntilIdle();

    EXPECT_EQ(Commands(top_), c.top);
    EXPECT_EQ(Commands(side_),
              (std::vector<UINT>{ID_CU_OPEN, ID_CU_SAVE, 0, ID_CU_OPEN, ID_CU_WALL, ID_CU_GRID, ID_CU_TEXT}));
    EXPECT_EQ(::GetCapture(), nullptr);
  }
}

TEST_F(ButtonDragTest, AButtonDraggedOffEveryBarIsRemovedUnlessEscapeEndsTheDrag) {
  QueueDrag(ButtonPoint(top_, 3), Outside(), false);
  InjectKey(VK_ESCAPE, true);
  InjectKey(VK_ESCAPE, false);
  InjectMouseButton(MouseButton::Left, false, Outside());
  PumpUntilIdle();
  EXPECT_EQ(Commands(top_), ResourceCommands());

  QueueDrag(ButtonPoint(top_, 3), Outside());
  PumpUntilIdle();
  EXPECT_EQ(Commands(top_), (std::vector<UINT>{ID_CU_OPEN, ID_CU_SAVE, 0, ID_CU_GRID, ID_CU_TEXT}));
  EXPECT_EQ(Commands(side_), ResourceCommands());
}

TEST_F(ButtonDragTest, AButtonDroppedOnItsOwnBarMovesWithinItOrStartsAGroup) {
  // Open onto the right half of Grid (index 4): it lands after Grid.
  QueueDrag(ButtonPoint(top_, 0), ButtonPoint(top_, 4, 4));
  PumpUntilIdle();
  EXPECT_EQ(Commands(top_), (std::vector<UINT>{ID_CU_SAVE, 0, ID_CU_WALL, ID_CU_GRID, ID_CU_OPEN, ID_CU_TEXT}));

  // Grid (now index 3) dragged from its left part onto the left half of the next button lands where it was, but
  // was moved on by more than a few pixels: a group starts before it.
  QueueDrag(ButtonPoint(top_, 3, -6), ButtonPoint(top_, 4, -4));
  PumpUntilIdle();
  EXPECT_EQ(Commands(top_), (std::vector<UINT>{ID_CU_SAVE, 0, ID_CU_WALL, 0, ID_CU_GRID, ID_CU_OPEN, ID_CU_TEXT}));

  // Wall dragged back onto the right half of the separator before it ends that group.
  CRect separator;
  top_.GetItemRect(1, &separator);
  const POINT onSeparator = ScreenOf(top_, POINT{separator.right - 2, (separator.top + separator.bottom) / 2});
  QueueDrag(ButtonPoint(top_, 2, 6), onSeparator);
  PumpUntilIdle();
  EXPECT_EQ(Commands(top_), (std::vector<UINT>{ID_CU_SAVE, ID_CU_WALL, 0, ID_CU_GRID, ID_CU_OPEN, ID_CU_TEXT}));

  // Dropped back on itself after only a small move: nothing changes.
  QueueDrag(ButtonPoint(top_, 1, -6), ButtonPoint(top_, 2, -6));
  PumpUntilIdle();
  EXPECT_EQ(Commands(top_), (std::vector<UINT>{ID_CU_SAVE, ID_CU_WALL, 0, ID_CU_GRID, ID_CU_OPEN, ID_CU_TEXT}));
}

TEST_F(ButtonDragTest, OutsideCustomizationBarsTakeNoButtons) {
  ASSERT_TRUE(COrvToolBar::SetCustomizeMode(FALSE));
  COrvToolbarButton grid(ID_CU_GRID, -1);
  COleDataSource source;
  ASSERT_TRUE(grid.WriteToDataSource(&source));
  COleDataObject data;
  data.Attach(source.GetDragData());
  CRect r;
  side_.GetItemRect(0, &r);
  // The drop target is what refuses: the bar's own operations are only ever asked while customizing.
  QueueDrag(ButtonPoint(top_, 0), ButtonPoint(side_, 0));
  PumpUntilIdle();
  EXPECT_EQ(Commands(side_), ResourceCommands());
  EXPECT_EQ(Commands(top_), ResourceCommands());
}

TEST_F(ButtonDragTest, ButtonDataCarriesTheButtonAndItsClass) {
  COrvToolbarButton wall(ID_CU_WALL, -1, "&Duvar\tCtrl+D");
  wall.m_showText = TRUE;
  COleDataSource source;
  ASSERT_TRUE(wall.WriteToDataSource(&source));
  COleDataObject data;
  data.Attach(source.GetDragData());
  COrvToolbarButton* dropped = top_.CreateDroppedButton(&data);
  ASSERT_NE(dropped, nullptr);
  EXPECT_EQ(dropped->GetRuntimeClass(), RUNTIME_CLASS(COrvToolbarButton));
  EXPECT_EQ(dropped->m_commandId, static_cast<UINT>(ID_CU_WALL));
  EXPECT_EQ(std::string(dropped->m_text), "&Duvar");  // the accelerator text stays with the menu
  EXPECT_TRUE(dropped->m_showText);
  delete dropped;
}

// The button a drop would make of the bytes in the file, as the bars read a drag's data.
COrvToolbarButton* ReadDragged(CSharedFile& file) {
  COleDataSource source;
  source.CacheGlobalData(g_buttonClipboardFormat, file.Detach());
  COleDataObject data;
  data.Attach(source.GetDragData());
  return COrvToolbarButton::ReadFromDataObject(&data);
}

TEST_F(ButtonDragTest, DraggedDataNamingAnotherClassMakesNoButtonAndCreatesNothing) {
  struct Case {
    const char* name;
    std::function<void(CArchive&)> write;
  };
  const Case cases[] = {
      {"a foreign class",
       [](CArchive& ar) {
         ar.WriteClass(RUNTIME_CLASS(CEvilToolbarThing));
         ar << 1;
       }},
      {"a reference to an object never sent", [](CArchive& ar) { ar << static_cast<WORD>(1); }},
      {"no class record", [](CArchive& ar) { ar << static_cast<WORD>(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSharedFile file;
    {
      CArchive ar(&file, CArchive::store);
      c.write(ar);
      ar.Close();
    }
    EXPECT_EQ(ReadDragged(file), nullptr);
    EXPECT_EQ(g_foreignObjects, 0);
  }
  // Nor can a class outside the buttons be registered as one the bars read.
  COrvToolbarButton::RegisterStoredClass(RUNTIME_CLASS(CEvilToolbarThing));
  CSharedFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.WriteClass(RUNTIME_CLASS(CEvilToolbarThing));
    ar.Close();
  }
  EXPECT_EQ(ReadDragged(file), nullptr);
  EXPECT_EQ(g_foreignObjects, 0);
}

}  // namespace
