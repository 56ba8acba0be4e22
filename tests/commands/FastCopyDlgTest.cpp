// Tests of "FASTCOPY" through its dialog: the storeys listed and their marks remembered, layers made in the target,
// the options of deletion, working mode and selection, every object copied once, and each target's undo step.
#include "commands/FastCopyDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/GeneralCommand.h"
#include "model/LayerTable.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowCapture.h"
#include "tests/commands/TransformFixture.h"

#include "resources/commands.h"
#include "resources/ui.h"
namespace orv::testing {
namespace {

// Each test copies from the fixture's plan_ into the plan of another storey, then reads the
// target's objects, layers, contour and undo. Run queues a script, starts the command, and the
// script works the check boxes, the storey grid and OK while the command waits in its modal
// dialog. Objects put into the target beforehand show what a copy deletes and what it leaves. The
// drafting settings are global and hold the dialog's choices, so the fixture saves them before
// each test and puts them back after it.
constexpr UINT kFastCopy = 12500;

class FastCopyDlgTest : public TransformTest {
 protected:
  // AddStorey makes a second plan window, so the focus is given back to plan_ afterwards, as plan_
  // is the source of every copy. The settings are saved before any test code can change them.
  void SetUp() override {
    TransformTest::SetUp();
    RegisterCommandClass("CGeneralCommand", MakeCommand<CGeneralCommand>);
    saved_ = g_objectSettings->m_drafting;
    target_ = AddStorey("1. KAT");
    plan_->SetFocus();
    PumpUntilIdle();
  }
  // The settings go back first, before the base fixture takes down what it set up.
  void TearDown() override {
    g_objectSettings->m_drafting = saved_;
    TransformTest::TearDown();
  }

 public:
  // Run forces every box to these values, so a test does not depend on what the settings held
  // before. The defaults delete the target's old objects, filter by working mode, copy the contour
  // and ignore the selection.
  struct Options {
    bool deleteOld = true;
    bool modeOnly = true;
    bool contour = true;
    bool selectedOnly = false;
  };
  // Looks only among the windows MFC already wraps, so the result is the dialog's own grid object
  // or null when the control is absent or of another class. Run checks for null.
  static CGridCtrl* Grid(HWND dialog) {
    return dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, IDC_FAST_COPY_STOREYS)));
  }
  // A click toggles the box, so it is sent only when the state differs: a ticked box with `on`
  // true is left alone. Clicking takes the path a person's input takes.
  static void Tick(HWND dialog, int item, bool on) {
    if ((::IsDlgButtonChecked(dialog, item) == BST_CHECKED) != on) Click(::GetDlgItem(dialog, item), POINT{3, 3});
  }
  // Runs the dialog with the options; `grid` looks at (and may change) the storey list before OK.
  void Run(const Options& options, std::function<void(CGridCtrl*)> grid = nullptr) {
    // Queued before StartCommand, which opens the modal dialog; in the other order nothing would
    // be there to answer it.
    ScriptModalDialog([=](HWND dialog) {
      char caption[64] = {};
      ::GetWindowTextA(dialog, caption, sizeof caption);
      EXPECT_STREQ(caption, "Hızlı Kopyalama");
      Tick(dialog, IDC_FAST_COPY_DELETE_OLD, options.deleteOld);
      Tick(dialog, IDC_FAST_COPY_MODE_ONLY, options.modeOnly);
      Tick(dialog, IDC_FAST_COPY_CONTOUR, options.contour);
      Tick(dialog, IDC_FAST_COPY_SELECTED_ONLY, options.selectedOnly);
      CGridCtrl* list = Grid(dialog);
      EXPECT_NE(list, nullptr);
      // A failed ASSERT in the callback returns from the callback alone, so OK is still pressed
      // and the modal loop ends. A missing list is reported by the EXPECT above for the same
      // reason.
      if (list && grid) grid(list);
      Click(::GetDlgItem(dialog, IDOK), POINT{4, 4});
    });
    frame_->StartCommand(plan_, kFastCopy);
    PumpUntilIdle();
    // A script still pending means the dialog never opened, and the checks after it would be
    // meaningless.
    EXPECT_EQ(PendingModalScripts(), 0u);
  }
  // A two-point test object of the kind in the target's plan.
  CTestObject* InTarget(int32_t kind, double y, int32_t notAllowedMode) {
    auto* object = new CTestLine(target_, kind, 2);
    object->SetNodeXY(0, 0, y);
    object->SetNodeXY(1, 2, y);
    object->AssignHandle();
    object->m_layer = 0;
    // An object whose not-allowed mode equals the project's mode belongs to the other mode;
    // WORKING_MODE_BOTH leaves it in the current one.
    object->m_notAllowedWorkingMode = notAllowedMode;
    object->RecomputeExtent();
    target_->GetObjectTable()->Add(object);
    return object;
  }
  int32_t TargetCount() const { return target_->GetObjectTable()->GetCount(); }
  int32_t TargetCount(int32_t kind) const {
    int32_t n = 0;
    ForEach<CDrawObject>(target_->GetObjectTable(), [&](CDrawObject* object) { n += object->GetKind() == kind; });
    return n;
  }

  CDraftingSettings saved_;
  CDrawingWnd* target_ = nullptr;
};

// The source plan's own storey is not listed either, which is why one row is expected. The mark is
// cleared in the grid, stored in the target's m_fastCopy on OK, and read back by the second
// dialog.
TEST_F(FastCopyDlgTest, OnlyStoreysWithWindowsAreListedAndAnUntickedOneIsRemembered) {
  project_->InsertStory(0, false)->SetName("PENCERESIZ");
  RealLine({0, 0}, {2, 0});
  Run(Options{}, [](CGridCtrl* grid) {
    ASSERT_EQ(grid->GetRowCount(), 1);
    char name[32] = {};
    grid->GetCellText(0, 0, name, sizeof name);
    EXPECT_STREQ(name, "1. KAT");
    EXPECT_EQ(grid->GetCellMark(0, 1), 1);
    grid->SetCellMark(0, 1, 0);
  });
  EXPECT_EQ(target_->m_fastCopy, 0);
  EXPECT_EQ(TargetCount(), 0);
  Run(Options{}, [](CGridCtrl* grid) { EXPECT_EQ(grid->GetCellMark(0, 1), 0); });
}

// The pixels of a mark picture of the grid's bitmap (12 by 12), as colours, with -1 where the picture is transparent.
std::vector<int64_t> FastCopyMarkPicture(int image) {
  CImageList list;
  EXPECT_TRUE(list.Create(IDB_GRID_MARKS, 12, 0, RGB(255, 0, 255)));
  std::vector<COLORREF> on[2];
  // The picture is drawn on white and then on black. An opaque pixel has the same colour both
  // times, while a transparent one shows the background: 0xFFFFFF against 0, which becomes -1.
  for (int pass = 0; pass < 2; ++pass) {
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateBitmap(12, 12, 1, 32, nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    const RECT all = {0, 0, 12, 12};
    HBRUSH brush = ::CreateSolidBrush(pass ? RGB(0, 0, 0) : RGB(255, 255, 255));
    ::FillRect(dc, &all, brush);
    ::DeleteObject(brush);
    ::ImageList_Draw(list.m_hImageList, image, dc, 0, 0, ILD_TRANSPARENT);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x) on[pass].push_back(::GetPixel(dc, x, y));
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
  }
  // 64-bit values keep -1 apart from each 32-bit COLORREF.
  std::vector<int64_t> picture;
  for (size_t i = 0; i < on[0].size(); ++i) picture.push_back(on[0][i] == on[1][i] ? on[0][i] : -1);
  return picture;
}

// Whether the grid's "Kopyala" cell of the row shows the mark picture, in the middle of the cell.
bool FastCopyCellShows(CGridCtrl* grid, int row, int image) {
  CRect cell;
  if (!grid->GetSubItemRect(row, 1, LVIR_BOUNDS, cell)) return false;
  // Pending painting is finished first, so the capture shows the current marks.
  grid->UpdateWindow();
  const std::unique_ptr<Surface> shot = CaptureWindow(grid->m_hWnd);
  RECT window;
  ::GetWindowRect(grid->m_hWnd, &window);
  POINT origin = {0, 0};
  ::ClientToScreen(grid->m_hWnd, &origin);
  // The capture starts at the window's corner but the cell is in client coordinates, so the width
  // of the frame is added. With a frame of 2, a cell starting at 100 and 60 wide, left is 2 + 100
  // + 24 = 126.
  const int left = origin.x - window.left + cell.left + (cell.Width() - 12) / 2;
  const int top = origin.y - window.top + cell.top + (cell.Height() - 12) / 2;
  const std::vector<int64_t> picture = FastCopyMarkPicture(image);
  int opaque = 0;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const int64_t want = picture[static_cast<size_t>(y * 12 + x)];
      // Transparent pixels show the cell's background, which is not part of the mark.
      if (want < 0) continue;
      ++opaque;
      if ((ColorFromPixel(shot->Pixel(left + x, top + y)) & 0xFFFFFF) != (static_cast<COLORREF>(want) & 0xFFFFFF))
        return false;
    }
  // A picture without opaque pixels would match anything, so it counts as not shown.
  return opaque > 0;
}

TEST_F(FastCopyDlgTest, TheCopyColumnShowsACrossedBoxForATickedStoreyAndAnEmptyOneOtherwise) {
  CDrawingWnd* unticked = AddStorey("2. KAT");
  unticked->m_fastCopy = 0;
  RealLine({0, 0}, {2, 0});
  Run(Options{}, [&](CGridCtrl* grid) {
    ASSERT_EQ(grid->GetRowCount(), 2);
    char first[32] = {};
    grid->GetCellText(0, 0, first, sizeof first);
    // The order of the rows is not assumed; with two rows the other one is 1 - tickedRow.
    const int tickedRow = std::string(first) == "1. KAT" ? 0 : 1;
    EXPECT_TRUE(FastCopyCellShows(grid, tickedRow, CGridCtrl::IMAGE_CROSSED));
    EXPECT_TRUE(FastCopyCellShows(grid, 1 - tickedRow, CGridCtrl::IMAGE_EMPTY));
    // The person ticks the other storey too, and it is copied into.
    CRect cell;
    ASSERT_TRUE(grid->GetSubItemRect(1 - tickedRow, 1, LVIR_BOUNDS, cell));
    // The click goes through the grid's own mouse handling, unlike SetCellMark, and OK must then
    // store the new mark in the window.
    Click(grid->m_hWnd, cell.CenterPoint());
    PumpUntilIdle();
    EXPECT_EQ(grid->GetCellMark(1 - tickedRow, 1), 1);
  });
  EXPECT_EQ(unticked->m_fastCopy, 1);
}

// The old line, the new layer and the replaced contour are three kinds of change in the target,
// and a single Undo there has to reverse them together. The source plan must gain no undo step.
TEST_F(FastCopyDlgTest, AMissingLayerIsMadeInTheTargetAndOneUndoThereRestoresItsLayersAndObjects) {
  CLayer* layer = plan_->GetLayerTable()->AddLayer("KOPYA KATMANI");
  ASSERT_NE(layer, nullptr);
  CLine* line = RealLine({0, 0}, {2, 0});
  line->m_layer = layer->m_id;
  CTestObject* old = InTarget(KIND_LINE, 3, WORKING_MODE_BOTH);
  const int32_t oldHandle = old->GetHandle();
  const int32_t layers = target_->GetLayerTable()->GetCount();
  // Five points, so that the size alone tells this contour from the target's own, which is kept by
  // value for the check after the undo.
  plan_->m_contour = {{-1, -1}, {3, -1}, {3, 2}, {-1, 2}, {-1, 0.5}};
  const std::vector<Point2D> contour = target_->m_contour;
  Run(Options{});
  ASSERT_NE(target_->GetLayerTable()->FindByName("KOPYA KATMANI", false), nullptr);
  EXPECT_EQ(target_->GetLayerTable()->GetCount(), layers + 1);
  ASSERT_EQ(TargetCount(), 1);
  CDrawObject* copy = nullptr;
  ForEach<CDrawObject>(target_->GetObjectTable(), [&](CDrawObject* object) { copy = object; });
  // The layer is compared by the id it has in the target's table, since the copy must refer to
  // that table and not to the source's.
  EXPECT_EQ(copy->m_layer, target_->GetLayerTable()->FindByName("KOPYA KATMANI", false)->m_id);
  EXPECT_EQ(copy->GetWindow(), target_);
  EXPECT_EQ(target_->m_contour.size(), 5u);
  target_->Undo();
  EXPECT_EQ(target_->GetLayerTable()->FindByName("KOPYA KATMANI", false), nullptr);
  EXPECT_EQ(target_->GetLayerTable()->GetCount(), layers);
  ASSERT_EQ(TargetCount(), 1);
  EXPECT_NE(target_->FindObject(oldHandle), nullptr);
  ASSERT_EQ(target_->m_contour.size(), contour.size());
  for (size_t i = 0; i < contour.size(); ++i) {
    EXPECT_EQ(target_->m_contour[i].x, contour[i].x);
    EXPECT_EQ(target_->m_contour[i].y, contour[i].y);
  }
  EXPECT_EQ(plan_->GetUndoSize(), 0);
}

// Both the target's old objects and the source's objects pass the mode filter. The target holds
// two lines before and after, the kept one and the new copy in place of the deleted one, so the
// count alone would prove nothing and the handles are checked too.
TEST_F(FastCopyDlgTest, WithTheWorkingModeFilterTheTargetKeepsItsOtherModeObjectsButNotItsSingleFootings) {
  const int32_t mode = project_->m_workingMode;
  CTestObject* current = InTarget(KIND_LINE, 1, WORKING_MODE_BOTH);
  CTestObject* other = InTarget(KIND_LINE, 2, mode);
  CTestObject* footing = InTarget(KIND_SINGLE_FOOTING, 3, mode);
  // Handles are read before the run, as a deleted object's pointer may no longer be usable
  // afterwards.
  const int32_t otherHandle = other->GetHandle();
  const int32_t currentHandle = current->GetHandle();
  const int32_t footingHandle = footing->GetHandle();
  CLine* shown = RealLine({0, 0}, {2, 0});
  CLine* hidden = RealLine({0, 4}, {2, 4});
  hidden->m_notAllowedWorkingMode = mode;
  (void)shown;
  Run(Options{});
  EXPECT_NE(target_->FindObject(otherHandle), nullptr);
  EXPECT_EQ(target_->FindObject(currentHandle), nullptr);
  EXPECT_EQ(target_->FindObject(footingHandle), nullptr);
  // The one object of the current mode came over; the hidden one did not.
  EXPECT_EQ(TargetCount(KIND_LINE), 2);
}

// "S&adece seçilen objeleri kopyala" starts ticked: with nothing selected it would copy no object and yet empty
// every ticked storey. OK says so and leaves the dialog open, the storeys as they were; with an object selected the
// same OK copies it.
TEST_F(FastCopyDlgTest, SelectedOnlyWithNothingSelectedSaysSoAndLeavesTheStoreysAsTheyWere) {
  CLine* line = RealLine({0, 0}, {2, 0});
  InTarget(KIND_LINE, 1, WORKING_MODE_BOTH);
  // Four points here against three in the source show whether the contour was replaced.
  target_->m_contour = {{5, 5}, {6, 5}, {6, 6}, {5, 6}};
  plan_->m_contour = {{-1, -1}, {3, -1}, {3, 2}};
  // Set directly so that the dialog opens with the box ticked; Run is not used because its OK is
  // expected to close the dialog.
  g_objectSettings->m_drafting.m_flags311[FAST_COPY_SELECTED_ONLY] = 1;
  bool ticked = false, open = false;
  ExpectMessageBox(IDOK, "Seçili obje bulunamadı.\nBelli objeleri kopyalamak için istediğiniz objeleri seçin.\n"
                         "Bütün objeleri kopyalamak istiyorsanız \"Sadece seçilen objeleri kopyala\" seçeneğini "
                         "kaldırınız.");
  ScriptModalDialog([&](HWND dialog) {
    ticked = ::IsDlgButtonChecked(dialog, IDC_FAST_COPY_SELECTED_ONLY) == BST_CHECKED;
    Click(::GetDlgItem(dialog, IDOK), POINT{4, 4});
    // Read after the message box has been answered and before Cancel, which is needed to end the
    // modal loop.
    open = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
    Click(::GetDlgItem(dialog, IDCANCEL), POINT{4, 4});
  });
  frame_->StartCommand(plan_, kFastCopy);
  PumpUntilIdle();
  EXPECT_EQ(PendingModalScripts(), 0u);
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
  EXPECT_TRUE(ticked);
  EXPECT_TRUE(open) << "the dialog closed";
  EXPECT_EQ(TargetCount(), 1);
  EXPECT_EQ(target_->m_contour.size(), 4u);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  // The bits 0xF0 of a message box type hold its icon; the lower ones hold the buttons.
  EXPECT_EQ(MessageBoxes()[0].type & 0xF0u, static_cast<UINT>(MB_ICONINFORMATION));

  line->Select();
  Options options;
  options.selectedOnly = true;
  options.modeOnly = false;
  Run(options);
  // The list of boxes still has the one from the first part, so a size of 1 means no new message.
  EXPECT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(TargetCount(KIND_LINE), 1);
  EXPECT_EQ(target_->m_contour.size(), 3u);
}

// Lines are never merged into equal ones by the window, so a prototype made twice would show as two copies.
TEST_F(FastCopyDlgTest, AParentWithTwoChildrenAndASelectedParentAreCopiedOnce) {
  CLine* parent = RealLine({0, 0}, {0, 3});
  CLine* first = RealLine({0, 1}, {2, 1});
  CLine* second = RealLine({0, 2}, {2, 2});
  first->LinkParent(parent, true);
  second->LinkParent(parent, true);
  for (CLine* line : {parent, first, second}) line->Select();
  Options options;
  options.selectedOnly = true;
  Run(options);
  ASSERT_EQ(TargetCount(KIND_LINE), 3);
  int32_t children = 0;
  ForEach<CDrawObject>(target_->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetParentCount() == 1) {
      ++children;
      // Two children on the copied parent show that both hang on the same one; a parent made twice
      // would have one child each.
      EXPECT_EQ(object->GetParent(0)->GetChildCount(), 2);
    }
  });
  EXPECT_EQ(children, 2);
}

}  // namespace
}  // namespace orv::testing
