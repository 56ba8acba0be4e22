// The structural-menu dispatcher: the items of the structural menus, each performed at once on the active drawing
// window by the part of the program that provides it.
#pragma once

#include <cstdint>

#include "platform/framework.h"

class CDrawObject;
class CDrawingWnd;

// How the dispatcher performs an item before, or instead of, handing it to its provider.
enum class StructItemKind {
  Action,   // handed over as it is
  Guarded,  // a detail drawing: with "Sadece seçili objeleri al" on, runs only when a member of its kind is selected
  Report,   // a report section: its kind selected switches the report to the selected members
  ColumnFlag,  // sets or clears an option bit of the selected columns, asking the provider's question first
};

// Which window a dialog of the item is parented to.
enum class StructParent { Frame, Window };

// The analysis drivers' flags that the dispatcher passes on, all of them where a driver has them.
inline constexpr uint32_t STRUCT_REDRAW_STOREYS = 1u << 0;  // redraw the storey windows first
inline constexpr uint32_t STRUCT_CHECK_MODEL = 1u << 1;     // check the model before analysing
inline constexpr uint32_t STRUCT_CONFIRM = 1u << 2;         // ask "Analiz yapmak istiyor musunuz ?" first

// One row of the dispatcher's table.
struct StructItem {
  UINT id;
  StructItemKind kind;
  StructParent parent;
  // Guarded and report items: the design kinds whose selection counts, the second tried only without the first
  // (0 none).
  int32_t kinds[2];
  // The mode of a sheet with two modes (1 or 2), the member kind of a declaration table, or the number a report
  // section takes (30 ribbed, 40 waffle joists); the option bit of a column flag item; 0 otherwise.
  int32_t argument;
  uint32_t flags;  // STRUCT_* of an analysis driver
};

// What a provider receives for one item.
struct StructuralCall {
  const StructItem* item;
  CDrawingWnd* window;  // the active drawing window, never null
  CWnd* parent;         // the main frame or the window, as the item's row says
  // Report items: a member of the item's kind is selected, so the report takes only the selected members. False
  // leaves the switch as the report copied it from the design settings.
  bool selectedMembersOnly;
};

// The part of the program that performs items of the structural menus. Each provider lives in the layer that
// builds the item's driver, dialog, generator or report section, and registers itself there, by menu id, when that
// layer installs its services (structure/StructureLayerServices.cpp is the model), and unregisters itself when they
// are removed. One provider may serve several ids; it tells them apart by call.item->id. Until an item has a
// provider the menu shows it disabled and sending it does nothing.
class CStructuralAction {
 public:
  virtual ~CStructuralAction() = default;

  // Performs the item: runs its driver or generator (which opens its own drawing window), runs its dialog, sheet
  // or table through DoModalRefocus with call.parent, or creates the report, forces its selected-members switch on
  // when call.selectedMembersOnly is set, writes the section and destroys the report. By the time it is called the
  // dispatcher has applied the item's guard. The default does nothing.
  virtual void Run(const StructuralCall& call);
  // Column flag items: runs the item's one-check-box dialog, its box starting ticked, through DoModalRefocus with
  // `parent`; true with the box's state in `value` when it ended with OK. The default answers as cancelled.
  virtual bool AskColumnFlag(CWnd* parent, bool* value);
};

// The provider of an item whose whole work is one function of the active window, as the generators' entries are.
class CWindowFunctionAction : public CStructuralAction {
 public:
  explicit CWindowFunctionAction(void (*run)(CDrawingWnd*)) : m_run(run) {}
  void Run(const StructuralCall& call) override {
    if (m_run) m_run(call.window);
  }

 private:
  void (*m_run)(CDrawingWnd*);
};

// Registers the provider (not owned) of the item, replacing an earlier one; ids outside the table are refused.
void RegisterStructuralAction(UINT menuId, CStructuralAction* action);
// Forgets the item's provider.
void UnregisterStructuralAction(UINT menuId);
// The item's provider, or null.
CStructuralAction* FindStructuralAction(UINT menuId);

// What the dispatcher asks of the structural elements above it: the design kind of a member.
class CStructCommandServices {
 public:
  virtual ~CStructCommandServices() = default;
  // The kind by which the structural menus select members (a column acting as a panel counts as 17 ...). The
  // default answers the object's own kind.
  virtual int32_t DesignKind(const CDrawObject* object);
};

// The installed services, or the defaults.
CStructCommandServices& StructCommandServices();
// Installs the services (not owned); null puts the defaults back.
void SetStructCommandServices(CStructCommandServices* services);

// One command of the structural menus, built by the main frame for the active drawing window and discarded after.
class CStructCommand {
 public:
  CStructCommand(CDrawingWnd* window, UINT menuId) : m_window(window), m_menuId(menuId) {}

  // Performs the item; an id outside the table, or an item without a provider, does nothing.
  void Run();

  // The row of the item, or null for an id outside the table.
  static const StructItem* FindItem(UINT menuId);
  // Whether the item is in the table and has its provider.
  static bool IsProvided(UINT menuId);

  CDrawingWnd* m_window;
  UINT m_menuId;

 private:
  // Whether the window's selection holds a member of the design kind.
  bool IsKindSelected(int32_t kind) const;
  void RunColumnFlag(const StructItem& item, CStructuralAction& action);
};
