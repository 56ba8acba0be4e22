// The command "@LOCALPNT": on top of a command waiting for a point, a picked point becomes the origin of the typed
// X and Y.
#pragma once

#include <array>

#include "commands/Command.h"

class CLocalPntCommand : public CCommand {
 public:
  CLocalPntCommand(CDrawingWnd* window, LPCSTR name);

  // The coordinate input is kept aside and freed, so that the origin is taken where it is clicked.
  void Start() override;
  // The origin: marked, the kept input back, X and Y relative to it.
  void OnFirstPoint() override;
  // The kept input back, without relative X and Y.
  void Cancel() override;

 private:
  // The window's coordinate input as it was at the start.
  struct SavedInput {
    std::array<BYTE, 4> locks;
    std::array<double, 4> values;
    BYTE parallelReference;
    BYTE perpendicularReference;
    int32_t lockedCount;
    double referenceAngle;
  };
  void Restore();

  SavedInput m_saved = {};
};
