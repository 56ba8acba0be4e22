// The commands "SCALE DISTANCE" and "SCALE REFERANCE": the selected lines, arcs, circles, texts, hatches, library
// blocks, free dimensions and curves replaced by copies grown or shrunk about a base point, in one undo step.
#pragma once

#include <vector>

#include "commands/Command.h"
#include "commands/TransformSteps.h"

class CScaleCommand : public CCommand {
 public:
  CScaleCommand(CDrawingWnd* window, LPCSTR name);
  ~CScaleCommand() override;

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void Cancel() override;
  void DrawFeedback() override;
  void OnSelectionDone() override;

  // Each copy anew from its source, every length times the factor about the base point.
  void ScaleCopies();

  BYTE m_reference = 0;  // the factor is a new length over a reference length, both typed
  double m_factor = 1.0;
  std::vector<SourcedCopy> m_copies;
};
