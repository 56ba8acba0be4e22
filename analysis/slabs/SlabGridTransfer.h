// The load transfer of one ribbed or waffle slab: every rib line as a grid member between supports at its ends,
// the slab's whole load on the ribs, and the rib-end reactions onto the beams and strip foundations under them.
#pragma once

#include "analysis/slabs/RibGrid.h"
#include "analysis/slabs/SlabFE.h"

class CSlab;

class CSlabGridTransfer {
 public:
  explicit CSlabGridTransfer(CSlab& slab);
  // With a report, the reactions that reached neither a beam nor a strip foundation.
  SlabRunResult Run(SlabTransferReport* report = nullptr);
  CRibGrid& Grid() { return m_grid; }
  // The dead and live load per metre of rib, without the webs (t/m).
  double GetLineLoad(int32_t loadCase) const { return m_lineLoad[loadCase]; }

 private:
  void BuildElements();
  bool TransferEndReactions(SlabTransferReport* report);

  CSlab& m_slab;
  int32_t m_elementsPerPiece;
  double m_lineLoad[2] = {0, 0};
  CRibGrid m_grid;
};
