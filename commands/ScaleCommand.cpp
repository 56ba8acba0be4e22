// The commands "SCALE DISTANCE" and "SCALE REFERANCE": the selected lines, arcs, circles, texts, hatches, library
// blocks, free dimensions and curves replaced by copies grown or shrunk about a base point, in one undo step.
#include "commands/ScaleCommand.h"

#include "commands/MirrorCommand.h"
#include "foundation/Distances.h"
#include "foundation/ObjectSet.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "model/PtrVector.h"
#include "model/TextItem.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"

namespace {
// Scales copies and leaves the sources untouched until the end. TakeShapeFirstPoint sets up the
// pairs of source and copy, and ScaleCopies works each copy out from its source by m_factor. That
// factor follows the mouse through TrackPoint, or comes from two typed lengths, in which case
// OnFirstPoint runs on to OnNextPoint by itself. OnNextPoint swaps the copies in for the sources
// as one undo group.
constexpr int32_t kScaleToolbar = 15112;

// A typed length: 1.0 unless a length other than zero was given.
double AskLength(CDrawingWnd* window, UINT prompt) {
  bool cancelled = false;
  return AskNumber(true, window ? window->m_hWnd : nullptr, 1.0, static_cast<int>(prompt), &cancelled);
}
}  // namespace

CScaleCommand::CScaleCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_nodeSnap = 1;
  m_objectSnap = 1;
  m_polarInput = 1;
  m_ownToolbarId = kScaleToolbar;
}

// Copies still listed belong to the command and go with it; OnNextPoint empties the list once the
// window has them.
CScaleCommand::~CScaleCommand() { DeleteCopies(m_copies); }

void CScaleCommand::Start() {
  m_reference = GetNameWord(1) == "REFERANCE" ? 1 : 0;
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_SCALE_PICK);
  SetPickKinds(kShapeKinds);
}

void CScaleCommand::OnSelectionDone() { AskShapeFirstPoint(*this, IDS_PROMPT_SCALE_BASE); }

void CScaleCommand::OnFirstPoint() {
  TakeShapeFirstPoint(*this, m_copies);
  if (!m_reference) return;
  const double reference = AskLength(m_window, IDS_SCALE_REFERENCE_LENGTH);
  const double length = AskLength(m_window, IDS_SCALE_NEW_LENGTH);
  // A reference length of 50 and a new length of 75 give 1.5.
  m_factor = length / reference;
  ScaleCopies();
  OnNextPoint();
}

void CScaleCommand::ScaleCopies() {
  const Point2D b = m_firstPoint;
  const double k = m_factor;
  // Reading from the source each time keeps the factors of successive mouse moves from multiplying
  // up.
  for (const SourcedCopy& pair : m_copies) {
    const int32_t n = std::min(pair.source->GetPointCount(), pair.copy->GetPointCount());
    for (int32_t i = 0; i < n; ++i) {
      double x, y;
      pair.source->GetNodeXY(i, &x, &y);
      // With the base at 10, a coordinate of 30 and a factor of 1.5, the result is 10 + 20 * 1.5 =
      // 40.
      pair.copy->SetNodeXY(i, b.x + (x - b.x) * k, b.y + (y - b.y) * k);
    }
    TextItem text;
    ArcRecord arc;
    CircleRecord circle;
    // Sizes held apart from the points, such as a text height or a radius, need scaling of their
    // own. An arc's angles are passed on unchanged, since even scaling does not alter them.
    switch (pair.copy->GetKind()) {
      case KIND_TEXT:
        if (pair.source->GetTextItem(text)) pair.copy->SetTextHeight(text.height * k);
        break;
      case KIND_ARC:
        if (pair.source->GetArc(arc)) pair.copy->SetArcValues(arc.radius * k, arc.startAngle, arc.endAngle);
        pair.copy->UpdateFromPoints();
        break;
      case KIND_CIRCLE:
        if (pair.source->GetCircle(circle)) pair.copy->SetArcValues(circle.radius * k, 0, 0);
        break;
      case KIND_LIBRARY_BLOCK:
      case KIND_DIMENSION_FREE:
      case KIND_LS:  // the light's position follows its node point
        pair.copy->ScaleElementFrom(*pair.source, k);
        break;
      default:
        break;
    }
  }
}

void CScaleCommand::TrackPoint() {
  if (m_reference) return;
  if (!m_feedbackHidden) DrawFeedback();
  m_secondPoint = m_currentPoint;
  // The distance itself is the factor: a cursor 3 across and 4 up from the base enlarges five
  // times, and a distance of 1 keeps the size.
  m_factor = PointDistance2D(m_firstPoint, m_currentPoint);
  ScaleCopies();
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CScaleCommand::DrawFeedback() {
  DrawInverted(m_window, [&](CGraphicsDevice*) {
    for (const SourcedCopy& pair : m_copies) pair.copy->DrawPreview();
  });
}

void CScaleCommand::OnNextPoint() {
  if (!m_window) return;
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  m_window->BeginDraw();
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_SCALE));
  CPtrVector removed;
  removed.Init();
  const auto placed = static_cast<int32_t>(m_copies.size());
  for (const SourcedCopy& pair : m_copies) {
    CDrawObject* copy = pair.copy;
    copy->AssignHandle();
    copy->ReconnectNodes();
    m_window->GetObjectTable()->Add(copy);
    m_window->PushUndo(new CUndoCreate(copy, true));
    pair.source->Deselect(false);
    // A source leaves the table only once `removed` has taken it, so the deletion record holds
    // what was removed.
    if (removed.Add(pair.source)) {
      pair.source->Detach();
      m_window->GetObjectTable()->Remove(pair.source->GetHandle());
    }
  }
  // Without this the destructor would delete objects that the drawing now uses.
  m_copies.clear();
  m_window->PushUndo(new CUndoDelete(removed, true));
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_SCALE));
  // One creation record per copy, plus two messages and one deletion: four copies make a group of
  // 7.
  m_window->GroupUndo(placed + 3);
  m_window->EndDraw();
  m_window->RegenerateAll();
  m_pointCount = 0;
  m_finished = 1;
}

void CScaleCommand::Cancel() { DropShapeCopies(*this, m_copies); }
