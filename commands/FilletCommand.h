// The commands "FILLET" and "FILLET SETTINGS", which join two lines, arcs or circles with a tangent arc of the
// fillet radius (at radius 0 they only meet at their corner), and "CHAMFER", which joins two lines with a bevel.
#pragma once

#include <cstdint>
#include <vector>

#include "commands/Command.h"
#include "foundation/GeometryRecords.h"
#include "ui/BaseDialog.h"
#include "ui/NumericEdit.h"

// Lengthens the two segments to the point where their lines meet, or cuts them there, keeping of each the part
// from the corner towards its click (point 1 for segment 1, point 2 for segment 2); each kept segment starts at
// the corner. False for parallel segments, and when a kept segment has no length.
bool JoinLinesAtCorner(Segment2D& segment1, Segment2D& segment2, const Point2D& point1, const Point2D& point2,
                       Point2D& corner);

// Cuts or lengthens the arc (in degrees) to the direction `angle` from its centre, keeping the end away from the
// click, which lies on the arc.
void TrimArcAtAngle(ArcRecord& arc, const Point2D& click, double angle);

// What one object of the pair is while the fillet works on it: the working copy of a line, an arc or a circle.
struct FilletOperand {
  int32_t kind = 0;
  Segment2D segment{};
  ArcRecord arc{};  // a circle is an arc record whose angles are not used
};

class CFilletCommand : public CCommand {
 public:
  enum Result { FAILED, MORE_INPUT, DONE };
  // The pair types, by the two kinds in either order.
  enum PairType { NO_PAIR = 0, CIRCLES = 1, ARCS = 2, LINES = 3, CIRCLE_ARC = 4, CIRCLE_LINE = 5, LINE_ARC = 6 };

  CFilletCommand(CDrawingWnd* window, LPCSTR name);

  // Fillet-Chamfer Ayarları for the two chamfer distances and the fillet radius of the drafting settings; the
  // command then goes on, and Enter repeats it, as "FILLET".
  void EditSettings();

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void Cancel() override;
  void DrawFeedback() override;

  // Type 3 on the working segments and the two clicks.
  Result FilletLines();
  // Types 2 and 4, 5 and 6 at the reference point (the second click, a mouse position, the third click).
  Result FilletArcs(const Point2D& reference, bool first);
  Result FilletCircleLine(const Point2D& reference, bool first);
  Result FilletLineArc(const Point2D& reference, bool first);
  Result FilletCircles(const Point2D& reference);

  void CirclePairCandidates(const CircleRecord& c1, const CircleRecord& c2);
  void CircleLineCandidates(const CircleRecord& circle, const Segment2D& line);
  void AddCircleLineCandidate(const CircleRecord& circle, const Segment2D& line, const Point2D& centre);
  // Of the admissible candidates the one nearest to the reference point becomes the fillet arc.
  bool ChooseCandidate(const Point2D& reference);
  static bool FitArcEnd(ArcRecord& arc, const ArcRecord& fillet, bool flag);
  // Prompts when the line cannot reach its tangent point.
  bool FitLineEnd(const ArcRecord& fillet, bool flag, Segment2D& line, bool prompt = true) const;

  CDrawObject* m_firstObject = nullptr;
  CDrawObject* m_secondObject = nullptr;
  int32_t m_pairType = NO_PAIR;
  double m_radius = 0;
  FilletOperand m_work1;
  FilletOperand m_work2;
  std::vector<ArcRecord> m_candidates;
  ArcRecord m_filletArc{};
  bool m_keptFlag = true;

 private:
  // The pair type of the two picked objects, the operands put in the order the type computes in.
  int32_t OrderOperands();
  void RefreshOperands();
  // Computes the fillet of the pair's type at the reference point.
  Result Compute(const Point2D& reference, bool first);
  // The replaced objects go, the new ones come, all in one undo step.
  void CreateResult();
  void DeselectOperands();
  // Moves the point onto the operand; false when it cannot.
  static bool MoveOnto(const FilletOperand& operand, Point2D& point);
};

class CChamferCommand : public CCommand {
 public:
  CChamferCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
  void OnNextPoint() override;
  void Cancel() override;

  void ChamferLines();

  CDrawObject* m_firstLine = nullptr;
  CDrawObject* m_secondLine = nullptr;
};

class CFilletChamferDlg : public CBaseDialog {
 public:
  explicit CFilletChamferDlg(CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CNumericEdit m_edits[3];
};
