// The bitmap command: the picture of the bitmap settings hangs at the cursor and is placed by a click.
#pragma once

#include <cstdint>

#include "placement/PlacementCommand.h"

class CBitmapObject;

// "BMP" places the bitmap file of the bitmap settings with its lower left corner at the click; "BMP SETTINGS" edits
// the settings first. A file that is not there is asked for again in the settings dialog, twice at most. A placed
// bitmap leaves no undo record.
class CBmpCommand : public CPlacementCommand {
 public:
  CBmpCommand(CDrawingWnd* window, LPCSTR name);
  ~CBmpCommand() override;

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void Cancel() override;
  // The picture's rectangle, inverted.
  void DrawFeedback() override;

  CBitmapObject* GetBitmapInHand() const { return m_bitmap; }
  int32_t GetStartAttempts() const { return m_startAttempts; }

 private:
  CBitmapObject* m_bitmap = nullptr;
  int32_t m_startAttempts = 0;
};
