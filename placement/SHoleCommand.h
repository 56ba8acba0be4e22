// The slab hole command: a closed polygon drawn inside one slab becomes an opening of that slab.
#pragma once

#include <cstdint>

#include "placement/PlacementCommand.h"

class CSlab;
class CSlabHole;

// "SHOLE": the first click picks the slab (or a hatch whose first child is a slab) and gives the first vertex; each
// click on the same slab adds a vertex; a click on the first vertex closes the polygon and adds the hole.
class CSHoleCommand : public CPlacementCommand {
 public:
  CSHoleCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void Cancel() override;

  CSlabHole* Hole() const;
  CSlab* GetTargetSlab() const { return m_slab; }

 protected:
  // The polygon drawn so far, open: from each vertex to the next.
  void DrawPreviewFigure() override;

 private:
  // The slab under the click: a slab, or the slab a hatch there was made for; null for anything else.
  CSlab* SlabAt(const Point2D& point) const;
  void AddHole();

  CSlab* m_slab = nullptr;
};
