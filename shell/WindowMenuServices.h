// The drawing window's menu items whose work lies in the layers above the shell: arcs and circles made into members,
// lines made into a polygon column, the column sizes, the section list and the camera animation.
#pragma once

#include <cstdint>

#include "platform/win32.h"

class CDrawObject;
class CDrawingWnd;

// Each layer that builds one of these derives from the services of the layer below it and installs its own at
// start-up, as the command bars' services are installed (structure/StructureLayerServices.cpp). Until an item is
// provided the window shows it disabled and sending it does nothing; the defaults provide none.
class CWindowMenuServices {
 public:
  virtual ~CWindowMenuServices() = default;

  // Whether the item's work exists: 11460 animation, 11490 to 11510 the conversions into walls, beams and panels,
  // 11610 section, 11620 polygon column, 11640 column sizes.
  virtual bool Provides(UINT command);
  // 11490 to 11510: makes `count` straight members of `kind` (2 walls, 5 beams, 17 panels) along the arc or circle,
  // pushing one undo record per member on the window; returns how many records it pushed.
  virtual int32_t ConvertArcToMembers(CDrawingWnd* window, CDrawObject* arcOrCircle, int32_t kind, int32_t count);
  // 11620: the selected lines that close a polygon become one polygon column.
  virtual void ConvertLinesToPolygonColumn(CDrawingWnd* window);
  // 11640: the selected columns' sizes, in a drawing pass.
  virtual void EditColumnSizes(CDrawingWnd* window);
  // 11610: the section dialog of the window, run modally.
  virtual void RunSectionList(CDrawingWnd* window);
  // 11460: the camera animation dialog of the path, run modally.
  virtual void RunCameraAnimation(CDrawingWnd* window, CDrawObject* cameraPath);
  // "TRIMINT" (14150): asks the shortest piece to leave and splits the window's crossing walls at their crossings,
  // as one undo step. The one-shot command calls it; without the walls' layer it does nothing.
  virtual void SplitCrossingWalls(CDrawingWnd* window);
};

// The installed services, or the defaults.
CWindowMenuServices& WindowMenuServices();
// Installs the services (not owned); null puts the defaults back.
void SetWindowMenuServices(CWindowMenuServices* services);
