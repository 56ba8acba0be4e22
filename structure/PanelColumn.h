// A short panel taken as a column and a column taken back into a panel: the temporary column through which columns'
// design, checks and drawings serve short panels, and the way their results return to the panel.
#pragma once

class CBeam;
class CColumn;

// Fills an existing rectangular column from the panel: the name with a leading "P" as "S", the handle, the chain's
// length by the thickness as the section, the band of the panel's first node to its chain's end as the outline, the
// levels, the result table, the design, the wall bars and both flag words. The caller owns and deletes the column.
void MakeColumnFromPanel(const CBeam* panel, CColumn* column);
// Writes the column's results back into a panel: the result table, the design, the wall bars and both flag words
// always; without keepGeometry also the name with a leading "S" as "P", the panel subtype, the handle, the smaller
// side as the thickness and the larger as the length along x from the origin.
void MakePanelFromColumn(const CColumn* column, CBeam* panel, bool keepGeometry);
