// The framework's handle maps: which object wraps a window, DC, menu or GDI object handle, and the temporary
// wrappers made for handles no object owns (deleted when the application goes idle).
#pragma once

#include <map>
#include <memory>
#include <vector>

template <class Handle, class Object>
class CHandleMap {
 public:
  // Makes a temporary wrapper of the right class for a handle, and clears a wrapper's handle before it is deleted
  // (so that deleting it never destroys what it wraps).
  using Factory = Object* (*)(Handle);
  using Forget = void (*)(Object*);

  CHandleMap(Factory make, Forget forget) : make_(make), forget_(forget) {}
  ~CHandleMap() { DeleteTemp(); }
  CHandleMap(const CHandleMap&) = delete;
  CHandleMap& operator=(const CHandleMap&) = delete;

  Object* LookupPermanent(Handle h) const {
    auto it = permanent_.find(h);
    return it == permanent_.end() ? nullptr : it->second;
  }
  Object* LookupTemporary(Handle h) const {
    auto it = temporary_.find(h);
    return it == temporary_.end() ? nullptr : it->second.get();
  }
  // The permanent wrapper, else a temporary one (made now if needed); null for a null handle.
  Object* FromHandle(Handle h) {
    if (!h) return nullptr;
    if (Object* o = LookupPermanent(h)) return o;
    if (Object* o = LookupTemporary(h)) return o;
    Object* made = make_(h);
    temporary_[h].reset(made);
    return made;
  }
  void SetPermanent(Handle h, Object* o) { permanent_[h] = o; }
  // Drops the handle's entry when it is `o`. A temporary wrapper detached from its handle stays owned here until
  // the temporaries go.
  void Remove(Handle h, Object* o) {
    auto it = permanent_.find(h);
    if (it != permanent_.end() && it->second == o) permanent_.erase(it);
    auto t = temporary_.find(h);
    if (t != temporary_.end() && t->second.get() == o) {
      detached_.push_back(std::move(t->second));
      temporary_.erase(t);
    }
  }
  void DeleteTemp() {
    auto temps = std::move(temporary_);
    auto detached = std::move(detached_);
    temporary_.clear();
    detached_.clear();
    for (auto& [h, o] : temps) forget_(o.get());
    for (auto& o : detached) forget_(o.get());
  }
  size_t PermanentCount() const { return permanent_.size(); }
  size_t TemporaryCount() const { return temporary_.size(); }

 private:
  Factory make_;
  Forget forget_;
  std::map<Handle, Object*> permanent_;
  std::map<Handle, std::unique_ptr<Object>> temporary_;
  std::vector<std::unique_ptr<Object>> detached_;
};
