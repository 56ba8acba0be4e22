// The horizontal sections through the column-beam joints of a storey: for every column with beams attached, a block
// with the column's outline, name, stirrup and bars, a 1.00 m stub of every beam meeting it with the beam's name, and
// the beams' top bars running through the joint; the blocks go on numbered sheets.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "foundation/LinkedList.h"

class CBeam;
class CBlock;
class CColumn;
class CDrawingWnd;
class CDrawingWndModel;
class CMeasureOnlyWindow;
class CNode;
class CStructuralAction;

// A beam's 1.00 m piece at the joint: its far corner on side 2, far corner on side 1, the joint-side corner on side 2
// and the joint-side corner on side 1.
struct JointBeamStub {
  const CBeam* beam = nullptr;
  Point2D corners[4] = {};
};

// A column bar of the joint, seen end-on.
struct JointBarCircle {
  double x = 0, y = 0, radius = 0;
};

class CJointSectionGenerator {
 public:
  CJointSectionGenerator();
  // Takes the blocks the sheets did not with the hidden window.
  ~CJointSectionGenerator();
  CJointSectionGenerator(const CJointSectionGenerator&) = delete;
  CJointSectionGenerator& operator=(const CJointSectionGenerator&) = delete;

  // Every column of the storey's plan that does not act as a panel, and every panel that acts as a column; the blocks
  // stay in the run's hidden window until laid out.
  void DrawStorey(CDrawingWnd* storey);
  // The joint of the column at the node (and the second node of a panel taken as a column); nothing when no beam
  // meets it.
  void DrawJoint(CColumn* column, CNode* node, CNode* secondNode);
  void DrawColumnSection(CColumn* column, CBlock* block);
  void DrawColumnBars(CColumn* column, CBlock* block);
  void DrawBeamStub(const CBeam* beam, const CNode* node, CBlock* block);
  void DrawBeamBars(const CBeam* beam, const CNode* node, CBlock* block);

  CDrawingWndModel* WorkWindow() const;
  // The joint blocks of the run in the order made; never owns them.
  const CLinkedList& Blocks() const { return m_blocks; }
  const std::vector<JointBarCircle>& ColumnBars() const { return m_columnBars; }

  CDrawingWnd* m_storey = nullptr;
  std::vector<Point2D> m_outline;
  std::vector<JointBeamStub> m_stubs;
  std::vector<JointBarCircle> m_columnBars;
  double m_columnCover = 0.025;
  double m_beamCover = 0.03;
  int32_t m_bodyColor = 5;
  int32_t m_barColor = 500;
  int32_t m_nameColor = 1;
  double m_textFactor = 1;

 private:
  void AddColumnBar(CBlock* block, double x, double y, double radius);
  std::unique_ptr<CMeasureOnlyWindow> m_work;
  CLinkedList m_blocks;
};

// "Kolon&-Kiriş Birleşim Yatay Kesidi": the joint sections of the window's storey on numbered sheets, under the wait
// cursor.
void RunJointSectionCommand(CDrawingWnd* window);
// The structural-menu provider of "Kolon&-Kiriş Birleşim Yatay Kesidi".
CStructuralAction& JointSectionAction();
