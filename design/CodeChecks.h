// The checks over the whole building: the model check that refuses a model the analyses cannot handle.
#pragma once

// True when the open project can be analysed. Otherwise the first failing check tells its reason: a storey without a
// column or panel that is not free at the top, columns or panels of two storeys overlapping, members whose two nodes
// are one, or members without clear span (the last two report and select every such member in its open window).
bool CheckProjectForAnalysis();
