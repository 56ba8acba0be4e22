// The services the drafting layer supplies to the layers below it, installed with those of the layers below.
#include "drafting/DraftingLayerServices.h"

#include "drafting/Arc.h"
#include "drafting/BitmapObject.h"
#include "drafting/Block.h"
#include "drafting/Circle.h"
#include "drafting/Curve.h"
#include "drafting/Dib.h"
#include "drafting/Dimension.h"
#include "drafting/DraftingEditSheets.h"
#include "drafting/DrawingLimitsDlg.h"
#include "drafting/ElevationMark.h"
#include "drafting/FontDlg.h"
#include "drafting/FreehandLine.h"
#include "drafting/Hatch.h"
#include "drafting/HatchOptionsDlg.h"
#include "drafting/Label.h"
#include "drafting/LibraryBlock.h"
#include "drafting/LibraryElement.h"
#include "drafting/Line.h"
#include "drafting/SectionElevationMark.h"
#include "drafting/Text.h"
#include "shell/DrawingWnd.h"
#include "structure/StructureLayerServices.h"
#include "ui/FilePreviewCtrl.h"

namespace {
// Hands the drafting layer's dialogs, preview pictures and library elements to the code beneath it
// through one shared object, and switches the whole layer on and off. Installing works upwards:
// the structure layer, this object, the class factories, then the edit dialogs. Removing runs the
// same four steps backwards, so nothing is taken away while a later step still builds on it. One
// list of classes serves both directions, with a flag telling adding from removing.
CDraftingLayerServices g_draftingServices;
}  // namespace

bool CDraftingLayerServices::RunFontDialog(CWnd* parent, LOGFONT& font) { return CFontDlg::Run(parent, font); }

bool CDraftingLayerServices::RunHatchDialog(CWnd* parent, bool showColours, int32_t& bitmapId, int32_t& colour,
                                            int32_t& background) {
  return CHatchOptionsDlg::Run(parent, showColours, bitmapId, colour, background);
}

void CDraftingLayerServices::RunDrawingLimitsDialog(CWnd* window) {
  // A window that is null or not a drawing window fails the cast, and no dialog opens.
  auto* drawing = dynamic_cast<CDrawingWnd*>(window);
  if (!drawing) return;
  CDrawingLimitsDlg dialog(drawing);
  DoModalRefocus(dialog);
}

std::unique_ptr<CPreviewPicture> CDraftingLayerServices::MakePreviewPicture() { return MakeDibPreviewPicture(); }

CLibraryElement* CDraftingLayerServices::LoadLibraryElement(LPCSTR path, LPCSTR fileName, LPCSTR groupName) {
  auto element = std::make_unique<CLibraryElement>();
  // On a failed load the unique_ptr frees the element and the caller gets null.
  if (!element->Load(path)) return nullptr;
  element->SetFileName(fileName);
  element->SetGroupName(groupName);
  // Ownership passes to the caller here; FreeLibraryElement is the matching delete.
  return element.release();
}

void CDraftingLayerServices::FreeLibraryElement(CLibraryElement* element) { delete element; }

void RegisterDraftingClasses(bool on) {
  // A new drafting class needs its own line here to be registered and taken out with the rest.
  CLine::Register(on);
  CArc::Register(on);
  CCircle::Register(on);
  CCurve::Register(on);
  CFreehandLine::Register(on);
  CBitmapObject::Register(on);
  CBlock::Register(on);
  CText::Register(on);
  CLabel::Register(on);
  CLibraryBlock::Register(on);
  CHatch::Register(on);
  CElevationMark::Register(on);
  CSectionElevationMark::Register(on);
  CDimension::Register(on);
}

void InstallDraftingLayerServices() {
  InstallStructureLayerServices();
  SetDraftingServices(&g_draftingServices);
  RegisterDraftingClasses(true);
  RegisterDraftingEditSheets();
}

void RemoveDraftingLayerServices() {
  UnregisterDraftingEditSheets();
  RegisterDraftingClasses(false);
  SetDraftingServices(nullptr);
  RemoveStructureLayerServices();
}
