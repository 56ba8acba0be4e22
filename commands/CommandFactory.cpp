// The command factory's table and the registered command classes.
#include "commands/CommandFactory.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "commands/Command.h"

namespace {

// The identifiers of the menus and toolbars that start a command, with the class and name of each; no identifier
// of the architectural edition is among them.
constexpr CommandEntry kCommands[] = {
    {11600, "CNodeSelCommand", "@NODESEL"},
    {12480, "CChangeTextCommand", "CHANGE TEXT"},
    {12490, "CCopyCommand", "COPY"},
    {12500, "CGeneralCommand", "FASTCOPY"},
    {12510, "CCopyCommand", "COPY CONTOUR"},
    {12520, "CPasteCommand", "PASTE CONTOUR"},
    {12530, "CCopyCommand", "COPY FILE"},
    {12540, "CPasteCommand", "PASTE"},
    {12550, "CPasteCommand", "PASTE FILE"},
    {12560, "CLineCommand", "LINE SINGLE"},
    {12570, "CSlabCommand", "SLAB"},
    {12580, "CAxisCommand", "AXIS SETTINGS"},
    {12590, "CAxisCommand", "AXIS"},
    {12600, "CGeneralCommand", "PREF"},
    {12610, "CStrNodeCommand", "STRNODE"},
    {12620, "CEndEditCommand", "ENDEDIT"},
    {12630, "CTrimStatCommand", "TRIMSTAT"},
    {12640, "CRotNodeCommand", "ROTNODE"},
    {12650, "CGeneralCommand", "AXISBORDER"},
    {12660, "CContourCommand", "CONTOUR"},
    {12680, "CFoundationCommand", "FOUNDATION"},
    {12690, "CFoundationCommand", "FOUNDATION MULTI"},
    {12700, "CFoundationCommand", "FOUNDATION SETTINGS"},
    {12710, "CSbsmnCommand", "SBSMN"},
    {12720, "CSbsmnCommand", "SBSMN CENTER"},
    {12730, "CSbsmnCommand", "SBSMN CORNER"},
    {12740, "CSbsmnCommand", "SBSMN MID"},
    {12750, "CSbsmnCommand", "SBSMN SETTINGS"},
    {12760, "CLDimCommand", "LDIM"},
    {12780, "CLabelCommand", "LABEL"},
    {12790, "CLDimCommand", "LDIM SETTINGS"},
    {12810, "CLabelCommand", "LABEL SETTINGS"},
    {12820, "CColumnCommand", "COLUMN RECT"},
    {12830, "CColumnCommand", "COLUMN POLY"},
    {12840, "CColumnCommand", "COLUMN CIRCLE"},
    {12850, "CColumnCommand", "COLUMN RECT LEFTMID"},
    {12860, "CColumnCommand", "COLUMN RECT LEFTTOP"},
    {12870, "CColumnCommand", "COLUMN RECT CENTER"},
    {12880, "CColumnCommand", "COLUMN PEDIT"},
    {12890, "CColumnCommand", "COLUMN SETTINGS"},
    {12900, "CBeamCommand", "BEAM"},
    {12910, "CBeamCommand", "BEAM MULTI"},
    {12920, "CBeamCommand", "BEAM SETTINGS"},
    {12930, "CLineCommand", "LINE MULTI"},
    {12940, "CLineCommand", "LINE RECTANGLE"},
    {12950, "CCircleCommand", "CIRCLE"},
    {12960, "CArcCommand", "ARC NORM"},
    {12970, "CArcCommand", "ARC 3P"},
    {12980, "CTextCommand", "TEXT"},
    {12990, "CLibraryCommand", "LIBRARY"},
    {13000, "CLibraryCommand", "LIBRARY SETTINGS"},
    {13010, "CTextCommand", "TEXT SETTINGS"},
    {13020, "CZoomCommand", "@ZOOM WINDOW"},
    {13030, "CZoomCommand", "@ZOOM EXTENTS"},
    {13040, "CZoomCommand", "@ZOOM PREVIOUS"},
    {13050, "CZoomCommand", "@ZOOM ALL"},
    {13060, "CLocalPntCommand", "@LOCALPNT"},
    {13070, "CGetSetCommand", "GETSET"},
    {13080, "CPanCommand", "@PAN"},
    {13090, "CGeneralCommand", "ARRAY"},
    {13100, "CGeneralCommand", "REGEN"},
    {13110, "CSHoleCommand", "SHOLE"},
    {13120, "CSlabCommand", "SLAB SETTINGS"},
    {13130, "CGeneralCommand", "DDLMODES"},
    {13140, "CGeneralCommand", "DDRMODES"},
    {13150, "CGeneralCommand", "LIMITS"},
    {13170, "CGeneralCommand", "PLOT"},
    {13180, "CRotateCommand", "ROTATE"},
    {13190, "CMoveCommand", "MOVE"},
    {13200, "CTrimCommand", "TRIM"},
    {13210, "CExtendCommand", "EXTEND"},
    {13220, "COffsetCommand", "OFFSET"},
    {13230, "CMirrorCommand", "MIRROR"},
    {13260, "CEraseCommand", "ERASE"},
    {13270, "CDimensionCommand", "DIMENSION INSIDE"},
    {13280, "CDimensionCommand", "DIMENSION SETTINGS"},
    {13290, "CDimensionCommand", "DIMENSION OUTSIDE"},
    {13300, "CDimensionCommand", "DIMENSION FREE"},
    {13310, "CCrsDimCommand", "CRSDIM"},
    {13320, "CCrsDimCommand", "CRSDIM SETTINGS"},
    {13330, "CSectionCommand", "SECTION"},
    {13340, "CSectionCommand", "SECTION ST"},
    {13350, "CSectionCommand", "SECTION FND"},
    {13380, "CSElevCommand", "SELEV"},
    {13390, "CSElevCommand", "SELEV SETTINGS"},
    {13400, "CHatchCommand", "HATCH USER"},
    {13410, "CGeneralCommand", "RESETSET"},
    {13420, "CHatchCommand", "HATCH"},
    {13430, "CHatchCommand", "HATCH BITMAP"},
    {13440, "CHatchCommand", "HATCH SETTINGS"},
    {13450, "CRefCommand", "@REF PERP"},
    {13460, "CRefCommand", "@REF PARL"},
    {13470, "CObjEditCommand", "OBJEDIT"},
    {13480, "CLightSourceCommand", "LS POINT"},
    {13490, "CLightSourceCommand", "LS DIRECTED"},
    {13500, "CLightSourceCommand", "LS CONE"},
    {13510, "CLightSourceCommand", "LS CAMERA"},
    {13520, "CMoveCamCommand", "MOVECAM"},
    {13540, "CLightSourceCommand", "LS SETTINGS"},
    {13550, "CLightSourceCommand", "LS CSET"},
    {13560, "CDefPathCommand", "DEFPATH"},
    {13570, "CGeneralCommand", "PENTHICK"},
    {13580, "CSTransCommand", "STRANS NERVUR"},
    {13590, "CSTransCommand", "STRANS CASETTE"},
    {13600, "CGeneralCommand", "UNDO"},
    {13610, "CGeneralCommand", "REDO"},
    {13650, "CInqCommand", "INQ AREA"},
    {13660, "CInqCommand", "INQ DISTANCE"},
    {13670, "CCloneCommand", "CLONE"},
    {13680, "CGeneralCommand", "GCHECK"},
    {13690, "CGeneralCommand", "RENODES"},
    {13700, "CGenExplodeCommand", "GENEXPLODE"},
    {13710, "CBmpCommand", "BMP"},
    {13720, "CBmpCommand", "BMP SETTINGS"},
    {13730, "CQReportCommand", "QREPORT"},
    {13740, "COrderNameCommand", "ORDERNAME"},
    {13750, "CFndDspCommand", "FNDDSP"},
    {13760, "CScaleCommand", "SCALE DISTANCE"},
    {13770, "CScaleCommand", "SCALE REFERANCE"},
    {13780, "CImportTextCommand", "IMPORTTEXT"},
    {13790, "CGeneralCommand", "DEFAXIS"},
    {13800, "CFindCommand", "FIND"},
    {13810, "CBeamCommand", "PANEL"},
    {13820, "CBeamCommand", "PANEL PSETTINGS"},
    {13930, "CSetDirCommand", "SETDIR"},
    {13940, "CBreakCommand", "BREAK"},
    {13950, "CFilletCommand", "FILLET"},
    {13960, "CChamferCommand", "CHAMFER"},
    {13970, "CFilletCommand", "FILLET SETTINGS"},
    {13980, "CGeneralCommand", "CALCCONT"},
    {13990, "CCurveCommand", "CURVE BEZIER"},
    {14000, "CCurveCommand", "CURVE NURBS"},
    {14010, "CCurveCommand", "CURVE CLOSED_BEZIER"},
    {14020, "CCurveCommand", "CURVE CLOSED_NURBS"},
    {14030, "CSlbEdtCommand", "SLBEDT MOVETEXT"},
    {14040, "CExpRoofCommand", "EXPROOF"},
    {14150, "CGeneralCommand", "TRIMINT"},
    {14160, "CPDispCommand", "PDISP"},
    {14170, "CBeamCommand", "CONNECTION_BEAM"},
    {14180, "CBeamCommand", "CONNECTION_BEAM CSETTINGS"},
    {14190, "CSconLineCommand", "SCONCLINE"},
    {14200, "CSclEditCommand", "SCLEDIT"},
    {14210, "CSclEditCommand", "SCLEDIT DEL"},
    {14220, "CConsEditCommand", "CONSEDIT"},
    {14230, "CLoadCommand", "LOAD POINT"},
    {14240, "CLoadCommand", "LOAD LINEAR"},
    {14250, "CLoadCommand", "LOAD SETTINGS"},
    {14260, "CTrClmnCommand", "TRCLMN"},
    {14290, "CSetLayerCommand", "SETLAYER"},
    {14300, "CGeneralCommand", "EDRWSET"},
    {14330, "CFreehandCommand", "FREEHAND"},
    {14350, "CSEdgeCommand", "SEDGE"},
    {14360, "CZoomCommand", "ZOOM SELECTION"},
    {14362, "CTangentCommand", "TANGENT"},
    {14363, "CStirrupCommand", "STIRRUP"},
    {14364, "CEtriyeCommand", "ETRIYE"},
    {40010, "CSetTypicalBeamCommand", "SET TYPICAL_BEAM"},
    {40012, "COInfoCommand", "OINFO"},
};

// The makers are kept by class name, not by identifier, because many identifiers share one class.
// The map is a local static, so it is built at the first call; a registration made while other
// static objects are being set up therefore finds it ready, whatever the order of the source
// files. The keys are strings of their own, so the name passed at registration need not outlive
// the call. Every access here goes through this function, so there is a single map.
std::map<std::string, CommandMaker>& Makers() {
  static std::map<std::string, CommandMaker> makers;
  return makers;
}

}  // namespace

std::span<const CommandEntry> GetCommandTable() { return kCommands; }

// A binary search, which works only while the table stays in ascending order of identifier: a new
// row must go in its numeric place, or this lookup can miss it or its neighbours. It finds the row
// whether or not a maker is registered for its class, so a result here does not mean that
// CreateCommand will succeed.
const CommandEntry* FindCommandEntry(UINT id) {
  const auto* end = std::end(kCommands);
  const auto* found =
      std::lower_bound(std::begin(kCommands), end, id, [](const CommandEntry& e, UINT key) { return e.id < key; });
  // lower_bound gives the first row whose identifier is not below the one sought, which need not
  // be equal to it. For 12500 it lands on "FASTCOPY" and matches; for 12670 it lands on 12680 and
  // the answer is null. The end test comes first because an identifier above 40012 yields the end,
  // which must not be read.
  return found != end && found->id == id ? found : nullptr;
}

// Two lookups lead to the object: the identifier gives the row, and the row's class name gives the
// maker. The row's command name goes to the maker, which is how one class serves several commands:
// 13020 and 13030 both reach the maker of "CZoomCommand", with "@ZOOM WINDOW" and "@ZOOM EXTENTS".
// The result is null for an unknown identifier, for a class with no maker, or when the maker
// itself returns null, so callers must test it. Nothing here keeps the pointer.
CCommand* CreateCommand(UINT id, CDrawingWnd* window) {
  const CommandEntry* entry = FindCommandEntry(id);
  if (!entry) return nullptr;
  const auto maker = Makers().find(entry->className);
  // A null maker can be registered, so an entry in the map is not enough: the maker itself is
  // tested before it is called, and a null one counts as none.
  if (maker == Makers().end() || !maker->second) return nullptr;
  CCommand* command = maker->second(window, entry->name);
  // The identifier is stored only after the maker has returned, so a command's constructor cannot
  // rely on it. OnChar later compares it with the window's last command when Return is pressed.
  if (command) command->m_commandId = static_cast<int32_t>(id);
  return command;
}

// Ties a class name to the function that makes its objects. Only a name that occurs in the table
// is taken, since CreateCommand looks makers up by the table's names and could never reach
// another. The comparison is exact, case included, so a misspelt name shows as false here rather
// than as a command that silently fails to start.
bool RegisterCommandClass(LPCSTR className, CommandMaker maker) {
  if (!className) return false;
  const bool named = std::any_of(std::begin(kCommands), std::end(kCommands),
                                 [&](const CommandEntry& e) { return std::strcmp(e.className, className) == 0; });
  if (!named) return false;
  // Assigning through the index replaces an earlier maker of the same class, so the last
  // registration wins, and the answer is true in that case too.
  Makers()[className] = maker;
  return true;
}

// Erasing a name that was never registered does nothing. Afterwards every identifier of that class
// gives null from CreateCommand until a maker is registered again; commands already made are not
// touched.
void UnregisterCommandClass(LPCSTR className) {
  if (className) Makers().erase(className);
}
