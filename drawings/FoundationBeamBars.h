// The bars of the foundation beams in the foundation elevations: every chain's longitudinal bars and stirrups, the
// starter bars of the columns standing on them, and the rebar items the measuring run gives the take-off.
#pragma once

#include <cstdint>

#include "drawings/RebarItems.h"

class CFoundationElevationDrawing;
class CStripFoundation;

// What the bar routines read of a chain's part record and of the chains beside it along the line. A side without a
// chain has the length 0 and levels that fail every continuity test.
struct FoundationSpanContext {
  CStripFoundation* member = nullptr;
  CStripFoundation* previous = nullptr;
  CStripFoundation* next = nullptr;
  double X = 0;
  double L = 0, h = 0, level = 0;
  double Ws = 0, We = 0;
  double prevL = 0, prevH = -123456.0, prevLevel = -12345.0;
  double nextL = 0, nextH = -123456.0, nextLevel = -12345.0;
  bool alternate = false;
};

class CFoundationBeamBars {
 public:
  // The erection bar and the support bars at the bottom, the straight bar and the support bars at the top, and the
  // bent-up bars of one chain (the joist routines turned upside down).
  static void DrawBottomBars(CFoundationElevationDrawing& state, const FoundationSpanContext& s);
  static void DrawTopBars(CFoundationElevationDrawing& state, const FoundationSpanContext& s);
  static void DrawBentUpBars(CFoundationElevationDrawing& state, const FoundationSpanContext& s);
  // The bars of the chain of part record `part` (its start at abscissa x) into the line block, each with its shape:
  // top, bottom, web and bent-up bars, and its stirrup mark; a run with a results list also lists their items.
  static void DrawSpanBars(CFoundationElevationDrawing& state, double x, int32_t part);
  // The items of the chain's stirrups (one, two or three a place by the web's width) and flange bars.
  static void AddStirrupQuantity(CFoundationElevationDrawing& state, CStripFoundation* chain);
  // One starter bar of a column support at the abscissa, at its face 0 or 1, anchored into the chain.
  static void DrawEndAnchorBar(CFoundationElevationDrawing& state, int32_t face, int32_t orientation, double x,
                               CStripFoundation* chain, double anchorage, double hook);
  // One bar group into the run's result list, unless the count is 0 or the diameter exceeds 24 mm.
  static void AddRebarQuantity(CFoundationElevationDrawing& state, int32_t barKind, int32_t count, int32_t diameter,
                               CStripFoundation* member, double firstHook, double secondHook,
                               const RebarSegments& segments, double length1, double length2);
};
