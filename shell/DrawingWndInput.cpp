// The drawing window's input: mouse, keys and timer ticks turned into world points and handed to the running
// command, the coordinate box's locks, ortho and the polar constraints, and the end of finished commands.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/Angles.h"
#include "foundation/GeometryRecords.h"
#include "foundation/Intersections.h"
#include "foundation/ObjectSet.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/GeneralOptions.h"
#include "shell/DrawingWnd.h"
#include "shell/DrawingWndTimer.h"
#include "shell/MainFrame.h"

namespace {

// Mouse moves after which the hover object no longer stands for what is under the cursor.
constexpr int32_t kHoverMoveLimit = 10;

// Whether Q lies nearer the horizontal through R than the vertical: the ortho choice.
bool NearerHorizontal(const Point2D& q, const Point2D& r) {
  // The margin grows with the size of dy, so a near tie counts as vertical. For Q − R = (5, 3) the
  // test is 3 < 5 and the horizontal wins; for (4, 4) it fails and the vertical wins.
  const double dy = std::fabs(q.y - r.y);
  return dy + (dy + 1) * GEOM_EPS < std::fabs(q.x - r.x);
}

double Distance(const Point2D& a, const Point2D& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Whether the prompt pane shows the prompt `id` (perhaps with what the user has typed after it, as a name prompt).
bool PaneShowsPrompt(CMainFrame* frame, UINT id) {
  if (!frame || !id || !frame->GetStatusBar()->m_hWnd) return false;
  char asked[SHORT_STRING_SIZE];
  LoadStringTo(id, asked);
  const CString shown = frame->GetStatusBar()->GetPaneText(1);
  // The prompt is compared as a prefix of the pane text, so typed characters after it don't
  // matter. The asked[0] test is needed because a comparison over zero characters would match
  // whatever the pane shows.
  return asked[0] && std::strncmp(static_cast<LPCSTR>(shown), asked, std::strlen(asked)) == 0;
}

}  // namespace

// The idle command is recognised by its name. OnCancelCommand ignores a command with this name,
// and FinishOrRepeat starts the last command again instead of finishing it.
bool CWindowCommand::IsBaseCommand() const { return std::strcmp(m_name, "BASECLASS") == 0; }

// Ending commands

void CDrawingWnd::EndCommand() {
  // A second pass happens when a transparent command has ended and the resumed command turns out
  // to be finished too. m_transparentCommand is null by then, so that pass ends the current
  // command.
  for (;;) {
    UnlockCoordinates();
    ComputeExtents();
    if (CWindowCommand* transparent = m_transparentCommand) {
      transparent->End();
      m_transparentCommand = nullptr;
      delete transparent;
      if (!m_currentCommand) return;
      m_currentCommand->Resume();
      if (m_currentCommand->IsFinished()) continue;
      return;
    }
    if (!m_currentCommand) return;
    if (m_currentCommand == m_baseCommand) {
      // The idle command never ends; a cancel of every command leaves it running.
      m_baseCommand->m_finished = 0;
      return;
    }
    // The pointer moves back to the idle command before the delete, so m_currentCommand doesn't
    // point at a freed object while the idle command is activated. Callers must not touch the
    // ended command after EndCommand returns.
    CWindowCommand* current = m_currentCommand;
    current->End();
    m_currentCommand = m_baseCommand;
    delete current;
    if (m_baseCommand) m_baseCommand->Activate();
    ClearHiddenObjects();
    // The request the ended command was answering asks for nothing now ("Aksın ikinci noktasını verin." after the
    // axis is drawn); a result it showed on its last input ("Ayarlar alındı.") stays for the user to read.
    CMainFrame* frame = GetMainFrame();
    // Equal counters mean that no prompt has been shown since the last input, so the pane still
    // holds the old request. The text is compared as well, so that a different message in the pane
    // is not wiped.
    if (m_promptsShown == m_promptsAtInput && PaneShowsPrompt(frame, m_lastPrompt)) frame->ShowPrompt("");
    return;
  }
}

// The transparent command goes first, because EndCommand ends it and resumes the one below, which
// is then cancelled in turn. When just the idle command is left, it is cancelled too, and
// EndCommand clears its finished flag.
void CDrawingWnd::CancelCommands() {
  if (m_transparentCommand && m_transparentCommand != m_currentCommand) {
    m_transparentCommand->Cancel();
    EndCommand();
  }
  if (m_currentCommand) {
    m_currentCommand->Cancel();
    EndCommand();
  }
}

void CDrawingWnd::DeleteCommands() {
  // While idle, the base and current pointers name the same object, so it is deleted once, through
  // m_currentCommand. Nulling all three afterwards makes a second call harmless.
  if (m_baseCommand != m_currentCommand) delete m_baseCommand;
  delete m_currentCommand;
  delete m_transparentCommand;
  m_baseCommand = m_currentCommand = m_transparentCommand = nullptr;
}

void CDrawingWnd::ClearHiddenObjects() {
  CObjectSet* table = GetObjectTable();
  if (!table) return;
  CObjectSetNode* node = table->GetFirstNode();
  // The walk stops at the table's count or at a null link, whichever comes first.
  for (int32_t n = table->GetCount(); n > 0 && node; --n, node = node->next)
    static_cast<CDrawObject*>(node->item)->SetStatusFlags(OBJECT_HIDDEN, false);
}

void CDrawingWnd::UnlockCoordinates() {
  m_coordLocks[COORD_X] = m_coordLocks[COORD_Y] = m_coordLocks[COORD_LENGTH] = 0;
  // An angle lock taken from a parallel or perpendicular reference outlives the end of a command
  // or a cancel. m_lockedCount must agree with the locks left, so it becomes 1 in that case and 0
  // otherwise.
  const bool keepAngle = m_parallelReference || m_perpendicularReference;
  if (!keepAngle) m_coordLocks[COORD_ANGLE] = 0;
  m_lockedCount = keepAngle && m_coordLocks[COORD_ANGLE] ? 1 : 0;
  if (CMainFrame* frame = GetMainFrame()) frame->GetCoordBox()->RepaintEdits();
}

// Points

Point2D CDrawingWnd::ClientToWorld(int32_t x, int32_t y) const {
  Point2D point;
  DeviceToWorld(x, y, &point.x, &point.y);
  return point;
}

void CDrawingWnd::WarpCursorTo(double x, double y) {
  if (!m_hWnd) return;
  double dx, dy;
  WorldToDevice(x, y, &dx, &dy);
  // The world point is rounded to the nearest pixel, then turned from client to screen
  // coordinates, which SetCursorPos expects.
  POINT screen = {static_cast<LONG>(std::lround(dx)), static_cast<LONG>(std::lround(dy))};
  ClientToScreen(&screen);
  ::SetCursorPos(screen.x, screen.y);
}

// Takes the snapped cursor point and replaces it with the constrained one. The order matters: grid
// snap first, then typed locks over it, then ortho, then the polar constraints, so a later step
// works on the result of the earlier ones. Both mouse moves and left clicks pass through here.
void CDrawingWnd::ApplyCoordinateInput(Point2D& point) {
  CWindowCommand* command = GetRunningCommand();
  if (!command) return;
  const double factor = m_unitsInCentimetres ? 0.01 : 1.0;
  const auto& locked = m_coordLocks;
  if (!command->m_pickMode && command->m_gridSnap) SnapToGrid(&point.x, &point.y);
  if (locked[COORD_X]) point.x = m_coordValues[COORD_X] * factor;
  if (locked[COORD_Y]) point.y = m_coordValues[COORD_Y] * factor;
  const Point2D s = point;  // the angle display measures to this point
  const Point2D r = m_referencePoint;
  Point2D q = s;
  // A locked local value is an offset from the reference point. With centimetres on, 250 typed and
  // r.x = 10, the value becomes 2.5 and q.x becomes 12.5.
  if (m_localX && locked[COORD_X]) q.x = s.x + r.x;
  if (m_localY && locked[COORD_Y]) q.y = s.y + r.y;

  // Shift picks the free direction once per press.
  if (m_shiftHeld && command->m_xFree && command->m_yFree && command->m_pointCount > 0 && command->m_orthoAllowed) {
    // Clearing one flag makes the outer test fail on later moves, so the direction holds until
    // OnKeyUp sets both flags again for the next press.
    if (NearerHorizontal(q, r))
      command->m_yFree = 0;
    else
      command->m_xFree = 0;
  }
  if (m_ortho) {
    if (command->m_xFree && !command->m_yFree) {
      q.y = r.y;
    } else if (command->m_yFree && !command->m_xFree) {
      q.x = r.x;
    } else if (command->m_pointCount > 0 && command->m_orthoAllowed) {
      // With no direction fixed by the flags, the choice is made afresh for each point, so it can
      // flip as the cursor crosses the diagonal through the reference point.
      if (NearerHorizontal(q, r))
        q.y = r.y;
      else
        q.x = r.x;
    }
  }

  // Polar input: the point is where two constraint lines meet, or where one meets the length circle.
  if (command->m_polarInput && !m_noReferencePoint) {
    // Without locks these two lines cross at q itself, so the point stays where it is. Each lock
    // below swaps in a line of its own.
    Ray2D first = {q, {0.0, 1.0}};   // x fixed
    Ray2D second = {q, {1.0, 0.0}};  // y fixed
    const Ray2D horizontal = second;
    const Ray2D vertical = first;
    bool rayUsed = false;
    // The angle line starts at the reference point, its angle in degrees counted from
    // m_referenceAngle. A locked X or Y picks the point on it; when both are locked, X decides.
    // With neither, the line at right angles through q gives the projection: r = (0, 0), 45
    // degrees and q = (4, 2) lead to (3, 3).
    if (locked[COORD_ANGLE]) {
      const double angle = (m_referenceAngle + m_coordValues[COORD_ANGLE]) * DEG_TO_RAD;
      first = {r, {std::cos(angle), std::sin(angle)}};
      rayUsed = true;
      if (locked[COORD_X])
        second = vertical;
      else if (!locked[COORD_Y])
        second = {q, {-std::sin(angle), std::cos(angle)}};  // the point is projected onto the ray
    }
    if (locked[COORD_LENGTH]) {
      Ray2D line = first;
      bool valid = true;
      // A locked Y takes the place of the angle line or the X line here. Otherwise the angle line
      // is used, or the vertical through a locked X.
      if (locked[COORD_Y]) {
        line = horizontal;
      } else if (!rayUsed && !locked[COORD_X]) {
        const double length = Distance(q, r);
        // With the cursor on the reference point there is no direction to divide out, so the
        // length is not applied and q stays.
        valid = length > GEOM_EPS;
        if (valid) line = {r, {(q.x - r.x) / length, (q.y - r.y) / length}};
      }
      const CircleRecord circle = {r, m_coordValues[COORD_LENGTH] * factor};
      Point2D cut1 = q, cut2 = q;
      int count = 0;
      // A line can cut the circle twice, and the cut nearer to q is taken. With r = (0, 0), q =
      // (3, 4) and length 10, the cuts are (6, 8) and (-6, -8), at distances 5 and 15, so (6, 8)
      // wins. If there is no cut, q is kept.
      if (valid && IntersectCircleLine(circle, line, cut1, cut2, count) && count > 0) {
        const double d1 = Distance(cut1, q);
        const double d2 = Distance(cut2, q);
        // On a tie the first cut point stays.
        q = count == 2 && d2 + (d1 + 1) * GEOM_EPS < d1 ? cut2 : cut1;
      }
    } else {
      Point2D crossing;
      if (IntersectRays2D(first, second, crossing)) q = crossing;
    }
  }

  point = q;
  // The command gets the constrained point, not the raw cursor position.
  command->OnMouseMove(point);

  // The coordinate box shows the unlocked values.
  const double display = m_unitsInCentimetres ? 100.0 : 1.0;
  // The reverse of the conversion above: a local x of 12.5 with r.x = 10 shows as 250 in
  // centimetres. Locked values are left alone, since they are what the user typed.
  if (!locked[COORD_X]) m_coordValues[COORD_X] = (point.x - (m_localX ? r.x : 0.0)) * display;
  if (!locked[COORD_Y]) m_coordValues[COORD_Y] = (point.y - (m_localY ? r.y : 0.0)) * display;
  if (!locked[COORD_LENGTH]) m_coordValues[COORD_LENGTH] = Distance(r, point) * display;
  if (!locked[COORD_ANGLE]) m_coordValues[COORD_ANGLE] = LineAngle(r.x, r.y, s.x, s.y);
  if (CMainFrame* frame = GetMainFrame()) frame->GetCoordBox()->ShowValues();
}

// Mouse

void CDrawingWnd::OnMouseMove(UINT, CPoint point) {
  Default();
  // Moves are ignored until OnPaint has finished once and set m_painted.
  if (!m_painted) return;
  m_lastMouse = {point.x, point.y};
  // The parallel and perpendicular references last no longer than the angle lock they belong to.
  if (!m_coordLocks[COORD_ANGLE]) m_parallelReference = m_perpendicularReference = 0;
  CWindowCommand* command = GetRunningCommand();
  if (command) {
    BeginDraw();
    Point2D world = ClientToWorld(point.x, point.y);
    m_currentWorldPoint = world;
    command->m_currentPoint = world;
    // SnapPoint works on m_currentPoint in place, so the raw point is stored there first and the
    // result read back after it.
    command->SnapPoint(true);
    world = command->m_currentPoint;
    ApplyCoordinateInput(world);
    m_currentWorldPoint = world;
    EndDraw();
  }
  m_lastMoveTick = m_tickCount;
  // The counter goes up even without a command, and OnTimer sets it back to 0 after a hover
  // lookup. From the 11th move on, the hover object is dropped. The pointer comparison skips a
  // command that was replaced while it handled the move.
  if (++m_moveCounter > kHoverMoveLimit && command && GetRunningCommand() == command) {
    command->m_hoverObject = nullptr;
    command->ShowHoverInfo(nullptr);
  }
}

void CDrawingWnd::OnLButtonDown(UINT, CPoint point) {
  SetFocus();
  Default();
  // A click that could not bring the focus to this window is ignored.
  if (!m_painted || ::GetFocus() != m_hWnd) return;
  SetCapture();
  CWindowCommand* command = GetRunningCommand();
  if (!command) return;
  // Noted before the press is handled, since the command may be gone afterwards. A point picked
  // for a transparent command must not move the reference point of the command waiting below it.
  const bool own = m_transparentCommand == nullptr;
  BeginDraw();
  Point2D world = ClientToWorld(point.x, point.y);
  command->m_currentPoint = world;
  const bool anyObjectSnap = std::any_of(m_snapModes.begin(), m_snapModes.end(), [](BYTE on) { return on != 0; });
  const bool anyLock = std::any_of(m_coordLocks.begin(), m_coordLocks.end(), [](BYTE on) { return on != 0; });
  // Decided before the press for the same reason: EndCommand clears locks and deletes the command.
  // The cursor is moved to the final point when a snap or a lock may have shifted it away from
  // where the user clicked.
  const bool follow = (anyObjectSnap || m_gridSnap || anyLock) && !command->m_pickMode && command->m_objectSnap;
  command->SnapPoint(true);
  world = command->m_currentPoint;
  // This also sends the command a move to the final point, so it sees the move before the press.
  ApplyCoordinateInput(world);
  command->OnLButtonDown(world);
  if (follow) WarpCursorTo(world.x, world.y);
  if (own) {
    // From now on there is a reference point, which lets the polar constraints in
    // ApplyCoordinateInput take effect.
    m_noReferencePoint = 0;
    m_referencePoint = world;
  }
  // The click may have started another command in place of this one.
  if (GetRunningCommand() == command && command->IsFinished()) EndCommand();
  EndDraw();
}

void CDrawingWnd::OnLButtonUp(UINT, CPoint point) {
  ::ReleaseCapture();
  CWindowCommand* command = GetRunningCommand();
  if (!command) return;
  BeginDraw();
  // The release is passed on at the cursor position as it is, without snaps, locks or ortho.
  command->OnButtonUp(ClientToWorld(point.x, point.y));
  // The pointer is compared first, so that a command already replaced and deleted is not asked
  // whether it has finished.
  if (GetRunningCommand() == command && command->IsFinished()) EndCommand();
  EndDraw();
}

void CDrawingWnd::OnRButtonDown(UINT nFlags, CPoint point) {
  const bool ctrl = (nFlags & MK_CONTROL) != 0;
  const bool option = g_generalOptions && g_generalOptions->m_rightButtonMenu;
  // Ctrl reverses the option. With the option on, a plain right click opens the menu and Ctrl with
  // it finishes or repeats; with the option off it is the other way round. Without general options
  // the option counts as off.
  ButtonAction(option != ctrl, point);
}

void CDrawingWnd::OnMButtonDown(UINT nFlags, CPoint point) {
  const bool ctrl = (nFlags & MK_CONTROL) != 0;
  const bool option = g_generalOptions && g_generalOptions->m_rightButtonMenu;
  // The middle button does the opposite of the right one under the same option and Ctrl state, so
  // both actions stay within reach.
  ButtonAction(option == ctrl, point);
}

void CDrawingWnd::ButtonAction(bool menu, CPoint point) {
  // An open popup of the command bars closes unless the click fell inside it.
  if (CMainFrame* frame = GetMainFrame()) {
    POINT screen = {point.x, point.y};
    ClientToScreen(&screen);
    frame->m_barManager.CloseOnClickOutside(screen.x, screen.y);
  }
  if (!menu) {
    FinishOrRepeat();
    return;
  }
  CWindowCommand* command = GetRunningCommand();
  if (!command) return;
  BeginDraw();
  // The command is first offered the chance to finish, and its context menu opens when it
  // declines.
  if (!command->Finish(true)) command->ShowContextMenu();
  if (GetRunningCommand() == command && command->IsFinished()) EndCommand();
  EndDraw();
}

void CDrawingWnd::FinishOrRepeat() {
  CWindowCommand* command = GetRunningCommand();
  if (!command) return;
  BeginDraw();
  if (!command->IsBaseCommand()) {
    // A command that can't finish at this point is cancelled and ended. One that accepts is ended
    // here just when it reports itself finished, so it may also go on running.
    if (!command->Finish(false)) {
      command->Cancel();
      EndCommand();
    } else if (GetRunningCommand() == command && command->IsFinished()) {
      EndCommand();
    }
  } else {
    RepeatLastCommand();
  }
  EndDraw();
}

void CDrawingWnd::RepeatLastCommand() {
  CWindowCommand* command = GetRunningCommand();
  // Nothing is repeated under a transparent command, or when the remembered id is that of the
  // running command itself.
  if (!command || m_transparentCommand || m_lastCommandId == command->m_commandId) return;
  if (CMainFrame* frame = GetMainFrame()) frame->RunModelCommand(static_cast<UINT>(m_lastCommandId));
}

void CDrawingWnd::OnCancelCommand() {
  CWindowCommand* command = GetRunningCommand();
  if (!command || command->IsBaseCommand()) return;
  BeginDraw();
  command->Cancel();
  // When a transparent command is open, EndCommand ends that one and resumes the command below,
  // unlike CancelCommands, which ends both.
  EndCommand();
  EndDraw();
}

void CDrawingWnd::OnRepeatCommand() {
  CWindowCommand* command = GetRunningCommand();
  if (command && command->IsBaseCommand()) RepeatLastCommand();
}

// Keys

void CDrawingWnd::OnChar(UINT nChar, UINT, UINT) {
  CWindowCommand* command = GetRunningCommand();
  if (!command) return;
  BeginDraw();
  command->DispatchChar(nChar);
  if (GetRunningCommand() == command && command->IsFinished()) EndCommand();
  EndDraw();
}

void CDrawingWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CWindowCommand* command = GetRunningCommand();
  if (command) {
    BeginDraw();
    const bool taken = command->OnKeyDown(nChar, nRepCnt, nFlags);
    EndDraw();
    // A key the command has used must not also pan, zoom or switch ortho. EndDraw comes before
    // this return to keep the BeginDraw pair closed.
    if (taken) return;
  }
  RECT client = {0, 0, m_outputWidth, m_outputHeight};
  if (m_hWnd) GetClientRect(&client);
  const LONG width = client.right - client.left;
  const LONG height = client.bottom - client.top;
  const auto zoomTo = [this](const RECT& rect) {
    // Device y grows downwards, so the lower left pixel gives the smaller world corner and the
    // upper right pixel the larger.
    Point2D a = ClientToWorld(rect.left, rect.bottom);
    Point2D b = ClientToWorld(rect.right, rect.top);
    ZoomWindow({a.x, a.y, b.x, b.y});
  };
  switch (nChar) {
    case VK_SHIFT:
      BeginDraw();
      m_ortho = 1;
      m_shiftHeld = 1;
      // Holding Shift repeats this message, and the test lets the switch happen once per press.
      // ErasePickWindow is called under the old mode and again under the new one, so the flag has
      // to change between the two calls.
      if (!m_crossingWindow) {
        if (command) command->ErasePickWindow();
        m_crossingWindow = 1;
        if (command) command->ErasePickWindow();
      }
      EndDraw();
      break;
    case VK_CONTROL:
      m_advancedSnap = 1;
      break;
    case VK_HOME:
      m_scroll = {50, 50};
      CentreScrollBars();
      UpdateTransform();
      if (m_hWnd) Invalidate();
      break;
    case VK_LEFT:
      Pan(-1, 0);
      break;
    case VK_UP:
      // Pan subtracts dy from the vertical scroll position, so a positive 1 scrolls one step up.
      Pan(0, 1);
      break;
    case VK_RIGHT:
      Pan(1, 0);
      break;
    case VK_DOWN:
      Pan(0, -1);
      break;
    // A tenth is cut from each side: a client 1000 pixels wide keeps 100 to 900, or 0.8 of the
    // view.
    case VK_ADD:
      if (!m_hWnd || !IsIconic())
        zoomTo({client.left + width / 10, client.top + height / 10, client.right - width / 10,
                client.bottom - height / 10});
      break;
    // An eighth is added on each side: 1000 pixels become -125 to 1125, or 1.25 times the view.
    // Since 0.8 × 1.25 = 1, this factor cancels that of the plus key.
    case VK_SUBTRACT:
      if (!m_hWnd || !IsIconic())
        zoomTo(
            {client.left - width / 8, client.top - height / 8, client.right + width / 8, client.bottom + height / 8});
      break;
    default:
      break;
  }
}

void CDrawingWnd::OnKeyUp(UINT nChar, UINT, UINT) {
  CWindowCommand* command = GetRunningCommand();
  if (nChar == VK_SHIFT) {
    BeginDraw();
    m_ortho = 0;
    m_shiftHeld = 0;
    // Both directions become free again, so the next Shift press chooses its ortho direction anew.
    if (command) command->m_xFree = command->m_yFree = 1;
    if (m_crossingWindow) {
      if (command) command->ErasePickWindow();
      m_crossingWindow = 0;
      if (command) command->ErasePickWindow();
    }
    EndDraw();
  } else if (nChar == VK_CONTROL) {
    m_advancedSnap = 0;
  }
}

// Timer

void CDrawingWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kDrawingWndTimer) return;
  // Ticks are counted before the checks below, so the time since the last move stays right while
  // another window is active.
  ++m_tickCount;
  CMainFrame* frame = GetMainFrame();
  CWindowCommand* command = GetRunningCommand();
  if (!frame || frame->activeDrawingWindow != this || !command) return;
  BeginDraw();
  command->OnTimer();
  if (GetRunningCommand() == command && command->IsFinished()) EndCommand();
  EndDraw();
  // The running command is fetched again because EndCommand may have deleted the old one.
  command = GetRunningCommand();
  // The hover lookup waits until the cursor has rested for more than one tick. After a move at
  // tick 20, tick 21 is too early and tick 22 does it. Clearing the counter afterwards keeps a
  // resting cursor from being looked up again on later ticks.
  if (command && m_tickCount - m_lastMoveTick > 1 && m_moveCounter != 0) {
    command->UpdateHover();
    command->ShowHoverInfo(command->m_hoverObject);
    m_moveCounter = 0;
    m_lastMoveTick = m_tickCount;
  }
}
