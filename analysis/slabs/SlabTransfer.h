// A slab's own load transfer to its supports during the load and raft analyses, and the analysis layer's answer to
// the slab's analysis hook.
#pragma once

#include "analysis/slabs/SlabFE.h"
#include "structure/AnalysisServices.h"

class CSlab;

// A plain slab: its plate in the all-clamped mode, the reactions onto its beams and strip foundations, its grid
// drawn. Ribbed and waffle slabs carry their loads through their rib grid. With a report, what reached no member.
SlabRunResult TransferSlabLoads(CSlab& slab, SlabTransferReport* report = nullptr);

class CSlabAnalysisServices : public CAnalysisServices {
 public:
  void AnalyseSlab(CSlab& slab) override;
};
