// The checks of foundations and shear walls that the analysis runs and the design and the reports call again.
#pragma once

class CDrawObject;

// The wall stack of a column acting as a wall or of a panel: its height hw, its critical height hcr and its length
// lw (m), and the eight design moments of the member, four at its top and four at its bottom.
void CalcWallCriticalHeight(const CDrawObject* member, double& hw, double& hcr, double& lw, double moments[8]);
