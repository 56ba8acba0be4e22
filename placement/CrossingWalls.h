// "TRIMINT": the walls of a plan that cross one another split at their crossings into walls meeting at a node.
#pragma once

class CDrawingWnd;

// Asks the shortest piece the split may leave (a Cancel changes nothing) and splits every pair of childless walls
// whose reference lines cross inside one of them, unless a piece would come out shorter; the pieces join the walk
// so that they are split again by the walls behind them. One undo step, bracketed by the split's message.
void SplitCrossingWalls(CDrawingWnd* window);
