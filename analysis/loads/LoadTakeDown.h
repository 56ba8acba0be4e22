// The load take-down of the load analysis: slab reactions, the walls of the storey above and the point loads onto
// the beams of every storey, the storey weights around them, and the account of the loads that reached no member.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/GeometryRecords.h"

class CDrawingWndModel;
class CProgressDlg;
class CStory;
class CWall;

// A load that left the take-down: the reactions of a slab that reached no member that takes slab loads, or a point
// load that lies on no slab cell, beam or column. Tonnes.
struct DroppedLoad {
  std::string storey;
  std::string object;
  bool isSlab = false;
  double dead = 0;
  double live = 0;
};

// What one storey's take-down gathers for the account at the end of the analysis.
struct TakeDownAccount {
  std::vector<DroppedLoad> dropped;
  // The point loads that some slab's cells took, by handle.
  std::vector<int32_t> slabLoads;
};

// The walls stand in 50 slices along the beam's axis; each slice's weight sits at the slice's centre.
inline constexpr int32_t WALL_SLICE_COUNT = 50;

// Tonnes: the openings (doors and windows) of the wall that fall inside the slice, by their footprint's common area
// with it, their height and the wall's unit weight.
double WallOpeningWeightInSlice(const CWall& wall, const Point2D slice[4]);
// Every beam of the plan takes the walls of the plan above standing on it, slice by slice (key 0, dead). False,
// with the message shown and the abort flag set, when a beam's load list could not grow.
bool AddWallLoads(CDrawingWndModel* window, CDrawingWndModel* above);
// The point loads of the plan onto its plain beams, each shared by its carriers; a new negative key per load on a
// beam. The point loads that reached a beam are added to `onBeams` when given. False as above.
bool AddPointLoadsOnBeams(CDrawingWndModel* window, std::vector<int32_t>* onBeams = nullptr);
// Empties the beams' load lists, then every structural slab of the storey's plan gives its reactions to its
// members, then the walls of the storey above follow unless the user's distributed loads are chosen. False when the
// analysis must stop (a slab not meshed or refused, a full load list: the abort flag is set).
bool TransferStoreyLoads(CStory& storey, TakeDownAccount* account = nullptr);
// The point loads of the storey that no slab, beam or column took, into the account.
void CollectDroppedPointLoads(CStory& storey, const std::vector<int32_t>& onBeams, TakeDownAccount& account);
// One information message naming the loads the take-down dropped; nothing when there are none.
void ShowDroppedLoads(const TakeDownAccount& account);

// The body of the load analysis over the open project's storeys, in its order: weights, centres and cantilever ends;
// the load transfer, the identical beams and the point loads storey by storey; the frame's fixed-end forces; the
// extents; then the account of the dropped loads. False when it stopped (the abort flag set); the progress dialog,
// when given, moves one step per storey in the first pass and twenty in the second.
bool RunLoadTakeDown(CProgressDlg* progress = nullptr);
