// What the model needs from the layers above it: the drawing windows it makes, reads and reaches through its
// objects, the application's line types and the building contour of a storey plan, behind one interface installed
// at start-up (and by tests).
#pragma once

class CDrawingWnd;
class CDrawingWndHost;
class CDrawingWndModel;
struct DrawingTables;

// The shell installs its implementation (shell/ShellLayerServices.h) with the program's other services and removes
// it at shut-down. Until one is installed, and in programs that install none, the defaults answer: there is no host
// of drawing windows (storeys come without plans and windows stored in a file cannot be read), no window can be seen
// into as the model's view of it, the application has no line types, and a plan's contour stays as it is.
class CModelServices {
 public:
  virtual ~CModelServices() = default;

  // The host through which the project makes, reads and writes its drawing windows; null while there is none.
  virtual CDrawingWndHost* DrawingWndHost();
  // The model's view of a drawing window, which the object lists of the binary files hand over as a CDrawingWnd
  // that the model cannot see into; never called with a null window.
  virtual CDrawingWndModel* WindowModel(CDrawingWnd* window);
  // The application's list of named line types; null while it has none.
  virtual DrawingTables* ApplicationLineTypes();
  // Makes the plan's contour the bounding rectangle of its structural members; the structural layer knows them.
  virtual void ComputeBuildingContour(CDrawingWndModel* window);
};

// The installed services, or the defaults.
CModelServices& ModelServices();
// Installs the model's services (not owned); null puts the defaults back.
void SetModelServices(CModelServices* services);
