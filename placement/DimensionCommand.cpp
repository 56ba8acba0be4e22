// The dimension commands: an inside dimension across walls, an outside dimension of picked walls and columns, and a
// free dimension of clicked points, each associative to what it measures.
#include "placement/DimensionCommand.h"

#include <cmath>

#include "commands/TransformSteps.h"
#include "drafting/Dimension.h"
#include "drafting/DimensionSettingsSheet.h"
#include "foundation/GeometryRecords.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "model/UndoRecords.h"
#include "placement/PlacementToolbars.h"
#include "resources/placement.h"
#include "shell/DrawingWnd.h"
#include "ui/BaseDialog.h"

namespace {

// Builds a dimension from mouse input in one of three modes and adds it to the drawing. Start
// takes the mode from the command's name; m_dimension is made there for inside and free
// dimensions, and in OnSelectionDone for outside ones. m_pointCount carries the stage: 0 while
// free points are collected, 1 with the inside line begun, 2 while the dimension line waits for
// its first point, 3 for its second. Each mode measures in its own way and then calls
// AddDimension, which takes the object from the command and puts it into the object table if it
// measured something. Cancel deletes the object instead.
constexpr int32_t kDimensionCursor = 24330;
constexpr int32_t kOutsideCommandId = 13290;
constexpr int32_t kFreeCommandId = 13300;
constexpr UINT kDimensionCommandEscape = 27;
constexpr UINT kDimensionCommandCtrlC = 3;
// The base line of a dimension placed at its offset from a wall starts this far along the wall's direction.
constexpr double kOffsetLineLength = 2.0;

bool IsWallKind(const CDrawObject* object) {
  return object->GetKind() == KIND_WALL || object->GetKind() == KIND_ARCH_SLAB_EDGE;
}

}  // namespace

CDimensionCommand::CDimensionCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_cursorId = kDimensionCursor;
  m_ownToolbarId = DIMENSION_TOOLBAR;
  m_localUndo = 1;
}

// A command the window deletes without ending it still owns the dimension it holds.
CDimensionCommand::~CDimensionCommand() { delete m_dimension; }

void CDimensionCommand::Start() {
  m_feedbackHidden = 1;
  m_nodeSnap = 0;
  m_pointCount = 0;
  m_orthoAllowed = 1;
  std::string word = GetNameWord(1);
  if (word == "SETTINGS") {
    CDimensionSettingsSheet sheet(m_window);
    // The sheet's result is not looked at. However it is closed, the command goes on as a free or
    // outside dimension, and the window's last command becomes that one.
    DoModalRefocus(sheet);
    const bool free = m_window && m_window->IsFreeDrawing();
    word = free ? "FREE" : "OUTSIDE";
    m_commandId = free ? kFreeCommandId : kOutsideCommandId;
    if (m_window) m_window->m_lastCommandId = m_commandId;
  }
  if (word == "OUTSIDE") {
    m_mode = Mode::OUTSIDE;
    m_layerKind = KIND_DIMENSION_OUTSIDE;
    // Walls and columns are measured in storey plans only.
    if (!m_window || m_window->IsFreeDrawing()) {
      m_finished = 1;
      return;
    }
    m_window->ShowPromptId(IDS_PROMPT_DIMENSION_OBJECTS);
    SetPickKinds({KIND_WALL, KIND_COLUMN, KIND_ARCH_SLAB_EDGE});
  } else if (word == "INSIDE") {
    m_mode = Mode::INSIDE;
    m_layerKind = KIND_DIMENSION_INSIDE;
    if (m_window) m_window->ShowPromptId(IDS_PROMPT_DIMENSION_INSIDE_LINE);
    m_objectSnap = 1;
    NewDimension(KIND_DIMENSION_INSIDE);
  } else if (word == "FREE") {
    m_mode = Mode::FREE;
    m_layerKind = KIND_DIMENSION_FREE;
    if (m_window) m_window->ShowPromptId(IDS_PROMPT_DIMENSION_POINTS);
    m_nodeSnap = 1;
    m_orthoAllowed = 0;
    m_objectSnap = 1;
    NewDimension(KIND_DIMENSION_FREE);
  }
}

void CDimensionCommand::NewDimension(int32_t kind) {
  // Only one dimension is held at a time. It gets its handle now, though it joins the object table
  // only in AddDimension.
  delete m_dimension;
  m_dimension = new CDimension(m_window, kind);
  m_dimension->AssignHandle();
}

void CDimensionCommand::ShowRubberBand(bool shown) {
  // Does nothing when the band is already in the wanted state. The drawing is inverted, so the
  // same DrawFeedback call shows a hidden band and wipes a shown one; calling it without this test
  // could turn the band the wrong way.
  if (!m_window || !m_dimension || (m_feedbackHidden == 0) == shown) return;
  DrawFeedback();
  m_feedbackHidden = shown ? 0 : 1;
}

void CDimensionCommand::DrawFeedback() {
  if (m_pickMode) {
    CCommand::DrawFeedback();
    return;
  }
  if (!m_window || !m_dimension) return;
  DrawInverted(m_window, [this](CGraphicsDevice*) { m_dimension->DrawPreview(); });
}

void CDimensionCommand::OnFirstPoint() {
  if (!m_window || !m_dimension) return;
  if (m_mode == Mode::INSIDE) {
    m_firstPoint = m_currentPoint;
    m_dimension->SetNodeXY(0, m_currentPoint.x, m_currentPoint.y);
    m_dimension->SetNodeXY(1, m_currentPoint.x, m_currentPoint.y);
    m_feedbackHidden = 1;
    m_pointCount = 1;
  } else if (m_mode == Mode::FREE) {
    // m_pointCount is left at 0 here, so further clicks add further points until OnFinish moves
    // the command on to placing the line.
    m_dimension->AddChainPoint(m_currentPoint.x, m_currentPoint.y);
    m_window->BeginDraw();
    m_dimension->DrawLastPointMarker();
    m_window->EndDraw();
    m_window->ShowPromptId(IDS_PROMPT_DIMENSION_RIGHT_BUTTON);
  }
}

// While the command waits for the line's first point the rubber band has no line to show.
void CDimensionCommand::TrackPoint() {
  if (m_pointCount == 2 || !m_dimension || m_pickMode) return;
  // The band is wiped before the node moves, since inverting removes it only when it is drawn at
  // the same place.
  ShowRubberBand(false);
  m_dimension->SetNodeXY(1, m_currentPoint.x, m_currentPoint.y);
  ShowRubberBand(true);
}

void CDimensionCommand::OnNextPoint() {
  if (!m_window || !m_dimension) return;
  switch (m_mode) {
    case Mode::INSIDE:
      m_secondPoint = m_currentPoint;
      ShowRubberBand(false);
      m_dimension->SetNodeXY(1, m_currentPoint.x, m_currentPoint.y);
      m_dimension->NormalizeDirection();
      MeasureCrossedWalls();
      AddDimension(false);
      return;
    case Mode::FREE:
      if (m_pointCount == 2) {
        m_orthoAllowed = 1;
        m_dimension->SetNodeXY(0, m_currentPoint.x, m_currentPoint.y);
        // A single point leaves no distance to measure, so the command is given up.
        if (m_dimension->GetRow(DIMENSION_ROW_DETAIL).size() <= 1) {
          Cancel();
          return;
        }
        m_dimension->SetNodeXY(1, m_currentPoint.x, m_currentPoint.y);
        m_pointCount = 3;
        m_feedbackHidden = 1;
        return;
      }
      ShowRubberBand(false);
      m_dimension->SetNodeXY(1, m_currentPoint.x, m_currentPoint.y);
      m_dimension->NormalizeDirection();
      {
        // The crosses go with the points they marked, drawn once more over themselves in the background colour.
        m_window->BeginDraw();
        m_dimension->DrawPointMarkers();
        m_window->EndDraw();
      }
      AddDimension(false);
      return;
    case Mode::OUTSIDE:
      if (m_pointCount == 2) {
        m_firstPoint = m_currentPoint;
        m_dimension->SetNodeXY(0, m_currentPoint.x, m_currentPoint.y);
        m_dimension->SetNodeXY(1, m_currentPoint.x, m_currentPoint.y);
        m_pointCount = 3;
        m_feedbackHidden = 1;
        // With the offset option one click is enough: control goes on below and the same point
        // serves as the second. Without it the command waits at stage 3 for another click.
        if (!m_dimension->m_offsetOption) {
          m_window->ShowPromptId(IDS_PROMPT_DIMENSION_AXIS);
          return;
        }
      }
      m_secondPoint = m_currentPoint;
      ShowRubberBand(false);
      MeasurePicked();
      return;
    case Mode::NONE:
      break;
  }
}

void CDimensionCommand::MeasureCrossedWalls() {
  // Only walls that give at least one crossing with the line are linked as parents of the
  // dimension.
  ForEach<CDrawObject>(m_window->GetObjectTable(), [this](CDrawObject* object) {
    // A plastered wall is measured by its plaster here; the dimension measures it again as its settings ask.
    if (IsWallKind(object) && m_dimension->AddBandCrossings(object, true, true) > 0)
      m_dimension->LinkParent(object, true);
  });
}

void CDimensionCommand::MeasurePicked() {
  CDimension* d = m_dimension;
  std::vector<CDrawObject*> picked;
  // The picked objects were kept as handles, so one that can no longer be found is left out here.
  for (int32_t handle : m_picked)
    if (CDrawObject* object = m_window->FindObject(handle)) picked.push_back(object);
  if (d->m_offsetOption) {
    // The picked wall nearest the second point is the one the line keeps its offset from.
    CDrawObject* nearest = nullptr;
    double best = 1.7e200;
    for (CDrawObject* object : picked) {
      if (!IsWallKind(object)) continue;
      const double distance = object->PickDistance(m_secondPoint.x, m_secondPoint.y, true);
      if (distance < best) {
        best = distance;
        nearest = object;
      }
    }
    d->m_linkedWall = nearest ? nearest->GetHandle() : 0;
  }
  d->SetNodeXY(1, m_secondPoint.x, m_secondPoint.y);
  d->NormalizeDirection();
  if (d->m_offsetOption) {
    const CDrawObject* wall = m_window->FindObject(d->m_linkedWall);
    Segment2D reference;
    // Without a wall and its segment there is no direction to follow. Nothing has been collected
    // at this point, and AddDimension drops an outside dimension whose rows are empty.
    if (!wall || !wall->GetSegment(reference)) {
      AddDimension(false);
      return;
    }
    // The line runs along the wall; the wall's side of it decides the face measured from.
    d->m_planAngle = wall->m_planAngle;
    const double a = wall->m_planAngle * DEG_TO_RAD;
    // The second node goes 2 along the wall from the first. For a wall at 90 degrees and a first
    // node at (5, 1), the cosine is 0 and the sine 1, which gives (5, 3).
    d->SetNodeXY(1, d->m_x[0] + kOffsetLineLength * std::cos(a), d->m_y[0] + kOffsetLineLength * std::sin(a));
    // The wall's first end is added just so that UpdateSide has a point to judge the side by, and
    // is taken out again so that it is not measured. Side 1 then gives face 3, and any other side
    // gives face 1.
    d->AddChainPoint(reference.p1.x, reference.p1.y);
    d->UpdateSide();
    d->RemoveChainPoint(reference.p1.x, reference.p1.y);
    d->m_linkedWallFace = d->m_side == 1 ? 3 : 1;
  }
  // The dimension's own collection measures what it is linked to, in the order of the rows.
  for (CDrawObject* object : picked) d->LinkParent(object, true);
  d->CollectOutsidePoints();
  AddDimension(d->IsRowEnabled(DIMENSION_ROW_AXIS));
}

void CDimensionCommand::AddDimension(bool sortAxisRow) {
  CDimension* d = m_dimension;
  // From here the command no longer owns the object, so neither its destructor nor Cancel can
  // delete what the table holds. The window is used without a test below, because OnNextPoint has
  // already checked it.
  m_dimension = nullptr;
  m_pointCount = 0;
  m_finished = 1;
  // An outside dimension can have its detail row switched off; that row is then neither given end
  // points nor sorted.
  const bool detail = m_mode != Mode::OUTSIDE || d->IsRowEnabled(DIMENSION_ROW_DETAIL);
  if (d->GetRow(DIMENSION_ROW_DETAIL).empty() && d->GetRow(DIMENSION_ROW_AXIS).empty() &&
      d->GetKind() != KIND_DIMENSION_FREE) {
    d->Detach();
    delete d;
    DeselectAll();
    return;
  }
  if (detail) {
    d->RowEndPoints(DIMENSION_ROW_DETAIL);
    d->SortRowPoints(DIMENSION_ROW_DETAIL);
  }
  if (sortAxisRow) {
    d->RowEndPoints(DIMENSION_ROW_AXIS);
    d->SortRowPoints(DIMENSION_ROW_AXIS);
  }
  m_window->GetObjectTable()->Add(d);
  RebuildObject(d);
  m_window->BeginDraw();
  d->Draw();
  m_window->EndDraw();
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoCreate(d, true));
  DeselectAll();
}

void CDimensionCommand::DeselectAll() {
  if (!m_window) return;
  m_window->BeginDraw();
  ForEach<CDrawObject>(m_window->GetObjectTable(), [](CDrawObject* object) {
    if (object->HasStatus(OBJECT_SELECTED)) object->Deselect(true);
  });
  m_window->EndDraw();
}

bool CDimensionCommand::OnFinish() {
  // Returns true only for the step from collecting free points to placing the line, which needs
  // count 0 and at least one point. At stages 2 and 3 it returns false.
  if (m_mode == Mode::FREE && m_dimension && m_pointCount == 0 && !m_dimension->GetRow(DIMENSION_ROW_DETAIL).empty()) {
    if (m_window) m_window->ShowPromptId(IDS_PROMPT_DIMENSION_AXIS);
    m_pointCount = 2;
    m_feedbackHidden = 1;
    return true;
  }
  return false;
}

void CDimensionCommand::OnSelectionDone() {
  for (CDrawObject* object : ListedObjects(GetSelection())) m_picked.push_back(object->GetHandle());
  if (m_picked.empty() || !m_window) {
    m_finished = 1;
    return;
  }
  m_window->ShowPromptId(IDS_PROMPT_DIMENSION_DIRECTION);
  m_pointCount = 2;
  m_feedbackHidden = 1;
  NewDimension(KIND_DIMENSION_OUTSIDE);
}

void CDimensionCommand::LocalUndo() {
  if (m_mode != Mode::FREE || !m_dimension || !m_window) return;
  // While the line is being placed, undo goes back to collecting and keeps the points already
  // clicked; only a further undo takes a point away.
  if (m_pointCount > 0) {
    ShowRubberBand(false);
    m_pointCount = 0;
    return;
  }
  const std::vector<Point2D>& points = m_dimension->GetRow(DIMENSION_ROW_DETAIL);
  if (points.empty()) return;
  // Copied by value, because RemoveChainPoint below changes the row that points refers to.
  const Point2D last = points.back();
  // The last cross drawn again in the background colour wipes it.
  const int32_t color = m_dimension->m_color;
  m_dimension->m_color = m_window->GetBackgroundColor();
  // Has to come before the removal, while the point to wipe is still the last one. The colour is
  // put back straight after, so that the dimension does not keep the background colour.
  m_dimension->DrawLastPointMarker();
  m_dimension->m_color = color;
  m_dimension->RemoveChainPoint(last.x, last.y);
}

void CDimensionCommand::OnChar(UINT character) {
  if (character == kDimensionCommandEscape || character == kDimensionCommandCtrlC) {
    Cancel();
    return;
  }
  OnShortcutKey(character);
}

void CDimensionCommand::Cancel() {
  if (m_window && m_dimension && m_pointCount >= 1 && m_pointCount <= 3) {
    m_window->BeginDraw();
    ShowRubberBand(false);
    if (m_dimension->GetKind() == KIND_DIMENSION_FREE) m_dimension->DrawPointMarkers();
    m_window->EndDraw();
  }
  // Detached before it is deleted, as in AddDimension. Clearing the pointer then keeps the
  // destructor from deleting it a second time.
  if (m_dimension) m_dimension->Detach();
  delete m_dimension;
  m_dimension = nullptr;
  DeselectAll();
  m_pointCount = 0;
  m_finished = 1;
}
