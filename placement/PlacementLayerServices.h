// The services the placement layer supplies to the layers below it, installed with those of the layers below.
#pragma once

#include <cstdint>

#include "shell/WindowMenuServices.h"

// The drawing window's menu items whose work is placement's: arcs and circles made into walls, beams and panels,
// selected lines made into a polygon column, the column sizes, and crossing walls split.
class CPlacementWindowMenu : public CWindowMenuServices {
 public:
  bool Provides(UINT command) override;
  int32_t ConvertArcToMembers(CDrawingWnd* window, CDrawObject* arcOrCircle, int32_t kind, int32_t count) override;
  void ConvertLinesToPolygonColumn(CDrawingWnd* window) override;
  void EditColumnSizes(CDrawingWnd* window) override;
  void SplitCrossingWalls(CDrawingWnd* window) override;
};

// Installs the architecture layer's services and everything under them (InstallArchitectureLayerServices), then
// registers the placement commands' classes with the command factory and installs the window menu's items.
void InstallPlacementLayerServices();
// Takes them down again: the command classes first, the architecture layer's services and those below last.
void RemovePlacementLayerServices();
