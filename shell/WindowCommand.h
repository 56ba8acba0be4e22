// What a drawing window knows of a command running in it.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"
#include "platform/win32.h"

class CDrawObject;

// A point no command has been given yet.
inline constexpr double UNSET_COORDINATE = -5e6;
inline constexpr Point2D UNSET_POINT = {UNSET_COORDINATE, UNSET_COORDINATE};
inline constexpr int32_t COMMAND_NAME_SIZE = 32;
// The cursor a command shows unless it chooses another.
inline constexpr int32_t IDLE_CURSOR = 24020;

// The drawing window holds its commands (the idle one, the current one and a transparent one on top) and feeds
// them its input, but the commands live in the layer above the shell. The window therefore knows a command through
// this base: the state it reads and writes while routing input, and the operations it calls. The command layer's
// CCommand derives from it and does the work.
class CWindowCommand {
 public:
  CWindowCommand() = default;
  virtual ~CWindowCommand() = default;
  CWindowCommand(const CWindowCommand&) = delete;
  CWindowCommand& operator=(const CWindowCommand&) = delete;

  LPCSTR GetName() const { return m_name; }
  // A name beginning with "@" runs on top of the current command.
  bool IsTransparent() const { return m_name[0] == '@'; }
  bool IsBaseCommand() const;
  bool IsFinished() const { return m_finished != 0; }

  // The life cycle with the window and the main frame.
  virtual void Start() = 0;
  virtual void ShowPrompt() = 0;
  virtual void Activate() = 0;
  virtual void Resume() = 0;
  virtual void Cancel() = 0;
  virtual void End() = 0;
  virtual void FreeSnapArrays() = 0;
  virtual void UpdateLayerCombo() = 0;
  // The selection window: drawn once more (toggled), or closed.
  virtual void ErasePickWindow() = 0;
  virtual void EndPickWindow() = 0;
  virtual void RedrawAfterPaint() = 0;

  // Input, in world co-ordinates after the window's conversion.
  virtual void SnapPoint(bool showCursor) = 0;
  virtual void OnMouseMove(const Point2D& point) = 0;
  virtual void OnLButtonDown(Point2D& point) = 0;
  virtual void OnButtonUp(const Point2D& point) = 0;
  virtual void DispatchChar(UINT character) = 0;
  // True when the command took the key.
  virtual bool OnKeyDown(UINT key, UINT repeat, UINT flags) = 0;
  virtual void OnTimer() = 0;
  virtual void OnCommandInput(UINT command, LPCSTR text) = 0;
  // Ends picking or asks the command to finish; true when handled.
  virtual bool Finish(bool fromMenu) = 0;
  virtual void ShowContextMenu() = 0;
  virtual void UpdateHover() = 0;
  // The status bar's account of the object under the cursor (none for null).
  virtual void ShowHoverInfo(CDrawObject* object) = 0;
  // Whether the command works on objects of this one's kind (every kind unless the command names one).
  virtual bool AcceptsKind(const CDrawObject* object) const = 0;
  // A node command selects and moves nodes along with the objects.
  virtual bool IsNodeCommand() const = 0;
  // Takes back the command's last point; only a command with m_localUndo set has one.
  virtual void LocalUndo() {}
  // The layer of the command's kind becomes the named one of the window's layer table.
  virtual void SetActiveLayer(LPCSTR) {}

  // State, in the order the command keeps it.
  char m_name[COMMAND_NAME_SIZE] = {};
  int32_t m_commandId = 0;
  int32_t m_ownToolbarId = 0;
  BYTE m_finished = 0;
  BYTE m_polarInput = 0;
  BYTE m_orthoAllowed = 1;
  BYTE m_xFree = 1;
  BYTE m_yFree = 1;
  int32_t m_cursorId = IDLE_CURSOR;
  int32_t m_savedCursorId = IDLE_CURSOR;
  int32_t m_pointCount = 0;
  BYTE m_repeatable = 1;
  BYTE m_pickMode = 0;
  int32_t m_pickClickCount = 0;
  Point2D m_firstPoint = UNSET_POINT;
  Point2D m_secondPoint = UNSET_POINT;
  Point2D m_currentPoint = UNSET_POINT;
  BYTE m_feedbackHidden = 1;
  BYTE m_nodeSnap = 0;
  BYTE m_advancedSnap = 1;
  CDrawObject* m_hoverObject = nullptr;
  int32_t m_layerKind = 0;
  BYTE m_objectSnap = 0;
  BYTE m_gridSnap = 1;
  BYTE m_localUndo = 0;
  BYTE m_advancedSnapHit = 0;
};
