// Regular buildings for the benchmarks that measure whole projects: storeys of one height, each a grid of square bays
// with a 50 × 50 column at every axis crossing and a beam along every axis, built through the model as the placement
// commands leave them, so that what is measured is what a drawn building costs.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/ObjectSet.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Column.h"

// A 50 × 50 column centred on the point; `prepare` sets what a benchmark needs (bars, name, levels) before the column
// joins the plan.
inline CColumn* AddBenchColumn(CDrawingWndModel* plan, Point2D at, const std::function<void(CColumn&)>& prepare = {}) {
  auto* column = new CColumn(plan);
  column->AddNodePoints(3);
  column->m_xLength = 0.5;
  column->m_yLength = 0.5;
  column->m_deltaX = 0.25;
  column->m_deltaY = 0.25;
  column->AssignHandle();
  column->m_anchor = at;
  column->m_origin = at;
  if (prepare) prepare(*column);
  column->ConnectNodes();
  plan->GetObjectTable()->Add(column);
  column->FollowNodes();
  column->RebuildGeometry();
  return column;
}

// A beam of the section new beams take, from a to b.
inline CBeam* AddBenchBeam(CDrawingWndModel* plan, Point2D a, Point2D b) {
  auto* beam = new CBeam(plan, KIND_BEAM, BEAM_SUBTYPE_BEAM);
  beam->SetNodeXY(0, a.x, a.y);
  beam->SetNodeXY(1, b.x, b.y);
  beam->AssignHandle();
  beam->MakeLeftToRight();
  beam->AddToWindow(plan, 0);
  return beam;
}

// What a benchmark adds to the frame as it is built: each column before it joins its plan (with its number in the
// storey, from 1), each beam after it has joined, and each storey once its plan is regenerated.
struct RegularFrameHooks {
  std::function<void(CColumn&, int32_t number)> column;
  std::function<void(CBeam&, Point2D a, Point2D b)> beam;
  std::function<void(int32_t storey, CDrawingWnd* plan)> storey;
};

// Fills a new project with `storeys` storeys of `bays` × `bays` bays: columns row by row along y for each x, then the
// beams of each axis pair; new beams are 25 × 50. The column kind is registered first (the analysis asks for it).
inline void BuildRegularFrame(CProject* project, int32_t storeys, int32_t bays, double bay, double height,
                              const RegularFrameHooks& hooks = {}) {
  CColumn::Register();
  g_objectSettings->m_beam.m_thickness = 0.25;
  g_objectSettings->m_beam.m_delta = 0.125;
  g_objectSettings->m_beam.m_height = 0.5;
  for (int32_t i = 1; i < storeys; ++i) project->InsertStory(0, true);
  for (int32_t i = 0; i < storeys; ++i) project->GetStory(i)->SetHeight(height);
  project->RecomputeElevations();
  for (int32_t s = 0; s < storeys; ++s) {
    CDrawingWnd* plan = project->GetStory(s)->GetWindow();
    int32_t number = 0;
    for (int32_t i = 0; i <= bays; ++i)
      for (int32_t j = 0; j <= bays; ++j) {
        ++number;
        AddBenchColumn(plan, {i * bay, j * bay}, [&](CColumn& column) {
          if (hooks.column) hooks.column(column, number);
        });
      }
    auto beam = [&](Point2D a, Point2D b) {
      CBeam* made = AddBenchBeam(plan, a, b);
      if (hooks.beam) hooks.beam(*made, a, b);
    };
    for (int32_t i = 0; i <= bays; ++i)
      for (int32_t j = 0; j < bays; ++j) {
        beam({j * bay, i * bay}, {(j + 1) * bay, i * bay});
        beam({i * bay, j * bay}, {i * bay, (j + 1) * bay});
      }
    plan->RegenerateAll();
    if (hooks.storey) hooks.storey(s, plan);
  }
}
