// "Poligon Kolona Dönüştür": the selected lines that close a polygon made into one polygon column.
#pragma once

class CDrawingWnd;

// Chains the selected lines from the last selected one, end to end, until the chain comes back to its start, and
// puts one polygon column in their place, standing on the node at the polygon's lower-left corner or at the last
// corner on an axis node; the lines go. One undo step. A selection without a line, a chain that does not close or
// has more than 51 corners or fewer than 3, and a column already standing at the chosen node are refused with an
// information message and change nothing.
void ConvertLinesToPolygonColumn(CDrawingWnd* window);
