// The designed building the design tests share: two storeys of every structural family, plain slabs with design
// strips, a ribbed slab, beams, columns and a panel in both storeys; strip foundations round a raft, the panel's
// strip, tie beams and single footings in the base storey. DesignBuilding runs "Analiz+Betonarme" and the slab
// analyses on it from the structural menu, as the user does, and leaves every member with its bars and verdicts.
// RingBuilding builds a building of beams and strip foundations running round a ring of columns instead.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/slabs/SlabGrids.h"
#include "model/DesignSettings.h"
#include "model/MemberRecords.h"
#include "model/Project.h"
#include "model/Story.h"
#include "placement/DesignAxisCommands.h"
#include "platform/testing/Input.h"
#include "platform/testing/PlatformTest.h"
#include "resources/analysis.h"
#include "shell/MainFrame.h"
#include "structure/Column.h"
#include "structure/MemberNames.h"
#include "structure/SingleFooting.h"
#include "tests/analysis/LoadsFixture.h"
#include "tests/analysis/MainFrameFixture.h"
#include "tests/structure/FootingBuilders.h"

namespace orv::testing {

class DesignedBuildingTest : public MainFrameAnalysisTest {
 protected:
  static constexpr double kHeight = 3;

  // A design strip of the slab from a to b along x (or y), as the strip command classifies a strip across a bay.
  static void AddDesignStrip(CSlab* slab, Point2D a, Point2D b) {
    CSlabStrip strip;
    const bool alongX = a.y == b.y;
    strip.SetLine(alongX ? Line2D{0, 1, -a.y} : Line2D{1, 0, -a.x});
    strip.SetSegment({a, b});
    strip.SetWorkingShape(1);
    strip.SetBarType(1);
    slab->m_strips.push_back(strip);
  }
  // Every strip of the plan's slabs and rafts the width the strip command gives it on the slab's present outline:
  // the slab's width across the strip's middle.
  static void GiveStripsTheirWidths(CDrawingWnd* plan) {
    ForEach<CDrawObject>(plan->GetObjectTable(), [](CDrawObject* object) {
      if (object->GetKind() != KIND_SLAB) return;
      auto* slab = static_cast<CSlab*>(object);
      for (CSlabStrip& strip : slab->m_strips) ComputeStripWidth(*slab, strip);
    });
  }
  // The names of the columns that stand as columns, not as panels, storey by storey in each plan's order.
  std::vector<std::string> StandingColumnNames() const {
    std::vector<std::string> names;
    for (int32_t i = 0; i < project_->GetStoryCount(); ++i)
      ForEach<CDrawObject>(LoadsTest::Storey(i)->GetWindow()->GetObjectTable(), [&](CDrawObject* object) {
        const auto* column = dynamic_cast<const CColumn*>(object);
        if (!column || object->GetKind() != KIND_COLUMN || column->ActsAsPanel()) return;
        std::string name;
        GetMemberDisplayName(object, name);
        names.push_back(name);
      });
    return names;
  }
  CBeam* Beam(CDrawingWnd* plan, Point2D a, Point2D b, const char* name, int32_t subtype = BEAM_SUBTYPE_BEAM,
              int32_t kind = KIND_BEAM) {
    CBeam* beam = AddBeam(plan, a, b, subtype, kind);
    beam->SetEntityId(name);
    beam->m_height = subtype == BEAM_SUBTYPE_PANEL ? kHeight : 0.5;
    if (kind == KIND_TIE_BEAM) beam->m_thickness = 0.3;
    return beam;
  }
  // A 50 cm web 80 cm deep with flanges of 40 cm on both sides, 30 cm at their edges and 40 at the web.
  CStripFoundation* Strip(CDrawingWnd* plan, Point2D a, Point2D b, const char* name) {
    CStripFoundation* strip = AddFooting(plan, a, b);
    strip->SetEntityId(name);
    strip->m_thickness = 0.5;
    strip->m_delta = 0.25;
    strip->m_height = 0.8;
    strip->m_upperThickness = strip->m_underThickness = 0.4;
    strip->m_upperH1 = strip->m_underH1 = 0.3;
    strip->m_upperH2 = strip->m_underH2 = 0.4;
    // Bent-up bars at 45 degrees carrying 30 to 50 % of the span steel, as the placement's settings give them.
    strip->m_bentUpAngle = 45;
    strip->m_bentUpShareMin = 0.3;
    strip->m_bentUpShareMax = 0.5;
    return strip;
  }

  // The frame of one storey: columns at x = 0, 5 and 15, a panel along x = 10, the beams on both long lines and
  // across; a plain slab with two strips between x = 0 and 5, a ribbed slab up to the panel, a plain slab with one
  // strip beyond it.
  void Storey(CDrawingWnd* plan) {
    for (const Point2D& at :
         {Point2D{0, 0}, Point2D{5, 0}, Point2D{15, 0}, Point2D{0, 4}, Point2D{5, 4}, Point2D{15, 4}})
      AddColumn(plan, at, 0.4, 0.4);
    CBeam* panel = Beam(plan, {10, 0}, {10, 4}, "P1", BEAM_SUBTYPE_PANEL);
    CBeam* south[3] = {Beam(plan, {0, 0}, {5, 0}, "K1"), Beam(plan, {5, 0}, {10, 0}, "K1"),
                       Beam(plan, {10, 0}, {15, 0}, "K1")};
    CBeam* north[3] = {Beam(plan, {0, 4}, {5, 4}, "K2"), Beam(plan, {5, 4}, {10, 4}, "K2"),
                       Beam(plan, {10, 4}, {15, 4}, "K2")};
    CBeam* west = Beam(plan, {0, 0}, {0, 4}, "K3");
    CBeam* middle = Beam(plan, {5, 0}, {5, 4}, "K4");
    CBeam* east = Beam(plan, {15, 0}, {15, 4}, "K5");
    Regenerate(plan);
    CSlab* first = AddSlab(plan, {{0, 0}, {5, 0}, {5, 4}, {0, 4}}, {south[0], middle, north[0], west});
    first->SetEntityId("D1");
    AddDesignStrip(first, {0, 2}, {5, 2});
    AddDesignStrip(first, {2.5, 0}, {2.5, 4});
    CSlab* ribbed = AddSlab(plan, {{5, 0}, {10, 0}, {10, 4}, {5, 4}}, {south[1], panel, north[1], middle}, SLAB_RIBBED);
    ribbed->SetEntityId("D2");
    ribbed->m_thickness = 0.07;
    const double rib[4] = {0.40, 0.40, 0.10, 0.25};
    std::copy(std::begin(rib), std::end(rib), ribbed->m_rib);
    ribbed->m_referenceLine[0] = Line2D{1, 0, -5};
    ribbed->m_referenceLine[1] = Line2D{0, 1, 0};
    ribbed->m_typicalRib[0] = 1;
    ribbed->m_typicalRib[1] = -1;
    CSlab* last = AddSlab(plan, {{10, 0}, {15, 0}, {15, 4}, {10, 4}}, {south[2], east, north[2], panel});
    last->SetEntityId("D3");
    AddDesignStrip(last, {10, 2}, {15, 2});
    Regenerate(plan);
    GiveStripsTheirWidths(plan);
  }

  // The base storey's foundations: strip foundations round the raft and under the panel, tie beams from the panel's
  // strip to single footings under the columns at x = 15.
  void Foundations(CDrawingWnd* plan) {
    CStripFoundation* south = Strip(plan, {0, 0}, {5, 0}, "TK1");
    Strip(plan, {5, 0}, {10, 0}, "TK1");
    CStripFoundation* north = Strip(plan, {0, 4}, {5, 4}, "TK2");
    Strip(plan, {5, 4}, {10, 4}, "TK2");
    CStripFoundation* west = Strip(plan, {0, 0}, {0, 4}, "TK3");
    CStripFoundation* middle = Strip(plan, {5, 0}, {5, 4}, "TK4");
    Strip(plan, {10, 0}, {10, 4}, "TK5");
    Beam(plan, {10, 0}, {15, 0}, "BK1", BEAM_SUBTYPE_BEAM, KIND_TIE_BEAM);
    Beam(plan, {10, 4}, {15, 4}, "BK2", BEAM_SUBTYPE_BEAM, KIND_TIE_BEAM);
    Regenerate(plan);
    auto* raft = new CSlab(plan, SLAB_TYPE_RAFT);
    raft->RemoveNodePoints(raft->GetPointCount());
    for (const Point2D& p : {Point2D{0.25, 0.25}, Point2D{4.75, 0.25}, Point2D{4.75, 3.75}, Point2D{0.25, 3.75}})
      raft->AppendNodePoint(p.x, p.y, 0);
    raft->AssignHandle();
    raft->SetEntityId("RD1");
    raft->m_finiteWidth = 0.5;
    raft->m_thickness = 0.4;
    plan->GetObjectTable()->Add(raft);
    for (CDrawObject* parent : {static_cast<CDrawObject*>(south), static_cast<CDrawObject*>(middle),
                                static_cast<CDrawObject*>(north), static_cast<CDrawObject*>(west)})
      raft->LinkParent(parent, true);
    raft->RecomputeExtent();
    raft->ComputeArea();
    AddDesignStrip(raft, {0.25, 2}, {4.75, 2});
    AddDesignStrip(raft, {2.5, 0.25}, {2.5, 3.75});
    int32_t number = 0;
    ForEach<CDrawObject>(plan->GetObjectTable(), [&](CDrawObject* object) {
      auto* column = dynamic_cast<CColumn*>(object);
      if (!column || column->m_origin.x != 15) return;
      CSingleFooting* footing = orv::testing::AddFootingUnder(plan, column, 1.8, 1.8);
      footing->SetEntityId(number++ == 0 ? "T1" : "T2");
    });
    Regenerate(plan);
    GiveStripsTheirWidths(plan);
  }

  void Building() {
    AddStorey("1. KAT");
    for (int32_t i = 0; i < 2; ++i) LoadsTest::Storey(i)->SetHeight(kHeight);
    project_->RecomputeElevations();
    for (int32_t i = 0; i < 2; ++i) Storey(LoadsTest::Storey(i)->GetWindow());
    Foundations(LoadsTest::Storey(1)->GetWindow());
  }

  // A ring building instead: in both storeys a 40 x 40 column at each corner of a regular polygon of `sides` sides
  // of 5 m, the first from the origin along x and each turning left from the one before, and a beam K1, K2, ... along
  // each side; under the base storey a strip foundation TK1, TK2, ... along each side. Each member is drawn from the
  // corner before it to the next, and turned round by its option where the program would read it right to left, so
  // that each starts where the one before it ends.
  void RingBuilding(int32_t sides) {
    AddStorey("1. KAT");
    for (int32_t i = 0; i < 2; ++i) LoadsTest::Storey(i)->SetHeight(kHeight);
    project_->RecomputeElevations();
    std::vector<Point2D> corners = {{0, 0}};
    for (int32_t k = 0; k + 1 < sides; ++k) {
      const double angle = 2 * M_PI * k / sides;
      corners.push_back({corners.back().x + 5 * std::cos(angle), corners.back().y + 5 * std::sin(angle)});
    }
    const auto turnedRound = [&](int32_t k) {
      const double degrees = 360.0 * k / sides;
      return degrees > 90 + 1e-6 && degrees <= 270 + 1e-6;
    };
    for (int32_t i = 0; i < 2; ++i) {
      CDrawingWnd* plan = LoadsTest::Storey(i)->GetWindow();
      for (const Point2D& at : corners) AddColumn(plan, at, 0.4, 0.4);
      for (int32_t k = 0; k < sides; ++k) {
        const std::string name = "K" + std::to_string(k + 1);
        CBeam* beam = Beam(plan, corners[k], corners[(k + 1) % sides], name.c_str());
        beam->SetOptionFlags(OPTION_REVERSED, turnedRound(k));
      }
      Regenerate(plan);
    }
    CDrawingWnd* base = LoadsTest::Storey(1)->GetWindow();
    for (int32_t k = 0; k < sides; ++k) {
      const std::string name = "TK" + std::to_string(k + 1);
      CStripFoundation* strip = Strip(base, corners[k], corners[(k + 1) % sides], name.c_str());
      strip->SetOptionFlags(OPTION_REVERSED, turnedRound(k));
    }
    Regenerate(base);
  }

  // The slab analysis of the storey's plan, run from the structural menu with the plan as the active child.
  void AnalyseSlabs(int32_t storey) {
    project_->m_workingMode = WORKING_MODE_FLOOR_PLAN;
    LoadsTest::Storey(storey)->ShowPlanWindow(false);
    orv::testing::PumpUntilIdle();
    frame_->activeDrawingWindow = LoadsTest::Storey(storey)->GetWindow();
    frame_->SendMessage(WM_COMMAND, ID_STRUCT_SLAB_ANALYSIS, 0);
  }

  std::vector<CDrawObject*> Objects(int32_t storey) const {
    std::vector<CDrawObject*> objects;
    ForEach<CDrawObject>(LoadsTest::Storey(storey)->GetWindow()->GetObjectTable(),
                         [&](CDrawObject* object) { objects.push_back(object); });
    return objects;
  }
  // The building analysed and designed by the simplified earthquake forces, and the slabs of both storeys analysed;
  // false (with the message boxes left for the caller to show) when anything asked the user.
  bool DesignBuilding() {
    Building();
    return AnalyseAndDesign();
  }
  // The same run on a building already built (and perhaps changed by the test), by the earthquake method given (the
  // simplified forces unless told).
  bool AnalyseAndDesign(int32_t method = 0) {
    project_->m_analysisMode = method;
    frame_->activeDrawingWindow = LoadsTest::Storey(1)->GetWindow();
    frame_->SendMessage(WM_COMMAND, ID_STRUCT_ANALYSIS_AND_DESIGN, 0);
    for (int32_t storey : {0, 1}) AnalyseSlabs(storey);
    return MessageBoxes().empty();
  }
};

}  // namespace orv::testing
