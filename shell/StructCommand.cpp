// The structural-menu dispatcher: its table of items, the providers registered for them, the guard of the detail
// drawings, the selection rule of the reports and the column flag items.
#include "shell/StructCommand.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "foundation/LinkedList.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "model/PtrVector.h"
#include "model/UndoRecords.h"
#include "resources/shell.h"
#include "shell/ChildFrame.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"

namespace {

using K = StructItemKind;
using P = StructParent;

constexpr uint32_t kAllAnalysisFlags = STRUCT_REDRAW_STOREYS | STRUCT_CHECK_MODEL | STRUCT_CONFIRM;
constexpr int32_t kUpperNodeFree = static_cast<int32_t>(OPTION_UPPER_NODE_FREE);
constexpr int32_t kShortColumn = static_cast<int32_t>(OPTION_SHORTCOL);

// Every item of the structural menus, in the order of the menus. A row's provider knows what the item opens or
// runs; the row says only what the dispatcher itself does with it.
constexpr StructItem kItems[] = {
    // "&Bildirim": the project sheets, the design parameters and the declaration tables
    {11710, K::Action, P::Frame, {0, 0}, 0, 0},            // "&Proje Genel"
    {12320, K::Action, P::Frame, {0, 0}, 0, 0},            // "&Döşeme Parametreleri"
    {12300, K::Action, P::Frame, {0, 0}, 0, 0},            // "&Kiriş Parametreleri"
    {12360, K::Action, P::Frame, {0, 0}, 0, 0},            // "&Nervür-Kaset Parametreleri"
    {12280, K::Action, P::Frame, {0, 0}, 0, 0},            // "K&olon Parametreleri"
    {12290, K::Action, P::Frame, {0, 0}, 0, 0},            // "&Panel Parametreleri"
    {12350, K::Action, P::Frame, {0, 0}, 0, 0},            // "&Sürekli Temel Parametreleri"
    {12340, K::Action, P::Frame, {0, 0}, 0, 0},            // "&Tekil Temel Parametreleri"
    {12310, K::Action, P::Frame, {0, 0}, 0, 0},            // "&Bağ Kirişi Parametreleri"
    {12330, K::Action, P::Frame, {0, 0}, 0, 0},            // "&Radye Döşeme Parametreleri"
    {14365, K::Action, P::Window, {0, 0}, 0, 0},           // "&Aks Bildirim"
    {14369, K::Action, P::Window, {0, 0}, 0, 0},           // "&Kolon Bildirim"
    {14368, K::Action, P::Window, {0, 0}, KIND_BEAM, 0},   // "K&iriş Bildirim"
    {14371, K::Action, P::Window, {0, 0}, KIND_PANEL, 0},  // "&Panel Bildirim"
    {14370, K::Action, P::Window, {0, 0}, 0, 0},           // "&Bağ Kiriş Bildirim"
    {14366, K::Action, P::Window, {0, 0}, 0, 0},           // "&Tekil Temel Bildirim"
    {14367, K::Action, P::Window, {0, 0}, 0, 0},           // "&Sürekli Temel Bildirim"
    // "D&eğiştir"
    {12010, K::ColumnFlag, P::Window, {0, 0}, kUpperNodeFree, 0},  // "&Üstü Serbest Kolonlar"
    {12020, K::ColumnFlag, P::Window, {0, 0}, kShortColumn, 0},    // "K&ısa Kolonlar"
    // "&3 Boyut" and "Ana&liz"
    {11830, K::Action, P::Frame, {0, 0}, 0, 0},                      // "&Taşıyıcı Sistem"
    {11740, K::Action, P::Frame, {0, 0}, 0, kAllAnalysisFlags},      // "&Yük Analizi"
    {11750, K::Action, P::Frame, {0, 0}, 0, kAllAnalysisFlags},      // "&Deprem Kuvvetleri Analizi"
    {11730, K::Action, P::Frame, {0, 0}, 0, 0},                      // "&Kat Parametreleri"
    {11800, K::Action, P::Frame, {0, 0}, 0, 0},                      // "D&öşeme analizi"
    {11770, K::Action, P::Frame, {0, 0}, 0, kAllAnalysisFlags},      // "&3B Çerçeve Analizi"
    {11780, K::Action, P::Frame, {0, 0}, 0, STRUCT_REDRAW_STOREYS},  // "&Temel analizi"
    {11790, K::Action, P::Frame, {0, 0}, 0, STRUCT_REDRAW_STOREYS},  // "&Radye Döşeme analizi"
    {11840, K::Action, P::Frame, {0, 0}, 0, 0},                      // "Dö&şeme kuvvetleri"
    {11820, K::Action, P::Frame, {0, 0}, 0, 0},                      // "K&iriş Yükleri"
    {11810, K::Action, P::Frame, {0, 0}, 0, 0},                      // "T&ekil temel deplasmanları"
    {11760, K::Action, P::Frame, {0, 0}, 0, 0},                      // "Analiz&+Betonarme"
    // "Be&tonarme"
    {12420, K::Action, P::Window, {0, 0}, 1, 0},  // "&Döşeme Donatıları", slabs
    {12370, K::Action, P::Window, {0, 0}, 0, 0},  // "&Kiriş Donatıları"
    {12440, K::Action, P::Window, {0, 0}, 1, 0},  // "&Nervür Donatıları", ribbed
    {12450, K::Action, P::Window, {0, 0}, 2, 0},  // "K&aset Donatıları", waffle
    {12390, K::Action, P::Window, {0, 0}, 0, 0},  // "K&olon Donatıları"
    {12460, K::Action, P::Window, {0, 0}, 0, 0},  // "&Panel Donatıları"
    {12400, K::Action, P::Window, {0, 0}, 0, 0},  // "S&ürekli Temel Donatıları"
    {12410, K::Action, P::Window, {0, 0}, 0, 0},  // "&Tekil Temel Donatıları"
    {12380, K::Action, P::Window, {0, 0}, 0, 0},  // "&Bağ Kirişi Donatıları"
    {12430, K::Action, P::Window, {0, 0}, 2, 0},  // "&Radye Döşeme Donatıları", rafts
    {11720, K::Action, P::Frame, {0, 0}, 0, 0},   // "Donat&ı Seçimi"
    // "Ç&izim"
    {11990, K::Action, P::Window, {0, 0}, 0, 0},                       // "&Kalıp Planı"
    {11880, K::Action, P::Window, {0, 0}, 0, 0},                       // "K&olon Aplikasyon Planı"
    {11950, K::Guarded, P::Window, {KIND_PANEL, 0}, 0, 0},             // "&Perde Detayları"
    {11900, K::Guarded, P::Window, {KIND_COLUMN, 0}, 0, 0},            // "Ko&lon Düşey Açılımları"
    {11890, K::Guarded, P::Window, {KIND_BEAM, 0}, 0, 0},              // "K&iriş Açılımları"
    {40013, K::Guarded, P::Window, {KIND_BEAM, 0}, 0, 0},              // "Kiri&ş Mesnet Detayları"
    {11960, K::Guarded, P::Window, {38, 0}, 0, 0},                     // "&Nervür Açılımları"
    {11970, K::Guarded, P::Window, {39, 0}, 0, 0},                     // "Ka&set Açılımları"
    {12000, K::Action, P::Window, {0, 0}, 0, 0},                       // "&Temel Aplikasyon Planı"
    {11980, K::Guarded, P::Window, {KIND_STRIP_FOUNDATION, 0}, 0, 0},  // "S&ürekli Temel Açılımları"
    {11940, K::Guarded, P::Window, {KIND_SINGLE_FOOTING, 0}, 0, 0},    // "T&ekil Temel Detayları"
    {11930, K::Guarded, P::Window, {KIND_TIE_BEAM, 0}, 0, 0},          // "Ba&ğ Kirişi Açılımları"
    {11910, K::Guarded, P::Window, {KIND_COLUMN, 0}, 0, 0},            // "Kolon&-Kiriş Birleşim Yatay Kesidi"
    {11850, K::Action, P::Frame, {0, 0}, 0, 0},                        // "A&çılım Ayarları"
    {11860, K::Action, P::Frame, {0, 0}, 0, 0},                        // "Plan Aya&rları"
    {11870, K::Action, P::Frame, {0, 0}, 0, 0},                        // "Plan &Ölçülendirme Ayarları"
    // "&Rapor"
    {12100, K::Report, P::Frame, {KIND_SLAB, 0}, 0, 0},              // "&Döşeme Betonarme"
    {12130, K::Report, P::Frame, {KIND_BEAM, 0}, 0, 0},              // "&Kiriş Yükleri"
    {12140, K::Report, P::Frame, {KIND_BEAM, 0}, 0, 0},              // "K&iriş Donatıları"
    {40014, K::Report, P::Frame, {38, 39}, 0, 0},                    // "Nerv&ür-Kaset Kirişi Yük Analizi"
    {12110, K::Report, P::Frame, {38, 0}, 30, 0},                    // "&Nervür"
    {12120, K::Report, P::Frame, {39, 0}, 40, 0},                    // "K&aset"
    {12160, K::Report, P::Frame, {KIND_COLUMN, 0}, 0, 0},            // "K&olon Betonarme"
    {12150, K::Report, P::Frame, {KIND_PANEL, 0}, 0, 0},             // "&Panel Betonarme"
    {12180, K::Report, P::Frame, {KIND_STRIP_FOUNDATION, 0}, 0, 0},  // "&Sürekli Temel Donatıları"
    {12190, K::Report, P::Frame, {KIND_SINGLE_FOOTING, 0}, 0, 0},    // "&Tekil Temel"
    {12200, K::Report, P::Frame, {KIND_TIE_BEAM, 0}, 0, 0},          // "&Bağ Kiriş Donatıları"
    {12170, K::Report, P::Frame, {KIND_RAFT_SLAB, 0}, 0, 0},         // "&Radye"
    {12030, K::Report, P::Frame, {0, 0}, 0, 0},                      // "Dinamik Anali&z"
    {12040, K::Report, P::Frame, {0, 0}, 0, 0},                      // "Kat &Genel Bilgileri"
    {12050, K::Report, P::Frame, {0, 0}, 0, 0},                      // "Katlara Etkiyen &Yatay Yükler"
    {12060, K::Report, P::Frame, {0, 0}, 0, 0},                      // "Kat D&eplasmanları"
    {12070, K::Report, P::Frame, {0, 0}, 0, 0},                      // "Yapı &Uzay Çerçeve Elemanları"
    {12080, K::Report, P::Frame, {0, 0}, 0, 0},                      // "U&ç Kuvvetleri"
    {12090, K::Report, P::Frame, {0, 0}, 0, 0},                      // "Dü&ğüm Noktası Deplasmanları"
    {12220, K::Report, P::Frame, {0, 0}, 0, 0},                      // "&Deprem Yönetmeliği Genel Raporu"
    {40015, K::Report, P::Frame, {0, 0}, 0, 0},                      // "&A2 - A3 Düzensizliği Kontrolü"
    {12230, K::Report, P::Frame, {KIND_COLUMN, 0}, 0, 0},            // "D&eprem Yönetmeliği Kolon Raporu"
    {12240, K::Report, P::Frame, {KIND_BEAM, 0}, 0, 0},              // "De&prem Yönetmeliği Kiriş Raporu"
    {12260, K::Report, P::Frame, {KIND_COLUMN, 0}, 0, 0},            // "&Kolon Kiriş Birleşim Kesme Güvenliği"
    {12250, K::Report, P::Frame, {KIND_PANEL, 0}, 0, 0},             // no menu item
    {12210, K::Action, P::Frame, {0, 0}, 0, 0},                      // "&Metraj"
    {12270, K::Action, P::Frame, {0, 0}, 0, 0},                      // "Seçme&li Raporlar"
};

// The undo text of each column flag item.
UINT ColumnFlagUndoText(UINT menuId) {
  return menuId == ID_FREE_TOP_COLUMNS ? IDS_UNDO_FREE_TOP_COLUMNS : IDS_UNDO_SHORT_COLUMNS;
}

std::map<UINT, CStructuralAction*>& Providers() {
  static std::map<UINT, CStructuralAction*> providers;
  return providers;
}

CStructCommandServices g_defaultStructCommandServices;
CStructCommandServices* g_structCommandServices = nullptr;

}  // namespace

void CStructuralAction::Run(const StructuralCall&) {}

bool CStructuralAction::AskColumnFlag(CWnd*, bool*) { return false; }

void RegisterStructuralAction(UINT menuId, CStructuralAction* action) {
  if (!CStructCommand::FindItem(menuId)) return;
  if (action)
    Providers()[menuId] = action;
  else
    Providers().erase(menuId);
}

void UnregisterStructuralAction(UINT menuId) { Providers().erase(menuId); }

CStructuralAction* FindStructuralAction(UINT menuId) {
  const auto found = Providers().find(menuId);
  return found == Providers().end() ? nullptr : found->second;
}

int32_t CStructCommandServices::DesignKind(const CDrawObject* object) { return object ? object->GetKind() : 0; }

CStructCommandServices& StructCommandServices() {
  return g_structCommandServices ? *g_structCommandServices : g_defaultStructCommandServices;
}

void SetStructCommandServices(CStructCommandServices* services) { g_structCommandServices = services; }

const StructItem* CStructCommand::FindItem(UINT menuId) {
  const auto found = std::find_if(std::begin(kItems), std::end(kItems),
                                  [menuId](const StructItem& item) { return item.id == menuId; });
  return found == std::end(kItems) ? nullptr : found;
}

bool CStructCommand::IsProvided(UINT menuId) { return FindItem(menuId) && FindStructuralAction(menuId); }

bool CStructCommand::IsKindSelected(int32_t kind) const {
  m_window->CollectSelection();
  bool found = false;
  ForEachListItem<CDrawObject>(&m_window->GetSelectedObjects(), [&](CDrawObject* object) {
    if (!found && StructCommandServices().DesignKind(object) == kind) found = true;
  });
  return found;
}

void CStructCommand::Run() {
  const StructItem* item = FindItem(m_menuId);
  CStructuralAction* action = FindStructuralAction(m_menuId);
  if (!item || !action || !m_window) return;
  if (item->kind == StructItemKind::ColumnFlag) {
    RunColumnFlag(*item, *action);
    return;
  }
  CWnd* parent = m_window;
  if (item->parent == StructParent::Frame) {
    CMainFrame* frame = GetProgramMainFrame();
    if (frame) parent = frame;
  }
  StructuralCall call{item, m_window, parent, false};
  if (item->kind == StructItemKind::Guarded && g_designSettings && g_designSettings->m_detailDrawing.m_selectedOnly &&
      !IsKindSelected(item->kinds[0])) {
    ShowMessageByIdFor(m_window->m_hWnd, IDS_NO_SELECTED_MEMBER, MB_OK);
    return;
  }
  if (item->kind == StructItemKind::Report)
    for (int32_t kind : item->kinds)
      if (kind != 0 && IsKindSelected(kind)) {
        call.selectedMembersOnly = true;
        break;
      }
  action->Run(call);
}

// The raw kind counts here, not the design kind: a column acting as a panel is still a column to these flags.
void CStructCommand::RunColumnFlag(const StructItem& item, CStructuralAction& action) {
  CDrawingWnd* window = m_window;
  if (window->IsFreeDrawing()) return;
  int32_t selected = 0;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() == KIND_COLUMN && object->HasStatus(OBJECT_SELECTED)) ++selected;
  });
  if (selected == 0) {
    ShowMessageById(IDS_SELECT_A_COLUMN, MB_OK | MB_ICONINFORMATION);
    return;
  }
  bool value = true;
  if (!action.AskColumnFlag(window, &value)) return;
  const UINT undoText = ColumnFlagUndoText(item.id);
  const auto bit = static_cast<uint32_t>(item.argument);
  window->TruncateRedo();
  window->PushUndo(new CUndoMessage(undoText));
  CPtrVector copies;
  copies.Init();
  window->BeginDraw();
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() != KIND_COLUMN || !object->HasStatus(OBJECT_SELECTED)) return;
    copies.Add(object->Clone());
    object->SetOptionFlags(bit, value);
    object->Deselect(true);
  });
  window->EndDraw();
  window->PushUndo(new CUndoObjectEdit(copies));
  window->PushUndo(new CUndoMessage(undoText));
  window->GroupUndo(3);
}
