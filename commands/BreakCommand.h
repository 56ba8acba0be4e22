// The command "BREAK": the stretch of a line, circle or arc between two points taken away, or a line or arc split
// in two at one point, as one undo step.
#pragma once

#include <cstdint>

#include "commands/Command.h"

class CBreakCommand : public CCommand {
 public:
  CBreakCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
  void OnNextPoint() override;
  void Cancel() override;

  // Each makes the pieces between the first and second points and returns how many; 0 leaves the object.
  int32_t BreakLine();
  int32_t BreakCircle();
  int32_t BreakArc();

  CDrawObject* m_object = nullptr;

 private:
  void BreakObject();
  // Every piece is drawn and recorded as it is made.
  int32_t AddPiece(CDrawObject* piece);
  // Whether this break's undo step has been opened (by its first piece).
  bool m_opened = false;
};
