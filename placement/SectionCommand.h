// The section command: a stepped section line drawn across the plan and its viewing side, stored with its section
// settings or generated at once as a formwork-plan or foundation-plan section on the object clipboard.
#pragma once

#include <cstdint>
#include <memory>

#include "commands/Command.h"

struct CSectionDef;

// "SECTION" stores the line in the project after the section sheet's OK, so that every storey plan shows its
// symbol; "SECTION ST" and "SECTION FND" leave one block of the active storey's formwork or foundation section on
// the object clipboard and store nothing. The segments turn by right angles: the second leaves the first square on
// the side of the cursor, and from then on the line runs as a staircase. Enter (or the toolbar's "Tamam") ends the
// points; the click after it tells from which side the section is looked at.
class CSectionCommand : public CCommand {
 public:
  // What the command makes of the line.
  enum Variant : int32_t { VARIANT_STORED = 0, VARIANT_FORMWORK = 1, VARIANT_FOUNDATION = 2 };

  CSectionCommand(CDrawingWnd* window, LPCSTR name);
  ~CSectionCommand() override;

  void Start() override;
  void ShowPrompt() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void OnChar(UINT character) override;
  void Cancel() override;
  // The line being drawn, inverted, in every storey plan at once.
  void DrawFeedback() override;
  // A repaint cleared the line from the command's own plan only: it is drawn there again, not toggled elsewhere.
  void RedrawAfterPaint() override;
  void OnCommandInput(UINT command, LPCSTR text) override;

  int32_t GetVariant() const { return m_variant; }
  bool InDirectionStep() const { return m_directionStep != 0; }
  // The line under construction (its last point moving while points are given); null once handed on or freed.
  const CSectionDef* GetSection() const { return m_section.get(); }

 private:
  // Moves the point so that the segment from the line's last fixed point stands square to the one before it.
  void KeepRightAngle(Point2D& point) const;
  // The line's last two points coincide, or the point is the last fixed one: such a click is refused.
  bool RefusesClick() const;
  void EndPointInput();
  void FinishSection();
  void GenerateOnClipboard();
  void StoreWithSheet();
  // Draws the line when it is not shown, takes it away when it is.
  void ShowLine();
  void HideLine();
  void DrawInPlan(CDrawingWnd* plan);

  int32_t m_variant = VARIANT_STORED;
  std::unique_ptr<CSectionDef> m_section;
  // Degrees: the first segment's direction, the second's, and the one the next segment along the section must take.
  double m_firstDirection = 0;
  double m_secondDirection = 0;
  double m_requiredDirection = 0;
  BYTE m_directionStep = 0;
};
