// The formwork plan: a storey turned into a free drawing of its columns, beams, panels, slab edges, axes, elevation
// marks, floor slabs and holes, the copies of its blocks, the bars of every slab strip with their dimension chains,
// the axis chains and the material note. Measuring, the same run returns the plain slabs' bars for the take-off.
#pragma once

#include <cstdint>

#include "platform/win32.h"

class CBeam;
class CBlock;
class CColumn;
class CDrawObject;
class CDrawingWnd;
class CLinkedList;
class CSlab;
struct CSlabStrip;

// The generator of one run. The plan objects it draws are changed only while each is drawn, and put back on every
// way out.
class CFormworkPlanGenerator {
 public:
  // Reads the detail-drawing colours and text factor and the slab steel grade's diameter sign.
  explicit CFormworkPlanGenerator(bool measureOnly);
  CFormworkPlanGenerator(const CFormworkPlanGenerator&) = delete;
  CFormworkPlanGenerator& operator=(const CFormworkPlanGenerator&) = delete;

  // One storey: drawn into a new window "<storey> Kalıp Planı" (the main frame first offers to delete drawings of
  // that title), or, measuring, into a hidden window that goes with the run. A window without a storey draws
  // nothing.
  void DrawStorey(CDrawingWnd* storeyWindow);
  // The column with its display name, without its axes and plaster outline.
  void DrawColumn(CColumn* column);
  // A beam, panel or static slab edge: a chain shows its name once on its first span and its section once on its
  // last; a panel's section is its thickness and the length of its whole chain.
  void DrawBeam(CBeam* member);
  // Only a hole of a floor slab.
  void DrawSlabHole(CDrawObject* hole);
  // A floor slab with its display name, without its loads and strips, then the bars of each of its strips.
  void DrawSlab(CSlab* slab);
  // The bent-up, straight, extra and U bars of the strip, each a rebar shape with its label, into the rebar block;
  // measuring, their items. Then the strip's dimension chain.
  void DrawSlabRebar(CSlab* slab, const CSlabStrip& strip);
  // The chain 0.5 to the right of the strip through its support faces, into the dimension block.
  void DrawSlabRebarDimensions(CSlab* slab, const CSlabStrip& strip);
  // Appends one item to the quantity list: the length is 2c + 2d + e + f + g, and for the bent-up bar also h, l and
  // its two diagonals m and o, which are not kept. Nothing for a count of 0 or a diameter above 24 mm.
  void AddSlabRebarQuantity(UINT role, int32_t count, int32_t diameter, const CSlab* slab, double c, double d,
                            double e, double f, double g, double h, double l, double m, double o);

  // The record

  CLinkedList* m_quantities = nullptr;  // measuring only
  BYTE m_measureOnly = 0;
  CDrawingWnd* m_outputWindow = nullptr;
  CDrawingWnd* m_storeyWindow = nullptr;
  int32_t m_rebarColor = 500;
  int32_t m_textColor = 5;
  int32_t m_totalColor = 5;
  int32_t m_dimensionColor = 10;
  int32_t m_dimensionTextColor = 5;
  char m_diameterSign[12] = {};
  double m_textHeight = 0.1;
  CBlock* m_rebarBlock = nullptr;
  CBlock* m_dimensionBlock = nullptr;
};

// The plain floor slabs' bars of every storey, the top one first, measured as the formwork plan draws them; the
// caller owns the list and its items.
CLinkedList* CollectSlabRebarQuantities();
// The providers of "&Kalıp Planı" and "Plan Aya&rları" in the structural-menu dispatcher, or taken away.
void RegisterFormworkPlanActions(bool on);
