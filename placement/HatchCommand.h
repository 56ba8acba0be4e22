// The hatch command: a hatch over a slab clicked, or inside a polygon clicked corner by corner.
#pragma once

#include <cstdint>

#include "placement/PlacementCommand.h"

class CHatch;

// "HATCH" fills with the two line families, "HATCH USER" with the pattern file, "HATCH BITMAP" with the bitmap
// brush; "HATCH SETTINGS" edits the hatch settings first and goes on as "HATCH". A first click inside a slab makes the
// slab's hatch at once, which follows the slab's outline; elsewhere it starts a polygon that a click near its first
// corner closes, taken back corner by corner with "Lokal Undo".
class CHatchCommand : public CPlacementCommand {
 public:
  CHatchCommand(CDrawingWnd* window, LPCSTR name);
  ~CHatchCommand() override;

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void Cancel() override;
  // A cross at the first corner, then the sides so far and the side to the cursor, inverted.
  void DrawFeedback() override;
  void LocalUndo() override;

  int32_t GetHatchType() const { return m_hatchType; }
  CHatch* GetHatchInHand() const { return m_hatch; }

 private:
  // The last corner given, where the side to the cursor starts.
  Point2D LastCorner() const;
  void Release();

  int32_t m_hatchType = 1;
  CHatch* m_hatch = nullptr;
  Point2D m_polygonStart = {0, 0};
};
