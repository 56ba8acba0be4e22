// The checks over the whole building: the model check that refuses a model the analyses cannot handle.
#include "design/CodeChecks.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/ElementMeasures.h"
#include "model/Node.h"
#include "model/Project.h"
#include "model/Story.h"
#include "resources/design.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Column.h"

namespace {

constexpr int32_t KIND_COLUMN = MEASURE_KIND_COLUMN;

// Copies the pointers into a list; a null storey or one without a window gives an empty list, so
// callers need no test of their own.
std::vector<CDrawObject*> ObjectsOf(const CStory* story) {
  std::vector<CDrawObject*> objects;
  if (CDrawingWnd* window = story ? story->GetWindow() : nullptr)
    ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) { objects.push_back(object); });
  return objects;
}

bool CodeChecksIsPanel(const CDrawObject* object) {
  return object->GetKind() == KIND_BEAM && object->GetSubtype() == BEAM_SUBTYPE_PANEL;
}

// A greater-than that a difference within the program's relative tolerance does not make.
bool ClearlyAbove(double a, double b) { return a > b + (std::fabs(b) + 1) * GEOM_EPS; }

void Inform(UINT id) { ShowMessageById(id, MB_OK | MB_ICONINFORMATION); }

// Every storey needs something that carries the storey above down to the one below.
bool EveryStoreyIsSupported(const CProject& project) {
  // A storey without a plan window yields no objects and so counts as unsupported, as does one
  // whose columns and panels are all free at the top.
  for (int32_t i = 0; i < project.GetStoryCount(); ++i) {
    bool supported = false;
    for (const CDrawObject* object : ObjectsOf(project.GetStory(i)))
      if ((object->GetKind() == KIND_COLUMN || CodeChecksIsPanel(object)) && !object->HasOption(OPTION_UPPER_NODE_FREE))
        supported = true;
    if (!supported) {
      Inform(IDS_ANALYSIS_NO_SUPPORT);
      return false;
    }
  }
  return true;
}

// A column may not reach into the column standing on it, nor a panel into the panel on it.
bool StoreysDoNotOverlap(const CProject& project) {
  // Storey 0 is the top one, so index i - 1 is the storey above and the loop starts at 1.
  for (int32_t i = 1; i < project.GetStoryCount(); ++i) {
    const CStory* story = project.GetStory(i);
    const CStory* above = project.GetStory(i - 1);
    CDrawingWnd* aboveWindow = above->GetWindow();
    if (!aboveWindow) continue;
    const std::vector<CDrawObject*> upper = ObjectsOf(above);
    for (CDrawObject* object : ObjectsOf(story)) {
      if (object->GetKind() == KIND_COLUMN) {
        const auto* column = static_cast<const CColumn*>(object);
        const Point2D at = column->GetOrigin();
        const CNode* node = aboveWindow->FindNodeAt(at.x, at.y);
        for (int32_t k = 0; node && k < node->GetColumnCount(); ++k) {
          const CDrawObject* upperColumn = node->MemberAt(NODE_LIST_COLUMNS, k);
          // Both values are measured from the floor between the two storeys: the lower column's
          // top offset and the upper column's base offset. At 0.10 over 0 they overlap; equal
          // values only touch and pass.
          if (upperColumn && ClearlyAbove(column->m_upperElevation, upperColumn->m_elevation)) {
            Inform(IDS_ANALYSIS_COLUMNS_OVERLAP);
            return false;
          }
        }
      } else if (CodeChecksIsPanel(object) && object->GetPointCount() >= 2) {
        const Point2D a{object->m_x[0], object->m_y[0]}, b{object->m_x[1], object->m_y[1]};
        const CDrawObject* match = nullptr;
        for (const CDrawObject* other : upper)
          if (CodeChecksIsPanel(other) && other->GetPointCount() >= 2 && PointsEqual2D(a, {other->m_x[0], other->m_y[0]}) &&
              PointsEqual2D(b, {other->m_x[1], other->m_y[1]}))
            match = other;
        // The panel's top relative to the floor above, to compare with the other panel's
        // elevation: a panel 3.2 high at elevation 0 in a storey of 3.0 gives 0.2, which overlaps
        // a panel starting at 0 but not one starting at 0.2.
        const double top = static_cast<const CBeam*>(object)->m_height + object->m_elevation - story->m_height;
        if (match && ClearlyAbove(top, match->m_elevation)) {
          Inform(IDS_ANALYSIS_PANELS_OVERLAP);
          return false;
        }
      }
    }
  }
  return true;
}

// Reports every beam or panel the test finds, one message each, and selects it where its plan is open; true when
// there was none.
template <typename Faulty>
bool NoFaultyMembers(const CProject& project, UINT message, Faulty faulty) {
  bool found = false;
  for (int32_t i = 0; i < project.GetStoryCount(); ++i) {
    const CStory* story = project.GetStory(i);
    CDrawingWnd* window = story->GetWindow();
    for (CDrawObject* object : ObjectsOf(story)) {
      // Panels share the kind of beams, so the test sees both; columns are skipped.
      if (object->GetKind() != KIND_BEAM || !faulty(object)) continue;
      found = true;
      char text[RES_STRING_SIZE];
      FormatResString(text, sizeof text, message, object->m_entityId, story->m_name);
      ShowMessageText(text, MB_OK | MB_ICONINFORMATION);
      if (window && window->IsOpen()) object->Select();
    }
    // One repaint per storey, after its last member, shows the selections made above; it needs a
    // window handle as well as an open plan.
    if (window && window->IsOpen() && window->m_hWnd) window->Invalidate();
  }
  return !found;
}

}  // namespace

// Runs the checks in turn and stops at the first that fails, so the user sees the reasons of a
// single check at a time. Without an open project the answer is false and no message appears.
bool CheckProjectForAnalysis() {
  const CProject* project = GetOpenProject();
  if (!project) return false;
  if (!EveryStoreyIsSupported(*project) || !StoreysDoNotOverlap(*project)) return false;
  // The size is tested before the two ids are read, so a member with fewer than two passes here.
  const bool distinctNodes = NoFaultyMembers(*project, IDS_ANALYSIS_ONE_NODE_MEMBER, [](const CDrawObject* member) {
    return member->m_nodeIds.size() >= 2 && member->m_nodeIds[0] == member->m_nodeIds[1];
  });
  // Stopping here keeps a member with both ends on one node from being reported a second time by
  // the span test.
  if (!distinctNodes) return false;
  return NoFaultyMembers(*project, IDS_ANALYSIS_NO_CLEAR_SPAN,
                         [](const CDrawObject* member) { return MemberSpanLength(member) <= GEOM_EPS; });
}
