// The application's print view: the view the print and preview commands draw drawing windows through.
#pragma once

#include "platform/framework.h"

// Printing a drawing window onto a page comes with the printing commands; until then the view draws nothing.
class CPrintView : public CView {
 public:
  void OnDraw(CDC*) override {}
};
