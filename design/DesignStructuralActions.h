// The structural-menu items the reinforced-concrete design performs.
#pragma once

#include <span>

#include "shell/StructCommand.h"

// The declaration menu's "K&olon Parametreleri", "&Kiriş Parametreleri" and "&Nervür-Kaset Parametreleri": each runs
// its parameter dialog over the main frame, and so do "&Döşeme Parametreleri", "&Panel Parametreleri", "&Sürekli
// Temel Parametreleri" and "&Bağ Kirişi Parametreleri". The design menu's column, beam, slab, raft, ribbed-slab,
// waffle-slab, panel, strip-foundation, single-footing and tie-beam items run their design sheets on the active storey
// plan; "Donat&ı Seçimi" runs the rebar-selection sheet over the main frame.
class CDesignStructuralActions : public CStructuralAction {
 public:
  void Run(const StructuralCall& call) override;

  // The items it performs, to register and unregister it by.
  static std::span<const UINT> Items();
};
