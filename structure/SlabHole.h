// The slab hole: a closed polygon that cuts an opening out of the one slab it belongs to.
#pragma once

#include <cstdint>

#include "model/DrawObject.h"

class CBinaryFile;
class CGpdFile;

class CSlabHole : public CDrawObject {
 public:
  // A new hole with two points and no handle; the creating command sets its points and its slab.
  explicit CSlabHole(CDrawingWndModel* window);
  // The load constructor: the base record alone.
  CSlabHole(CBinaryFile& stream, CDrawingWndModel* window);

  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind);
  static CDrawObject* Make(CDrawingWndModel* window, int32_t kind);
  static CDrawObject* ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t kind, int32_t subtype);
  static void Register();
  static void Unregister();

  // Leaves the child list of its parent 0, or enters it. Other objects with one parent share the pair.
  static void DetachFromFirstParent(CDrawObject* object);
  static void ConnectToFirstParent(CDrawObject* object);

  void Detach() override { DetachFromFirstParent(this); }
  void Connect() override { ConnectToFirstParent(this); }
  void Draw() override;
  void DrawPreview() override;
  void DrawGrips() override;
  CDrawObject* Clone() const override;
  void Write(CBinaryFile* binary, CGpdFile* gpd) override;

  // A side face for every edge of the closed polygon between the two levels; the slab's section faces call it.
  void BuildSideFaces(CFaceList* list, double bottom, double top) const;

 private:
  void DrawEdges();
};
