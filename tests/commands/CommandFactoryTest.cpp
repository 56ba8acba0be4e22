// The command factory: its table of identifiers, classes and names, and what it makes of an identifier.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>

#include "commands/Command.h"
#include "commands/CommandFactory.h"

namespace {

// Checks the table behind the factory and the path from an identifier to its entry, to the class
// registered under the entry's class name, and so to a new command. The tests register
// CCountedCommand in place of the real classes and read g_made to see whether anything was
// constructed. Registrations live in the factory and outlast a test, so TearDown takes them out
// again and SetUp resets the counter. The caller owns what CreateCommand returns and deletes it.
int g_made = 0;

class CCountedCommand : public CCommand {
 public:
  CCountedCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) { ++g_made; }
};

class CommandFactory : public ::testing::Test {
 protected:
  void SetUp() override { g_made = 0; }
  void TearDown() override {
    // Several entries share a class, so a name comes up repeatedly here, also after a test that
    // registered nothing; the call has to tolerate a name that is not registered.
    for (const CommandEntry& entry : GetCommandTable()) UnregisterCommandClass(entry.className);
  }
  static void RegisterEveryClass() {
    for (const CommandEntry& entry : GetCommandTable())
      ASSERT_TRUE(RegisterCommandClass(entry.className, MakeCommand<CCountedCommand>));
  }
};

TEST_F(CommandFactory, TheTableHolds158IdentifiersOf77ClassesInOrder) {
  const auto table = GetCommandTable();
  ASSERT_EQ(table.size(), 158u);
  std::set<std::string> classes;
  for (size_t i = 0; i < table.size(); ++i) {
    if (i > 0) {
      // Strictly ascending order also rules out an identifier that occurs twice.
      EXPECT_LT(table[i - 1].id, table[i].id);
    }
    classes.insert(table[i].className);
    const std::string name = table[i].name;
    EXPECT_LE(name.size(), 31u) << name;
    EXPECT_TRUE(std::none_of(name.begin(), name.end(), [](char c) {
      // The cast matters because islower is undefined for negative char values.
      return std::islower(static_cast<unsigned char>(c));
    })) << name;
  }
  EXPECT_EQ(classes.size(), 77u);
}

TEST_F(CommandFactory, EveryIdentifierHasItsCommandName) {
  const struct {
    UINT id;
    const char* className;
    const char* name;
  } cases[] = {
      {12960, "CArcCommand", "ARC NORM"},
      {12590, "CAxisCommand", "AXIS"},
      {14180, "CBeamCommand", "CONNECTION_BEAM CSETTINGS"},
      {13710, "CBmpCommand", "BMP"},
      {13720, "CBmpCommand", "BMP SETTINGS"},
      {12860, "CColumnCommand", "COLUMN RECT LEFTTOP"},
      {14364, "CEtriyeCommand", "ETRIYE"},
      {14363, "CStirrupCommand", "STIRRUP"},
      {13550, "CLightSourceCommand", "LS CSET"},
      {40010, "CSetTypicalBeamCommand", "SET TYPICAL_BEAM"},
      {14160, "CPDispCommand", "PDISP"},
      {13730, "CQReportCommand", "QREPORT"},
      {13080, "CPanCommand", "@PAN"},
      {14360, "CZoomCommand", "ZOOM SELECTION"},
      {11600, "CNodeSelCommand", "@NODESEL"},
      {13460, "CRefCommand", "@REF PARL"},
      {13770, "CScaleCommand", "SCALE REFERANCE"},
      {12550, "CPasteCommand", "PASTE FILE"},
      {14290, "CSetLayerCommand", "SETLAYER"},
      {40012, "COInfoCommand", "OINFO"},
      {13090, "CGeneralCommand", "ARRAY"},
      {13170, "CGeneralCommand", "PLOT"},
      {14300, "CGeneralCommand", "EDRWSET"},
  };
  for (const auto& c : cases) {
    const CommandEntry* entry = FindCommandEntry(c.id);
    ASSERT_NE(entry, nullptr) << c.id;
    EXPECT_STREQ(entry->className, c.className) << c.id;
    EXPECT_STREQ(entry->name, c.name) << c.id;
  }
}

TEST_F(CommandFactory, ARegisteredClassIsMadeWithTheEntrysNameAndCarriesTheIdentifier) {
  ASSERT_TRUE(RegisterCommandClass("CBmpCommand", MakeCommand<CCountedCommand>));
  // Both identifiers belong to the one class registered above, so only the name and m_commandId
  // tell the two commands apart.
  for (const auto& [id, name] : {std::pair<UINT, const char*>{13710, "BMP"}, {13720, "BMP SETTINGS"}}) {
    CCommand* command = CreateCommand(id, nullptr);
    ASSERT_NE(command, nullptr);
    EXPECT_STREQ(command->GetName(), name);
    EXPECT_EQ(command->m_commandId, static_cast<int32_t>(id));
    EXPECT_EQ(command->m_pointCount, 0);
    for (const Point2D& p : {command->m_firstPoint, command->m_secondPoint, command->m_currentPoint}) {
      EXPECT_EQ(p.x, -5e6);
      EXPECT_EQ(p.y, -5e6);
    }
    delete command;
  }
  // An entry whose class has not been registered gives nothing.
  EXPECT_EQ(CreateCommand(13090, nullptr), nullptr);
  EXPECT_FALSE(RegisterCommandClass("CWallCommand", MakeCommand<CCountedCommand>));
}

TEST_F(CommandFactory, AnIdentifierWithoutAnEntryGivesNullAndMakesNothing) {
  RegisterEveryClass();
  // With every class registered, a null can only come from the lookup. 14361 lies between the
  // entries 14360 and 14363, so settling for a neighbouring entry would show up here.
  for (UINT id : {14100u, 12670u, 13370u, 14361u, 0u, 99999u}) EXPECT_EQ(CreateCommand(id, nullptr), nullptr) << id;
  EXPECT_EQ(g_made, 0);
}

TEST_F(CommandFactory, ZoomSelectionReplacesTheCurrentCommandWhileTheOtherZoomsAreTransparent) {
  RegisterEveryClass();
  CCommand* selection = CreateCommand(14360, nullptr);
  ASSERT_NE(selection, nullptr);
  // CCountedCommand does not override IsTransparent, so the answer is that of CCommand itself.
  EXPECT_FALSE(selection->IsTransparent());
  delete selection;
  for (UINT id = 13020; id <= 13050; id += 10) {
    CCommand* zoom = CreateCommand(id, nullptr);
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->IsTransparent()) << id;
    delete zoom;
  }
}

}  // namespace
