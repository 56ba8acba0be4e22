// The drafting layer's services to this one, with their answers until the drafting layer installs its own.
#include "ui/DraftingServices.h"

#include "ui/FilePreviewCtrl.h"

namespace {
CDraftingServices g_defaultServices;
CDraftingServices* g_services = nullptr;
}  // namespace

bool CDraftingServices::RunFontDialog(CWnd*, LOGFONT&) { return false; }

bool CDraftingServices::RunHatchDialog(CWnd*, bool, int32_t&, int32_t&, int32_t&) { return false; }

void CDraftingServices::RunDrawingLimitsDialog(CWnd*) {}

std::unique_ptr<CPreviewPicture> CDraftingServices::MakePreviewPicture() { return nullptr; }

CLibraryElement* CDraftingServices::LoadLibraryElement(LPCSTR, LPCSTR, LPCSTR) { return nullptr; }

void CDraftingServices::FreeLibraryElement(CLibraryElement*) {}

CDraftingServices& DraftingServices() { return g_services ? *g_services : g_defaultServices; }

void SetDraftingServices(CDraftingServices* services) { g_services = services; }
