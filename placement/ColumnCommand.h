// The column command: rectangular, circular and polygon columns placed into a storey plan with the mouse.
#pragma once

#include <cstdint>

#include "placement/PlacementCommand.h"

class CColumn;
class CDrawObject;
class CNode;

// The insertion point of a rectangular section, chosen by the third word of the command name.
enum ColumnInsertion : int32_t {
  INSERTION_DEFAULTS = 0,
  INSERTION_LEFT_MIDDLE = 1,  // "LEFTMID"
  INSERTION_LEFT_TOP = 2,     // "LEFTTOP"
  INSERTION_CENTRE = 3,       // "CENTER"
};

// The toolbar combos of the sizes, in centimetres.
inline constexpr UINT ID_COLUMN_WIDTH_COMBO = 17000;
inline constexpr UINT ID_COLUMN_DEPTH_COMBO = 17010;

// One column per run: the first click takes the column in hand at a node, turned to the axes that meet there; the
// second confirms (naming stage, or added at once in the fast drawing mode); the third, or Enter, adds it.
class CColumnCommand : public CPlacementCommand {
 public:
  CColumnCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void OnChar(UINT character) override;
  void Cancel() override;
  void OnCommandInput(UINT command, LPCSTR text) override;

  // Of the node's two defining objects, the one whose direction the column takes; null when both are missing.
  static CDrawObject* ChooseAlignmentObject(CDrawObject* a, CDrawObject* b);
  // The mouse direction in degrees snapped to the first candidate direction within 15 degrees of it, as the
  // candidates are tried in turn (the last one to match wins).
  static double SnapRotation(double angle, double a, double b);

  CColumn* Column() const;
  BYTE m_rotation = 0;
  int32_t m_sectionType = 0;
  int32_t m_insertion = INSERTION_DEFAULTS;
  BYTE m_circular = 0;
  BYTE m_accepted = 0;
  double m_radius = 0;
  CNode* m_node = nullptr;
  CDrawObject* m_definingA = nullptr;
  CDrawObject* m_definingB = nullptr;

 protected:
  void DrawPreviewFigure() override;
  void EraseShownName() override;

 private:
  void OpenSettings();
  void EditPolygonColumns();
  void SetWidth(double width);
  void SetDepth(double depth);
  bool ConfirmPlacement();
  void StartCircle();
  void FinishCircle();
  // The column in hand for the window at the current point, attached to its node, turned to the node's axes.
  CColumn* TakeColumnAtPoint(int32_t sectionType);
  void AlignToNode();
  // The steps after the section changed: own geometry, links, last touches, extents.
  void RebuildInHand();
  // The node at the current point already holds a column.
  bool OnColumnNode() const;
};
