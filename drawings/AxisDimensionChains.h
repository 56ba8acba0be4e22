// The axis dimension chains of a plan drawing generated from a storey: along the storey's enlarged contour, the
// distances between the axes that cross each edge at right angles.
#pragma once

class CDrawingWnd;

// Adds to `drawing` one block per edge of the plan window's contour, enlarged by the detail drawings' axis-chain
// distance, that at least two of the plan's axes cross at right angles: the detail chain through the crossings and
// the total chain outside it, each as the dimension settings switch it on. The axes themselves are not drawn.
void DrawAxisDimensionChains(CDrawingWnd* plan, CDrawingWnd* drawing);
