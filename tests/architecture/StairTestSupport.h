// Shared scaffolding of the stair tests: text files written in the test, and definitions built record by record.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "architecture/KeywordReader.h"
#include "architecture/StairDefinition.h"
#include "architecture/StairExpression.h"
#include "architecture/StairLot.h"
#include "architecture/StairNode.h"
#include "model/DrawingTables.h"
#include "model/ModelServices.h"
#include "model/ObjectSettings.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/ModelTestServices.h"

namespace stairtest {

// A definition with a record of every section: four nodes, two contours, two secondary nodes, a walk line, a
// railing of a straight and a curved line, a flight and a landing after it, and the covering methods.
inline const char* const FULL_DEFINITION =
    "TREADWORKER\n"
    "1\n"
    "@DEFINITION\n"
    "DEFINITION=Düz \"merdiven\"\n"
    "@VARIABLE\nNAME=W\nDEFINITION=Merdiven genişliği\nDEFAULT=1.2\n"
    "@VARIABLE\nNAME=H\nDEFINITION=Kat yüksekliği\nDEFAULT=2.8\n"
    "@PRIMARY_NODE\nNAME=A\nX=0\nY=0\n"
    "@PRIMARY_NODE\nNAME=B\nX=W\nY=0\n"
    "@PRIMARY_NODE\nNAME=C\nX=W\nY=3\n"
    "@PRIMARY_NODE\nNAME=D\nX=0\nY=3\n"
    "@CONTOUR\nNAME=K\nDRAW=1\nBREAK=0\nINSIDE=1\nLINECOUNT=2\nLINE=A,D\nLINE=B,C\n"
    "@CONTOUR\nNAME=K2\nDRAW=2\nBREAK=1\nINSIDE=0\nLINECOUNT=1\nLINE=A,B|ARC\n"
    "@SECONDARY_NODE\nNAME=S1\nMETHOD=RATIO|0.5\nREFNODES=A,B\nDX=0\nDY=0.3\n"
    "@SECONDARY_NODE\nNAME=S2\nMETHOD=FREE|XOFB/2|YOFC\nDX=0\nDY=0\n"
    "@LOT\nNAME=L\nLINECOUNT=1\nLINE=S1,S2\nBEGIN=1|0.05\nEND=1|0.2\n"
    "@RAILING\nNAME=R\nLINECOUNT=2\nLINE=S1,S2|L|5\nLINE=S2,S1,S2|NURBS|3|12|9\nTHICKNESS=0.05\nHEIGHT=0.9\n"
    "PREV=\nNEXT=R2\n"
    "@AREA\nNAME=F\nTYPE=STAIR_AREA\nCONTOURS=K,K2\nLOTS=L\nHASBREAK=1\nBREAK_RATIO=0.5\nBREAK_ANGLE=15\n"
    "BREAK_DELTA=0.1\nBREAK_EXTENSION=0.2\nBREAK_DRAW_ARROW=1\nTOPTREAD=1|1\nFIRST_RISER_OPT=0|1\n"
    "LAST_RISER_OPT=1|0\nDRAW_FIRST_RISER=1\nDRAW_LAST_RISER=0\nTOTALRISE=H\nELEVATION=0\nRISERCOUNT=17\nRISE=0\n"
    "TREAD=0\nSKEWBEGIN=1\nSKEWEND=2\nSKEWMETHOD=NONLINEAR\nMINTREAD=0.1\nRAILINGS=R\nPREV=\nNEXT=P\n"
    "RT_ANGLE=LOCAL|15\nRT_OFFSET=0.1|-0.2\nRT_LOC=RIGHT\nRT_FONT=Arial|0.2|1|0|1|0\nTHICKNESS=0.15\n"
    "@AREA\nNAME=P\nTYPE=LANDING\nCONTOURS=K2\nLOTS=NULL\nHASBREAK=0\nBREAK_RATIO=0\nBREAK_ANGLE=0\n"
    "BREAK_DELTA=0\nBREAK_EXTENSION=0\nBREAK_DRAW_ARROW=0\nTOPTREAD=0|0\nFIRST_RISER_OPT=0|0\n"
    "LAST_RISER_OPT=0|0\nDRAW_FIRST_RISER=0\nDRAW_LAST_RISER=0\nTOTALRISE=0\nELEVATION=H\nRISERCOUNT=0\nRISE=0\n"
    "TREAD=0\nSKEWBEGIN=0\nSKEWEND=0\nSKEWMETHOD=CONSTANT\nMINTREAD=0\nRAILINGS=\nPREV=F\nNEXT=\n"
    "RT_ANGLE=GLOBAL|0\nRT_OFFSET=0|0\nRT_LOC=LEFT\nRT_FONT=Arial|0.2|0|0|0|0\nTHICKNESS=0.2\n"
    "@GENERAL\nD1METHOD=RATIO|0.5|0.25\nD2METHOD=FULL|1|2\n";

// `text` with the first `from` replaced by `to` (the test fails when there is none).
inline std::string ReplaceOnce(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The number of the line of `text` on which `needle` first stands.
inline int LineOf(const std::string& text, const std::string& needle) {
  size_t at = text.find(needle);
  return at == std::string::npos ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

// Stair tests run with the object settings in place, which a definition takes its general data from, and with the
// application's standard line types.
class StairFileTest : public orv::testing::PlatformTest {
 protected:
  void SetUp() override {
    orv::testing::PlatformTest::SetUp();
    if (g_objectSettings == nullptr) {
      g_objectSettings = new CObjectSettings;
      ownsSettings_ = true;
    }
    lineTypes_ = CreateDrawingTables();
    services_.lineTypes = lineTypes_;
    SetModelServices(&services_);
  }
  void TearDown() override {
    SetModelServices(nullptr);
    FreeDrawingTables(lineTypes_);
    CloseStairFile(reader_);
    reader_ = nullptr;
    if (ownsSettings_) {
      delete g_objectSettings;
      g_objectSettings = nullptr;
    }
    orv::testing::PlatformTest::TearDown();
  }
  // A reader over `text`, written byte for byte to a file of the program folder; closed by the fixture.
  STAIR_FILE* Open(const std::string& text, const std::string& name = "stair.txt") {
    CloseStairFile(reader_);
    std::string path = ProgramPath(name);
    std::ofstream(path, std::ios::binary) << text;
    reader_ = OpenStairFile(path.c_str(), "rt");
    EXPECT_NE(reader_, nullptr);
    return reader_;
  }
  std::string Write(const std::string& text, const std::string& name) {
    std::string path = ProgramPath(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // The application's line type of that name; null for "CONTINUOUS", which output records store as none.
  const LineTypeEntry* LineType(const char* name) const {
    return std::strcmp(name, "CONTINUOUS") == 0 ? nullptr : FindLineTypeIn(lineTypes_, name);
  }

 private:
  DrawingTables* lineTypes_ = nullptr;
  orv::testing::CTestModelServices services_;
  STAIR_FILE* reader_ = nullptr;
  bool ownsSettings_ = false;
};

// The number of the line whose key failed, or 0 when `read` raised nothing.
inline int RaisedAt(const std::function<void()>& read) {
  try {
    read();
  } catch (STAIR_FILE* failed) {
    return failed->lineNumber;
  }
  return 0;
}

// A primary node at the formulas given, with the definition's next id.
inline CStairNode* AddNode(CStairDefinition& definition, const char* name, const char* x, const char* y) {
  auto node = std::make_unique<CStairNode>(&definition);
  std::strcpy(node->name, name);
  node->x = std::make_unique<CStairExpression>(&definition, x);
  node->y = std::make_unique<CStairExpression>(&definition, y);
  node->id = definition.TakeId();
  definition.nodes.push_back(std::move(node));
  return definition.nodes.back().get();
}

// A secondary node of method FREE at (x, y).
inline CStairLot* AddLot(CStairDefinition& definition, const char* name, double x, double y) {
  auto lot = std::make_unique<CStairLot>(&definition);
  std::strcpy(lot->name, name);
  lot->method = STAIR_LOT_FREE;
  lot->first = std::make_unique<CStairExpression>(&definition, std::to_string(x).c_str());
  lot->second = std::make_unique<CStairExpression>(&definition, std::to_string(y).c_str());
  lot->id = definition.TakeId();
  definition.secondaryNodes.push_back(std::move(lot));
  return definition.secondaryNodes.back().get();
}

}  // namespace stairtest
