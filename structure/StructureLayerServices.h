// The services the structure layer supplies to the layers below it, installed with those of the layers below.
#pragma once

#include "commands/StructureServices.h"
#include "shell/ShellLayerServices.h"
#include "shell/StructCommand.h"
#include "shell/WindowSketchMode.h"

// The main frame's command-bar services, with the architectural edition's commands left off the toolbars built
// with shared images and out of the customization catalogue.
class CStructureBarServices : public CMainFrameBarServices {
 public:
  BOOL IsCommandLeftOut(UINT command) override;
};

// What the command framework asks of the structural elements: the effective kind of a member.
class CStructureCommandServices : public CStructureServices {
 public:
  int32_t EffectiveKind(const CDrawObject* object) override;
  CDrawObject* CreatePolygonColumn(CDrawingWnd* window, const Point2D& origin,
                                   const std::vector<Point2D>& corners) override;
  void RunAxisBorderDialog(CDrawingWnd* window) override;
  void RunAxisDefineDialog(CDrawingWnd* window) override;
  void ComputeBuildingContour(CDrawingWnd* window) override;
  CDrawObject* FirstSpan(CDrawObject* member) override;
  CDrawObject* AdjacentSpan(CDrawObject* member, int32_t end) override;
  std::vector<Line2D> SlabDesignAxes(const CDrawObject* slab) override;
};

// What the model asks of the structural elements, over the shell's answers: the building contour of a plan.
class CStructureModelServices : public CShellModelServices {
 public:
  void ComputeBuildingContour(CDrawingWndModel* window) override;
};

// The drawing windows' sketch mode and the commands it leaves available.
class CStructureSketchServices : public CSketchServices {
 public:
  CWindowSketchMode* CreateSketchMode(CDrawingWnd* window) override;
  bool IsSketchCommand(UINT command) override;
};

// What the structural-menu dispatcher asks of the structural elements: the design kind of a member.
class CStructureMenuServices : public CStructCommandServices {
 public:
  int32_t DesignKind(const CDrawObject* object) override;
};

// The structural-menu items of the structural elements: the members' declaration tables ("&Kolon Bildirim" ...
// "&Tekil Temel Bildirim") and the question of "K&ısa Kolonlar".
class CStructureStructuralActions : public CStructuralAction {
 public:
  void Run(const StructuralCall& call) override;
  bool AskColumnFlag(CWnd* parent, bool* value) override;
};

// Installs the command layer's services and everything under them (InstallCommandsLayerServices), then the
// structure layer's: the command bars', the command framework's and the sketch mode's, with the layer's object
// classes registered by kind.
void InstallStructureLayerServices();
// Takes them down again, the command layer's and those below last.
void RemoveStructureLayerServices();
