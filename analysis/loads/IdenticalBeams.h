// Identical beams carry identical slab loads: beams of equal clear span whose slab surroundings match, seen from
// their ends, take the slab records of the first of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/GeometryRecords.h"

class CBeam;
class CDrawingWndModel;
class CSlab;

// One point of a slab as seen from a beam's end: the slab, its load sums, the distance from the end and the
// |cosine| of the angle at the end between the beam and the point.
struct SlabSignature {
  int32_t slab = 0;
  double dead = 0;  // DEADLOAD × area × thickness
  double live = 0;  // LIVELOAD × area × thickness
  double distance = 0;
  double cosine = 0;
};

// A list searched from where the last search stopped, wrapping.
struct SignatureList {
  std::vector<SlabSignature> records;
  size_t cursor = 0;
};

void AddSlabSignature(const Point2D& point, const CSlab& slab, const CBeam& beam, int32_t end, SignatureList& list);
void AddLineLoadSignatures(const Point2D* outline, int32_t count, const Segment2D& load, const CSlab& slab,
                           const CBeam& beam, int32_t end, SignatureList& list);
// The beam's midpoint, the slab's outline and hole corners, the point loads inside it and the line loads' crossings
// and ends inside it, each seen from the beam's end.
void CollectSlabSignatures(const CBeam& beam, const CSlab& slab, int32_t end, SignatureList& list);
// Equal within the tolerances; the two slabs' handles on success.
bool SignaturesMatch(const SlabSignature& r, const SlabSignature& s, int32_t* rSlab, int32_t* sSlab);
bool FindMatchingSignature(const SlabSignature& r, SignatureList& list, int32_t* rSlab, int32_t* sSlab);
// Whether B's surroundings match A's lists at the same ends or at the exchanged ends (reversed); on success a slab
// of A and a slab of B that matched last.
bool MatchBeamSurroundings(const CBeam& b, SignatureList& a0, SignatureList& a1, bool* reversed, int32_t* slabA,
                           int32_t* slabB);
// B's new list: A's slab records (mirrored when reversed, keys mapped to B's slabs), then B's own wall records.
void CopyBeamSlabLoads(const CBeam& a, CBeam& b, double lengthB, bool reversed, int32_t slabA, int32_t slabB);
int32_t MapSlabKey(const CBeam& a, const CBeam& b, int32_t key, int32_t slabA, int32_t slabB);
// Beams with a ribbed or waffle slab take no part.
void EqualiseIdenticalBeamLoads(CDrawingWndModel* window);
