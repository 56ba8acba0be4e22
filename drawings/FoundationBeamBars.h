// The bars of the foundation beams in the foundation elevations: every chain's longitudinal bars and stirrups, the
// starter bars of the columns standing on them, and the rebar items the measuring run gives the take-off.
#pragma once

#include <cstdint>

#include "drawings/RebarItems.h"

class CFoundationElevationDrawing;
class CStripFoundation;

class CFoundationBeamBars {
 public:
  // The bars of the chain of part record `part` (its start at abscissa x) into the line block: its web bars with
  // their shape and its stirrup mark; a measuring run also gets the web bars' item.
  static void DrawSpanBars(CFoundationElevationDrawing& state, double x, int32_t part);
  // Measure-only: the items of the chain's stirrups (one, two or three a place by the web's width) and flange bars.
  static void AddStirrupQuantity(CFoundationElevationDrawing& state, CStripFoundation* chain);
  // One starter bar of a column support at the abscissa, at its face 0 or 1, anchored into the chain.
  static void DrawEndAnchorBar(CFoundationElevationDrawing& state, int32_t face, int32_t orientation, double x,
                               CStripFoundation* chain, double anchorage, double hook);
  // One bar group into the run's result list, unless the count is 0 or the diameter exceeds 24 mm.
  static void AddRebarQuantity(CFoundationElevationDrawing& state, int32_t barKind, int32_t count, int32_t diameter,
                               CStripFoundation* member, double firstHook, double secondHook,
                               const RebarSegments& segments, double length1, double length2);
};
