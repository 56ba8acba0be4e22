// What the command framework needs from the structural elements above it, behind one interface installed at
// start-up (and by tests).
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/GeometryRecords.h"

class CDrawObject;
class CDrawingWnd;

// The structure layer installs its implementation (structure/StructureLayerServices.h) with the program's other
// services and removes it at shut-down. Until one is installed, and in programs that install none, the defaults
// answer: an object's effective kind is its design kind (a panel 17, a raft slab 16, everything else its own kind),
// the axis dialogs do not open, the contour is left as it is, every member is a chain of its own and no slab has
// design axes.
class CStructureServices {
 public:
  virtual ~CStructureServices() = default;

  // The kind by which members are classed for design, reports and the status bar's details: a column acting as a
  // panel counts as 17, a panel acting as a column as 4, a raft slab as 16, a ribbed slab as 38 and a waffle slab as
  // 39; 0 for null.
  virtual int32_t EffectiveKind(const CDrawObject* object);
  // A new polygon column made as the column command makes one (the column settings, the next "S%d" name, which the
  // window's counter then passes), unturned, on a node at `origin` found or made, with the corners (plan points) as
  // its section normalised to run clockwise from the lowest; computed and added to the window. Null without the
  // structure layer.
  virtual CDrawObject* CreatePolygonColumn(CDrawingWnd* window, const Point2D& origin,
                                           const std::vector<Point2D>& corners);
  // The axis boundary dialog and the axis definition dialog "Aks Tanımla", run modally over the window; each applies
  // its own changes on OK.
  virtual void RunAxisBorderDialog(CDrawingWnd* window);
  virtual void RunAxisDefineDialog(CDrawingWnd* window);
  // "CALCCONT": the window's contour taken from its structural members; nothing without the structure layer.
  virtual void ComputeBuildingContour(CDrawingWnd* window);
  // The first span of the member's chain: a beam, panel or tie beam through the spans of its continuous member, a
  // strip foundation through its foundation chain. Every other object, and every object without the structure
  // layer, is its own first span.
  virtual CDrawObject* FirstSpan(CDrawObject* member);
  // The span that continues such a member through its end 0 or 1; null at the chain's end, for every other object
  // and without the structure layer.
  virtual CDrawObject* AdjacentSpan(CDrawObject* member, int32_t end);
  // The lines of the reinforced-concrete design axes laid over a slab, in the slab's order; none for every other
  // object and without the structure layer.
  virtual std::vector<Line2D> SlabDesignAxes(const CDrawObject* slab);
};

// The installed services, or the defaults.
CStructureServices& StructureServices();
// Installs the structure layer's services (not owned); null puts the defaults back.
void SetStructureServices(CStructureServices* services);
