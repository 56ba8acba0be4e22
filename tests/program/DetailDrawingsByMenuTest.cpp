// Every detail drawing of the "Ç&izim" menu as a person starts it: the designed building's storey plan active in the
// program's main frame with all its services, the item chosen on the menu bar with the mouse; each opens its sheet
// under its own title, with the members' bars drawn on it, which the drawing settings give a colour of their own so
// that the picture tells them from the members' outlines.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "design/Bars.h"
#include "foundation/ColourPalette.h"
#include "model/DesignSettings.h"
#include "model/MemberRecords.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/graphics/Surface.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowCapture.h"
#include "program/ProgramServices.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Slab.h"
#include "tests/analysis/DesignedBuildingFixture.h"
#include "tests/shell/MenuByMouse.h"

namespace orv::testing {
namespace {

// A colour nothing but the bars is drawn in: a dark blue of the palette's hue range.
constexpr int32_t kByMenuBarColour = 152;
constexpr double kByMenuPlanBarShare = 0.02, kByMenuDetailBarShare = 0.25;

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
  // The sheet's client area as the window shows it.
  struct ClientPicture {
    std::unique_ptr<Surface> picture;
    int left = 0, top = 0, width = 0, height = 0;
    uint32_t At(int x, int y) const { return picture->Pixel(left + x, top + y) & 0xFFFFFF; }
    template <typename Counted>
    int Count(Counted counted) const {
      int count = 0;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) count += counted(At(x, y)) ? 1 : 0;
      return count;
    }
  };
  static ClientPicture Client(CDrawingWnd* sheet) {
    ClientPicture client;
    client.picture = CaptureWindow(sheet->m_hWnd);
    if (!client.picture) return client;
    // The client area's place in the picture of the whole window.
    RECT window, area;
    sheet->GetWindowRect(&window);
    sheet->GetClientRect(&area);
    POINT origin{0, 0};
    sheet->ClientToScreen(&origin);
    client.left = origin.x - window.left;
    client.top = origin.y - window.top;
    client.width = std::max(0, std::min<int>(area.right, client.picture->Width() - client.left));
    client.height = std::max(0, std::min<int>(area.bottom, client.picture->Height() - client.top));
    return client;
  }
  // The pixels the sheet's members, bars, marks and texts take in the window, in any colour but the paper's white
  // and the sheet frame's: the frame's colour is that of the longest line across the window.
  static int DrawnPixels(const ClientPicture& client) {
    int longest = 0;
    uint32_t frame = kWhite;
    for (int y = 0; y < client.height; ++y)
      for (int x = 1, run = 0; x < client.width; ++x) {
        const uint32_t at = client.At(x, y);
        run = at != kWhite && at == client.At(x - 1, y) ? run + 1 : 0;
        if (run > longest) longest = run, frame = at;
      }
    return client.Count([frame](uint32_t at) { return at != kWhite && at != frame; });
  }
  // The pixels of the colour: those of the bars once the drawings draw them in a colour of their own.
  static int PixelsOf(const ClientPicture& client, int32_t colour) {
    BYTE r = 0, g = 0, b = 0;
    ColorIndexToRGB(colour, r, g, b);
    const uint32_t pixel = (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
    return client.Count([pixel](uint32_t at) { return at == pixel; });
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
  g_designSettings->m_detailDrawing.m_barColor = kByMenuBarColour;
  frame_->MoveWindow(0, 0, 1000, 700);
  // Each item, the storey whose plan is active (0 the upper storey, 1 the base storey with the foundations), the
  // title of the first sheet it opens (the tie beams' elevations are titled as the beams') and the least share of
  // the sheet's ink its bars take: a plan shows the bars of a few members among its outlines, names and dimensions;
  // on a detail the bars are what it is drawn for, and a detail whose elevations lack their bars while its sections
  // keep theirs falls below that share.
  const struct {
    UINT item;
    int32_t storey;
    const char* title;
    double barShare;
  } drawings[] = {
      {11990, 0, "1. KAT Kalıp Planı", kByMenuPlanBarShare},
      {11880, 1, "ZEMİN KAT Kolon Aplikasyon Planı", kByMenuPlanBarShare},
      {11950, 0, "1. KAT-Panel Açılımları-1. Pafta", kByMenuDetailBarShare},
      {11900, 0, "1. KAT-Kolon Düşey Açılımları-1. Pafta", kByMenuDetailBarShare},
      {11890, 0, "1. KAT-Kiriş Açılımları-1. Pafta", kByMenuDetailBarShare},
      {40013, 0, "Tüm Katlar-Kiriş Mesnet Detayları-1. Pafta", kByMenuDetailBarShare},
      {11960, 1, "ZEMİN KAT-Nervür Açılımları-1. Pafta", kByMenuDetailBarShare},
      {11970, 0, "1. KAT-Kaset Açılımları-1. Pafta", kByMenuDetailBarShare},
      {12000, 1, "ZEMİN KAT Temel Aplikasyon Planı", kByMenuPlanBarShare},
      {11980, 1, "ZEMİN KAT-Temel Açılımları-1. Pafta", kByMenuDetailBarShare},
      {11940, 1, "ZEMİN KAT-Tekil Temel Açılımları-1. Pafta", kByMenuDetailBarShare},
      {11930, 1, "ZEMİN KAT-Kiriş Açılımları-1. Pafta", kByMenuDetailBarShare},
      {11910, 0, "1. KAT-Kolon-Kiriş Birleşim Bölgesi Kesidi-1. Pafta", kByMenuDetailBarShare},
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
    const ClientPicture client = Client(sheet);
    const int drawn = DrawnPixels(client), bars = PixelsOf(client, kByMenuBarColour);
    EXPECT_GT(drawn, 1000) << "nothing drawn on " << titles.front();
    EXPECT_GE(bars, drawing.barShare * drawn) << bars << " of " << drawn << " pixels are bars on " << titles.front();
  }
}

// Beside the building a bay as long as a file's positions reach, from one corner of their square to the other, with
// columns at both ends in both storeys: its steel asks more bars than any width takes, and its length in centimetres
// is more than an integer holds. The design and every drawing go through it without a number beyond an integer's
// reach, which the sanitizers would stop the run on, and its beams are left without bars, one layer past the most,
// marked as carrying more steel than their maximum.
TEST_F(DetailDrawingsByMenu, ABayAsLongAsAFileReachesIsDesignedAndDrawnWithItsSelectionFailed) {
  Building();
  constexpr double kFar = 1e7;  // the farthest a stored position lies
  std::vector<CBeam*> far;
  for (int32_t storey : {0, 1}) {
    CDrawingWnd* plan = LoadsTest::Storey(storey)->GetWindow();
    AddColumn(plan, {-kFar, -kFar}, 0.4, 0.4);
    AddColumn(plan, {kFar, kFar}, 0.4, 0.4);
    far.push_back(Beam(plan, {-kFar, -kFar}, {kFar, kFar}, "K9"));
    Regenerate(plan);
  }
  g_designSettings->m_project.m_checkBeforeReport = 0;
  AnalyseAndDesign();
  Headless().Clear();
  for (CBeam* beam : far) {
    SCOPED_TRACE(beam->GetWindow() == LoadsTest::Storey(0)->GetWindow() ? "upper" : "base");
    EXPECT_TRUE(beam->HasStatus(DESIGN_STEEL_ABOVE_MAXIMUM));
    const auto& v = beam->m_rebars.m_values;
    EXPECT_EQ(0, v[CRebarRecord::STRAIGHT_COUNT]);
    EXPECT_EQ(0, v[CRebarRecord::STRAIGHT_DIAMETER]);
    EXPECT_EQ(MAX_BAR_LAYERS + 1, v[CRebarRecord::BOTTOM_ROWS]);
  }
  frame_->MoveWindow(0, 0, 1000, 700);
  for (const auto& [item, storey] : std::vector<std::pair<UINT, int32_t>>{
           {11990, 0}, {11880, 1}, {11900, 0}, {11890, 0}, {40013, 0}, {12000, 1}, {11930, 1}, {11910, 0}}) {
    SCOPED_TRACE(item);
    project_->m_workingMode = item == 11990 ? WORKING_MODE_CEILING : WORKING_MODE_FLOOR_PLAN;
    ASSERT_TRUE(ChooseForWindow(frame_, LoadsTest::Storey(storey)->GetWindow(), item));
    PumpUntilIdle();
  }
}

}  // namespace
}  // namespace orv::testing
