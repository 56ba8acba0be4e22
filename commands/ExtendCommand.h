// The command "EXTEND": lines and arcs lengthened to chosen boundaries; one undo step takes back every extension
// of a run.
#pragma once

#include <cstdint>

#include "commands/Command.h"

class CExtendCommand : public CCommand {
 public:
  CExtendCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnSelectionDone() override;
  void OnFirstPoint() override;
  void Cancel() override;

  // A line grows at each end to the nearest boundary crossing beyond that end; false when it crosses none.
  bool ExtendLine(CDrawObject* line);
  // An arc grows at its end nearer to the click to the nearest boundary crossing on that side.
  bool ExtendArc(CDrawObject* arc, const Point2D& point);

  BYTE m_extendingStarted = 0;
  int32_t m_recordsPushed = 0;

 private:
  bool Remove(CDrawObject* object);
  void AddPiece(CDrawObject* piece);
};
