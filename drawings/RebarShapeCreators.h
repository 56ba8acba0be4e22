// The makers of the bar types the detail drawings draw: each builds a rebar shape from a handful of lengths, gives it
// a handle, adds it to the window's objects and returns it (no undo record, no block).
#pragma once

#include <cstdint>

#include "platform/win32.h"

class CDrawingWndModel;
class CRebarShape;

// A shape of n points (two more with hooks, the anchor index one higher) whose anchor point is at (x, y) and whose
// other points wait there for the lengths and angles the caller sets.
CRebarShape* CreateRebarShape(CDrawingWndModel* window, int32_t pointCount, double anchorX, double anchorY,
                              int32_t anchorIndex, BYTE hooks, double planAngle);
// The same with the point count of a bar type 1 to 8.
CRebarShape* NewRebarShapeOfType(CDrawingWndModel* window, int32_t barType, double anchorX, double anchorY,
                                 int32_t anchorIndex, BYTE hooks, double planAngle);
// A shape of the bar type with its segment angles set: the type's angles (a is the bend angle, degrees), the hooks'
// and then the turn code's turn or mirror.
CRebarShape* CreateRebarShapeByType(CDrawingWndModel* window, int32_t barType, int32_t turnCode, double anchorX,
                                    double anchorY, int32_t anchorIndex, double bendAngle, BYTE hooks,
                                    double planAngle);
// A straight bar with a hook c at each end and legs d and f (up or down) about the main length e; g is the leg
// allowance taken off the main length's texts when a leg is there.
CRebarShape* CreateHookedBarShape(CDrawingWndModel* window, BYTE legsUp, double planAngle, double hook, double leg1,
                                  double main, double leg2, double anchorX, double anchorY, double legAllowance,
                                  double textHeight, LPCSTR diameterText, int32_t barColor, int32_t textColor,
                                  int32_t totalColor, BYTE segmentTexts, BYTE total);
// A bar bent up twice by the rise k at the angle beta between its straights p, q and r, with hooks c and legs d and
// h drawn at A times their length.
CRebarShape* CreateBentUpBarShape(CDrawingWndModel* window, BYTE legsUp, double planAngle, double hook, double leg1,
                                  double first, double middle, double last, double leg2, double rise, double beta,
                                  double anchorX, double anchorY, double legAllowance, double middleShortening,
                                  double textHeight, LPCSTR diameterText, int32_t barColor, int32_t textColor,
                                  int32_t totalColor, BYTE segmentTexts, double legFactor);
// A closed stirrup of width W and height H with hooks K, in one of three ways round (variant 0, 1 or 2).
CRebarShape* CreateStirrupShape(CDrawingWndModel* window, int32_t variant, double anchorX, double anchorY, double width,
                                double height, double hook, int32_t barColor, int32_t textColor, double textHeight,
                                int32_t unused, BYTE slopedClosure);
// U bars of the raft supports, open upwards or downwards, with an optional second return of depth m and length o.
CRebarShape* CreateUBarShapeUp(CDrawingWndModel* window, LPCSTR diameterText, double planAngle, double hook,
                               double leg1, double leg2, double leg3, double anchorX, double anchorY, double textHeight,
                               int32_t barColor, int32_t totalColor, int32_t diameterColor, BYTE direction,
                               BYTE secondReturn, double returnDepth, double returnLength);
CRebarShape* CreateUBarShapeDown(CDrawingWndModel* window, LPCSTR diameterText, double planAngle, double hook,
                                 double leg1, double leg2, double leg3, double anchorX, double anchorY,
                                 double textHeight, int32_t barColor, int32_t totalColor, int32_t diameterColor,
                                 BYTE direction, BYTE secondReturn, double returnDepth, double returnLength);
