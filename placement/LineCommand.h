// The line command: single lines, chains of joined lines and four-sided rectangles drawn with the mouse.
#pragma once

#include <cstdint>
#include <vector>

#include "commands/Command.h"

class CLine;

// "LINE SINGLE" draws one line, "LINE MULTI" a chain whose every end starts the next line (taken back one by one
// with "Lokal Undo"), "LINE RECTANGLE" a base side and then the width on the side of the mouse. The lines in hand
// are the command's own until they are added to the window.
class CLineCommand : public CCommand {
 public:
  CLineCommand(CDrawingWnd* window, LPCSTR name);
  ~CLineCommand() override;

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void Cancel() override;
  // The inverted preview of the lines in hand: drawing it twice erases it.
  void DrawFeedback() override;
  void LocalUndo() override;

  CLine* GetLineInHand() const { return m_line; }
  CLine* GetRectangleLine(int i) const { return m_rectangle[i]; }
  bool IsChain() const { return m_chain != 0; }
  bool IsRectangle() const { return m_rectangleMode != 0; }
  int32_t GetStartCount() const { return static_cast<int32_t>(m_starts.size()); }

 private:
  // The band over the base side from the first to the second point, as wide as the current point lies off it, on
  // the side of the current point; corners start-left, start-right, end-right, end-left.
  void RectangleCorners(double xs[4], double ys[4]) const;
  // Adds the line to the window with its geometry, draws it and records it for undo; the window owns it then.
  void AddLine(CLine* line, bool attachEnds);
  void DeleteHeld();

  CLine* m_line = nullptr;
  CLine* m_rectangle[4] = {};
  BYTE m_chain = 0;
  BYTE m_rectangleMode = 0;
  // Every first point of a line, for the chain's local undo.
  std::vector<Point2D> m_starts;
};
