/*
 * Keeps one routine handle per collector in a flat list that is searched from the front. Setting a
 * handle for a listed collector replaces the old one, and both changing methods also drop entries
 * whose collector has been destroyed.
 */
#include "store/CollectorCycles.h"

#include <algorithm>

#include "store/CharCollector.h"

namespace game {

bool CollectorCycles::Has(CharCollector* collector) const {
  return collector && std::any_of(entries_.begin(), entries_.end(),
                                  [collector](const Entry& e) { return e.collector.Get() == collector; });
}

RoutineHandle CollectorCycles::Get(CharCollector* collector) const {
  for (const Entry& e : entries_)
    if (collector && e.collector.Get() == collector) return e.routine;
  // An empty handle answers both for a null collector and for one without an entry.
  return {};
}

void CollectorCycles::Set(CharCollector* collector, RoutineHandle routine) {
  if (!collector) return;
  SweepGone();
  for (Entry& e : entries_)
    if (e.collector.Get() == collector) {
      // Only the handle is replaced; the former routine is not stopped here.
      e.routine = routine;
      return;
    }
  entries_.push_back({collector, routine});
}

void CollectorCycles::Remove(CharCollector* collector) {
  std::erase_if(entries_, [collector](const Entry& e) { return e.collector.Get() == collector; });
  SweepGone();
}

void CollectorCycles::SweepGone() {
  std::erase_if(entries_, [](const Entry& e) { return !e.collector; });
}

}  // namespace game
