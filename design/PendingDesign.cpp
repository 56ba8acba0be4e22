// The design services whose own code is still to come: each answers what changes nothing.
#include "analysis/FoundationChecks.h"
#include "design/Rules.h"

bool SupportAnchorsBars(const CBeam*, int32_t, int32_t) { return false; }

void CalcWallCriticalHeight(const CDrawObject*, double& hw, double& hcr, double& lw, double moments[8]) {
  hw = hcr = lw = 0;
  for (int32_t i = 0; i < 8; ++i) moments[i] = 0;
}
