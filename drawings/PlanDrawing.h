// The foundation application plan: the foundation storey turned into a free drawing of its axes, elevation marks,
// columns, panels, tie beams, footings and strip foundations with their names and sections, and every raft's bars
// drawn strip by strip with a distribution line; measuring, the same run returns the raft bars for the take-off.
#pragma once

#include <cstdint>

#include "platform/win32.h"

class CBeam;
class CBlock;
class CDrawObject;
class CDrawingWnd;
class CLinkedList;
class CSlab;
class CStripFoundation;
struct CSlabStrip;

// The generator of one run. The storey's objects it draws are changed only while each is drawn, and put back on
// every way out.
class CPlanDrawing {
 public:
  // Reads the detail-drawing colours and text factor and the raft steel grade's bar sign.
  explicit CPlanDrawing(bool measureOnly);
  CPlanDrawing(const CPlanDrawing&) = delete;
  CPlanDrawing& operator=(const CPlanDrawing&) = delete;

  // One storey: drawn into a new window "<storey> Temel Aplikasyon Planı" (the main frame first offers to delete
  // drawings of that title), or, measuring, into a hidden window that goes with the run. A window without a storey
  // draws nothing.
  void DrawFoundationPlan(CDrawingWnd* sourceWindow);
  // A panel span: a chain shows its display name once on its first span and "thickness/chain length" once on its
  // last.
  void DrawPanel(CBeam* panel);
  // A strip foundation (or a raft's edge): its name once on the chain's first span, its section on the last.
  void DrawStripFoundation(CDrawObject* footing);
  // A raft with its display name, without its loads and strips, then the bars of each of its strips.
  void DrawRaft(CSlab* raft);
  // The cranked, straight and support bars of one raft strip into the bar block; measuring, their items. Then the
  // strip's distribution line.
  void DrawRaftRebar(CSlab* raft, const CSlabStrip& strip);
  // The line 0.35 to the right of the strip through its support faces, with the distances, into the dimension block.
  void DrawRebarSpanDimension(CSlab* raft, const CSlabStrip& strip);
  // Appends one item: the length is the two hooks twice over and the segments, and for the cranked bar also the two
  // diagonals, which are not kept. Nothing for a count of 0 or a diameter above 24 mm.
  void AddRebarItem(UINT barKind, int32_t count, int32_t diameter, const CDrawObject* member, double hook1,
                    double hook2, double s1, double s2, double s3, double s4, double s5, double extra1,
                    double extra2);

  // The record

  CLinkedList* m_result = nullptr;  // measuring only
  bool m_measureOnly = false;
  CDrawingWnd* m_targetWindow = nullptr;
  CDrawingWnd* m_sourceWindow = nullptr;
  char m_barSign[12] = {};
  int32_t m_rebarColor = 500;
  int32_t m_labelColor = 5;
  int32_t m_totalColor = 5;
  int32_t m_dimensionColor = 10;
  int32_t m_textColor = 5;
  double m_textHeight = 0.1;
  CBlock* m_barBlock = nullptr;
  CBlock* m_dimensionBlock = nullptr;
};

// The menu command "&Temel Aplikasyon Planı" on the storey whose plan window is given.
void DrawFoundationApplicationPlan(CDrawingWnd* sourceWindow);
// The raft bars of every storey, the top one first; the caller owns the list and its items.
CLinkedList* CollectFoundationPlanRebars();
// Registers the command's provider with the structural-menu dispatcher, or takes it away.
void RegisterFoundationApplicationPlanAction(bool on);
