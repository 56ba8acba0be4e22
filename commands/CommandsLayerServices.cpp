// The services the command layer supplies to the layers below it, installed with those of the layers below.
#include "commands/CommandsLayerServices.h"

#include "commands/BreakCommand.h"
#include "commands/Command.h"
#include "commands/CommandFactory.h"
#include "commands/CloneCommand.h"
#include "commands/CopyCommand.h"
#include "commands/EndEditCommand.h"
#include "commands/EraseCommand.h"
#include "commands/ExtendCommand.h"
#include "commands/FilletCommand.h"
#include "commands/FindCommand.h"
#include "commands/GenExplodeCommand.h"
#include "commands/GeneralCommand.h"
#include "commands/GetSetCommand.h"
#include "commands/InqCommand.h"
#include "commands/LocalPntCommand.h"
#include "commands/MirrorCommand.h"
#include "commands/MoveCommand.h"
#include "commands/NodeSelCommand.h"
#include "commands/ObjEditCommand.h"
#include "commands/ObjectEditSheets.h"
#include "commands/OInfoCommand.h"
#include "commands/OrderNameCommand.h"
#include "commands/OffsetCommand.h"
#include "commands/PanCommand.h"
#include "commands/PasteCommand.h"
#include "commands/RefCommand.h"
#include "commands/RotNodeCommand.h"
#include "commands/RotateCommand.h"
#include "commands/ScaleCommand.h"
#include "commands/SetLayerCommand.h"
#include "commands/StrNodeCommand.h"
#include "commands/TangentCommand.h"
#include "commands/TrClmnCommand.h"
#include "commands/TrimCommand.h"
#include "commands/TrimStatCommand.h"
#include "commands/ZoomCommand.h"
#include "shell/CommandServices.h"
#include "model/ObjectKinds.h"
#include "shell/DrawingWnd.h"
#include "shell/PrimitiveSettingsDlg.h"
#include "shell/ShellLayerServices.h"

namespace {

// Supplies the shell with commands and with the settings sheet for simple drawing objects, and
// switches both on and off. The install function hands the shell one service object, then fills
// the command factory with a maker for each class; when the shell asks for a command by
// identifier, the service passes the request to that factory. Until a class is registered, its
// identifiers give null. The remove function undoes the steps in reverse, and the shell's own
// services come first on the way in and last on the way out.
class CCommandsLayer : public CCommandServices {
 public:
  // The text goes to the current command, not to a transparent one on top of it.
  void SendCommandText(CDrawingWnd* window, UINT command, LPCTSTR text) override {
    CWindowCommand* current = window ? window->GetCurrentCommand() : nullptr;
    // Without a window or a running command the text is dropped.
    if (!current) return;
    current->OnCommandInput(command, text);
    // The input may have completed the command, for example by giving its last value; the window
    // must then end it here, since no further event is sure to do so.
    if (current->IsFinished()) window->EndCommand();
  }
  // The leading :: reaches the factory function; without it the method would call itself without
  // end. The result is null for an identifier without an entry or with an unregistered class, so
  // callers must allow for that.
  CWindowCommand* CreateCommand(UINT command, CDrawingWnd* window) override { return ::CreateCommand(command, window); }
  // Makes the command that picks objects while no other is running. It does not come from the
  // factory table, and it is allocated with plain new, which throws on failure instead of giving
  // null. Pick mode is set before Activate, so activation already sees it, and directly rather
  // than through SetPickKinds, so no kind filter is set and no selection collected here.
  CWindowCommand* CreateBaseCommand(CDrawingWnd* window) override {
    auto* command = new CCommand(window, "BASECLASS");
    command->m_pickMode = 1;
    command->Activate();
    return command;
  }
};

// Has static lifetime, so the pointer given to SetCommandServices stays valid until removal
// replaces it with null.
CCommandsLayer g_commandsLayer;

// Lines, arcs, circles, curves and freehand lines share the primitive object settings.
class CPrimitiveEditSheet : public CObjectEditSheet {
 public:
  // The object is ignored: the dialog is given just the window, so the same sheet serves any of
  // the kinds registered for it.
  INT_PTR Run(CDrawingWnd* window, CDrawObject*) override {
    CPrimitiveSettingsDlg dialog(window);
    return DoModalRefocus(dialog);
  }
};

// One instance is enough for all the kinds below, as it keeps no state between runs.
CPrimitiveEditSheet g_primitiveSheet;
// Both install and remove loop over this list, so a kind added here is registered and unregistered
// without further changes.
constexpr int32_t kPrimitiveKinds[] = {KIND_LINE, KIND_ARC, KIND_CIRCLE, KIND_CURVE, KIND_FREEHAND_LINE};

}  // namespace

// Must run before a command is requested by identifier. To add a command class, register it here,
// unregister it in the function below, and give it an entry in the command table.
void InstallCommandsLayerServices() {
  InstallShellLayerServices();
  SetCommandServices(&g_commandsLayer);
  // The string must match the class name in the command table exactly. The result is not checked,
  // so a misspelt name shows up just later, as a command that cannot be created. The template
  // argument is checked by the compiler: the class must derive from CCommand and take a window and
  // a name.
  RegisterCommandClass("CEraseCommand", MakeCommand<CEraseCommand>);
  RegisterCommandClass("CFilletCommand", MakeCommand<CFilletCommand>);
  RegisterCommandClass("CChamferCommand", MakeCommand<CChamferCommand>);
  RegisterCommandClass("COffsetCommand", MakeCommand<COffsetCommand>);
  RegisterCommandClass("CFindCommand", MakeCommand<CFindCommand>);
  RegisterCommandClass("CGenExplodeCommand", MakeCommand<CGenExplodeCommand>);
  RegisterCommandClass("CSetLayerCommand", MakeCommand<CSetLayerCommand>);
  RegisterCommandClass("CTangentCommand", MakeCommand<CTangentCommand>);
  RegisterCommandClass("CZoomCommand", MakeCommand<CZoomCommand>);
  RegisterCommandClass("CPanCommand", MakeCommand<CPanCommand>);
  RegisterCommandClass("CRefCommand", MakeCommand<CRefCommand>);
  RegisterCommandClass("CLocalPntCommand", MakeCommand<CLocalPntCommand>);
  RegisterCommandClass("CNodeSelCommand", MakeCommand<CNodeSelCommand>);
  RegisterCommandClass("CStrNodeCommand", MakeCommand<CStrNodeCommand>);
  RegisterCommandClass("CRotNodeCommand", MakeCommand<CRotNodeCommand>);
  RegisterCommandClass("CEndEditCommand", MakeCommand<CEndEditCommand>);
  RegisterCommandClass("CMoveCommand", MakeCommand<CMoveCommand>);
  RegisterCommandClass("CRotateCommand", MakeCommand<CRotateCommand>);
  RegisterCommandClass("CMirrorCommand", MakeCommand<CMirrorCommand>);
  RegisterCommandClass("CScaleCommand", MakeCommand<CScaleCommand>);
  RegisterCommandClass("CCloneCommand", MakeCommand<CCloneCommand>);
  RegisterCommandClass("CCopyCommand", MakeCommand<CCopyCommand>);
  RegisterCommandClass("CPasteCommand", MakeCommand<CPasteCommand>);
  RegisterCommandClass("CTrimCommand", MakeCommand<CTrimCommand>);
  RegisterCommandClass("CExtendCommand", MakeCommand<CExtendCommand>);
  RegisterCommandClass("CBreakCommand", MakeCommand<CBreakCommand>);
  RegisterCommandClass("CTrimStatCommand", MakeCommand<CTrimStatCommand>);
  RegisterCommandClass("CGeneralCommand", MakeCommand<CGeneralCommand>);
  RegisterCommandClass("CTrClmnCommand", MakeCommand<CTrClmnCommand>);
  RegisterCommandClass("CInqCommand", MakeCommand<CInqCommand>);
  RegisterCommandClass("COInfoCommand", MakeCommand<COInfoCommand>);
  RegisterCommandClass("CGetSetCommand", MakeCommand<CGetSetCommand>);
  RegisterCommandClass("COrderNameCommand", MakeCommand<COrderNameCommand>);
  RegisterCommandClass("CObjEditCommand", MakeCommand<CObjEditCommand>);
  // The same sheet pointer is registered once per kind, so editing a line or a circle opens the
  // same settings dialog.
  for (int32_t kind : kPrimitiveKinds) RegisterObjectEditSheet(kind, &g_primitiveSheet);
}

// Mirrors the install function: the sheets go first, then the classes from last to first. A class
// left out here would keep its maker, and its identifiers would go on producing commands after the
// layer is gone.
void RemoveCommandsLayerServices() {
  for (int32_t kind : kPrimitiveKinds) UnregisterObjectEditSheet(kind);
  UnregisterCommandClass("CObjEditCommand");
  UnregisterCommandClass("COrderNameCommand");
  UnregisterCommandClass("CGetSetCommand");
  UnregisterCommandClass("COInfoCommand");
  UnregisterCommandClass("CInqCommand");
  UnregisterCommandClass("CTrClmnCommand");
  UnregisterCommandClass("CGeneralCommand");
  UnregisterCommandClass("CTrimStatCommand");
  UnregisterCommandClass("CBreakCommand");
  UnregisterCommandClass("CExtendCommand");
  UnregisterCommandClass("CTrimCommand");
  UnregisterCommandClass("CPasteCommand");
  UnregisterCommandClass("CCopyCommand");
  UnregisterCommandClass("CCloneCommand");
  UnregisterCommandClass("CScaleCommand");
  UnregisterCommandClass("CMirrorCommand");
  UnregisterCommandClass("CRotateCommand");
  UnregisterCommandClass("CMoveCommand");
  UnregisterCommandClass("CEndEditCommand");
  UnregisterCommandClass("CRotNodeCommand");
  UnregisterCommandClass("CStrNodeCommand");
  UnregisterCommandClass("CNodeSelCommand");
  UnregisterCommandClass("CLocalPntCommand");
  UnregisterCommandClass("CRefCommand");
  UnregisterCommandClass("CPanCommand");
  UnregisterCommandClass("CZoomCommand");
  UnregisterCommandClass("CTangentCommand");
  UnregisterCommandClass("CSetLayerCommand");
  UnregisterCommandClass("CGenExplodeCommand");
  UnregisterCommandClass("CFindCommand");
  UnregisterCommandClass("COffsetCommand");
  UnregisterCommandClass("CChamferCommand");
  UnregisterCommandClass("CFilletCommand");
  UnregisterCommandClass("CEraseCommand");
  // Cleared after the classes and before the shell's services are removed, so the shell no longer
  // holds a pointer into this layer when its own teardown starts.
  SetCommandServices(nullptr);
  RemoveShellLayerServices();
}
