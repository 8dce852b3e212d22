#pragma once

#include <vector>

#include "core/GameTypes.h"

namespace game {

class CharCollector;

// The one running routine a store object keeps for each collector standing in its zone.
// Collectors destroyed while inside leave no exit contact: their entries are swept on the next
// change, and their routines end by themselves when they find the collector gone.
class CollectorCycles {
 public:
  bool Has(CharCollector* collector) const;
  RoutineHandle Get(CharCollector* collector) const;
  void Set(CharCollector* collector, RoutineHandle routine);
  void Remove(CharCollector* collector);
  size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    Ref<CharCollector> collector;
    RoutineHandle routine;
  };
  void SweepGone();
  std::vector<Entry> entries_;
};

}  // namespace game
