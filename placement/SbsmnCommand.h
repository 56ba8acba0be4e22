// The single footing command: a footing placed under a clicked column, centred, at a corner or at a side, turned
// and moved round the column before it is named and added.
#pragma once

#include <cstdint>

#include "placement/PlacementCommand.h"

class CColumn;
class CSingleFooting;

// The toolbar combos of the footing's plan sizes, in centimetres.
inline constexpr UINT ID_FOOTING_WIDTH_COMBO = 17040;
inline constexpr UINT ID_FOOTING_LENGTH_COMBO = 17060;

// Point count 1 waits for a column, 2 shows the footing under it (Space turns it, s moves it round the column, the
// combos size it), 3 is the naming stage; the click after it adds the footing.
class CSbsmnCommand : public CPlacementCommand {
 public:
  CSbsmnCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void OnChar(UINT character) override;
  void Cancel() override;
  void OnCommandInput(UINT command, LPCSTR text) override;

  CSingleFooting* Footing() const;

  CColumn* m_column = nullptr;
  int32_t m_position = 0;
  double m_columnBox[4] = {};  // smallest x, smallest y, largest x, largest y in the column's own axes
  int32_t m_placement = 3;

 protected:
  void DrawPreviewFigure() override;

 private:
  void OpenSettings();
  void SetWidth(double width);
  void SetLength(double length);
  // A new size along the footing's x (width) or y, kept only while the column still fits.
  void Resize(double* field, double value);
  bool ColumnFits() const;
  void Confirm();
  void Add();
};
