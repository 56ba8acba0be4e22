// The entry points of the structural analyses: the analysis commands of the structural menu and the chain
// "Analiz+Betonarme". A driver checks the model and asks first when told to, shares the one progress dialog, hands
// each storey or object to its engine and records in the project which analyses have run.
#pragma once

#include <cstdint>

class CDrawingWnd;

// The project's three result bytes (CProject::m_analysisDone): which analyses have run since the model last changed.
inline constexpr int32_t ANALYSIS_DONE_LOAD = 0;
inline constexpr int32_t ANALYSIS_DONE_QUAKE = 1;
inline constexpr int32_t ANALYSIS_DONE_FRAME = 2;

// Every driver clears the application's abort flag when it starts and tests it after each engine call: once an
// engine has stopped the analysis (its message shown), the driver clears the flag again, runs nothing more, leaves
// its result byte as it was and answers false. True when it ran to its end (or had nothing to run).

// "Analiz+Betonarme": the model check and the one question, then the load analysis and, while each completes, the
// earthquake, 3D frame, foundation and raft analyses, sharing one progress dialog.
bool RunAnalysisAndDesign();
// "Yük Analizi": the storeys' weights and the load take-down; clears the earthquake and frame bytes, sets the load
// byte.
bool RunLoadAnalysis(bool redraw, bool checkModel, bool confirm);
// "Deprem Kuvvetleri Analizi" by the project's earthquake method (0 the old code's simplified forces, 1 mode
// superposition, 2 the semi-dynamic method; any other computes nothing); clears the frame byte, sets the earthquake
// byte.
bool RunEarthquakeAnalysis(bool redraw, bool checkModel, bool confirm);
// "3B Çerçeve Analizi": the frame solved and its members designed; sets the frame byte.
bool Run3DFrameAnalysis(bool redraw, bool checkModel, bool confirm);
// "Temel analizi": every storey's strip foundation grid, then its single footings, then its raft slabs on the strip
// results. No project byte changes.
bool RunFoundationAnalysis(bool redraw);
// "Radye Döşeme analizi": every storey's raft slabs on their own. No project byte changes.
bool RunRaftAnalysis(bool redraw);
// The three commands of the active plan window take it from their caller; without one they do nothing.
// "Döşeme analizi": the floor slabs of the active plan window only (plain slabs by their plate, ribbed and waffle
// slabs by their grids, never rafts), then the bars of their design strips.
bool RunSlabAnalysis(CDrawingWnd* window);
// "Tekil temel deplasmanları": the first selected single footing of the active window in its displacement window;
// message 22030 when none is selected.
bool ShowFootingDisplacements(CDrawingWnd* window);
// "Döşeme kuvvetleri": the first selected floor slab of the active window in its force window; message 22090 when
// none is selected.
bool ShowSlabForces(CDrawingWnd* window);
