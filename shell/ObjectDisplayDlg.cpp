// Dialog "Obje Çizim Ayarları": the display switches of one drawing window as a tree of check boxes.
#include "shell/ObjectDisplayDlg.h"

#include <vector>

#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/ChildFrame.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"

namespace {

// One switch of the tree: its byte and its title's string.
struct DisplayItem {
  int32_t flag;
  UINT title;
};

// The object kinds under the root, in the order the tree lists them.
constexpr DisplayItem kKindItems[] = {
    {0, 25230},  // "Duvar"
    {2, 21090},  // "Kolon"
    {3, 16},     // "Kiriş"
    {15, 28},    // "Panel"
    {13, 26},    // "Bağ Kirişi"
    {4, 17},     // "Aks"
    {5, 18},     // "Döşeme"
    {35, 124},   // "Mimari Döşeme Kenarı"
    {36, 125},   // "Statik Döşeme Kenarı"
    {37, 126},   // "Radye Döşeme Kenarı"
    {14, 27},    // "Radye Döşeme"
    {10, 23},    // "Sürekli Temel"
    {23, 36},    // "Tekil Temel"
    {11, 24},    // "Döşeme Boşluğu"
    {12, 25},    // "Kütüphane"
    {32, 45},    // "Merdiven"
    {16, 29},    // "Kapı/Pencere"
    {17, 30},    // "Çatı"
    {27, 40},    // "Çatı Yüzeyi"
    {18, 31},    // "İç Ölçülendirme"
    {19, 32},    // "Dış Ölçülendirme"
    {20, 33},    // "Serbest Ölçülendirme"
    {21, 34},    // "Kesit Kot"
    {22, 35},    // "Kot"
    {24, 37},    // "Işık Kaynağı"
    {25, 38},    // "Kamera Yolu"
    {26, 39},    // "Etiket"
    {28, 41},    // "Bitmap"
    {30, 43},    // "Blok"
    {31, 44},    // "Yük"
    {6, 19},     // "Çizgi"
    {7, 20},     // "Yay"
    {8, 21},     // "Daire"
    {1, 15},     // "Yazı"
    {9, 22},     // "Tarama"
    {29, 42},    // "Donatı"
    {33, 46},    // "Eğri"
    {34, 244},   // "Serbest Çizgi"
};

// The sub-elements, each under the kind of its parent byte, in the order the tree lists them.
struct PartItem {
  int32_t parentFlag;
  DisplayItem item;
};

constexpr PartItem kPartItems[] = {
    {0, {38, 47}},   // "Duvar Taraması"
    {0, {39, 106}},  // "Duvar Sıvası"
    {2, {41, 49}},   // "Kolon Taraması"
    {2, {42, 71}},   // "Kolon Sıvası"
    {2, {52, 59}},   // "Kolon Adı"
    {2, {53, 60}},   // "Kolon Ölçülendirmesi"
    {15, {43, 50}},  // "Panel Taraması"
    {15, {46, 52}},  // "Panel Adı"
    {15, {47, 54}},  // "Panel Ölçülendirmesi"
    {3, {40, 48}},   // "Kiriş Taraması"
    {3, {44, 51}},   // "Kiriş Adı"
    {3, {45, 53}},   // "Kiriş Ölçülendirmesi"
    {10, {48, 55}},  // "Sürekli Temel Adı"
    {10, {49, 56}},  // "Sürekli Temel Ölçülendirmesi"
    {23, {50, 57}},  // "Tekil Temel Adı"
    {23, {51, 58}},  // "Tekil Temel Ölçülendirmesi"
    {4, {54, 76}},   // "Aks Etiketi"
    {4, {55, 63}},   // "Aks Uzaklığı"
    {4, {56, 64}},   // "Aks İç Çizgisi"
    {5, {57, 77}},   // "Döşeme Yazısı"
    {14, {58, 78}},  // "Radye Döşeme Yazısı"
    {13, {59, 72}},  // "Bağ Kirişi Adı"
    {13, {60, 73}},  // "Bağ Kirişi Ölçülendirmesi"
    {16, {61, 74}},  // "Kapı/Pencere Etiketi"
    {32, {62, 75}},  // "Merdiven Yazısı"
};

// The check-box pictures are 12 pixels wide, magenta transparent.
constexpr int kStateImageWidth = 12;
constexpr COLORREF kStateMask = RGB(255, 0, 255);

// An item's data is its byte plus one; the root's is 0.
DWORD_PTR ItemData(int32_t flag) { return static_cast<DWORD_PTR>(flag) + 1; }

}  // namespace

BEGIN_MESSAGE_MAP(CObjectDisplayDlg, CBaseDialog)
ON_NOTIFY(TVN_ITEMEXPANDINGA, IDC_OBJECT_DISPLAY_TREE, OnItemExpanding)
END_MESSAGE_MAP()

CObjectDisplayDlg::CObjectDisplayDlg(CDrawingWnd* window) : CBaseDialog(window, IDD_OBJECT_DISPLAY), m_window(window) {}

template <typename Visit>
void CObjectDisplayDlg::ForEachByteItem(Visit visit) {
  const HTREEITEM root = m_tree.GetRootItem();
  if (!root) return;
  for (HTREEITEM kind = m_tree.GetChildItem(root); kind; kind = m_tree.GetNextSiblingItem(kind)) {
    for (HTREEITEM part = m_tree.GetChildItem(kind); part; part = m_tree.GetNextSiblingItem(part)) visit(part);
    visit(kind);
  }
}

BOOL CObjectDisplayDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_tree.SubclassDlgItem(IDC_OBJECT_DISPLAY_TREE, this);
  m_tree.CreateImageList(16, 16, 3, 1, IDI_OBJECT_TREE_ROOT);
  for (UINT icon : {IDI_OBJECT_TREE_ROOT, IDI_OBJECT_TREE_KIND, IDI_OBJECT_TREE_PART}) m_tree.AddIcon(icon);
  m_tree.AttachImageList();
  m_tree.CreateStateImageList(IDB_CHECK_STATES, kStateImageWidth, kStateMask);
  m_tree.EnableCheckBoxes();

  const HTREEITEM root = m_tree.InsertItem(TVI_ROOT, IDS_OBJECT_DISPLAY_ROOT, IDI_OBJECT_TREE_ROOT, 0);
  std::vector<std::pair<int32_t, HTREEITEM>> kinds;
  for (const DisplayItem& kind : kKindItems)
    kinds.emplace_back(kind.flag, m_tree.InsertItem(root, kind.title, IDI_OBJECT_TREE_KIND, ItemData(kind.flag)));
  for (const PartItem& part : kPartItems)
    for (const auto& [flag, item] : kinds)
      if (flag == part.parentFlag)
        m_tree.InsertItem(item, part.item.title, IDI_OBJECT_TREE_PART, ItemData(part.item.flag));

  const auto& flags = m_window->m_displayFlags.m_flags;
  ForEachByteItem(
      [&](HTREEITEM item) { m_tree.SetCheck(item, flags[static_cast<size_t>(m_tree.GetItemData(item) - 1)] ? 1 : 0); });
  m_tree.ExpandAll();
  m_expanded = true;
  return TRUE;
}

void CObjectDisplayDlg::OnItemExpanding(NMHDR*, LRESULT* result) { *result = m_expanded ? TRUE : FALSE; }

void CObjectDisplayDlg::OnOK() {
  auto& flags = m_window->m_displayFlags.m_flags;
  ForEachByteItem([&](HTREEITEM item) {
    flags[static_cast<size_t>(m_tree.GetItemData(item) - 1)] = m_tree.GetCheck(item) ? 1 : 0;
  });
  EndDialog(IDOK);
  // The render windows show the switches too; they catch up at the next idle time.
  if (CMainFrame* frame = GetProgramMainFrame()) frame->redrawPending = 1;
}
