// The axis command: structural axes drawn by two clicks, as fixed horizontal or vertical axes by one click, or
// parallel to the last axis at the offset typed in the toolbar, each named from the window's running axis names.
#pragma once

#include <cstdint>

#include "placement/PlacementCommand.h"

class CAxis;

// The toolbar combo of the offset distance in metres, and the button that draws the offset axis.
inline constexpr UINT ID_AXIS_OFFSET_COMBO = 17030;
inline constexpr UINT ID_AXIS_OFFSET = 12670;

// How the first click makes the axis: free (a second click ends it), or 5 m to the right or upwards at once.
enum AxisDirection : BYTE { AXIS_FREE = 0, AXIS_HORIZONTAL = 1, AXIS_VERTICAL = 2 };

// One axis per run: the confirming click names it (naming stage, or added at once in the fast drawing mode), the
// adding click or Enter adds it unless an axis already lies on its line.
class CAxisCommand : public CPlacementCommand {
 public:
  // A typed name holds at most this many characters.
  static constexpr size_t AXIS_NAME_LENGTH = 3;
  // The length of an axis made by one click (m).
  static constexpr double FIXED_LENGTH = 5;

  CAxisCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void OnChar(UINT character) override;
  void Cancel() override;
  void OnCommandInput(UINT command, LPCSTR text) override;

  // Draws an axis parallel to the window's last axis line (or to the selected axis) at the offset distance: above a
  // horizontal or slanted line for a positive distance, right of a vertical one.
  void DrawOffsetAxis();

  CAxis* Axis() const;
  BYTE m_direction = AXIS_FREE;
  BYTE m_firstDigitPending = 0;

 protected:
  void DrawPreviewFigure() override;

 private:
  void OpenSettings();
  void SetDirection(BYTE direction);
  void ConfirmAxis();
  void AddAxis();
  void OnNameChar(UINT character);
  void OnOffsetChar(UINT character);
  // The offset distance of the combo, stored in the window when it is a number other than zero.
  void TakeOffsetDistance();
};
