// The undo records of the drawing window's edits: each takes its change back and makes it again, owns the data it
// holds while that data is not part of the window, and reports in the status bar.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "model/PtrVector.h"
#include "model/UndoRecord.h"
#include "platform/win32.h"

class CDrawObject;
class CDrawingWndModel;
class CLayerTable;
class CNode;

// Shows one half of an undo text of the string table in the window's status bar: the part before the line break
// after Undo (redo false), the part after it after Redo; `suffix` (may be null) is appended, the whole cut to 255
// characters.
void ShowUndoText(CDrawingWndModel* window, UINT id, bool redo, LPCSTR suffix = nullptr);

// A created object. The record owns the object exactly while the creation is undone.
class CUndoCreate : public CUndoRecord {
 public:
  CUndoCreate(CDrawObject* object, bool regenerate);
  ~CUndoCreate() override;
  void Undo() override;
  void Redo() override;

  CDrawObject* m_object;
  int32_t m_handle;
  BYTE m_owned = 0;
  BYTE m_regenerate;

 private:
  void ShowText(CDrawingWndModel* window, bool redo) const;
};

// Deleted objects (object pointers). The record owns them while they are deleted.
class CUndoDelete : public CUndoRecord {
 public:
  CUndoDelete(CPtrVector objects, bool regenerate);
  ~CUndoDelete() override;
  void Undo() override;
  void Redo() override;

  CPtrVector m_objects;
  BYTE m_inWindow = 0;
  BYTE m_regenerate;
};

// Objects (handles) moved by dx, dy metres.
class CUndoMove : public CUndoRecord {
 public:
  CUndoMove(double dx, double dy, CPtrVector handles);
  ~CUndoMove() override;
  void Undo() override;
  void Redo() override;

  double m_dx;
  double m_dy;
  CPtrVector m_handles;

 private:
  void Apply(double dx, double dy, bool redo);
};

// Objects (handles) turned by an angle in degrees about a centre.
class CUndoRotate : public CUndoRecord {
 public:
  CUndoRotate(double centreX, double centreY, double angle, CPtrVector handles);
  ~CUndoRotate() override;
  void Undo() override;
  void Redo() override;

  double m_angle;
  Point2D m_centre;
  CPtrVector m_handles;

 private:
  void Apply(double angle, bool redo);
};

// One moved node of a node edit: where it went, a copy of it as it was (owned) and the angle by which the edit
// turned the column standing on it.
struct NodeEditEntry {
  double x;
  double y;
  CNode* saved;
  double angle;
};

// Moved nodes (NodeEditEntry pointers, owned with their node copies).
class CUndoNodeEdit : public CUndoRecord {
 public:
  explicit CUndoNodeEdit(CPtrVector entries);
  ~CUndoNodeEdit() override;
  void Undo() override;
  void Redo() override;

  CPtrVector m_entries;
};

// Edited objects: the vector holds the versions not in the window (copies with the objects' handles); each Undo or
// Redo exchanges them with the ones in the window.
class CUndoObjectEdit : public CUndoRecord {
 public:
  explicit CUndoObjectEdit(CPtrVector copies);
  ~CUndoObjectEdit() override;
  void Undo() override;
  void Redo() override;

  CPtrVector m_copies;

 private:
  void Exchange(CDrawingWndModel* window);
};

// One end of a linear member moved from the node at A to the node at B, with the member's offset and that end's
// end pair as they were.
class CUndoEndEdit : public CUndoRecord {
 public:
  CUndoEndEdit(int32_t handle, const Point2D& a, const Point2D& b, double savedDelta, double savedEndX,
               double savedEndY);
  void Undo() override;
  void Redo() override;

  int32_t m_handle;
  Point2D m_a;
  Point2D m_b;
  double m_savedDelta;
  double m_savedEnd[2];

 private:
  void Apply(const Point2D& from, const Point2D& to, bool redo);
};

// A step whose only trace is its text (string id of two halves).
class CUndoMessage : public CUndoRecord {
 public:
  explicit CUndoMessage(UINT id) : m_id(id) {}
  void Undo() override;
  void Redo() override;

  UINT m_id;
};

// Regenerates the window both ways, so that a group ends in a consistent drawing.
class CUndoRegenerate : public CUndoRecord {
 public:
  void Undo() override;
  void Redo() override;
};

// The contour (the window's limit polygon) as it was.
class CUndoContour : public CUndoRecord {
 public:
  explicit CUndoContour(std::vector<Point2D> contour) : m_contour(std::move(contour)) {}
  void Undo() override;
  void Redo() override;

  std::vector<Point2D> m_contour;

 private:
  void Exchange(CDrawingWndModel* window);
};

// The axis border as it was: its margins around the contour (left, right, top, bottom).
class CUndoAxisBorder : public CUndoRecord {
 public:
  explicit CUndoAxisBorder(const std::array<double, 4>& margins) : m_rect(margins) {}
  void Undo() override;
  void Redo() override;

  std::array<double, 4> m_rect;

 private:
  void Exchange(CDrawingWndModel* window);
};

// A zoom to a rectangle (flag clear), or a return to the previous view from the rectangle (flag set).
class CUndoZoom : public CUndoRecord {
 public:
  CUndoZoom(const std::array<double, 4>& rect, bool wasZoomPrevious)
      : m_rect(rect), m_wasZoomPrevious(wasZoomPrevious) {}
  void Undo() override;
  void Redo() override;
  bool ChangesProject() const override { return false; }

  std::array<double, 4> m_rect;
  BYTE m_wasZoomPrevious;
};

// The layer table as it was (owned).
class CUndoLayerChange : public CUndoRecord {
 public:
  explicit CUndoLayerChange(std::unique_ptr<CLayerTable> table);
  ~CUndoLayerChange() override;
  void Undo() override;
  void Redo() override;

  std::unique_ptr<CLayerTable> m_table;

 private:
  bool Exchange(CDrawingWndModel* window);
};

// A camera as it stood: its eye point, its two view values and its plan angle. The two leading values are kept as
// the moving command gave them; Undo and Redo do not use them.
class CUndoCameraMove : public CUndoRecord {
 public:
  CUndoCameraMove(double first, double second, const CDrawObject* camera, const Point3D& eye, double valueA,
                  double planAngle, double valueB);
  void Undo() override;
  void Redo() override;

  double m_kept[2];
  int32_t m_handle;
  Point3D m_eye;
  double m_valueA;
  double m_planAngle;
  double m_valueB;

 private:
  void Exchange(bool redo);
};
