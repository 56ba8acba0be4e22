// The engineering rules of members: span moments from the analysis results.
#pragma once

struct Point2D;
class CBeam;
class CStripFoundation;

// The beam's zero-moment distances, its largest span moment and where it lies, between its two design end points.
void CalcBeamSpanMoments(CBeam& beam, const Point2D& start, const Point2D& end);
// Row 6 of the strip's result table for the dead and live load cases.
void CalcStripSpanMoments(CStripFoundation& strip);
