// The report layer's part of the program's wiring: the items of the "&Rapor" menu it provides, and the report
// viewer's place.
#pragma once

#include "shell/StructCommand.h"

// The items of the "&Rapor" menu: "Seçme&li Raporlar" opens dialog 13550; every section item makes a report of its
// one section, of the selected members when the dispatcher found one of the section's kind selected.
class CReportStructuralActions : public CStructuralAction {
 public:
  void Run(const StructuralCall& call) override;
  // The section a menu item writes, or -1 for an id that is no section item.
  static int32_t SectionOfItem(UINT menuId);
};

// The report items in the dispatcher (only those whose section the program can write, and "&Metraj"), or taken out
// again.
void RegisterReportActions(bool on);
// Maps the viewer's name "orvrpt2" to the viewer built beside the running program, unless ORV_PROGRAM_ORVRPT2 names
// another; off forgets the mapping.
void MapReportViewer(bool on);
// Installs the detail-drawing layer's services and everything under them, then the report items, the command
// "QREPORT" and the viewer.
void InstallReportsLayerServices();
// Takes them down again, the report items first, the detail-drawing layer's and those below last.
void RemoveReportsLayerServices();
