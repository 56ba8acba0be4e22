// The load command: point loads placed by one click and linear slab loads by two, with the load defaults.
#pragma once

#include <cstdint>

#include "placement/PlacementCommand.h"

class CLoad;

// "LOAD POINT", "LOAD LINEAR", and "LOAD SETTINGS", which edits the defaults and then places point loads.
class CLoadCommand : public CPlacementCommand {
 public:
  CLoadCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void Cancel() override;

  CLoad* Load() const;
  // 0 a point load, 1 a linear one.
  int32_t m_linear = 0;

 protected:
  // A rubber line from the first point to the second.
  void DrawPreviewFigure() override;

 private:
  void OpenSettings();
  // The load in hand is completed, drawn, added and recorded; the command finishes.
  void AddLoad();
};
