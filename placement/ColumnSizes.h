// "Kolon Boyutları": the selected rectangular and circular columns resized, on this storey or on every storey.
#pragma once

class CDrawingWnd;

// Asks the new sizes in the column sizes dialog: each of the long side, the short side and the radius in centimetres,
// added with a leading "+", taken off with a leading "-", else set. A rectangle grows towards the sides its growth
// options free, the long-side entry going to its longer side; the swap box exchanges its sides. A circle keeps its
// number of outline points. The columns standing at the selected ones' node positions are changed on this storey,
// or on every storey with the all-storeys box, each storey with an undo step of its own. A size or radius that
// would come out zero or less is left as it was.
void EditColumnSizes(CDrawingWnd* window);
