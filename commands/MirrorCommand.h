// The command "MIRROR": copies of the selected lines, arcs, circles, texts, hatches, library blocks, free
// dimensions and curves reflected in a line, the sources kept or deleted by the option, in one undo step.
#pragma once

#include <vector>

#include "commands/Command.h"
#include "commands/TransformSteps.h"

class CMirrorCommand : public CCommand {
 public:
  CMirrorCommand(CDrawingWnd* window, LPCSTR name);
  ~CMirrorCommand() override;

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void Cancel() override;
  void DrawFeedback() override;
  void OnCommandInput(UINT command, LPCSTR text) override;
  void OnSelectionDone() override;

  // Each copy anew from its source, reflected in the line through a and b.
  void ReflectCopies(const Point2D& a, const Point2D& b);

  std::vector<SourcedCopy> m_copies;
};

// The kinds MIRROR and SCALE work on: lines, circles, arcs, texts, hatches, library blocks, free dimensions, curves.
inline constexpr std::initializer_list<int32_t> kShapeKinds = {8, 10, 9, 3, 11, 14, 22, 41};
// What MIRROR and SCALE do when they end unfinished: the sources lose their selection and the copies go.
void DropShapeCopies(CCommand& command, std::vector<SourcedCopy>& copies);
// Once MIRROR or SCALE has its objects: none ends it, else the prompt asks for its first point with the base-point
// cursor.
void AskShapeFirstPoint(CCommand& command, UINT prompt);
// The first point of MIRROR or SCALE taken: the preview starts there, on fresh copies of the selected objects.
void TakeShapeFirstPoint(CCommand& command, std::vector<SourcedCopy>& copies);
