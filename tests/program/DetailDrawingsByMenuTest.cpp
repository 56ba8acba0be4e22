// Every detail drawing of the "Ç&izim" menu as a person starts it: the designed building's storey plan active in the
// program's main frame with all its services, the item chosen on the menu bar with the mouse; each opens its sheet
// under its own title, with the members' bars drawn on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/Project.h"
#include "model/Story.h"
#include "platform/graphics/Surface.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowCapture.h"
#include "program/ProgramServices.h"
#include "shell/DrawingWnd.h"
#include "structure/Slab.h"
#include "tests/analysis/DesignedBuildingFixture.h"
#include "tests/shell/MenuByMouse.h"

namespace orv::testing {
namespace {

class DetailDrawingsByMenu : public DesignedBuildingTest {
 protected:
  void SetUp() override {
    DesignedBuildingTest::SetUp();
    InstallProgramServices();
  }
  void TearDown() override {
    // The project's sheets go with it through the program's window host, before that host goes with the services.
    SetOpenProject(nullptr);
    project_.reset();
    RemoveProgramServices();
    DesignedBuildingTest::TearDown();
  }
  std::set<CDrawingWnd*> Sheets() const {
    std::set<CDrawingWnd*> sheets;
    for (int32_t i = 0; i < project_->GetFreeWindowCount(); ++i) sheets.insert(project_->GetFreeWindow(i));
    return sheets;
  }
  // The pixels the sheet's members, bars, marks and texts take in the window, in any colour but the paper's white
  // and the sheet frame's: the frame's colour is that of the longest line across the window.
  static int DrawnPixels(CDrawingWnd* sheet) {
    const std::unique_ptr<Surface> picture = CaptureWindow(sheet->m_hWnd);
    if (!picture) return 0;
    // The client area's place in the picture of the whole window.
    RECT window, client;
    sheet->GetWindowRect(&window);
    sheet->GetClientRect(&client);
    POINT origin{0, 0};
    sheet->ClientToScreen(&origin);
    const int left = origin.x - window.left, top = origin.y - window.top;
    const int width = std::min<int>(client.right, picture->Width() - left);
    const int height = std::min<int>(client.bottom, picture->Height() - top);
    const auto at = [&](int x, int y) { return picture->Pixel(left + x, top + y) & 0xFFFFFF; };
    int longest = 0;
    uint32_t frame = kWhite;
    for (int y = 0; y < height; ++y)
      for (int x = 1, run = 0; x < width; ++x) {
        run = at(x, y) != kWhite && at(x, y) == at(x - 1, y) ? run + 1 : 0;
        if (run > longest) longest = run, frame = at(x, y);
      }
    int count = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) count += at(x, y) != kWhite && at(x, y) != frame ? 1 : 0;
    return count;
  }
  static constexpr uint32_t kWhite = 0xFFFFFF;
};

TEST_F(DetailDrawingsByMenu, EachDrawingOpensItsSheetWithItsTitleAndItsBarsFromTheMenuBar) {
  Building();
  // The upper storey's ribbed slab made waffle, so that the ribbed and the waffle details both have members.
  ForEach<CDrawObject>(LoadsTest::Storey(0)->GetWindow()->GetObjectTable(), [](CDrawObject* object) {
    if (auto* slab = dynamic_cast<CSlab*>(object); slab && slab->m_construction == SLAB_RIBBED)
      slab->m_construction = SLAB_WAFFLE;
  });
  ASSERT_TRUE(AnalyseAndDesign());
  g_designSettings->m_project.m_checkBeforeReport = 0;
  frame_->MoveWindow(0, 0, 1000, 700);
  // Each item, the storey whose plan is active (0 the upper storey, 1 the base storey with the foundations), and
  // the title of the first sheet it opens (the tie beams' elevations are titled as the beams').
  const struct {
    UINT item;
    int32_t storey;
    const char* title;
  } drawings[] = {
      {11990, 0, "1. KAT Kalıp Planı"},
      {11880, 1, "ZEMİN KAT Kolon Aplikasyon Planı"},
      {11950, 0, "1. KAT-Panel Açılımları-1. Pafta"},
      {11900, 0, "1. KAT-Kolon Düşey Açılımları-1. Pafta"},
      {11890, 0, "1. KAT-Kiriş Açılımları-1. Pafta"},
      {40013, 0, "Tüm Katlar-Kiriş Mesnet Detayları-1. Pafta"},
      {11960, 1, "ZEMİN KAT-Nervür Açılımları-1. Pafta"},
      {11970, 0, "1. KAT-Kaset Açılımları-1. Pafta"},
      {12000, 1, "ZEMİN KAT Temel Aplikasyon Planı"},
      {11980, 1, "ZEMİN KAT-Temel Açılımları-1. Pafta"},
      {11940, 1, "ZEMİN KAT-Tekil Temel Açılımları-1. Pafta"},
      {11930, 1, "ZEMİN KAT-Kiriş Açılımları-1. Pafta"},
      {11910, 0, "1. KAT-Kolon-Kiriş Birleşim Bölgesi Kesidi-1. Pafta"},
  };
  for (const auto& drawing : drawings) {
    SCOPED_TRACE(drawing.item);
    const std::set<CDrawingWnd*> before = Sheets();
    Headless().Clear();
    CDrawingWnd* plan = LoadsTest::Storey(drawing.storey)->GetWindow();
    project_->m_workingMode = drawing.item == 11990 ? WORKING_MODE_CEILING : WORKING_MODE_FLOOR_PLAN;
    ASSERT_TRUE(ChooseForWindow(frame_, plan, drawing.item));
    PumpUntilIdle();
    for (const auto& box : MessageBoxes()) ADD_FAILURE() << "asked: " << box.text;
    std::vector<CDrawingWnd*> opened;
    for (CDrawingWnd* sheet : Sheets())
      if (!before.count(sheet)) opened.push_back(sheet);
    ASSERT_FALSE(opened.empty()) << "no sheet opened";
    std::vector<std::string> titles;
    for (CDrawingWnd* sheet : opened) titles.emplace_back(sheet->GetTitle());
    EXPECT_EQ(titles.front(), drawing.title);
    CDrawingWnd* sheet = opened.front();
    ASSERT_NE(sheet->m_hWnd, nullptr) << "the sheet is not shown";
    frame_->MDIActivate(sheet);
    sheet->MoveWindow(0, 0, 800, 560);
    sheet->ZoomExtents(false, false);
    sheet->Invalidate();
    PumpUntilIdle();
    EXPECT_GT(DrawnPixels(sheet), 1000) << "nothing drawn on " << titles.front();
  }
}

}  // namespace
}  // namespace orv::testing
