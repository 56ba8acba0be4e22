// The services the analysis and design layer supplies to the layers below it, installed with those of the layers
// below.
#pragma once

#include "shell/StructCommand.h"

// The structural-menu items the analysis provides: "Proje Genel" opens the project general parameters sheet, "Kat
// Parametreleri" the storey parameters sheet, and the analysis items run their drivers with the flags the
// dispatcher's table gives them.
class CAnalysisStructuralActions : public CStructuralAction {
 public:
  void Run(const StructuralCall& call) override;
};

// Installs the placement layer's services and everything under them, then the structural-menu items of the analysis
// and of the design.
void InstallAnalysisLayerServices();
// Takes them down again, the placement layer's and those below last.
void RemoveAnalysisLayerServices();
