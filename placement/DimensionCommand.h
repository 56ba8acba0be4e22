// The dimension commands: an inside dimension across walls, an outside dimension of picked walls and columns, and a
// free dimension of clicked points, each associative to what it measures.
#pragma once

#include <vector>

#include "commands/Command.h"

class CDimension;

// "DIMENSION INSIDE": two clicks give a line; the walls whose bands it crosses are measured at their faces.
// "DIMENSION OUTSIDE": walls and columns are picked (right button ends), then a click gives the direction and, unless
// the dimension is placed at its offset from the nearest wall, another the line. "DIMENSION FREE": clicks give the
// points (Lokal Undo takes the last back), the right button ends them and two clicks give the line. "DIMENSION
// SETTINGS" edits the dimension settings first and goes on as FREE in a free drawing window, else as OUTSIDE. The
// dimension is the command's own until it is added, with one undo record.
class CDimensionCommand : public CCommand {
 public:
  CDimensionCommand(CDrawingWnd* window, LPCSTR name);
  ~CDimensionCommand() override;

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void OnChar(UINT character) override;
  void Cancel() override;
  bool OnFinish() override;
  void DrawFeedback() override;
  void LocalUndo() override;
  void OnSelectionDone() override;

  CDimension* GetDimensionInHand() const { return m_dimension; }

 private:
  enum class Mode { NONE, INSIDE, OUTSIDE, FREE };

  void NewDimension(int32_t kind);
  // The rubber band drawn when hidden, or erased when shown.
  void ShowRubberBand(bool shown);
  void MeasureCrossedWalls();
  void MeasurePicked();
  // Adds a dimension that found points (a free one always) with its undo record, else drops it; finished either way.
  void AddDimension(bool sortAxisRow);
  void DeselectAll();

  Mode m_mode = Mode::NONE;
  CDimension* m_dimension = nullptr;
  std::vector<int32_t> m_picked;  // handles of the walls and columns an outside dimension measures
};
