// The program's compiled resources read back through the loaders: strings, templates, accelerators, cursors.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "resources/shared.h"
#include "tests/platform/system/TestResources.h"

// Checks that resources compiled into the program, and into a small separate test module, come
// back as expected through the Win32 loading calls and the template parsers. SetUp registers the
// test module and keeps its handle in test_; a null module handle stands for the program's own
// resources. Bytes and Words expose the stored layout of a resource, while the parsers and the
// accelerator and icon calls give its decoded form, so a failure shows which side changed. Texts
// are compared as code page 1254 bytes.
extern const ResourceModule g_testResources;

namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  // Runs before each test, so test_ is a fresh handle every time; TearDown resets the resource
  // state, and no handle may be carried from one test to the next.
  void SetUp() override { test_ = RegisterResourceModule(&g_testResources); }
  void TearDown() override { ResetResources(); }

  // The raw bytes of a resource, or empty when it is missing.
  static std::vector<BYTE> Bytes(HMODULE module, LPCSTR name, LPCSTR type) {
    HRSRC found = FindResourceA(module, name, type);
    if (!found) return {};
    // The pointer belongs to the module, so the bytes are copied out with the length from
    // SizeofResource and callers can hold the vector freely.
    const BYTE* p = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    return std::vector<BYTE>(p, p + SizeofResource(module, found));
  }
  static std::vector<WORD> Words(const std::vector<BYTE>& b) {
    std::vector<WORD> w;
    // Joins bytes low one first, so 0x90 0x00 becomes 0x0090. Testing i + 1 against the size drops
    // an odd last byte and also copes with an empty vector, where size() - 1 would wrap.
    for (size_t i = 0; i + 1 < b.size(); i += 2) w.push_back(static_cast<WORD>(b[i] | (b[i + 1] << 8)));
    return w;
  }
  static std::string String(HINSTANCE module, UINT id) {
    char buffer[512];
    // The returned length excludes the terminator, and a missing string gives 0 and so an empty
    // std::string. Texts of 512 bytes or more would be cut here.
    int n = LoadStringA(module, id, buffer, sizeof buffer);
    return std::string(buffer, n);
  }

  HINSTANCE test_ = nullptr;
};

// Strings

TEST_F(ResourcesTest, TurkishTextsArriveAsTheirCodePage1254Bytes) {
  // Written as bytes so that the expectation does not depend on how this file is compiled.
  struct Case {
    UINT id;
    // Some literals are split straight after an escape because a hex escape takes in as many hex
    // digits as follow: in "\xFE" "ey" the e would otherwise become part of the number.
    const char* bytes;
  } cases[] = {
      {IDS_READY, "Haz\xFDr"},
      {IDS_APP_TITLE, "orvSTAT\xDDK WPX 99"},
      {IDS_CANNOT_UNDO_CONTINUE, "Bu i\xFElemi geri alamazs\xFDn\xFDz.\nDevam etmek istiyor musunuz?"},
      {IDS_NOTHING_TO_REDO,
       "\xDDleri Al\xFDnacak Bir\xFE"
       "ey Yok."},
      {IDS_PROGRAM_NOT_STARTED,
       "%s program\xFD \xE7"
       "al\xFD\xFEt\xFDr\xFDlamad\xFD."},
      {IDS_ENTER_NEW_VALUE,
       "Yeni de\xF0"
       "eri girin:"},
      {IDS_GROUND_FLOOR, "ZEM\xDDN KAT"},
      {IDS_BRING_TO_FRONT, "Pencereyi \xF6ne getir"},
  };
  for (const Case& c : cases) EXPECT_EQ(String(nullptr, c.id), c.bytes) << c.id;
}

TEST_F(ResourcesTest, StringEscapesFollowTheResourceCompiler) {
  // Expects real quote marks, one tab character and a single closing backslash, so the escapes
  // must already be resolved in the stored text.
  EXPECT_EQ(String(test_, IDS_TEST_QUOTES),
            "\xC7"
            "ift \"t\xFDrnak\" ve\tsekme\\");
  EXPECT_EQ(String(test_, IDS_TEST_LAST), "\xD0\xF0 \xDE\xFE \xDD\xFD \xD6\xF6 \xDC\xFC \xC7\xE7");
}

TEST_F(ResourcesTest, LoadStringCutsAtTheBufferAndAlwaysTerminates) {
  struct Case {
    int bufferMax;
    int length;
    // The buffer size counts the terminator. The text has five characters, so size 6 just holds
    // it, size 5 cuts it to "Haz\xFD" with length 4, and size 1 leaves room for the terminator
    // alone.
    const char* text;
  } cases[] = {{6, 5, "Haz\xFDr"}, {100, 5, "Haz\xFDr"}, {5, 4, "Haz\xFD"}, {2, 1, "H"}, {1, 0, ""}};
  for (const Case& c : cases) {
    char buffer[16];
    // The filler makes stray writes visible. With size 100 the call is told of more room than the
    // 16 bytes really there, which works because the text and its terminator need six.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(LoadStringA(GetProgramInstance(), IDS_READY, buffer, c.bufferMax), c.length) << c.bufferMax;
    EXPECT_STREQ(buffer, c.text) << c.bufferMax;
    EXPECT_EQ(buffer[c.length + 1], '#') << "nothing written past the terminator";
  }
}

TEST_F(ResourcesTest, MissingStringGivesAnEmptyBufferAndZero) {
  // 4602 shares its block with 4600; 60000 has no block at all; 1000 exists only in the test module.
  for (UINT id : {4602u, 60000u, 1000u}) {
    // Starts with text in the buffer, so that a zero in the first byte proves the call emptied it.
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(LoadStringA(nullptr, id, buffer, sizeof buffer), 0) << id;
    EXPECT_EQ(buffer[0], '\0') << id;
  }
  EXPECT_EQ(LoadStringA(nullptr, IDS_READY, nullptr, 10), 0);
  // With a size of 0 there is no room even for a terminator, so the byte must keep its 'x'.
  char one[1] = {'x'};
  EXPECT_EQ(LoadStringA(nullptr, IDS_READY, one, 0), 0);
  EXPECT_EQ(one[0], 'x');
}

// Finding resources

TEST_F(ResourcesTest, FindsByOrdinalNumberTextAndNameWithoutRegardToCase) {
  EXPECT_NE(FindResourceA(nullptr, MAKEINTRESOURCE(IDD_INPUT), RT_DIALOG), nullptr);
  // A name made of '#' and decimal digits means the numeric id, so this text form must find a
  // dialog just as an ordinal does.
  EXPECT_NE(FindResourceA(nullptr, "#13270", RT_DIALOG), nullptr);
  EXPECT_NE(FindResourceA(GetModuleHandleA(nullptr), "orv_check_toolbar", RT_TOOLBAR), nullptr);
  // The Ex form takes the type before the name, the reverse of FindResourceA; swapping the two
  // arguments would still compile, as both are strings.
  EXPECT_NE(FindResourceExA(nullptr, RT_MENU, "ORV_CHECK_MENU", 0), nullptr);

  // The three failures differ in their error code: the type exists without that name, the type
  // itself is absent, or the module handle is unknown. The code is read straight after each call,
  // before another call can replace it.
  EXPECT_EQ(FindResourceA(nullptr, "NO_SUCH_MENU", RT_MENU), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCE(1), MAKEINTRESOURCE(8)), nullptr);  // fonts: the program has none
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
  EXPECT_EQ(FindResourceA(HandleFromIndex<HMODULE>(99), MAKEINTRESOURCE(IDD_INPUT), RT_DIALOG), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GetModuleHandleA("other.dll"), nullptr);
}

TEST_F(ResourcesTest, ARegisteredModuleKeepsItsResourcesApart) {
  // Registering the same module again must return the handle it already has, not a second one.
  EXPECT_EQ(RegisterResourceModule(&g_testResources), test_);
  EXPECT_NE(test_, GetProgramInstance());
  EXPECT_NE(FindResourceA(test_, MAKEINTRESOURCE(IDD_TEST_CONTROLS), RT_DIALOG), nullptr);
  // Isolation is checked both ways: the program does not see the test module's dialog, and the
  // test module does not fall back to the program's.
  EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCE(IDD_TEST_CONTROLS), RT_DIALOG), nullptr);
  EXPECT_EQ(FindResourceA(test_, MAKEINTRESOURCE(IDD_INPUT), RT_DIALOG), nullptr);
}

TEST_F(ResourcesTest, ToolbarIsVersionSizeCountAndCommands) {
  // The order is version 1, button width 16, height 15, then the count and that many command ids.
  // The count of 4 includes the separator, which is stored as command 0.
  std::vector<WORD> expected = {1, 16, 15, 4, ID_DRAWING_DELETE, 0, ID_DRAWING_TOGGLE, ID_DRAWING_TO_FRONT};
  EXPECT_EQ(Words(Bytes(nullptr, "ORV_CHECK_TOOLBAR", RT_TOOLBAR)), expected);
}

TEST_F(ResourcesTest, BitmapIsTheFileWithoutItsFileHeader) {
  // The toolbar and its bitmap share one name; the type keeps them apart.
  std::vector<BYTE> dib = Bytes(nullptr, "ORV_CHECK_TOOLBAR", RT_BITMAP);
  // The size adds up as 40 header bytes, 16 palette entries of 4 bytes, and 15 rows of 24 bytes
  // (48 pixels at 4 bits): 40 + 64 + 360 = 464.
  ASSERT_EQ(dib.size(), 464u);  // the 478-byte file less 14
  // Words are indexed by byte offset halved, so w[2] is the low half of the 32-bit width at byte 4
  // and w[7] is the bit count at byte 14.
  std::vector<WORD> w = Words(dib);
  EXPECT_EQ(w[0], 40);              // BITMAPINFOHEADER size
  EXPECT_EQ(w[2], 48);              // width: three 16-pixel buttons
  EXPECT_EQ(w[4], 15);              // height
  EXPECT_EQ(w[7], 4);               // bits per pixel
  EXPECT_EQ(dib[40 + 7 * 4], 192);  // colour 7 of the palette: the button face grey
}

// Dialog templates

TEST_F(ResourcesTest, InputDialogTemplateReadsBack) {
  std::vector<BYTE> raw = Bytes(nullptr, MAKEINTRESOURCE(IDD_INPUT), RT_DIALOG);
  ASSERT_FALSE(raw.empty());
  // Version 1 followed by 0xFFFF marks the extended layout. These two words, six for help id and
  // styles, five for item count and rectangle, and one each for the absent menu and class put the
  // caption at word 15.
  EXPECT_EQ(Words(raw)[0], 1);
  EXPECT_EQ(Words(raw)[1], 0xFFFF);
  // The caption is UTF-16 in the template: "orvSTAT" then U+0130 at word 15 + 7.
  EXPECT_EQ(Words(raw)[15 + 7], 0x0130);

  DialogTemplate d;
  ASSERT_TRUE(ParseDialogTemplate(raw.data(), raw.size(), &d));
  EXPECT_TRUE(d.extended);
  EXPECT_EQ(d.style, 0x80C800C0u);  // DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU
  EXPECT_EQ(d.cx, 226);
  EXPECT_EQ(d.cy, 62);
  // The parser turns the caption back from UTF-16 to code page 1254, so U+0130 in the template is
  // the byte 0xDD here.
  EXPECT_EQ(d.title, "orvSTAT\xDDK WPX 99");
  EXPECT_TRUE(d.hasFont);
  EXPECT_EQ(d.pointSize, 8);
  EXPECT_EQ(d.weight, 400);
  EXPECT_EQ(d.charset, 0xA2);
  EXPECT_EQ(d.faceName, "MS Sans Serif");

  struct Item {
    DWORD id;
    // Predefined window classes are stored as a number instead of a name: 0x80 is Button, 0x81
    // Edit and 0x82 Static.
    WORD classOrdinal;
    DWORD style;
    const char* text;
    SHORT x, y, cx, cy;
  } expected[] = {
      {IDC_INPUT_PROMPT, 0x82, 0x50020000, "", 7, 7, 212, 10},  // LTEXT: SS_LEFT | WS_GROUP
      {IDC_INPUT_EDIT, 0x81, 0x50810080, "", 7, 20, 212, 13},   // ES_AUTOHSCROLL, WS_BORDER, WS_TABSTOP
      {1, 0x80, 0x50010001, "Tamam", 59, 41, 50, 14},           // BS_DEFPUSHBUTTON | WS_TABSTOP
      {2, 0x80, 0x50010000, "\xDDptal", 117, 41, 50, 14},
  };
  // An assertion, not an expectation, because the loop indexes expected by the parsed item count
  // and would run past the table if the counts differed.
  ASSERT_EQ(d.items.size(), std::size(expected));
  for (size_t i = 0; i < d.items.size(); ++i) {
    const DialogTemplateItem& it = d.items[i];
    const Item& e = expected[i];
    EXPECT_EQ(it.id, e.id) << i;
    EXPECT_EQ(it.classOrdinal, e.classOrdinal) << i;
    EXPECT_EQ(it.style, e.style) << i;
    EXPECT_EQ(it.text, e.text) << i;
    EXPECT_EQ(it.x, e.x) << i;
    EXPECT_EQ(it.y, e.y) << i;
    EXPECT_EQ(it.cx, e.cx) << i;
    EXPECT_EQ(it.cy, e.cy) << i;
  }
}

TEST_F(ResourcesTest, ControlStatementsGiveClassesStylesAndTexts) {
  std::vector<BYTE> raw = Bytes(test_, MAKEINTRESOURCE(IDD_TEST_CONTROLS), RT_DIALOG);
  DialogTemplate d;
  ASSERT_TRUE(ParseDialogTemplate(raw.data(), raw.size(), &d));
  EXPECT_EQ(d.x, 10);
  EXPECT_EQ(d.y, 20);
  EXPECT_EQ(d.cx, 300);  // a define chosen by #ifdef RC_INVOKED
  EXPECT_EQ(d.title, "Deneme");
  EXPECT_EQ(d.style, 0x80C800C0u);
  EXPECT_EQ(d.exStyle, 0x80u);  // WS_EX_TOOLWINDOW
  EXPECT_EQ(d.menuOrdinal, IDM_TEST_EX);
  EXPECT_EQ(d.className, "OrvTestClass");
  EXPECT_EQ(d.weight, 0);
  EXPECT_EQ(d.charset, 1);  // DEFAULT_CHARSET

  // WS_CHILD | WS_VISIBLE, which nearly all the rows share; the hidden button 621 spells out its
  // style because it lacks the visible bit.
  constexpr DWORD kChildVisible = 0x50000000;
  struct Item {
    // The id is 32 bits wide in this layout, so IDC_STATIC, which is -1, appears as 0xFFFFFFFF.
    DWORD id;
    // A row has either a class ordinal with an empty name, or ordinal 0 with a class name.
    // Comparing both fields also proves that the unused one stays empty.
    WORD classOrdinal;
    const char* className;
    DWORD style;
    DWORD exStyle;
    const char* text;
  } expected[] = {
      {600, 0x82, "", kChildVisible | 0x00020002, 0, "Sa\xF0"},  // RTEXT
      {601, 0x82, "", kChildVisible | 0x00000001, 0, "Orta"},    // CTEXT, NOT WS_GROUP
      {602, 0x80, "", kChildVisible | 0x00010002, 0,
       "\xDD\xFE"
       "aret"},                                                       // CHECKBOX
      {603, 0x80, "", kChildVisible | 0x00010003, 0, "Otomatik"},     // AUTOCHECKBOX
      {604, 0x80, "", kChildVisible | 0x00030004, 0, "Radyo"},        // RADIOBUTTON, WS_GROUP
      {605, 0x80, "", kChildVisible | 0x00010009, 0, "Oto radyo"},    // AUTORADIOBUTTON
      {0xFFFFFFFF, 0x80, "", kChildVisible | 0x00000007, 0, "Grup"},  // GROUPBOX, IDC_STATIC
      {606, 0x85, "", kChildVisible | 0x00210003, 0, ""},             // COMBOBOX, dropdown list, scroll
      {607, 0x83, "", kChildVisible | 0x00000003, 0, ""},             // LISTBOX: LBS_SORT, NOT WS_BORDER
      {608, 0x84, "", kChildVisible | 0x00000000, 0, ""},             // SCROLLBAR
      {609, 0x82, "", kChildVisible | 0x00000003, 0, ""},             // ICON
      {610, 0, "SysListView32", kChildVisible | 0x00800005, 0, ""},
      {611, 0, "SysTreeView32", kChildVisible | 0x00000003, 0x200, ""},
      {612, 0, "msctls_progress32", kChildVisible | 0x00000001, 0, ""},
      {613, 0, "SysTabControl32", kChildVisible, 0, ""},
      {614, 0, "msctls_updown32", kChildVisible | 0x00000030, 0, ""},
      {615, 0, "msctls_trackbar32", kChildVisible | 0x00000001, 0, ""},
      {616, 0, "RichEdit20A", kChildVisible | 0x00000004, 0, ""},
      {617, 0, "RICHEDIT", kChildVisible | 0x00000004, 0, ""},
      {618, 0, "SysHeader32", kChildVisible | 0x00000002, 0, ""},
      {619, 0x80, "", kChildVisible | 0x00010003, 0, "D\xFC\xF0me"},  // "Button" becomes its ordinal
      {620, 0x82, "", kChildVisible | 0x0000000E, 0, ""},             // text given as an ordinal
      {621, 0x80, "", 0x40000000, 0, "Gizli"},                        // NOT WS_VISIBLE | NOT WS_TABSTOP
      {622, 0x85, "", kChildVisible | 0x00210002, 0, ""},             // COMBOBOX: the given drop-down type
      {623, 0x85, "", kChildVisible | 0x00210001, 0, ""},             // COMBOBOX of no given type: simple
  };
  ASSERT_EQ(d.items.size(), std::size(expected));
  for (size_t i = 0; i < d.items.size(); ++i) {
    const DialogTemplateItem& it = d.items[i];
    const Item& e = expected[i];
    EXPECT_EQ(it.id, e.id) << i;
    EXPECT_EQ(it.classOrdinal, e.classOrdinal) << i;
    EXPECT_EQ(it.className, e.className) << i;
    EXPECT_EQ(it.style, e.style) << i;
    EXPECT_EQ(it.exStyle, e.exStyle) << i;
    EXPECT_EQ(it.text, e.text) << i;
  }
  // Index 10 is the ICON row (id 609) and index 21 is id 620. Their text is a resource number, so
  // it arrives in textOrdinal while text stays empty. Adding a row above them shifts both indexes.
  EXPECT_EQ(d.items[10].textOrdinal, IDI_TEST);
  EXPECT_EQ(d.items[10].cx, 0);
  EXPECT_EQ(d.items[21].textOrdinal, 0x1234);
}

TEST_F(ResourcesTest, DialogHelpIdsNamedMenuAndFontAttributesReadBack) {
  std::vector<BYTE> raw = Bytes(test_, MAKEINTRESOURCE(IDD_TEST_HELP), RT_DIALOG);
  DialogTemplate d;
  ASSERT_TRUE(ParseDialogTemplate(raw.data(), raw.size(), &d));
  EXPECT_EQ(d.helpId, 55u);
  // WS_CAPTION is 0x00C00000 and already contains WS_BORDER, so the sum is 0x80000000 + 0x00C00000
  // + 0x00080000 + 0x40. DS_MODALFRAME (0x80) is not among the bits.
  EXPECT_EQ(d.style, 0x80C80040u);  // WS_POPUP | WS_BORDER | WS_SYSMENU, with WS_CAPTION and DS_SETFONT added
  EXPECT_EQ(d.title, "Yard\xFDm");  // a \x escape is a code page 1254 byte
  // A menu is given by number or by name. Here the name is filled and the ordinal is 0, the
  // reverse of the IDD_TEST_CONTROLS dialog.
  EXPECT_EQ(d.menuOrdinal, 0);
  EXPECT_EQ(d.menuName, "NAMEDMENU");
  EXPECT_EQ(d.pointSize, 9);
  EXPECT_EQ(d.weight, 700);
  EXPECT_EQ(d.italic, 1);
  EXPECT_EQ(d.charset, 0);
  EXPECT_EQ(d.faceName, "Arial");
  ASSERT_EQ(d.items.size(), 1u);
  EXPECT_EQ(d.items[0].helpId, 66u);
  EXPECT_EQ(d.items[0].exStyle, 0x20000u);  // WS_EX_STATICEDGE
  EXPECT_EQ(d.items[0].cy, 4);
}

TEST_F(ResourcesTest, OlderDialogTemplateLayoutReadsBack) {
  // DLGTEMPLATE as a program builds it in memory: style, extended style, count, rectangle, no menu, no class,
  // title, font; then one item on a DWORD boundary with a 16-bit id and the "Edit" class as an ordinal.
  // clang-format off
  const WORD words[] = {
      0x00C0, 0x80C8, 0, 0, 1, 5, 6, 100, 50, 0, 0, 'A', 0, 9, 'F', 0,          // header, title "A", 9 pt "F"
      0x0080, 0x5081, 0x0200, 0, 2, 3, 40, 12, 0xFFFF, 0xFFFF, 0x0081, 0, 0,  // edit, id -1, empty text
  };
  // clang-format on
  DialogTemplate d;
  // The header part is 16 words, or 32 bytes, so the item already starts on a DWORD boundary and
  // the array needs no padding word.
  ASSERT_TRUE(ParseDialogTemplate(words, sizeof words, &d));
  EXPECT_FALSE(d.extended);
  // The low word comes first in memory: 0x00C0, 0x80C8 reads as 0x80C800C0.
  EXPECT_EQ(d.style, 0x80C800C0u);
  EXPECT_EQ(d.cx, 100);
  EXPECT_EQ(d.title, "A");
  EXPECT_EQ(d.pointSize, 9);
  EXPECT_EQ(d.faceName, "F");
  ASSERT_EQ(d.items.size(), 1u);
  EXPECT_EQ(d.items[0].style, 0x50810080u);
  EXPECT_EQ(d.items[0].exStyle, 0x200u);
  // The stored 16-bit id 0xFFFF is widened with its sign, so -1 looks the same from both template
  // layouts.
  EXPECT_EQ(d.items[0].id, 0xFFFFFFFFu);
  EXPECT_EQ(d.items[0].classOrdinal, 0x81);
  EXPECT_EQ(d.items[0].cy, 12);
}

TEST_F(ResourcesTest, DamagedDialogTemplateFailsInsteadOfReadingOn) {
  std::vector<BYTE> raw = Bytes(nullptr, MAKEINTRESOURCE(IDD_INPUT), RT_DIALOG);
  DialogTemplate d;
  // The cuts leave nothing, part of the version and signature, part of the 26-byte fixed header,
  // half of the template, and all but the last byte. Even the last one must fail, since an item is
  // then incomplete.
  for (size_t cut : {size_t{0}, size_t{3}, size_t{20}, raw.size() / 2, raw.size() - 1}) {
    EXPECT_FALSE(ParseDialogTemplate(raw.data(), static_cast<DWORD>(cut), &d)) << cut;
  }
}

// Menus

TEST_F(ResourcesTest, MenuTemplateReadsBackAsATree) {
  std::vector<BYTE> raw = Bytes(nullptr, "ORV_CHECK_MENU", RT_MENU);
  // Guarantees the three words that are read below by index.
  ASSERT_GE(raw.size(), 6u);
  EXPECT_EQ(Words(raw)[0], 0);       // version
  EXPECT_EQ(Words(raw)[1], 0);       // header size
  EXPECT_EQ(Words(raw)[2], 0x0090);  // the only popup: MF_POPUP | MF_END

  MenuTemplate menu;
  ASSERT_TRUE(LoadMenuTemplate(nullptr, "ORV_CHECK_MENU", &menu));
  EXPECT_FALSE(menu.extended);
  ASSERT_EQ(menu.items.size(), 1u);
  EXPECT_TRUE(menu.items[0].popup);
  EXPECT_EQ(menu.items[0].text, "\xC7izimler");
  struct Item {
    UINT id;
    // Parsed flags leave out the mark that ends a level: the last child is expected as plain
    // MF_GRAYED. A separator is reported as MF_SEPARATOR with id 0 and no text.
    UINT flags;
    const char* text;
  } expected[] = {
      {ID_DRAWING_DELETE, 0, "Sil\tDel"},
      {ID_DRAWING_TOGGLE, MF_CHECKED, "A\xE7/Kapa"},
      {0, MF_SEPARATOR, ""},
      {ID_DRAWING_TO_FRONT, MF_GRAYED, "Pencereyi \xF6ne getir"},
  };
  const auto& items = menu.items[0].children;
  // Stops the test on a different count, because the loop uses the same index for the expected
  // rows.
  ASSERT_EQ(items.size(), std::size(expected));
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].id, expected[i].id) << i;
    EXPECT_EQ(items[i].flags, expected[i].flags) << i;
    EXPECT_EQ(items[i].text, expected[i].text) << i;
    EXPECT_FALSE(items[i].popup) << i;
  }
}

TEST_F(ResourcesTest, ExtendedMenuKeepsTypesStatesAndHelpIds) {
  MenuTemplate menu;
  ASSERT_TRUE(LoadMenuTemplate(test_, MAKEINTRESOURCE(IDM_TEST_EX), &menu));
  EXPECT_TRUE(menu.extended);
  ASSERT_EQ(menu.items.size(), 2u);
  const MenuTemplateItem& file = menu.items[0];
  EXPECT_TRUE(file.popup);
  EXPECT_EQ(file.text, "&Dosya");
  // In an extended menu a popup can carry an id and a help id of its own.
  EXPECT_EQ(file.id, 701u);
  EXPECT_EQ(file.helpId, 77u);
  ASSERT_EQ(file.children.size(), 4u);
  EXPECT_EQ(file.children[0].text, "&A\xE7");
  // One flags value holds both kinds of bits of an extended item: states such as checked and types
  // such as separator.
  EXPECT_EQ(file.children[0].flags, 0x0008u);  // MFS_CHECKED
  EXPECT_EQ(file.children[1].flags, 0x0800u);  // MFT_SEPARATOR
  EXPECT_EQ(file.children[2].flags, 0x0800u);
  EXPECT_EQ(file.children[3].text, "\xC7\xFDk");
  EXPECT_EQ(file.children[3].id, 201u);
  // The extended grayed state is 3, whereas the plain menu above uses MF_GRAYED, which is 1; the
  // parser does not convert one to the other.
  EXPECT_EQ(file.children[3].flags, 0x0003u);  // MFS_GRAYED
  EXPECT_FALSE(menu.items[1].popup);
  EXPECT_EQ(menu.items[1].flags, 0x4000u);  // MFT_RIGHTJUSTIFY
  EXPECT_EQ(menu.items[1].id, 202u);
}

TEST_F(ResourcesTest, DamagedMenuTemplateFails) {
  std::vector<BYTE> raw = Bytes(nullptr, "ORV_CHECK_MENU", RT_MENU);
  MenuTemplate menu;
  // The cuts leave nothing, the two header words without an item, a popup text broken off after
  // two characters, and a template short of its last word.
  for (size_t cut : {size_t{0}, size_t{4}, size_t{10}, raw.size() - 2}) {
    EXPECT_FALSE(ParseMenuTemplate(raw.data(), static_cast<DWORD>(cut), &menu)) << cut;
  }
  // The first word is the version, low byte first, so this is a bare header of version 7; plain
  // menus use 0 and extended ones 1.
  std::vector<BYTE> unknownVersion = {7, 0, 0, 0};
  EXPECT_FALSE(ParseMenuTemplate(unknownVersion.data(), 4, &menu));
}

// Accelerators

TEST_F(ResourcesTest, AcceleratorResourceIsEightBytesAnEntryWithTheLastMarked) {
  // An entry is four words: flags, key, command and a padding word. Three entries give the twelve
  // words below, and 0x80 in the flags marks the last.
  std::vector<WORD> w = Words(Bytes(nullptr, "ORV_CHECK_ACCELERATORS", RT_ACCELERATOR));
  std::vector<WORD> expected = {
      FVIRTKEY | FNOINVERT,
      0x2E,
      ID_DRAWING_DELETE,
      0,  // VK_DELETE
      FVIRTKEY | FCONTROL,
      'T',
      ID_DRAWING_TOGGLE,
      0,  // "T", VIRTKEY, CONTROL
      0x80,
      6,
      ID_DRAWING_TO_FRONT,
      0,  // "^F": Ctrl+F as a character, the last entry
  };
  EXPECT_EQ(w, expected);
}

TEST_F(ResourcesTest, LoadedAcceleratorTablesCopyOut) {
  struct Case {
    HINSTANCE module;
    LPCSTR name;
    // Entries are listed as flags, key and command. The 0x80 end mark of the stored form must be
    // gone: "^F" is expected with flags 0 and key 6, which is 'F' (0x46) less 0x40.
    std::vector<ACCEL> expected;
  } cases[] = {
      {nullptr,
       "ORV_CHECK_ACCELERATORS",
       {{FVIRTKEY | FNOINVERT, 0x2E, ID_DRAWING_DELETE},
        {FVIRTKEY | FCONTROL, 'T', ID_DRAWING_TOGGLE},
        {0, 6, ID_DRAWING_TO_FRONT}}},
      {test_,
       MAKEINTRESOURCE(IDR_TEST_KEYS),
       {{FVIRTKEY, 0x70, 300},                 // VK_F1
        {FVIRTKEY | FSHIFT | FALT, 'A', 301},  // a virtual key named by its lower-case letter is the capital
        {0, 'b', 302},                         // ASCII keeps the case
        {0, 0xFE, 303},                        // a Turkish letter is its code page 1254 byte
        {FALT, 0x41, 304}}},
  };
  for (const Case& c : cases) {
    HACCEL table = LoadAcceleratorsA(c.module, c.name);
    ASSERT_NE(table, nullptr);
    // A null destination asks for the number of entries, which then sizes the vector for the real
    // copy.
    int count = CopyAcceleratorTableA(table, nullptr, 0);
    ASSERT_EQ(count, static_cast<int>(c.expected.size()));
    std::vector<ACCEL> got(count);
    EXPECT_EQ(CopyAcceleratorTableA(table, got.data(), count), count);
    for (int i = 0; i < count; ++i) {
      // Compared field by field because ACCEL is a plain C structure without an equality operator.
      EXPECT_EQ(got[i].fVirt, c.expected[i].fVirt) << i;
      EXPECT_EQ(got[i].key, c.expected[i].key) << i;
      EXPECT_EQ(got[i].cmd, c.expected[i].cmd) << i;
    }
  }
  EXPECT_EQ(LoadAcceleratorsA(nullptr, "NO_SUCH_TABLE"), nullptr);
}

TEST_F(ResourcesTest, DestroyedAcceleratorTableIsGone) {
  ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'A', 11360}, {FVIRTKEY, 0x72, 11370}};
  HACCEL table = CreateAcceleratorTableA(entries, 2);
  ASSERT_NE(table, nullptr);
  ACCEL one[1];
  // Asking for one entry of a two-entry table copies the first and returns the number copied, not
  // the table's size.
  EXPECT_EQ(CopyAcceleratorTableA(table, one, 1), 1);
  EXPECT_EQ(one[0].cmd, 11360);
  EXPECT_TRUE(DestroyAcceleratorTable(table));
  // The first call made the handle invalid, so destroying it again reports failure and counting
  // its entries gives 0.
  EXPECT_FALSE(DestroyAcceleratorTable(table));
  EXPECT_EQ(CopyAcceleratorTableA(table, nullptr, 0), 0);
  EXPECT_EQ(CreateAcceleratorTableA(entries, 0), nullptr);
}

// Cursors and icons

TEST_F(ResourcesTest, SystemCursorsAndIconsHaveOneHandleEach) {
  LPCSTR cursors[] = {IDC_ARROW,    IDC_IBEAM,  IDC_WAIT,   IDC_CROSS, IDC_SIZEALL, IDC_SIZENWSE,
                      IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS, IDC_NO,    IDC_HAND,    IDC_APPSTARTING};
  std::vector<HCURSOR> seen;
  for (LPCSTR id : cursors) {
    HCURSOR c = LoadCursorA(nullptr, id);
    ASSERT_NE(c, nullptr);
    // Loading the same id again must return the same handle, so callers may compare cursor handles
    // directly.
    EXPECT_EQ(LoadCursorA(nullptr, id), c);
    const IconResource* info = GetIconResource(c);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->cursor);
    // A system id is a small number carried in the pointer itself, so its low word is the id.
    EXPECT_EQ(info->systemId, LOWORD(reinterpret_cast<ULONG_PTR>(id)));
    for (HCURSOR other : seen) EXPECT_NE(other, c);
    seen.push_back(c);
  }
  for (LPCSTR id : {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
    HICON icon = LoadIconA(nullptr, id);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(GetIconResource(icon)->cursor);
    // Cursor and icon ids overlap: IDC_ARROW and IDI_APPLICATION are both 32512. The kind must
    // therefore take part in the lookup, or the two would share a handle.
    for (HCURSOR other : seen) EXPECT_NE(other, icon);
  }
  EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCE(1)), nullptr);
  EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCE(32520)), nullptr);
}

TEST_F(ResourcesTest, ScriptIconsAndCursorsCarryTheirFiles) {
  HICON icon = LoadIconA(test_, MAKEINTRESOURCE(IDI_TEST));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(LoadIconA(test_, MAKEINTRESOURCE(IDI_TEST)), icon);
  const IconResource* info = GetIconResource(icon);
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(info->cursor);
  // Asserted before a byte of the file is read by index. Bytes 2 and 3 of an icon or cursor file
  // hold its type, low byte first.
  ASSERT_EQ(info->size, 198u);
  EXPECT_EQ(info->file[2], 1);  // icon directory type

  HCURSOR cursor = LoadCursorA(test_, "testArrow");
  ASSERT_NE(cursor, nullptr);
  EXPECT_NE(cursor, icon);
  EXPECT_TRUE(GetIconResource(cursor)->cursor);
  EXPECT_EQ(GetIconResource(cursor)->file[2], 2);  // cursor directory type

  // Names ignore case, so this spelling does match the cursor loaded above; the lookup fails
  // because of the type.
  EXPECT_EQ(LoadIconA(test_, "TESTARROW"), nullptr);  // a cursor is not an icon
  EXPECT_EQ(GetIconResource(nullptr), nullptr);
}

}  // namespace
