// The command bars' hooks into the layers above them, with their answers until those layers install their own.
#include "ui/CommandBarServices.h"

namespace {

CommandTest g_leftOutTest = nullptr;
ShortcutTextQuery g_shortcutQuery = nullptr;
ToolbarComboSetup g_comboSetup = nullptr;

}  // namespace

void SetLeftOutCommandTest(CommandTest test) { g_leftOutTest = test; }
BOOL IsCommandLeftOut(UINT command) { return g_leftOutTest ? g_leftOutTest(command) : FALSE; }

void SetShortcutTextQuery(ShortcutTextQuery query) { g_shortcutQuery = query; }
BOOL GetCommandShortcutText(UINT command, char* buffer, int size) {
  if (!buffer || size < 1) return FALSE;
  buffer[0] = '\0';
  if (!g_shortcutQuery || !g_shortcutQuery(command, buffer, size)) {
    buffer[0] = '\0';
    return FALSE;
  }
  buffer[size - 1] = '\0';
  return buffer[0] != '\0';
}

void SetToolbarComboSetup(ToolbarComboSetup setup) { g_comboSetup = setup; }
void AddToolbarCombos(COrvToolBar* bar, UINT resourceId) {
  if (g_comboSetup) g_comboSetup(bar, resourceId);
}
