// A slab's own load transfer to its supports during the load and raft analyses.
#include "analysis/slabs/SlabTransfer.h"

#include "analysis/slabs/SlabAnalysisContext.h"
#include "analysis/slabs/SlabGridTransfer.h"
#include "structure/Slab.h"

// Picks how a slab's loads reach its supports: rooms transfer nothing, slabs that are not plain go
// through their rib grid, and plain ones through a plate on a temporary grid.
SlabRunResult TransferSlabLoads(CSlab& slab, SlabTransferReport* report) {
  if (slab.m_type == SLAB_TYPE_ROOM) return SlabRunResult::Done;
  if (slab.m_construction != SLAB_PLAIN) {
    CSlabGridTransfer grid(slab);
    return grid.Run(report);
  }
  CSlabAnalysisContext grid(&slab);
  grid.BuildGrid();
  SlabRunResult result = SlabRunResult::Done;
  {
    // The block ends the plate's life before the grid it was built on is drawn and freed.
    CSlabFE plate(grid, true, false);
    result = plate.RunLoadTransfer(report);
  }
  grid.DrawGrid(slab.GetWindow(), true);
  grid.Free();
  return result;
}

void CSlabAnalysisServices::AnalyseSlab(CSlab& slab) { TransferSlabLoads(slab); }
