// The common part of lines, arcs and circles: a colour, a line type and a pen width taken from the drafting
// defaults, and node points tied to nodes one for one.
#pragma once

#include <cstdint>

#include "model/DrawObject.h"

class CGraphicsDevice;
class CGpdFile;

class CStyledObject : public CDrawObject {
 public:
  // The application's first line type ("CONTINUOUS").
  void ResetLineType();
  // The name a file stores; "CONTINUOUS" while the object has no line type (an empty application list).
  LPCSTR GetLineTypeName() const override;
  // Finds or creates the node at node point i, keeps its identifier as node identifier i and lists the object at the
  // node. Null without a window or for an index beyond the node identifiers.
  CNode* AttachNode(int32_t i);

  // Virtual operations the three classes share

  // Off the member lists of the nodes of its node identifiers.
  void Detach() override;
  // Every node identifier i: the node at node point i, found or created, kept and told of the object.
  void ConnectPointNodes() override;
  // As ConnectPointNodes, for every node point of the class: node identifiers that a link repair dropped (their
  // nodes were gone when the window was read) are made again first.
  void Connect() override;
  void ConnectNodes() override { Connect(); }
  // Off the nodes it had, then onto the nodes at its present points.
  void ReconnectNodes() override;
  // Colour, line thickness and line-type name into the drafting defaults, and back.
  void StoreDefaults() override;
  void LoadDefaults() override;
  // An unknown or missing line type is the first one.
  void SetLinetype(const LineTypeEntry* lineType) override;
  void SetLineWidth(int32_t width) override { m_lineThickness = width; }

  const LineTypeEntry* m_lineType = nullptr;  // an entry of the application's tables, not owned
  int32_t m_lineThickness = 1;                // pen width given to the device

 protected:
  // Kind, reserved word and drafting defaults; `points` node points at (0, 0) and `nodes` node identifiers.
  CStyledObject(CDrawingWndModel* window, int32_t kind, int32_t points, int32_t nodes);
  // The window's device with the object's pen and line type selected; null without one.
  CGraphicsDevice* SelectPen() const;
  // A snap that records its node leaves the node at the point, found or created, for the running command.
  void RecordSnapNode(const Point2D& point, bool record) const;
  Point2D NodePoint(int32_t i) const { return Point2D{m_x[static_cast<size_t>(i)], m_y[static_cast<size_t>(i)]}; }
  // After a read: a record with fewer node points or node identifiers than the class draws with is filled up with
  // zeroed ones, so that no operation reaches past them.
  void KeepShape();
  // Each node of its node identifiers that exists lists the object.
  void AttachExistingNodes();
  // The copy's own fields after the base part.
  void CopyStyleTo(CStyledObject* copy) const;
  // The line type as a counted string, after the class's own numbers in the binary body.
  void WriteLineType(CBinaryFile& stream) const;
  // The counted string and the int32 line thickness that close every body; false when the record is cut short.
  bool ReadLineTypeAndThickness(CBinaryFile& stream);
  // The pen width under its key, when the block holds the key; the constructed width otherwise.
  void ReadThicknessKey(const CGpdFile& stream, LPCSTR key);

 private:
  int32_t m_shapePoints;
  int32_t m_shapeNodes;
};
