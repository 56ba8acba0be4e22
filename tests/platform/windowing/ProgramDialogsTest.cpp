// The program's own dialog templates on the screen the program is made for: each dialog, and each property page in
// its sheet, fits a 1024 x 768 screen, and every control it shows lies inside it, measured in the pixels the dialog
// manager gives the template's font.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/WindowTest.h"
#include "platform/win32.h"
#include "platform/windowing/DialogTemplateWriter.h"

extern const ResourceModule g_programResources;

namespace {

// A property sheet adds its tab strip, margins and button row around its largest page.
constexpr int kSheetWidth = 40, kSheetHeight = 100;
constexpr int kScreenWidth = 1024, kScreenHeight = 768 - 28;  // less the task bar

INT_PTR CALLBACK Quiet(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

class ProgramDialogs : public orv::testing::WindowTest {};

TEST_F(ProgramDialogs, EveryDialogFitsASmallScreenWithAllItsControlsInside) {
  orv::platform::RegisterDialogClasses();
  int measured = 0;
  for (DWORD i = 0; i < g_programResources.count; ++i) {
    const ResourceEntry& entry = g_programResources.entries[i];
    if (entry.type != 5) continue;  // RT_DIALOG
    const std::string name = entry.name ? entry.name : std::to_string(entry.nameId);
    SCOPED_TRACE(name);
    DialogTemplate parsed;
    ASSERT_TRUE(ParseDialogTemplate(entry.data, entry.size, &parsed));
    // The frame alone, with the template's font, caption and size; the controls are measured by it.
    DialogTemplate frame = parsed;
    const bool page = (parsed.style & (WS_CHILD | DS_CONTROL)) != 0;
    frame.items.clear();
    frame.style = (parsed.style & ~static_cast<DWORD>(WS_VISIBLE | WS_CHILD | DS_CONTROL)) | WS_POPUP;
    frame.x = frame.y = 0;
    orv::platform::DialogTemplateWriter writer(frame);
    HWND dialog = CreateDialogIndirectParamA(nullptr, writer.Get(), nullptr, &Quiet, 0);
    ASSERT_NE(dialog, nullptr);
    RECT window, client;
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &client);
    EXPECT_LE(window.right - window.left + (page ? kSheetWidth : 0), kScreenWidth);
    EXPECT_LE(window.bottom - window.top + (page ? kSheetHeight : 0), kScreenHeight);
    for (const DialogTemplateItem& item : parsed.items) {
      if (!(item.style & WS_VISIBLE)) continue;
      const bool combo = item.classOrdinal == 0x85 || item.className == "ComboBox";
      // A combo box's height holds its drop-down list, which may hang below the dialog.
      RECT r{item.x, item.y, item.x + item.cx, item.y + (combo ? std::min<SHORT>(item.cy, 14) : item.cy)};
      MapDialogRect(dialog, &r);
      EXPECT_GE(r.left, 0) << "control " << item.id << " \"" << item.text << "\"";
      EXPECT_GE(r.top, 0) << "control " << item.id << " \"" << item.text << "\"";
      EXPECT_LE(r.right, client.right) << "control " << item.id << " \"" << item.text << "\" is cut off at the right";
      EXPECT_LE(r.bottom, client.bottom) << "control " << item.id << " \"" << item.text << "\" is cut off below";
    }
    DestroyWindow(dialog);
    ++measured;
  }
  EXPECT_GT(measured, 50);
}

}  // namespace
