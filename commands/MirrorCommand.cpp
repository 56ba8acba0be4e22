// The command "MIRROR": copies of the selected lines, arcs, circles, texts, hatches, library blocks, free
// dimensions and curves reflected in a line, the sources kept or deleted by the option, in one undo step.
#include "commands/MirrorCommand.h"

#include <cmath>

#include "foundation/Angles.h"
#include "foundation/GeometryRecords.h"
#include "foundation/ObjectSet.h"
#include "model/DrawObject.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/PtrVector.h"
#include "model/TextItem.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"

namespace {
// Reflects a set of copies while the sources stay untouched until the second point is accepted.
// The selection leads to AskShapeFirstPoint, the first point makes the copies, each TrackPoint
// recomputes them from their sources, and OnNextPoint hands them to the object table and the undo
// list. Until then m_copies owns them, so Cancel and the destructor delete what is left in it. The
// preview is drawn inverted: it has to be drawn again in the same place to vanish before points or
// copies change, and m_feedbackHidden tells whether it is on the screen.
constexpr int32_t kBasePointCursor = 24100;
constexpr int32_t kMirrorToolbar = 15129;
constexpr UINT kToggleDeleteSources = 14361;

// A text reads from right to left when its angle lies between 90 and 270 degrees, beyond the angle tolerances.
bool ReadsLeftward(double angle) { return angle > 90.0000091 && angle < 269.9999729; }

// A mirrored text is turned to read left to right again: its angle is reflected, and when that reverses its
// reading direction it turns half round about the far end of its baseline; otherwise its baseline moves to where
// the top of the reflected letters lies.
void ReflectText(const CDrawObject* source, CDrawObject* copy, double mirrorAngle) {
  TextItem item;
  if (!source->GetTextItem(item) || copy->GetPointCount() < 1) return;
  // Reflecting a direction in a line at angle m gives 2m minus the direction: a text at 30 degrees
  // mirrored in a vertical line gets 180 - 30 = 150.
  double angle = 2 * mirrorAngle - source->m_planAngle;
  NormalizeAngle(angle);
  double x, y;
  copy->GetNodeXY(0, &x, &y);
  // Example: a text at 0 degrees, 4 wide, starting at x = 5 and mirrored in x = 0 has its node at
  // -5 and the angle 180. The start moves 4 further to -9 and the half turn makes it read
  // rightward from -9 to -5.
  if (ReadsLeftward(source->m_planAngle) != ReadsLeftward(angle)) {
    // The item holds the text's first line; the characters after it belong to the lines below.
    const double width = MeasureTextWidth(item.text, item.length, item.font, item.height, angle);
    x += width * std::cos(angle * DEG_TO_RAD);
    y += width * std::sin(angle * DEG_TO_RAD);
    angle += 180;
    NormalizeAngle(angle);
  } else {
    // Example: a text at 0 degrees, 2 high, with its baseline at y = 5 and mirrored in y = 0 has
    // its node at -5, but the reflected letters reach down to -7. The step along angle - 90 puts
    // the baseline there.
    x += item.height * std::cos((angle - 90) * DEG_TO_RAD);
    y += item.height * std::sin((angle - 90) * DEG_TO_RAD);
  }
  copy->SetPlanAngle(angle);
  copy->SetNodeXY(0, x, y);
}

// Without settings the sources are kept.
bool DeletesSources() { return g_objectSettings && g_objectSettings->m_drafting.m_mirrorDeletesSources; }
}  // namespace

void DropShapeCopies(CCommand& command, std::vector<SourcedCopy>& copies) {
  for (CDrawObject* object : ListedObjects(command.GetSelection())) object->Deselect(true);
  if (command.m_pointCount > 0) {
    // The preview is erased while the copies still exist, since DrawFeedback walks them.
    if (!command.m_feedbackHidden) command.DrawFeedback();
    command.m_feedbackHidden = 1;
  }
  DeleteCopies(copies);
  command.m_pointCount = 0;
  command.m_finished = 1;
}

void AskShapeFirstPoint(CCommand& command, UINT prompt) {
  if (command.GetSelection()->GetCount() == 0) {
    command.m_finished = 1;
    return;
  }
  CDrawingWnd* window = command.GetWindow();
  if (!window) return;
  window->ShowPromptId(prompt);
  command.m_cursorId = kBasePointCursor;
  command.ShowPrompt();
}

void TakeShapeFirstPoint(CCommand& command, std::vector<SourcedCopy>& copies) {
  command.m_firstPoint = command.m_currentPoint;
  command.m_secondPoint = command.m_currentPoint;
  command.m_pointCount = 1;
  // Copies from an earlier first point are deleted before the vector is overwritten, which would
  // otherwise lose the pointers to them.
  DeleteCopies(copies);
  copies = CopyObjects(ListedObjects(command.GetSelection()));
}

CMirrorCommand::CMirrorCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_nodeSnap = 1;
  m_objectSnap = 1;
  m_polarInput = 1;
  m_ownToolbarId = kMirrorToolbar;
}

CMirrorCommand::~CMirrorCommand() { DeleteCopies(m_copies); }

void CMirrorCommand::Start() {
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_MIRROR_PICK);
  SetPickKinds(kShapeKinds);
}

void CMirrorCommand::OnSelectionDone() { AskShapeFirstPoint(*this, IDS_PROMPT_MIRROR_FIRST); }

void CMirrorCommand::OnFirstPoint() {
  TakeShapeFirstPoint(*this, m_copies);
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_MIRROR_SECOND);
}

void CMirrorCommand::ReflectCopies(const Point2D& a, const Point2D& b) {
  const double mirrorAngle = LineAngle(a.x, a.y, b.x, b.y);
  // Each pass starts from the source's nodes and not from the copy's last place, so rounding does
  // not build up over many mouse moves. The nodes are set before the switch because ReflectText
  // reads the copy's node 0 as already reflected.
  for (const SourcedCopy& pair : m_copies) {
    // The smaller count keeps the index valid for both objects should their point counts differ.
    const int32_t n = std::min(pair.source->GetPointCount(), pair.copy->GetPointCount());
    for (int32_t i = 0; i < n; ++i) {
      double x, y;
      pair.source->GetNodeXY(i, &x, &y);
      const Point2D p = ReflectPoint({x, y}, a, b);
      pair.copy->SetNodeXY(i, p.x, p.y);
    }
    switch (pair.copy->GetKind()) {
      case KIND_ARC:
        pair.copy->UpdateFromPoints();
        break;
      case KIND_TEXT:
        ReflectText(pair.source, pair.copy, mirrorAngle);
        break;
      case KIND_LIBRARY_BLOCK:
      case KIND_DIMENSION_FREE:
      case KIND_LS:  // the light's position follows its node point
        pair.copy->MirrorElementFrom(*pair.source, mirrorAngle);
        break;
      default:
        break;
    }
  }
}

void CMirrorCommand::TrackPoint() {
  if (!m_feedbackHidden) DrawFeedback();
  m_secondPoint = m_currentPoint;
  ReflectCopies(m_firstPoint, m_secondPoint);
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CMirrorCommand::DrawFeedback() {
  DrawInverted(m_window, [&](CGraphicsDevice* device) {
    device->Line(m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y);
    for (const SourcedCopy& pair : m_copies) pair.copy->DrawPreview();
  });
}

void CMirrorCommand::OnNextPoint() {
  if (!m_window) return;
  // Two equal points define no mirror line; the command stays open with its preview and waits for
  // another point.
  if (SamePoint(m_firstPoint, m_secondPoint)) {
    m_window->ShowPromptId(IDS_POINTS_COINCIDE);
    return;
  }
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  const bool deleteSources = DeletesSources();
  m_window->BeginDraw();
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_MIRROR));
  CPtrVector removed;
  removed.Init();
  const auto placed = static_cast<int32_t>(m_copies.size());
  for (const SourcedCopy& pair : m_copies) {
    CDrawObject* copy = pair.copy;
    copy->AssignHandle();
    copy->ReconnectNodes();
    RebuildObject(copy);
    m_window->GetObjectTable()->Add(copy);
    copy->UpdatePoints();
    copy->Draw();
    m_window->PushUndo(new CUndoCreate(copy, true));
    pair.source->Deselect(true);
    // A source leaves the drawing only once it is in the removed list, because the undo record of
    // the deletion is built from that list.
    if (deleteSources && removed.Add(pair.source)) {
      pair.source->Erase();
      pair.source->Detach();
      m_window->GetObjectTable()->Remove(pair.source->GetHandle());
    }
  }
  // The copies belong to the drawing now; emptying the vector keeps the destructor from deleting
  // them.
  m_copies.clear();
  const bool anyRemoved = removed.count > 0;
  if (anyRemoved)
    m_window->PushUndo(new CUndoDelete(removed, true));
  else
    removed.Free();
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_MIRROR));
  // The step counts one create per copy, the two messages around them and the one delete record if
  // there is any: 3 copies make 5 records, or 6 with the sources deleted.
  m_window->GroupUndo(placed + (anyRemoved ? 3 : 2));
  m_window->EndDraw();
  m_window->RegenerateAll();
  m_pointCount = 0;
  m_finished = 1;
}

void CMirrorCommand::OnCommandInput(UINT command, LPCSTR text) {
  if (command == kToggleDeleteSources) {
    if (g_objectSettings) {
      // The option is read when the second point is taken, so switching it while the preview is up
      // still counts for this mirror.
      BYTE& flag = g_objectSettings->m_drafting.m_mirrorDeletesSources;
      flag = flag ? 0 : 1;
    }
    return;
  }
  CCommand::OnCommandInput(command, text);
}

void CMirrorCommand::Cancel() { DropShapeCopies(*this, m_copies); }
