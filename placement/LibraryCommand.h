// The library command: an element of the block library hangs at the cursor, is fixed by a click, then turned with
// the mouse or shifted to another reference point before the confirming click.
#pragma once

#include <cstdint>

#include "placement/PlacementCommand.h"

class CLibraryBlock;

// "LIBRARY" places the element of the library settings; "LIBRARY SETTINGS" edits the settings first. After the first
// click Enter toggles the turning by the mouse (the block unturned while the mouse lies right of the insertion
// point), and Space steps the element's reference point through its nine places. A block clicked on a slab, or on a
// slab's hatch, belongs to the slab.
class CLibraryCommand : public CPlacementCommand {
 public:
  CLibraryCommand(CDrawingWnd* window, LPCSTR name);
  ~CLibraryCommand() override;

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void OnChar(UINT character) override;
  void Cancel() override;
  // The block's preview and, while it turns, the line from the insertion point to the mouse, inverted.
  void DrawFeedback() override;

  CLibraryBlock* GetBlockInHand() const { return m_block; }
  int32_t GetReferenceMode() const { return m_referenceMode; }
  bool IsRotating() const { return m_rotating != 0; }
  double GetRotationSum() const { return m_rotationSum; }

 private:
  void Place();
  void StepReferencePoint();

  CLibraryBlock* m_block = nullptr;
  double m_lastDirection = 180;  // degrees
  double m_rotationSum = 0;      // degrees
  BYTE m_rotating = 0;
  Point2D m_savedPoint = {0, 0};
  int32_t m_referenceMode = 0;
  int32_t m_enterCount = 0;
};
