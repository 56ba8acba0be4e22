// The command "OFFSET": parallel copies of lines, arcs, circles and hatch outlines at the distance of the toolbar's
// combo, on the side clicked, or through the click; one undo step takes back every copy of a run.
#pragma once

#include <cstdint>

#include "commands/Command.h"

class COffsetCommand : public CCommand {
 public:
  COffsetCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
  void OnNextPoint() override;
  void Cancel() override;
  void OnCommandInput(UINT command, LPCSTR text) override;

  void OffsetLine(CDrawObject* line, const Point2D& click);
  void OffsetArc(CDrawObject* arc, const Point2D& click);
  void OffsetCircle(CDrawObject* circle, const Point2D& click);
  void OffsetHatch(CDrawObject* hatch, const Point2D& click);

  double m_distance = 0;  // 0: each copy passes through its click
  CDrawObject* m_object = nullptr;
  int32_t m_recordsPushed = 0;

 private:
  void ShowPickPrompt();
  // The new object drawn and recorded.
  void Record(CDrawObject* object);
  // The radius of a copy of a circle or arc of radius r; false when an inward copy would have none.
  bool CopyRadius(const Point2D& centre, double r, const Point2D& click, double& radius) const;

  BYTE m_closed = 0;
};
