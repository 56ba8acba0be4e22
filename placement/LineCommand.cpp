// The line command: single lines, chains of joined lines and four-sided rectangles drawn with the mouse.
#include "placement/LineCommand.h"

#include <cmath>

#include "commands/TransformSteps.h"
#include "drafting/Line.h"
#include "foundation/Distances.h"
#include "foundation/GeometryRecords.h"
#include "foundation/ObjectSet.h"
#include "foundation/PolygonOps.h"
#include "model/ObjectKinds.h"
#include "model/UndoRecords.h"
#include "resources/placement.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"

namespace {

// Builds lines in hand from clicks, shows them as an inverted rubber band and passes finished ones
// to AddLine, which puts them in the window and records the undo step. Single lines and chains use
// m_line; rectangles use the four lines of m_rectangle. m_pointCount is 1 after the first click
// and 2 while a rectangle's width is being chosen. A chain runs by OnNextPoint calling
// OnFirstPoint again after each added line, and m_starts remembers the starts for LocalUndo. A
// pointer is set to null as soon as its line is added, which keeps DeleteHeld away from the
// window's lines.
constexpr int32_t kLineCursor = 24040;
constexpr int32_t kLineToolbar = 15120;
constexpr int kRectangleSides = 4;

}  // namespace

CLineCommand::CLineCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_layerKind = KIND_LINE;
  m_cursorId = kLineCursor;
  m_ownToolbarId = kLineToolbar;
  m_objectSnap = 1;
  m_nodeSnap = 1;
  m_polarInput = 1;
  m_localUndo = 1;
}

// A command the window deletes without ending it still owns the lines it holds.
CLineCommand::~CLineCommand() { DeleteHeld(); }

// Can be called repeatedly, as Start, Cancel and the destructor do: deleted pointers become null,
// and deleting null does nothing.
void CLineCommand::DeleteHeld() {
  delete m_line;
  m_line = nullptr;
  for (CLine*& line : m_rectangle) {
    delete line;
    line = nullptr;
  }
}

// The start

void CLineCommand::Start() {
  m_layerKind = KIND_LINE;
  const std::string mode = GetNameWord(1);
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_LINE_FIRST);
  DeleteHeld();
  m_starts.clear();
  m_chain = mode == "MULTI" ? 1 : 0;
  m_rectangleMode = mode == "RECTANGLE" ? 1 : 0;
  if (m_rectangleMode && m_window) m_window->ShowPromptId(IDS_PROMPT_RECTANGLE_FIRST);
}

// The first click

void CLineCommand::OnFirstPoint() {
  if (!m_window) return;
  m_firstPoint = m_currentPoint;
  m_pointCount = 1;
  m_feedbackHidden = 1;
  const Point2D p = m_firstPoint;
  if (m_rectangleMode) {
    for (CLine*& line : m_rectangle) {
      delete line;
      line = new CLine(m_window);
      line->AssignHandle();
      line->SetNodeXY(0, p.x, p.y);
      // Both ends lie on the click, so a side has no length until TrackPoint moves it.
      line->SetNodeXY(1, p.x, p.y);
    }
    m_window->ShowPromptId(IDS_PROMPT_RECTANGLE_SECOND);
  } else {
    delete m_line;
    m_line = new CLine(m_window);
    m_line->AssignHandle();
    m_line->SetNodeXY(0, p.x, p.y);
    m_line->SetNodeXY(1, p.x, p.y);
    // Attached at once, while rectangle sides wait for AddLine because their ends still move with
    // the width.
    m_line->AttachNode(0);
    m_window->ShowPromptId(IDS_PROMPT_LINE_SECOND);
  }
  // One start per line, including the line in hand; LocalUndo relies on this count.
  m_starts.push_back(p);
}

// The rubber band

void CLineCommand::RectangleCorners(double xs[4], double ys[4]) const {
  const Point2D a = m_firstPoint;
  const Point2D b = m_secondPoint;
  const Point2D c = m_currentPoint;
  Line2D base{};
  LineFromPoints(a, b, base);
  base.Normalize();
  // On a normalized line the value is a signed distance, so d is the width. With a base from (0,
  // 0) to (10, 0) and the mouse at (4, 3), d is 3 and the chosen band runs from y = 0 to y = 3.
  // The base has a length because OnNextPoint refuses coinciding points.
  const double d = std::fabs(LineValue(c, base));
  double leftX[4], leftY[4], rightX[4], rightY[4];
  SegmentToRectangleXY(leftX, leftY, a.x, a.y, b.x, b.y, d, d);
  SegmentToRectangleXY(rightX, rightY, a.x, a.y, b.x, b.y, d, 0);
  // The band whose far corner over the base side's end is nearer to the mouse is the one on the mouse's side.
  const double toLeft = PointDistance2D(c, Point2D{leftX[3], leftY[3]});
  const double toRight = PointDistance2D(c, Point2D{rightX[3], rightY[3]});
  // The left band must be nearer by more than a small relative tolerance. On a tie, as when d is 0
  // and both bands collapse onto the base, the right one is taken.
  const bool left = toRight - (std::fabs(toRight) + 1) * 1e-7 > toLeft;
  for (int i = 0; i < 4; ++i) {
    xs[i] = left ? leftX[i] : rightX[i];
    ys[i] = left ? leftY[i] : rightY[i];
  }
}

void CLineCommand::TrackPoint() {
  if (!m_window) return;
  // The preview is drawn from the lines' nodes, so it is erased before they move.
  if (!m_feedbackHidden) DrawFeedback();
  const Point2D c = m_currentPoint;
  if (!m_rectangleMode) {
    if (m_line) m_line->SetNodeXY(1, c.x, c.y);
  } else if (m_rectangle[0] && m_pointCount == 1) {
    m_rectangle[0]->SetNodeXY(0, m_firstPoint.x, m_firstPoint.y);
    m_rectangle[0]->SetNodeXY(1, c.x, c.y);
  } else if (m_rectangle[0] && m_pointCount == 2) {
    double xs[4], ys[4];
    RectangleCorners(xs, ys);
    // Each side starts where the one before ends: corners 1 to 2, 2 to 3, 3 to 0 and 0 to 1.
    for (int i = 0; i < kRectangleSides; ++i) {
      const int from = (i + 1) % 4;
      const int to = (i + 2) % 4;
      m_rectangle[i]->SetNodeXY(0, xs[from], ys[from]);
      m_rectangle[i]->SetNodeXY(1, xs[to], ys[to]);
    }
  }
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CLineCommand::DrawFeedback() {
  if (!m_window) return;
  DrawInverted(m_window, [this](CGraphicsDevice*) {
    if (m_rectangleMode) {
      for (CLine* line : m_rectangle)
        if (line) line->DrawPreview();
    } else if (m_line) {
      m_line->DrawPreview();
    }
  });
}

// The further clicks

void CLineCommand::AddLine(CLine* line, bool attachEnds) {
  m_window->GetObjectTable()->Add(line);
  RebuildObject(line);
  m_window->BeginDraw();
  line->Draw();
  m_window->EndDraw();
  // A single or chain line had its ends attached while in hand. Rectangle sides are attached
  // further down and have their points updated after that.
  if (!attachEnds) line->UpdatePoints();
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoCreate(line, true));
  if (attachEnds) {
    line->AttachNode(0);
    line->AttachNode(1);
    line->UpdatePoints();
  }
}

void CLineCommand::OnNextPoint() {
  if (!m_window) return;
  // Also refuses a click on the previous second point, once there is one. The command keeps its
  // state, so the user can simply click again.
  const bool previous = m_secondPoint.x != UNSET_COORDINATE && SamePoint(m_currentPoint, m_secondPoint);
  if (SamePoint(m_currentPoint, m_firstPoint) || previous) {
    m_window->ShowPromptId(IDS_POINTS_COINCIDE);
    return;
  }
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  m_secondPoint = m_currentPoint;

  if (m_rectangleMode) {
    if (m_pointCount == 1) {
      m_pointCount = 2;
      // Lays out all four sides at once; the mouse is still on the base's end, so the band starts
      // with no width.
      TrackPoint();
      // A lock the Shift key put on the base side's direction no longer holds for its width.
      m_yFree = 1;
      m_window->ShowPromptId(IDS_PROMPT_RECTANGLE_WIDTH);
      return;
    }
    m_finished = 1;
    m_pointCount = 0;
    // The sides are added with the corners the last TrackPoint gave them.
    for (CLine*& line : m_rectangle) {
      line->UpdatePoints();
      AddLine(line, true);
      line = nullptr;
    }
    // One undo takes the whole rectangle back.
    m_window->GroupUndo(kRectangleSides);
    return;
  }

  if (!m_line) return;
  m_line->SetNodeXY(1, m_currentPoint.x, m_currentPoint.y);
  m_line->AttachNode(1);
  AddLine(m_line, false);
  // Cleared before the chain goes on, because OnFirstPoint deletes whatever m_line still holds.
  m_line = nullptr;
  m_finished = 1;
  m_pointCount = 0;
  if (!m_chain) return;
  // The chain goes on from the end of the line just added.
  SnapPoint(true);
  OnFirstPoint();
  // Reverses the finish set above, so that the command stays active for the next line.
  m_finished = 0;
}

// Local undo and cancel

void CLineCommand::LocalUndo() {
  // After clicks A, B and C the starts are A, B and C, and the lines AB and BC are in the window.
  // Undo removes BC, C is dropped, and the line in hand starts at B again. With a single start no
  // line has been added yet, so nothing happens.
  if (!m_window || m_starts.size() < 2) return;
  m_window->Undo();
  m_window->PurgeUnusedNodes();
  m_starts.pop_back();
  m_firstPoint = m_starts.back();
  if (!m_line) return;
  if (!m_feedbackHidden) DrawFeedback();
  m_line->SetNodeXY(0, m_firstPoint.x, m_firstPoint.y);
  m_line->AttachNode(0);
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CLineCommand::Cancel() {
  // Erased while the held lines still exist. Chain lines already added stay in the window.
  if (m_window && m_pointCount != 0 && !m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  DeleteHeld();
  if (m_window) m_window->PurgeUnusedNodes();
  m_pointCount = 0;
  m_finished = 1;
}
