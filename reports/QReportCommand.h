// "QREPORT": the architectural quick quantity report of the active plan: interior plaster, ceiling plaster and the
// walls grouped by thickness, with the door and window deductions, written in one go for the report viewer.
#pragma once

#include <memory>

#include "commands/Command.h"
#include "reports/ReportStream.h"

class CDrawObject;

// One table row.
struct QuickReportRow {
  char text1[255] = {};
  char text2[255] = {};
  int32_t count = 0;
  double length = 0;
  double width = 0;
  double height = 0;
  double deduction = 0;
  double addition = 0;
};

class CQReportCommand : public CCommand {
 public:
  CQReportCommand(CDrawingWnd* window, LPCSTR name);

  // Writes the whole report and finishes; an empty window, or a file that cannot be created, leaves the command
  // current.
  void Start() override;

  // The value rounded to 2 decimals as the report shows it: formatted with "%.2f" and read back.
  static double Rounded(double value);

  // The class in the command factory, or taken out again.
  static void Register(bool on);

 private:
  void PrintRow(const QuickReportRow& row);
  void PrintTotalRow(const QuickReportRow& row);
  void PrintTexts(const QuickReportRow& row);
  void PrintAmounts(const QuickReportRow& row);
  void WriteInteriorPlaster(double* deductions, double* additions);
  // Returns the unrounded area of the room's wall faces; adds the rounded areas to `additions`.
  double WriteRoomWalls(const CDrawObject* room, double* additions);
  void WriteRevealRows(const CDrawObject* room);
  void WriteOpeningDeductions(const CDrawObject* wall, double* deductions);
  void WriteFaceRemainder(const CDrawObject* room, double faceArea, double* additions);
  void WriteCeilingPlaster(double* ceiling);
  void WriteWalls();

  std::unique_ptr<CReportStream> m_stream;
};
