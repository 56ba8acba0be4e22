// The quantity take-offs as a user meets them: the designed building in the program's own main frame, "&Metraj" of
// the report menu through its dialog, and "QREPORT" from its button, each read back from the viewer's PDF.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "analysis/slabs/SlabGrids.h"
#include "drafting/Block.h"
#include "drawings/BeamElevation.h"
#include "drawings/ColumnElevation.h"
#include "drawings/FootingDetailDrawing.h"
#include "drawings/FormworkPlan.h"
#include "drawings/FoundationElevation.h"
#include "drawings/JoistDetail.h"
#include "drawings/PanelDetailDrawing.h"
#include "drawings/PlanDrawing.h"
#include "drawings/RebarShape.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "model/MemberRecords.h"
#include "platform/testing/ModalScript.h"
#include "reports/QReportCommand.h"
#include "reports/QuantityReport.h"
#include "reports/ReportsLayerServices.h"
#include "resources/drawings.h"
#include "resources/reports.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/EffectiveKind.h"
#include "structure/Slab.h"
#include "tests/analysis/DesignedBuildingFixture.h"
#include "tests/platform/framework/Tools.h"

namespace {

using orv::testing::MessageBoxes;
using orv::testing::PumpUntilIdle;
using orv::testing::ScriptModalDialog;
using printing_test::FindProgram;
using printing_test::MissingTool;
using printing_test::RunTool;

class QuantityAsUser : public orv::testing::DesignedBuildingTest {
 protected:
  void SetUp() override {
    DesignedBuildingTest::SetUp();
    RegisterReportActions(true);
    CQReportCommand::Register(true);
  }
  void TearDown() override {
    SetProgramCommand("orvrpt2", nullptr);
    CQReportCommand::Register(false);
    RegisterReportActions(false);
    DesignedBuildingTest::TearDown();
  }
  // The viewer writes its pages into the PDF file instead of showing them.
  void MapViewer(const std::string& pdf) {
    std::string command = "\"";
    command += ORV_VIEWER_PATH;
    command += "\" --pdf \"";
    command += pdf;
    command += "\"";
    SetProgramCommand("orvrpt2", command.c_str());
  }
  // The PDF's text once the viewer has written it; empty when none came.
  static std::string PdfText(const std::string& pdf) {
    for (int i = 0; i < 3000 && access(pdf.c_str(), F_OK) != 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (access(pdf.c_str(), F_OK) != 0) return "";
    return Utf8ToCp1254(RunTool({"pdftotext", "-layout", pdf, "-"}).value_or(""));
  }
};

TEST_F(QuantityAsUser, TheConcreteTakeOffShowsEachStoreysVolume) {
  if (FindProgram("pdftotext").empty()) return MissingTool("poppler's pdftotext is not installed");
  ASSERT_TRUE(DesignBuilding());
  const std::string pdf = ProgramPath("metraj.pdf");
  MapViewer(pdf);
  ScriptModalDialog([](HWND dialog) {
    ::CheckDlgButton(dialog, IDC_QR_FORMWORK, BST_UNCHECKED);
    ::CheckDlgButton(dialog, IDC_QR_CONCRETE, BST_CHECKED);
    ::CheckDlgButton(dialog, IDC_QR_REBAR, BST_UNCHECKED);
    for (int radio : {IDC_QR_DETAILED, IDC_QR_BY_STOREY, IDC_QR_BY_ELEMENT, IDC_QR_BY_ELEMENT_AND_STOREY})
      ::CheckDlgButton(dialog, radio, BST_UNCHECKED);
    ::CheckDlgButton(dialog, IDC_QR_BY_STOREY_AND_ELEMENT, BST_CHECKED);
    ::SendMessageA(::GetDlgItem(dialog, IDC_QR_SELECT_ALL), BM_CLICK, 0, 0);
    ::SendMessageA(::GetDlgItem(dialog, IDC_QR_CREATE_REPORT), BM_CLICK, 0, 0);
  });
  frame_->activeDrawingWindow = LoadsTest::Storey(0)->GetWindow();
  frame_->SendMessage(WM_COMMAND, ID_REPORT_QUANTITIES, 0);
  EXPECT_EQ(0u, orv::testing::PendingModalScripts());
  for (const auto& box : MessageBoxes()) ADD_FAILURE() << box.text;
  const std::string text = PdfText(pdf);
  ASSERT_FALSE(text.empty()) << "the viewer wrote no pages";
  EXPECT_NE(std::string::npos, text.find("BETON METRAJI")) << text;
  // Each storey's total: the volumes of its floor slabs, rafts and members of every group.
  for (int32_t i = 0; i < project_->GetStoryCount(); ++i) {
    double volume = 0;
    ForEach<CDrawObject>(LoadsTest::Storey(i)->GetWindow()->GetObjectTable(), [&](CDrawObject* member) {
      if (QuantityGroupOfKind(GetEffectiveKind(member)) < 0) return;
      if (member->GetKind() == KIND_SLAB && member->GetMeasureField("TYPE") == 0) return;  // rooms
      volume += ElementConcreteVolume(member);
    });
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.3f", volume);
    size_t at = text.find("KAT TOPLAM");
    for (int32_t k = 0; k < i && at != std::string::npos; ++k) at = text.find("KAT TOPLAM", at + 1);
    ASSERT_NE(std::string::npos, at) << "storey " << i << "\n" << text;
    const size_t end = text.find('\n', at);
    EXPECT_NE(std::string::npos, text.substr(at, end - at).find(expected)) << expected << "\n" << text;
  }
}

TEST_F(QuantityAsUser, TheRebarTakeOffShowsEachStoreysSteelByDiameter) {
  if (FindProgram("pdftotext").empty()) return MissingTool("poppler's pdftotext is not installed");
  ASSERT_TRUE(DesignBuilding());
  // The weights by storey and diameter, summed by hand from what the collectors return.
  std::vector<std::array<double, 10>> expected(static_cast<size_t>(project_->GetStoryCount()));
  for (RebarCollector collect : RebarCollectors()) {
    CLinkedList* list = collect ? collect() : nullptr;
    if (!list) continue;
    while (list->GetCount() > 0) {
      auto* item = static_cast<RebarQuantityItem*>(list->RemoveHead());
      const CDrawObject* member = project_->FindObjectByHandle(item->member);
      // A column's bar is listed at the length its elevation draws, its hooks beside it, and weighs with them.
      double length = item->length;
      if (item->role == IDS_QTY_COLUMN_BAR_ITEM)
        for (int32_t k : {1, 2})
          if (item->components[k] > 0) length += item->components[k];
      const double weight = 3.1415926536 / 4 * item->diameter * item->diameter * 1e-6 * item->count * length * 7850;
      for (int32_t i = 0; member && i < project_->GetStoryCount(); ++i) {
        const bool even = item->diameter % 2 == 0 && item->diameter >= 6 && item->diameter <= 24;
        if (even && weight > 1e-7 && member->GetWindow() == LoadsTest::Storey(i)->GetWindow())
          expected[static_cast<size_t>(i)][static_cast<size_t>(item->diameter / 2 - 3)] += weight;
      }
      std::free(item);
    }
    list->Free();
  }
  const std::string pdf = ProgramPath("donati.pdf");
  MapViewer(pdf);
  ScriptModalDialog([](HWND dialog) {
    ::CheckDlgButton(dialog, IDC_QR_FORMWORK, BST_UNCHECKED);
    ::CheckDlgButton(dialog, IDC_QR_CONCRETE, BST_UNCHECKED);
    ::CheckDlgButton(dialog, IDC_QR_REBAR, BST_CHECKED);
    for (int radio : {IDC_QR_DETAILED, IDC_QR_BY_STOREY_AND_ELEMENT, IDC_QR_BY_ELEMENT, IDC_QR_BY_ELEMENT_AND_STOREY})
      ::CheckDlgButton(dialog, radio, BST_UNCHECKED);
    ::CheckDlgButton(dialog, IDC_QR_BY_STOREY, BST_CHECKED);
    ::SendMessageA(::GetDlgItem(dialog, IDC_QR_SELECT_ALL), BM_CLICK, 0, 0);
    ::SendMessageA(::GetDlgItem(dialog, IDC_QR_CREATE_REPORT), BM_CLICK, 0, 0);
  });
  frame_->activeDrawingWindow = LoadsTest::Storey(0)->GetWindow();
  frame_->SendMessage(WM_COMMAND, ID_REPORT_QUANTITIES, 0);
  for (const auto& box : MessageBoxes()) ADD_FAILURE() << box.text;
  const std::string text = PdfText(pdf);
  ASSERT_FALSE(text.empty()) << "the viewer wrote no pages";
  EXPECT_NE(std::string::npos, text.find("DONATI METRAJI")) << text;
  bool any = false;
  for (int32_t i = 0; i < project_->GetStoryCount(); ++i) {
    const CStory* story = LoadsTest::Storey(i);
    const std::string name(story->m_name, strnlen(story->m_name, sizeof story->m_name));
    double total = 0;
    for (double w : expected[static_cast<size_t>(i)]) total += w;
    if (total == 0) continue;
    any = true;
    // The storey's line: its name, then its weight of each diameter.
    size_t at = text.find(name + " ");
    ASSERT_NE(std::string::npos, at) << name << "\n" << text;
    const std::string line = text.substr(at, text.find('\n', at) - at);
    for (double w : expected[static_cast<size_t>(i)]) {
      if (w == 0) continue;
      char cell[32];
      std::snprintf(cell, sizeof cell, "%.2f", w);
      EXPECT_NE(std::string::npos, line.find(cell)) << cell << " in " << line;
    }
  }
  EXPECT_TRUE(any) << "the collectors measured no bars";
}

// What the column sheets draw of a column, read off its first segment there: its stirrups (the rebar lines across from
// one bar to the other) and the totals "L = %d" of its bar shapes.
struct DrawnColumnSegment {
  CColumnSegmentRecord record;
  int32_t stirrupLines = 0;
  std::vector<std::string> totals;
};

TEST_F(QuantityAsUser, TheColumnTakeOffCountsTheBarsAndStirrupsTheColumnSheetsDraw) {
  ASSERT_TRUE(DesignBuilding());
  const double cover = g_designSettings->m_column.m_cover * 0.01;
  // "Kolon Düşey Açılımları" of every storey; each column's first segment on its sheet.
  std::map<int32_t, DrawnColumnSegment> drawn;
  std::vector<int32_t> storeyStirrups(static_cast<size_t>(project_->GetStoryCount()));
  for (int32_t i = 0; i < project_->GetStoryCount(); ++i) {
    std::set<const CDrawObject*> columns;
    for (CDrawObject* object : Objects(i))
      if (object->GetKind() == KIND_COLUMN) columns.insert(object);
    CColumnElevation run;
    run.DrawStorey(LoadsTest::Storey(i)->GetWindow());
    for (const CColumnSegmentRecord& s : run.GetDrawnSegments()) {
      if (!columns.count(s.m_column) || drawn.count(s.m_column->GetHandle())) continue;
      DrawnColumnSegment& d = drawn[s.m_column->GetHandle()];
      d.record = s;
      // A stirrup runs across the elevation from one bar to the other; a hook's leg across the column top is a bar.
      const double span = s.m_faceB.x - s.m_faceA.x - 2 * cover;
      const auto isBar = [&s](const BlockLine& l) {
        for (int32_t k = 0; k < s.m_barLines.GetCount(); ++k) {
          const ColumnElevationLine& b = s.m_barLines[k];
          if (std::fabs(b.y1 - l.y1) < 1e-9 && std::fabs(b.y2 - l.y2) < 1e-9 &&
              std::fabs(std::min(b.x1, b.x2) - std::min(l.x1, l.x2)) < 1e-9 &&
              std::fabs(std::max(b.x1, b.x2) - std::max(l.x1, l.x2)) < 1e-9)
            return true;
        }
        return false;
      };
      for (int32_t k = 0; k < s.m_block->GetLineCount(); ++k) {
        const BlockLine& l = s.m_block->GetLine(k);
        const bool across = std::min(l.x1, l.x2) >= s.m_faceA.x && std::max(l.x1, l.x2) <= s.m_faceB.x;
        if (l.color == 500 && l.y1 == l.y2 && std::fabs(std::fabs(l.x2 - l.x1) - span) < 1e-9 && across &&
            !isBar(l))
          ++d.stirrupLines;
      }
      for (int32_t k = 0; k < s.m_block->GetTextCount(); ++k) {
        const BlockText& t = s.m_block->GetText(k);
        if (t.text && std::string(t.text).rfind("L = ", 0) == 0) d.totals.emplace_back(t.text);
      }
      storeyStirrups[static_cast<size_t>(i)] += d.stirrupLines;
    }
  }
  ASSERT_EQ(drawn.size(), 12u);  // six columns a storey
  // The take-off: a stirrup item and the longitudinal groups of each column, as its first segment draws them.
  CLinkedList* list = CollectColumnRebarQuantities();
  ASSERT_NE(list, nullptr);
  std::map<int32_t, int32_t> stirrupItems;
  std::vector<int32_t> takenOff(storeyStirrups.size());
  while (list->GetCount() > 0) {
    auto* item = static_cast<RebarQuantityItem*>(list->RemoveHead());
    const auto found = drawn.find(item->member);
    const auto* column = dynamic_cast<const CColumn*>(project_->FindObjectByHandle(item->member));
    if (found == drawn.end() || !column) {
      ADD_FAILURE() << "an item of a member no column sheet draws: " << item->member;
      std::free(item);
      continue;
    }
    const DrawnColumnSegment& d = found->second;
    const auto& v = column->m_rebars.m_values;
    SCOPED_TRACE(column->m_entityId);
    if (item->role == IDS_COLUMN_STIRRUP_ITEM) {
      ++stirrupItems[item->member];
      EXPECT_EQ(item->diameter, v[CColumnRebarRecord::TIE_DIAMETER]);
      EXPECT_EQ(item->count, d.record.m_stirrups);
      EXPECT_EQ(item->count, d.stirrupLines);
      for (int32_t i = 0; i < project_->GetStoryCount(); ++i)
        if (column->GetWindow() == LoadsTest::Storey(i)->GetWindow()) takenOff[static_cast<size_t>(i)] += item->count;
    } else {
      EXPECT_EQ(item->role, IDS_QTY_COLUMN_BAR_ITEM);
      const bool corner = item->diameter == v[CColumnRebarRecord::CORNER_DIAMETER] &&
                          item->count == v[CColumnRebarRecord::CORNER_COUNT];
      const bool side = item->diameter == v[CColumnRebarRecord::SIDE_DIAMETER] &&
                        item->count == v[CColumnRebarRecord::SIDE_COUNT];
      EXPECT_TRUE(corner || side) << item->count << " x " << item->diameter;
      // The bar the sheet draws on the segment's right, its total among the segment's.
      EXPECT_GT(item->length, 2);
      EXPECT_EQ(item->length, d.record.m_barLength);
      char total[32];
      std::snprintf(total, sizeof total, "L = %d", static_cast<int32_t>(std::lround(100 * item->length)));
      EXPECT_NE(std::find(d.totals.begin(), d.totals.end(), total), d.totals.end()) << total;
    }
    std::free(item);
  }
  list->Free();
  EXPECT_EQ(stirrupItems.size(), drawn.size());
  for (const auto& [handle, n] : stirrupItems) EXPECT_EQ(n, 1) << handle;
  // Storey by storey, the stirrups taken off are those the sheets draw.
  EXPECT_EQ(takenOff, storeyStirrups);
}

TEST_F(QuantityAsUser, TheSlabAndRaftTakeOffsCountTheStripsBarsOverTheStripsWidths) {
  ASSERT_TRUE(DesignBuilding());
  // The widths across the strips' middles, by hand: D1 is 5 x 4, D3 5 x 4, the raft 4.5 x 3.5.
  const std::map<std::string, std::vector<double>> widths = {{"D1", {4, 5}}, {"D3", {4}}, {"RD1", {3.5, 4.5}}};
  // The main bars of each strip: straight bars over the strip's width at the strip's spacing, trunc(100 W / s).
  std::map<int32_t, std::vector<RebarQuantityItem>> expected;
  for (int32_t i = 0; i < project_->GetStoryCount(); ++i)
    for (CDrawObject* object : Objects(i)) {
      auto* slab = dynamic_cast<CSlab*>(object);
      const auto found = slab ? widths.find(slab->m_entityId) : widths.end();
      if (found == widths.end()) continue;
      ASSERT_EQ(slab->m_strips.size(), found->second.size()) << slab->m_entityId;
      for (size_t k = 0; k < slab->m_strips.size(); ++k) {
        const CSlabStrip& strip = slab->m_strips[k];
        EXPECT_NEAR(strip.GetValidWidth(), found->second[k], 1e-9) << slab->m_entityId << " " << k;
        RebarQuantityItem bars{};
        bars.member = slab->GetHandle();
        bars.diameter = strip.GetBarField(2);
        ASSERT_GT(strip.GetBarField(3), 0) << slab->m_entityId << " " << k;
        bars.count = static_cast<int32_t>(100 * found->second[k] / strip.GetBarField(3));
        expected[slab->GetHandle()].push_back(bars);
      }
    }
  ASSERT_EQ(expected.size(), 5u);  // D1 and D3 of both storeys, and the raft
  std::map<int32_t, std::vector<RebarQuantityItem>> takenOff;
  double slabSteel = 0;
  for (CLinkedList* list : {CollectSlabRebarQuantities(), CollectFoundationPlanRebars()}) {
    ASSERT_NE(list, nullptr);
    while (list->GetCount() > 0) {
      auto* item = static_cast<RebarQuantityItem*>(list->RemoveHead());
      if (item->role == IDS_SLAB_STRAIGHT_ITEM || item->role == IDS_RAFT_STRAIGHT_ITEM)
        takenOff[item->member].push_back(*item);
      if (item->role == IDS_SLAB_STRAIGHT_ITEM || item->role == IDS_SLAB_EXTRA_ITEM) slabSteel += RebarItemWeight(*item);
      std::free(item);
    }
    list->Free();
  }
  for (const auto& [handle, bars] : expected) {
    SCOPED_TRACE(project_->FindObjectByHandle(handle)->m_entityId);
    ASSERT_EQ(takenOff[handle].size(), bars.size());
    for (size_t k = 0; k < bars.size(); ++k) {
      EXPECT_EQ(takenOff[handle][k].diameter, bars[k].diameter);
      EXPECT_EQ(takenOff[handle][k].count, bars[k].count);
      EXPECT_GT(takenOff[handle][k].count, 20);
    }
  }
  EXPECT_GT(slabSteel, 100);
}

// A bar group as a sheet prints it or the take-off lists it: count, diameter and total length in centimetres.
using PrintedBar = std::tuple<int32_t, int32_t, int32_t>;

// The bar shapes of the sheets opened from the free window `first` on, by their labels "%d%s%d/%d" (or "%d%s%d") and
// totals "L=%d"; a shape with no label (a stirrup's) has count and diameter -1, one with no total a total of -1.
std::vector<PrintedBar> SheetBarShapes(CProject& project, int32_t first) {
  std::vector<PrintedBar> drawn;
  const auto read = [&](const CRebarShape& shape) {
    int32_t count = -1, diameter = -1, spacing = 0, total = -1;
    char sign[2] = {};
    for (int32_t t = 0; t < shape.GetTextCount(); ++t) {
      const char* text = shape.GetText(t).text;
      if (std::sscanf(text, "L=%d", &total) == 1) continue;
      int32_t n = 0, d = 0;
      if (std::sscanf(text, "%d%1[F\xC6]%d/%d", &n, sign, &d, &spacing) >= 3) {
        count = n;
        diameter = d;
      }
    }
    drawn.emplace_back(count, diameter, total);
  };
  const std::function<void(const CDrawObject*)> walk = [&](const CDrawObject* object) {
    if (const auto* shape = dynamic_cast<const CRebarShape*>(object)) read(*shape);
    if (const auto* block = dynamic_cast<const CBlock*>(object))
      for (int32_t k = 0; k < block->GetObjectCount(); ++k) walk(block->GetObject(k));
  };
  for (int32_t w = first; w < project.GetFreeWindowCount(); ++w)
    ForEach<CDrawObject>(project.GetFreeWindow(w)->GetObjectTable(), [&](CDrawObject* object) { walk(object); });
  std::sort(drawn.begin(), drawn.end());
  return drawn;
}

// The plans' bar shapes, every one labelled.
std::vector<PrintedBar> DrawnPlanBars(CProject& project, int32_t first) {
  const std::vector<PrintedBar> drawn = SheetBarShapes(project, first);
  for (const auto& [count, diameter, total] : drawn) {
    EXPECT_GT(count, 0);
    EXPECT_GT(total, 0);
  }
  return drawn;
}

std::vector<PrintedBar> TakenOffBars(CLinkedList* list) {
  std::vector<PrintedBar> bars;
  while (list && list->GetCount() > 0) {
    auto* item = static_cast<RebarQuantityItem*>(list->RemoveHead());
    bars.emplace_back(item->count, item->diameter, static_cast<int32_t>(std::lround(100 * item->length)));
    std::free(item);
  }
  if (list) list->Free();
  std::sort(bars.begin(), bars.end());
  return bars;
}

TEST_F(QuantityAsUser, TheSlabAndRaftTakeOffsHoldTheBarsTheirPlansDraw) {
  ASSERT_TRUE(DesignBuilding());
  for (int32_t i = 0; i < project_->GetStoryCount(); ++i) {
    CFormworkPlanGenerator plan(false);
    plan.DrawStorey(LoadsTest::Storey(i)->GetWindow());
  }
  const std::vector<PrintedBar> slabs = TakenOffBars(CollectSlabRebarQuantities());
  // Both storeys' D1 and D3: three strips, five bar groups.
  EXPECT_EQ(slabs.size(), 10u);
  EXPECT_EQ(DrawnPlanBars(*project_, 0), slabs);
  const int32_t first = project_->GetFreeWindowCount();
  for (int32_t i = 0; i < project_->GetStoryCount(); ++i) {
    CPlanDrawing plan(false);
    plan.DrawFoundationPlan(LoadsTest::Storey(i)->GetWindow());
  }
  const std::vector<PrintedBar> rafts = TakenOffBars(CollectFoundationPlanRebars());
  EXPECT_FALSE(rafts.empty());
  EXPECT_EQ(DrawnPlanBars(*project_, first), rafts);
}

// A bar group as the take-off lists it or a sheet draws it: the member, its kind, count, diameter and the length of
// one bar in millimetres.
using BarGroup = std::tuple<int32_t, int32_t, int32_t, int32_t, int64_t>;

std::vector<BarGroup> BarGroups(CLinkedList* list) {
  std::vector<BarGroup> groups;
  while (list && list->GetCount() > 0) {
    auto* item = static_cast<RebarQuantityItem*>(list->RemoveHead());
    groups.emplace_back(item->member, item->role, item->count, item->diameter, std::llround(1000 * item->length));
    std::free(item);
  }
  if (list) list->Free();
  std::sort(groups.begin(), groups.end());
  return groups;
}

// A member family's detail sheets, as its menu entry draws them for a storey, listing each bar group it draws.
struct DrawnFamily {
  const char* name;
  int32_t kind;  // the take-off's group of the family
  void (*draw)(CDrawingWnd*, CLinkedList*);
  bool sheetsNamedBefore;  // its sheets take the names the family before it gave its own, and ask to replace them
};

TEST_F(QuantityAsUser, EachFamilysTakeOffHoldsTheBarsItsDetailSheetsDraw) {
  ASSERT_TRUE(DesignBuilding());
  const DrawnFamily families[] = {
      {"Kiriş Açılımları", KIND_BEAM, DrawBeamElevations, false},
      {"Bağ Kirişi Açılımları", KIND_TIE_BEAM, DrawTieBeamElevations, true},
      {"Tekil Temel Detayları", KIND_SINGLE_FOOTING, RunFootingDetailsCommand, false},
      {"Perde Detayları", KIND_PANEL, DrawPanelDetails, false},
      {"Sürekli Temel Açılımları", KIND_STRIP_FOUNDATION, DrawFoundationElevations, false},
      {"Nervür Açılımları", KIND_RIBBED_SLAB, DrawRibbedJoistDetails, false},
  };
  int32_t printed = 0;
  for (const DrawnFamily& family : families) {
    SCOPED_TRACE(family.name);
    // The take-off first, as the engineer runs it on the designed building, before any sheet is drawn.
    const RebarCollector collect = RebarCollectors()[static_cast<size_t>(QuantityGroupOfKind(family.kind))];
    ASSERT_NE(collect, nullptr);
    const std::vector<BarGroup> takenOff = BarGroups(collect());
    // The sheets of every storey, as the user opens them one storey after the other.
    CLinkedList* drawnList = CLinkedList::Create();
    ASSERT_NE(drawnList, nullptr);
    const int32_t firstSheet = project_->GetFreeWindowCount();
    for (int32_t i = 0; i < project_->GetStoryCount(); ++i) {
      // Both sheets are kept.
      if (family.sheetsNamedBefore) orv::testing::ScriptMessageBoxAnswer(IDNO);
      family.draw(LoadsTest::Storey(i)->GetWindow(), drawnList);
    }
    EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u);
    const std::vector<BarGroup> drawn = BarGroups(drawnList);
    EXPECT_GT(project_->GetFreeWindowCount(), firstSheet) << "no sheet";
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(takenOff, drawn);
    // What the sheets print stands among the groups listed: a labelled shape's count (times the slab's typical ribs
    // for a joist), diameter and total, a stirrup shape's total.
    std::set<int32_t> typical = {1};
    if (family.kind == KIND_RIBBED_SLAB)
      for (int32_t i = 0; i < project_->GetStoryCount(); ++i)
        for (CDrawObject* object : Objects(i))
          if (auto* slab = dynamic_cast<CSlab*>(object); slab && GetEffectiveKind(slab) == KIND_RIBBED_SLAB)
            typical.insert(std::begin(slab->m_ribTypicalCount), std::end(slab->m_ribTypicalCount));
    for (const auto& [count, diameter, total] : SheetBarShapes(*project_, firstSheet)) {
      if (total < 0) continue;  // a cross-section's bar drawn without its total
      ++printed;
      const bool listed = std::any_of(drawn.begin(), drawn.end(), [&](const BarGroup& group) {
        const auto& [member, role, n, d, length] = group;
        const bool sameCount = count < 0 || std::any_of(typical.begin(), typical.end(), [&](int32_t t) {
                                 return n == count * t && d == diameter;
                               });
        // The millimetres the groups are kept in, against the centimetres printed.
        return sameCount && std::fabs(static_cast<double>(length) / 10 - total) <= 0.55;
      });
      EXPECT_TRUE(listed) << count << " x " << diameter << " L=" << total;
    }
    // Name the groups that differ, member by member.
    std::vector<BarGroup> onlyTaken, onlyDrawn;
    std::set_difference(takenOff.begin(), takenOff.end(), drawn.begin(), drawn.end(), std::back_inserter(onlyTaken));
    std::set_difference(drawn.begin(), drawn.end(), takenOff.begin(), takenOff.end(), std::back_inserter(onlyDrawn));
    for (const auto& [list, groups] : {std::pair{"taken off only", &onlyTaken}, std::pair{"drawn only", &onlyDrawn}})
      for (const auto& [member, role, count, diameter, length] : *groups)
        ADD_FAILURE() << list << ": " << project_->FindObjectByHandle(member)->m_entityId << " role " << role << " "
                      << count << " x " << diameter << " mm, " << length << " mm";
  }
  EXPECT_GT(printed, 40);
}

TEST_F(QuantityAsUser, TheTwinTieBeamsTakeOffTheStirrupsTheirDrawnClearSpanHolds) {
  ASSERT_TRUE(DesignBuilding());
  // BK1 and BK2 run from the 25 cm panel above the strip at x = 10 to the 40 cm columns at x = 15: 4.675 m between
  // the faces, as their sheet dimensions it, whichever side of the panel's end their centre lines pass.
  std::map<std::string, int32_t> stirrups;
  for (const auto& [member, role, count, diameter, length] : BarGroups(CollectBeamDetailRebars(KIND_TIE_BEAM))) {
    const auto* beam = dynamic_cast<const CBeam*>(project_->FindObjectByHandle(member));
    ASSERT_NE(beam, nullptr);
    if (role != IDS_BEAM_MIDDLE_STIRRUP_ITEM) continue;
    const int32_t spacing = beam->m_rebars.m_values[CRebarRecord::STIRRUP_SPACING];
    ASSERT_GT(spacing, 0);
    EXPECT_EQ(count, std::lround(4.675 * 100 / spacing)) << beam->m_entityId;
    stirrups[beam->m_entityId] = count;
  }
  EXPECT_EQ(stirrups.size(), 2u);
  EXPECT_EQ(stirrups["BK1"], stirrups["BK2"]);
}

TEST_F(QuantityAsUser, TwoTypicalRibsOfARibbedSlabEachCountTheRibsTheyStandFor) {
  // D2 of both storeys gets a second typical rib line in its one direction, and is designed with it.
  Building();
  std::vector<CSlab*> ribbed;
  for (int32_t i = 0; i < project_->GetStoryCount(); ++i)
    for (CDrawObject* object : Objects(i))
      if (auto* slab = dynamic_cast<CSlab*>(object); slab && slab->m_construction == SLAB_RIBBED) ribbed.push_back(slab);
  ASSERT_EQ(ribbed.size(), 2u);
  for (CSlab* slab : ribbed) slab->m_typicalRib[1] = 5;
  ASSERT_TRUE(AnalyseAndDesign());
  for (CSlab* slab : ribbed) ASSERT_EQ(GetRibSpans(*slab).size(), 2u) << "one span a typical line";
  // The take-off with the ribs the user says each typical rib stands for: the count of every bar group is its rib's
  // bars times that rib's own number, so the take-off of 6 and 4 is 6 times that of 1 and 0 plus 4 times that of 0
  // and 1, and neither typical rib alone takes off nothing.
  using Key = std::tuple<int32_t, int32_t, int32_t, int64_t>;
  const auto takeOff = [&](int32_t first, int32_t second) {
    for (CSlab* slab : ribbed) {
      slab->m_ribTypicalCount[0] = first;
      slab->m_ribTypicalCount[1] = second;
    }
    std::map<Key, int32_t> counts;
    for (const auto& [member, role, count, diameter, length] : BarGroups(CollectRibbedJoistRebars()))
      counts[{member, role, diameter, length}] += count;
    return counts;
  };
  const auto both = takeOff(6, 4), firstAlone = takeOff(1, 0), secondAlone = takeOff(0, 1);
  EXPECT_FALSE(firstAlone.empty());
  EXPECT_FALSE(secondAlone.empty());
  std::map<Key, int32_t> expected;
  for (const auto& [key, count] : firstAlone) expected[key] += 6 * count;
  for (const auto& [key, count] : secondAlone) expected[key] += 4 * count;
  EXPECT_EQ(both, expected);
}

TEST_F(QuantityAsUser, TheQuickReportFromItsButtonShowsTheWallGroups) {
  if (FindProgram("pdftotext").empty()) return MissingTool("poppler's pdftotext is not installed");
  CDrawingWnd* plan = LoadsTest::Storey(0)->GetWindow();
  CWall* wall = AddWall(plan, {0, 0}, {5, 0}, 2.8, 0);
  AddWall(plan, {5, 0}, {5, 4}, 2.8, 0);
  AddDoor(wall, {1, 0}, {1.9, 0}, 2.1);
  Regenerate(plan);
  const std::string pdf = ProgramPath("mimari.pdf");
  MapViewer(pdf);
  // The button reaches the command of the active plan window.
  LoadsTest::Storey(0)->ShowPlanWindow(false);
  PumpUntilIdle();
  ASSERT_EQ(plan, frame_->activeDrawingWindow);
  frame_->SendMessage(WM_COMMAND, 13730, 0);
  for (const auto& box : MessageBoxes()) ADD_FAILURE() << box.text;
  const std::string text = PdfText(pdf);
  ASSERT_FALSE(text.empty()) << "the viewer wrote no pages";
  EXPECT_NE(std::string::npos, text.find("DUVAR METRAJI")) << text;
  // The viewer sets the count's cell over the end of the long text, so the row is looked for by its start.
  EXPECT_NE(std::string::npos, text.find("Duvar Toplamı(2 adet 20")) << text;
  EXPECT_NE(std::string::npos, text.find("minha kapı/pencere")) << text;
  EXPECT_NE(std::string::npos, text.find("0.90/2.10")) << text;
}

}  // namespace
