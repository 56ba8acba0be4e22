// The design axes of slabs: "SCONCLINE" draws a design strip across the selected slabs, "SCLEDIT" edits the strip
// nearest a click and "SCLEDIT DEL" deletes it.
#pragma once

#include <cstdint>

#include "commands/Command.h"

class CSlab;
struct CSlabStrip;

// The width of slab over which the strip's bars apply: the widest run of the slab outline's crossings with the line
// across the strip through the middle of its segment, to 0.01 m; 0 when that line crosses no edge.
void ComputeStripWidth(const CSlab& slab, CSlabStrip& strip);

// "SCONCLINE": the slabs are picked first, then the strip's line by two points.
class CSconLineCommand : public CCommand {
 public:
  CSconLineCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void Cancel() override;
  void DrawFeedback() override;
  void OnSelectionDone() override;

 private:
  void AddStrips();
};

// "SCLEDIT" and "SCLEDIT DEL": each click on a slab edits (in the design axis type dialog) or deletes the strip
// nearest the click.
class CSclEditCommand : public CCommand {
 public:
  CSclEditCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;

  void DeleteStrip(int32_t index, CSlab* slab);

  int32_t m_deleteMode = 0;
};
