// The command "TRIMSTAT": switches how one end of a wall, beam, panel, strip foundation or slab edge is shaped
// where it meets other members (mitred or kept square).
#include "commands/TrimStatCommand.h"

#include <cmath>

#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"

namespace {

// Flips the end-shape option of the member nearest to a click. OnFirstPoint searches the window's
// objects for the kinds accepted here, finds which end of the chosen one lies closer, toggles that
// end's flag and regenerates the drawing. It neither finishes the command nor advances the point
// count, so further clicks can switch further ends.
bool HasTrimmableEnds(int32_t kind) {
  return kind == KIND_WALL || kind == KIND_BEAM || kind == KIND_STRIP_FOUNDATION || kind == KIND_ARCH_SLAB_EDGE ||
         kind == KIND_STRUCT_SLAB_EDGE || kind == KIND_RAFT_SLAB_EDGE;
}

}  // namespace

CTrimStatCommand::CTrimStatCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_cursorId = PICK_CURSOR;
}

void CTrimStatCommand::Start() {
  m_pointCount = 0;
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_TRIMSTAT_PICK);
}

void CTrimStatCommand::OnFirstPoint() {
  if (m_finished || !m_window) return;
  const Point2D click = m_currentPoint;
  const double reach = m_window->GetPickTolerance();
  const int32_t mode = m_window->GetWorkingMode();
  CDrawObject* choice = nullptr;
  double best = 0;
  ForEach<CDrawObject>(m_window->GetObjectTable(), [&](CDrawObject* object) {
    if (object->m_notAllowedWorkingMode == mode || !HasTrimmableEnds(object->GetKind())) return;
    // Both end points are read by index after the search, so objects with fewer than two are
    // passed over.
    if (object->m_x.size() < 2 || object->m_y.size() < 2) return;
    const double d = object->PickDistance(click.x, click.y, false);
    if (d > reach + tol(reach)) return;
    // Of equally near members the last one wins.
    if (!choice || d <= best + tol(best)) {
      choice = object;
      best = d;
    }
  });
  if (!choice) {
    m_window->ShowPromptId(IDS_TRIMSTAT_NO_MEMBER);
    return;
  }
  const double first = std::hypot(choice->m_x[0] - click.x, choice->m_y[0] - click.y);
  const double second = std::hypot(choice->m_x[1] - click.x, choice->m_y[1] - click.y);
  // With ends at 0 and 6 and a click at 2, the distances are 2 and 4, so OPTION_LTRIM is switched;
  // equal distances also take the first end.
  const uint32_t flag = first <= second ? OPTION_LTRIM : OPTION_RTRIM;
  choice->SetOptionFlags(flag, !choice->HasOption(flag));
  m_window->RegenerateAll();
  m_window->ShowPromptId(IDS_TRIMSTAT_CHANGED);
}
