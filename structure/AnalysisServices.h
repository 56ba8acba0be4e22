// What the structural elements need from the analysis layer above them, behind one interface installed at start-up
// (and by tests).
#pragma once

class CSlab;

// The analysis layer installs its implementation with the program's other services and removes it at shut-down.
// Until one is installed the defaults answer: a slab's own analysis does nothing.
class CAnalysisServices {
 public:
  virtual ~CAnalysisServices() = default;

  // Runs the analysis of one floor or raft slab: the joist grid of a ribbed or waffle slab (which stores its joist
  // records), or the plate elements of a plain slab with its supports.
  virtual void AnalyseSlab(CSlab& slab);
};

// The installed services, or the defaults.
CAnalysisServices& AnalysisServices();
// Installs the analysis layer's services (not owned); null puts the defaults back.
void SetAnalysisServices(CAnalysisServices* services);
