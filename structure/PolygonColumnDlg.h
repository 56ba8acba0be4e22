// "Poligon Kolon": the polygon column editor, in which a section is drawn on a canvas and kept in the "KOLON" library.
#pragma once

#include <string>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "platform/framework.h"
#include "ui/BaseDialog.h"
#include "ui/NumericEdit.h"

class CColumn;
class CPolygonColumnDlg;

// One vertex of the section: where it is in the stored frame, and where it was before the current drag.
struct PolygonVertex {
  double x = 0;
  double y = 0;
  double savedX = 0;
  double savedY = 0;
};

// The canvas the dialog draws the section on, the owner-drawn button it takes over. Pixels and metres meet through
// the origin (the pixel of the world origin) and the scale (pixels per metre); the stored frame is the minor axis's
// when it is in use, so every point is turned by the angle on its way to the screen.
class CPolygonCanvas : public CButton {
 public:
  enum Mode { MODE_EDIT = 0, MODE_ZOOM = 1, MODE_ORIGIN = 2 };
  static constexpr int ZOOM_LEVELS = 4;  // either way from the starting view

  explicit CPolygonCanvas(CPolygonColumnDlg* owner);

  BOOL Attach(CWnd* parent, int id);

  // The view
  POINT ToPixel(const Point2D& stored) const;
  Point2D FromPixel(POINT pixel) const;
  // Origin at the canvas centre, 100 pixels per metre, zoom level 0.
  void ResetView();
  void ZoomIn();
  void ZoomOut();
  void Fit();
  // The scroll bars' positions (0 to 100) shift the view from where the last zoom or fit left it.
  void Scroll(int horizontal, int vertical);
  // Turns every vertex about the origin, counter-clockwise by the angle in degrees.
  void TurnRing(double degrees);

  // Editing
  // The cursor point of a canvas pixel: the world point, snapped to the grid when locked to it, and in edit mode
  // onto a vertex within 10 pixels (other than the one being dragged).
  Point2D CursorPointAt(POINT pixel);
  // What a left click does in the current mode, at the current cursor point.
  void ClickAtCursor();
  // Puts a new vertex at the cursor point into the nearest edge it lies on, and starts dragging it.
  void InsertAtCursor();
  // The vertex's stored-frame position in the vertex list order; in ring order.
  std::vector<Point2D> RingPoints() const;
  void SetRing(const std::vector<Point2D>& points);

  // The state
  CPolygonColumnDlg* m_owner;
  double m_angle = 0;  // of the minor axis, degrees
  POINT m_origin = {0, 0};
  POINT m_baseOrigin = {0, 0};
  POINT m_centre = {0, 0};
  double m_scale = 100;
  int m_zoomLevel = 0;
  struct ZoomEntry {
    int x = 0;
    int y = 0;
    double factor = 1;
  };
  // The entry of level L + 1 is where the zoom that reached it started, and by how much it zoomed.
  ZoomEntry m_zoomHistory[ZOOM_LEVELS + 1];
  int m_mode = MODE_EDIT;
  BYTE m_minorAxis = 0;
  double m_gridX = 0.2;
  double m_gridY = 0.2;
  Point2D m_cursor = {0, 0};
  BYTE m_lockToGrid = 0;
  BYTE m_gridShown = 1;
  BYTE m_modified = 0;
  int m_dragged = -1;  // the vertex being moved, or -1
  std::vector<PolygonVertex> m_ring;
  int m_cursorId = 0;

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  afx_msg UINT OnGetDlgCode();
  DECLARE_MESSAGE_MAP()

 private:
  void Paint(HDC dc);
  void DrawInverted(HDC dc);
  void DrawLine(HDC dc, const Point2D& a, const Point2D& b) const;
  // Half the canvas diagonal, times 3.5, in metres: how far the grid and the cross reach.
  double Reach() const;
  int NearestVertex(const Point2D& point, int skip) const;
  void SetStatus(LPCSTR text);
  void ResetScrollBars();
  void FitStep();
  void Repaint();
};

// Library mode (no column): picks, creates, edits, saves and deletes the sections of "KOLON" and makes the chosen one
// the section of new polygon columns. Column mode: edits the given polygon column's own section, which OK writes back.
class CPolygonColumnDlg : public CBaseDialog {
 public:
  CPolygonColumnDlg(CWnd* parent, CColumn* column);

  BOOL OnInitDialog() override;
  void OnOK() override;

  // Writes the canvas's section to the path with ".POL" appended. True when the file could not be written (an empty
  // path included), and nothing was written then; false when it was.
  bool SavePolygon(const std::string& path);
  // Reads the section of the path with ".POL" appended into the fields and the canvas and resets the view. A foreign
  // header shows the format message and changes nothing; a missing file is passed over in silence.
  void LoadPolygon(const std::string& path);
  // The path without extension of a section name in the library; empty for a name that would leave "KOLON".
  static std::string SectionPath(const std::string& name);

  void ShowStatus(LPCSTR text);
  // Turns the ring from the frame of the angle of the minor axis the canvas has into the frame of the angle of the
  // field; nothing unless the minor axis is in use.
  void TakeAngleField();

  CPolygonCanvas m_canvas;
  std::string m_loadedPath;  // without extension; empty until a section is loaded

 protected:
  afx_msg void OnSelectSection();
  afx_msg void OnNew();
  afx_msg void OnSaveAs();
  afx_msg void OnDelete();
  afx_msg void OnApply();
  afx_msg void OnOrigin();
  afx_msg void OnAngleChange();
  afx_msg void OnMinorAxis();
  afx_msg void OnGridShown();
  afx_msg void OnLockToGrid();
  afx_msg void OnGridChange();
  afx_msg void OnZoomIn();
  afx_msg void OnZoomOut();
  afx_msg void OnFit();
  afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  DECLARE_MESSAGE_MAP()

 private:
  void FillList();
  int FindListName(const std::string& name) const;
  std::string SelectedName() const;
  // Asks for a section name ("Dosya Adı", 8 characters); false on Cancel.
  bool AskName(std::string& name);
  void ScrollChanged();

  CColumn* m_column;
  CNumericEdit m_coordinateEdits[2];
  bool m_initialising = false;
};

// Whether a polygon turns one way all round: `result` becomes 2 (convex), 1 (turning both ways) or 0 (no turn at all,
// as of collinear points). Returns 41 for fewer than three points, leaving `result` alone, and 0 otherwise.
int ClassifyPolygonConvexity(const Point2D* points, int count, int* result);
