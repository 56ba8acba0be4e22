// A dialog-like window with a tree of check boxes and images, a report-mode list with images and two progress bars,
// compared with its golden image.
#include <gtest/gtest.h>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowTest.h"

namespace {

// Builds a window that looks like a settings dialog, fills its controls with fixed contents and
// compares its picture with a stored one. The tree and the list take their icons from one image
// list, drawn in memory so that no resource is needed. Contents, check marks, selection, font and
// focus are all set before the messages are pumped and the picture is taken, since each of them
// shows in the pixels. A change to any text, size or colour here therefore calls for a new golden
// image.
const COLORREF kMask = RGB(255, 0, 255);

// Three 16-pixel images drawn here (a folder, a column, a beam) on the magenta mask colour.
HIMAGELIST MakeImages() {
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 3, 0);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen's context, not the memory one: a new memory context holds a monochrome
  // bitmap, and a bitmap compatible with it would have no colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 48, 16);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 48, 16};
  HBRUSH mask = CreateSolidBrush(kMask);
  FillRect(dc, &all, mask);
  DeleteObject(mask);
  // Each image has a cell 16 pixels wide in the strip: the folder lies in 0 to 15, the column in
  // 16 to 31 and the beam in 32 to 47. The tab comes after the folder's body because it is painted
  // over its upper edge.
  struct Shape {
    RECT r;
    COLORREF colour;
  } shapes[] = {
      {{1, 4, 15, 14}, RGB(255, 200, 0)},
      {{1, 2, 7, 5}, RGB(255, 200, 0)},       // folder and its tab
      {{21, 1, 27, 15}, RGB(128, 128, 128)},  // column
      {{33, 6, 47, 10}, RGB(0, 0, 160)},      // beam
  };
  for (const Shape& s : shapes) {
    HBRUSH brush = CreateSolidBrush(s.colour);
    FillRect(dc, &s.r, brush);
    // A stock brush, so unlike the coloured one it is not deleted.
    FrameRect(dc, &s.r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DeleteObject(brush);
  }
  // The bitmap has to leave the context before it is handed to the image list, and before the
  // context is deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  // The strip is cut by the list's image width, 48 / 16 = 3 images, and pixels of the mask colour
  // become transparent. The list keeps its own copy, so the bitmap can go.
  ImageList_AddMasked(list, bitmap, kMask);
  DeleteObject(bitmap);
  return list;
}

class TreeGoldenTest : public orv::testing::WindowTest {};

TEST_F(TreeGoldenTest, TreeListAndProgressBarsInOneDialog) {
  orv::platform::RegisterDialogClasses();
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  // A system colour is given as a class brush by its index plus one.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "TreeGoldenDialog";
  RegisterClassA(&wc);
  HWND dialog = CreateWindowExA(WS_EX_DLGMODALFRAME, "TreeGoldenDialog", "Obje Çizim Ayarları",
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 40, 40, 570, 290, nullptr, nullptr,
                                nullptr, nullptr);
  // A negative height asks for letters of 11 pixels, not for a line of that height.
  HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
  HWND tree = CreateWindowExA(
      WS_EX_CLIENTEDGE, WC_TREEVIEW, "",
      WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_CHECKBOXES | TVS_SHOWSELALWAYS, 10,
      10, 270, 180, dialog, reinterpret_cast<HMENU>(1000), nullptr, nullptr);
  SendMessageA(tree, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  HIMAGELIST images = MakeImages();
  SendMessageA(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));

  // Adds an item as the last child of its parent and returns its handle, so that children can be
  // hung below it.
  auto insert = [&](HTREEITEM parent, const char* text, int image, bool checked) {
    TVINSERTSTRUCT ins{};
    ins.hParent = parent;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
    ins.item.pszText = const_cast<LPSTR>(text);
    // The same image for both states, so selecting an item does not change its icon.
    ins.item.iImage = ins.item.iSelectedImage = image;
    ins.item.stateMask = TVIS_STATEIMAGEMASK;
    // In a tree with check boxes, state image 1 is the empty box and 2 the ticked one; 0 would
    // show no box.
    ins.item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&ins)));
  };
  HTREEITEM root = insert(TVI_ROOT, "Obje Çizim Ayarları", 0, true);
  HTREEITEM columns = insert(root, "Kolonlar", 1, true);
  insert(columns, "Kolon adı", 1, true);
  insert(columns, "Kolon boyutu", 1, false);
  HTREEITEM beams = insert(root, "Kirişler", 2, false);
  insert(beams, "Kiriş adı", 2, true);
  insert(root, "Döşemeler", 0, true);
  HTREEITEM walls = insert(root, "Perdeler", 0, false);
  insert(walls, "Perde adı", 0, false);
  // Expanding works only once an item has children, so it follows the insertions. The beams and
  // walls stay closed and show their buttons with hidden children.
  SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
  SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(columns));
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(beams));

  HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS,
                              290, 10, 260, 180, dialog, reinterpret_cast<HMENU>(1001), nullptr, nullptr);
  SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SendMessageA(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
  const struct {
    const char* title;
    int width;
    int format;
  } headings[] = {{"Eleman", 100, LVCFMT_LEFT}, {"Kat", 50, LVCFMT_RIGHT}, {"Boyut", 80, LVCFMT_LEFT}};
  for (int i = 0; i < 3; ++i) {
    LVCOLUMN column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    column.fmt = headings[i].format;
    column.cx = headings[i].width;
    column.pszText = const_cast<LPSTR>(headings[i].title);
    // Ties the column to the text with the same index in a row; index 0 is the item's own text.
    column.iSubItem = i;
    SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
  }
  const struct {
    const char* texts[3];
    int image;
  } rows[] = {{{"S101", "1", "30/60"}, 1}, {{"K105", "1", "25/50"}, 2}, {{"D12", "2", "h=12"}, 0}};
  for (int r = 0; r < 3; ++r) {
    LVITEM item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = r;
    item.pszText = const_cast<LPSTR>(rows[r].texts[0]);
    item.iImage = rows[r].image;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    // The row must exist before its other cells can be set, so the first text goes in with the
    // item and columns 1 and 2 follow.
    for (int c = 1; c < 3; ++c) {
      LVITEM sub{};
      sub.iSubItem = c;
      sub.pszText = const_cast<LPSTR>(rows[r].texts[c]);
      SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&sub));
    }
  }
  LVITEM selected{};
  // Only the bits named in the mask are changed. The index passed with the message, 1, selects the
  // row "K105".
  selected.stateMask = LVIS_SELECTED;
  selected.state = LVIS_SELECTED;
  SendMessageA(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&selected));

  HWND blocks = CreateWindowExA(0, PROGRESS_CLASS, "", WS_CHILD | WS_VISIBLE, 10, 200, 540, 18, dialog, nullptr,
                                nullptr, nullptr);
  SendMessageA(blocks, PBM_SETRANGE, 0, MAKELPARAM(0, 200));
  // 120 of 200 fills 60 percent of the bar.
  SendMessageA(blocks, PBM_SETPOS, 120, 0);
  HWND smooth = CreateWindowExA(0, PROGRESS_CLASS, "", WS_CHILD | WS_VISIBLE | PBS_SMOOTH, 10, 226, 540, 14, dialog,
                                nullptr, nullptr, nullptr);
  // No range is set, so the default of 0 to 100 applies and the bar is filled to 35 percent.
  SendMessageA(smooth, PBM_SETPOS, 35, 0);
  // With the focus in the tree its selection is drawn as active, while the list shows its selected
  // row in the unfocused way.
  SetFocus(tree);
  // Lets the pending painting finish, so the picture shows the complete window.
  orv::testing::PumpUntilIdle();

  EXPECT_TRUE(orv::testing::WindowMatchesGolden(dialog, "platform/controls/common-controls-dialog"));
  DestroyWindow(dialog);
  ImageList_Destroy(images);
  DeleteObject(font);
}

}  // namespace
