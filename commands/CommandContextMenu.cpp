// The context menu of the running command: the object under the mouse selected, then the command's first item, the
// general items, the items of the object and of its kind, and the command's own.
#include "commands/Command.h"
#include "foundation/LinkedList.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "shell/OrvApp.h"

namespace {

// One item: the main frame's command and the string-table entry of its text.
struct MenuItem {
  UINT command;
  UINT text;
};
constexpr MenuItem kSeparator = {0, 0};

// The command's first item.
constexpr MenuItem kCancel = {ID_CANCEL_COMMAND, 57810};      // "İptal"
constexpr MenuItem kRepeatLast = {ID_REPEAT_COMMAND, 57811};  // "Son Komutu Tekrarla"

// The general items, shown over no object, a slab or a hatch; the conditional ones are added in their place.
constexpr MenuItem kZoomItems[] = {
    {13020, 57752},  // "Zoom Pencere"
    {13040, 57753},  // "Zoom Geri"
    {13030, 57754},  // "Zoom Sınırlar"
    {11170, 57755},  // "Izgaraya Kilitlen"
};
constexpr MenuItem kSelectItems[] = {
    {ID_SELECT_ALL, 57757},   // "Hepsini Seç"
    {ID_SELECT_NONE, 57758},  // "Hiçbirisini Seçme"
};
constexpr MenuItem kUndo = {13600, 57778};       // "Undo"
constexpr MenuItem kRedo = {13610, 57779};       // "Redo"
constexpr MenuItem kLocalUndo = {11540, 57825};  // "Lokal Undo"
constexpr MenuItem kLayers = {13130, 57823};     // "Katman Ayarları"
constexpr MenuItem kPaste = {12540, 57773};      // "Yapıştır"
constexpr MenuItem kNodeSnap = {11340, 57756};   // "D.N. Kilitlen"
constexpr UINT kSnapMenuText = 57764;            // "Yakalama"
constexpr MenuItem kSnapItems[] = {
    {11250, 57765},  // "Orta Nokta"
    {11280, 57766},  // "En Yakın Nokta"
    {11260, 57767},  // "Uç Nokta"
    {11270, 57768},  // "Kesişim"
};
constexpr UINT kReferenceMenuText = 57771;  // "Referans"
constexpr MenuItem kReferenceItems[] = {
    {13450, 57769},  // "Dik Referans"
    {13460, 57770},  // "Paralel Referans"
};

// The items of any object; the kind's items go after the node move, and "Özellikler" closes them.
constexpr MenuItem kObjectItems[] = {
    {13190, 57759},                  // "Taşı"
    {13260, 57760},                  // "Sil"
    {14360, 57762},                  // "Zoom Seçim"
    {13070, 57772},                  // "Objeden Ayarları Al"
    {14290, 57775},                  // "Obje Katmanı Değiştir"
    {12490, 57774},                  // "Kopyala"
    kSeparator,     {12610, 57761},  // "D.N. Taşı"
};
constexpr MenuItem kProperties = {13470, 57776};  // "Özellikler"

// The drawing command of each kind, by kind code; lights and curves choose by their type below. Walls and their
// slab edges share one text, as do the three slab-edge kinds.
struct KindItems {
  int32_t kind;
  MenuItem items[4];  // an empty entry {0, 0} ends the list; a separator between items is {0, 1}
};
constexpr MenuItem kItemSeparator = {0, 1};
constexpr KindItems kKindItems[] = {
    {KIND_WALL, {{14100, 57780}}},  // "Duvar Çiz"
    {KIND_TEXT, {{12980, 57781}}},  // "Yazı Yaz"
    // "Kolon Boyutlarını Değiştir", "Kolon Trimle", then "Kolon Çiz" apart.
    {KIND_COLUMN, {{11640, 57782}, {14260, 57783}, kItemSeparator, {12820, 57784}}},
    {KIND_BEAM, {{12910, 57785}}},                    // "Kiriş Çiz"
    {KIND_AXIS, {{12590, 57786}}},                    // "Aks Çiz"
    {KIND_SLAB, {{12570, 57787}}},                    // "Döşeme Çiz"
    {KIND_LINE, {{12930, 57788}}},                    // "Çizgi Çiz"
    {KIND_ARC, {{12960, 57789}}},                     // "Yay Çiz"
    {KIND_CIRCLE, {{12950, 57790}}},                  // "Daire Çiz"
    {KIND_HATCH, {{13400, 57791}}},                   // "Tarama Çiz"
    {KIND_STRIP_FOUNDATION, {{12690, 57792}}},        // "Sürekli Temel Çiz"
    {KIND_SLAB_HOLE, {{13110, 57793}}},               // "Döşeme Boşluğu Çiz"
    {KIND_LIBRARY_BLOCK, {{12990, 57794}}},           // "Kütüphane Çiz"
    {KIND_TIE_BEAM, {{14170, 57795}}},                // "Bağ Kirişi Çiz"
    {KIND_PANEL, {{13810, 57796}}},                   // "Panel Çiz"
    {KIND_DOOR_WINDOW, {{12770, 57797}}},             // "Kapı/Pencere Çiz"
    {KIND_ROOF, {{14050, 57798}}},                    // "Çatı Çiz"
    {KIND_DIMENSION_INSIDE, {{13270, 57799}}},        // "İç Ölçülendirme Çiz"
    {KIND_DIMENSION_OUTSIDE, {{13290, 57800}}},       // "Dış Ölçülendirme Çiz"
    {KIND_DIMENSION_FREE, {{13300, 57801}}},          // "Serbest Ölçülendirme Çiz"
    {KIND_SECTION_ELEVATION_MARK, {{13380, 57802}}},  // "Kesit Kot Çiz"
    {KIND_ELEVATION_MARK, {{12760, 57803}}},          // "Kot Çiz"
    {KIND_SINGLE_FOOTING, {{12710, 57804}}},          // "Tekil Temel Çiz"
    {KIND_CAMPATH, {{13560, 57809}}},             // "Kamera Yolu Tanımla"
    {KIND_LABEL, {{12780, 57812}}},                   // "Etiket Çiz"
    {KIND_ROOF_PLANE, {{14070, 57813}}},              // "Çatı Yüzeyi Çiz"
    {KIND_BITMAP, {{13710, 57814}}},                  // "Bitmap Çiz"
    {KIND_BLOCK, {{13700, 57815}}},                   // "Obje Parçala"
    {KIND_LOAD, {{14230, 57816}, {14240, 57817}}},    // "Noktasal Yük Çiz", "Çizgisel Yük Çiz"
    {KIND_STAIR, {{13830, 57818}}},                   // "Merdiven Çiz"
    {KIND_FREEHAND_LINE, {{14330, 57834}}},           // "Serbest Çizgi Çiz"
    {KIND_ARCH_SLAB_EDGE, {{14350, 57763}}},          // "Döşeme Kenarı Çiz"
    {KIND_STRUCT_SLAB_EDGE, {{14350, 57763}}},
    {KIND_RAFT_SLAB_EDGE, {{14350, 57763}}},
};
// Lights of types 1 to 4 and curves of types 100 to 103.
constexpr MenuItem kLightItems[] = {
    {13480, 57805},  // "Noktasal Işık Kaynağı Tanımla"
    {13490, 57806},  // "Yönlendirilmiş Işık Kaynağı Tanımla"
    {13500, 57807},  // "Spot Işık Kaynağı Tanımla"
    {13510, 57808},  // "Kamera Tanımla"
};
constexpr MenuItem kCurveItems[] = {
    {13990, 57819},  // "Bezier Eğrisi Çiz"
    {14000, 57820},  // "NURBS Eğrisi Çiz"
    {14010, 57821},  // "Kapalı Bezier Eğrisi Çiz"
    {14020, 57822},  // "Kapalı NURBS Eğrisi Çiz"
};
constexpr int32_t kFirstCurveType = 100;

void AddItem(CDrawingWnd* window, const MenuItem& item) {
  if (item.command == 0)
    window->AddContextSeparator();
  else
    window->AddContextMenuItem(item.command, item.text);
}

template <size_t N>
void AddItems(CDrawingWnd* window, const MenuItem (&items)[N]) {
  for (const MenuItem& item : items) AddItem(window, item);
}

template <size_t N>
HMENU MakeSubmenu(const MenuItem (&items)[N]) {
  HMENU menu = ::CreatePopupMenu();
  char text[SHORT_STRING_SIZE];
  for (const MenuItem& item : items) {
    LoadStringTo(item.text, text);
    ::AppendMenuA(menu, MF_STRING, item.command, text);
  }
  return menu;
}

// Lights and curves answer their type under these keys.
template <size_t N>
void AddTypedItem(CDrawingWnd* window, CDrawObject* object, const char* key, int32_t first,
                  const MenuItem (&items)[N]) {
  const auto index = static_cast<int32_t>(object->GetMeasureField(key)) - first;
  if (index >= 0 && index < static_cast<int32_t>(N)) AddItem(window, items[index]);
}

}  // namespace

void CCommand::AddObjectMenuItems(CDrawObject* object) {
  if (!m_window || !object) return;
  const int32_t kind = object->GetKind();
  m_window->AddContextSeparator();
  if (kind == KIND_LS) {
    AddTypedItem(m_window, object, "TYPE", 1, kLightItems);
    return;
  }
  if (kind == KIND_CURVE) {
    AddTypedItem(m_window, object, "CURVETYPE", kFirstCurveType, kCurveItems);
    return;
  }
  for (const KindItems& row : kKindItems) {
    if (row.kind != kind) continue;
    for (const MenuItem& item : row.items) {
      if (item.command == 0 && item.text == 0) break;
      AddItem(m_window, item);
    }
    return;
  }
}

void CCommand::ShowContextMenu() {
  if (!m_window) return;
  CDrawingWnd* window = m_window;
  window->NewContextMenu();

  CDrawObject* object = window->PickObject(window->ClientToWorld(window->m_lastMouse.x, window->m_lastMouse.y));
  if (object && object->HasStatus(OBJECT_HIDDEN)) object = nullptr;
  if (object) {
    window->BeginDraw();
    if (!IsKeyDown(VK_SHIFT)) window->ClearSelection();
    object->Select();
    if (!IsKeyDown(VK_CONTROL)) {
      // A beam's chain joins the selection once chains can be walked; until then the clicked span stands alone.
      if (object->GetKind() == KIND_STRIP_FOUNDATION) SelectFoundationChain(object, true);
    }
    window->EndDraw();
  }

  if (!IsBaseCommand())
    AddItem(window, kCancel);
  else if (window->m_lastCommandId != 0)
    AddItem(window, kRepeatLast);
  window->AddContextSeparator();

  const int32_t kind = object ? object->GetKind() : KIND_NONE;
  if (!object || kind == KIND_SLAB || kind == KIND_HATCH) {
    AddItems(window, kZoomItems);
    window->AddContextSeparator();
    AddItems(window, kSelectItems);
    window->AddContextSeparator();
    AddItem(window, kUndo);
    AddItem(window, kRedo);
    if (m_localUndo) AddItem(window, kLocalUndo);
    window->AddContextSeparator();
    if (IsBaseCommand()) AddItem(window, kLayers);
    if (g_app && g_app->copyBuffer && g_app->copyBuffer->GetCount() > 0) AddItem(window, kPaste);
    AddItem(window, kNodeSnap);
    window->AddContextSeparator();
    window->AddContextSubmenu(MakeSubmenu(kSnapItems), kSnapMenuText);
    window->AddContextSubmenu(MakeSubmenu(kReferenceItems), kReferenceMenuText);
  }
  if (object) {
    AddItems(window, kObjectItems);
    AddObjectMenuItems(object);
    window->AddContextSeparator();
    AddItem(window, kProperties);
  }
  AddContextMenuItems();
  window->ShowContextMenuPopup();
}
