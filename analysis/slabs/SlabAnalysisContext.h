// The square node grid laid over one slab for its plate analysis, and the rules by which its edge nodes are
// supported.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "model/MeasuringDevice.h"

class CDrawObject;
class CDrawingWndModel;
class CSlab;

// Support classes of a grid node.
inline constexpr int32_t SUPPORT_CLAMPED = 0;
inline constexpr int32_t SUPPORT_SIMPLE = 1;
inline constexpr int32_t SUPPORT_FREE = 2;

// Node flags.
inline constexpr int32_t GRID_NODE_BOUNDARY = 1;
inline constexpr int32_t GRID_NODE_CELL_CORNER = 2;

// One grid point inside the slab. Its coordinates are kept in single precision, so every comparison uses a
// tolerance.
struct CSlabGridNode {
  float x = 0;
  float y = 0;
  int32_t flags = 0;
  // Deflection, slope along x and slope against y; 0 where restrained. The plate analysis fills them.
  int32_t equations[3] = {0, 0, 0};
  CSlabGridNode* left = nullptr;
  CSlabGridNode* right = nullptr;
  CSlabGridNode* upperRight = nullptr;
  CSlabGridNode* up = nullptr;
  CSlabGridNode* down = nullptr;

  bool IsBoundary() const { return (flags & GRID_NODE_BOUNDARY) != 0; }
  // The lower-left corner of one cell: its corners are this node, right, upper right and up.
  bool IsCellCorner() const { return (flags & GRID_NODE_CELL_CORNER) != 0; }
};

// A row of nodes: its first node's index in the node list and its exact y.
struct CSlabGridRow {
  int32_t first = 0;
  double y = 0;
};

// For as long as it lives, the support rules measure an object's pick distance from a point once, and draw the object
// for it once: a slab's load transfer measures every edge node against the same members when it numbers its
// equations and again for each cell and load case that hands the node a reaction, and the slabs of a storey share
// their beams and columns. Only while no member moves or changes what it draws. A set made while another lives keeps
// its own distances and the drawings of the one made first.
class CSlabPickDistances {
 public:
  CSlabPickDistances();
  ~CSlabPickDistances();
  CSlabPickDistances(const CSlabPickDistances&) = delete;
  CSlabPickDistances& operator=(const CSlabPickDistances&) = delete;

  // The object's pick distance from (x, y), measured when no living set has it already.
  static double Of(CDrawObject* object, double x, double y);
  // Off, every distance not yet known is measured by drawing the object afresh, as a run that is compared with one
  // keeping the drawings does; on by default.
  static void KeepDrawings(bool keep);

 private:
  struct Key {
    const CDrawObject* object;
    uint64_t x, y;  // the coordinates' bits: a point is the same point only to the last bit
    bool operator==(const Key& other) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  std::unordered_map<Key, double, KeyHash> m_distances;
  std::unordered_map<const CDrawObject*, CPickDrawing> m_drawings;
  CSlabPickDistances* m_outer;
};

class CSlabAnalysisContext {
 public:
  // Takes the slab's FINITEW as the spacing.
  explicit CSlabAnalysisContext(CSlab* slab);
  ~CSlabAnalysisContext();
  CSlabAnalysisContext(const CSlabAnalysisContext&) = delete;
  CSlabAnalysisContext& operator=(const CSlabAnalysisContext&) = delete;

  // Lays the grid centred over the outline's box: points inside or on the outline and outside every hole (its
  // outline included) become nodes, row by row from the lowest, left to right; then the neighbours and the flags.
  // A box of more points than kMostSlabGridPoints gets no grid.
  void BuildGrid();
  // The node at (x, y) within the grid's tolerance, or null.
  CSlabGridNode* FindNode(double x, double y) const;
  // Clamped, simply supported or free by the nearest edge object; interior nodes are free. In the all-clamped mode
  // every supported class clamps, and a node nearest a hole or a slab edge stays free.
  int32_t GetSupportClass(const CSlabGridNode& node, bool allClamped) const;
  // The edge members (never columns, nor slab edges) that carry a boundary node's reaction: every such parent as
  // near as the nearest. Empty for an interior node.
  std::vector<CDrawObject*> FindSupportMembers(const CSlabGridNode& node) const;
  // Numbers the cells and nodes into the slab's window when the project asks for the finite elements to be drawn.
  void DrawGrid(CDrawingWndModel* window, bool allClamped) const;
  void Free();

  const std::vector<std::unique_ptr<CSlabGridNode>>& Nodes() const { return m_nodes; }
  const std::vector<CSlabGridRow>& Rows() const { return m_rows; }
  int32_t GetNodeCount() const { return static_cast<int32_t>(m_nodes.size()); }
  int32_t GetCellCount() const;
  double GetSpacing() const { return m_spacing; }
  CSlab* GetSlab() const { return m_slab; }

 private:
  std::vector<std::unique_ptr<CSlabGridNode>> m_nodes;
  std::vector<CSlabGridRow> m_rows;
  double m_spacing;
  CSlab* m_slab;
};

// 0 (clamped) or 1 (simply supported) for a beam or strip foundation on the slab's edge: clamped when a strip of the
// slab supported at one end only ends on it, or when it carries another slab at this slab's elevation; 2 for any
// other kind.
int32_t GetEdgeMemberSupportClass(const CDrawObject* member, const CSlab* slab);
// The slab's edge object nearest to the point: its parents, with columns at their end nodes winning ties when asked
// for, and its holes. Null for a slab with neither parents nor holes.
CDrawObject* FindNearestSlabEdge(const CSlab* slab, bool withColumns, double x, double y);
