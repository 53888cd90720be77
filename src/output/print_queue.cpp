// print_queue.cpp — the print queue of the family charts and the list sort direction.
#include <algorithm>
#include <vector>

#include "output/output.h"
#include "platform/state_registry.h"

namespace output {

namespace {
struct QueueState {
  std::vector<int> persons;
  bool descending = false;
};
QueueState gQueue;
const bool kRegistered = platform::registerReset([] { gQueue = QueueState{}; });
}  // namespace

bool inPrintQueue(int person) {
  return std::find(gQueue.persons.begin(), gQueue.persons.end(), person) != gQueue.persons.end();
}

void addToPrintQueue(int person) {
  if (!inPrintQueue(person)) gQueue.persons.push_back(person);
}

int printQueueSize() { return static_cast<int>(gQueue.persons.size()); }

bool sortDescending() { return gQueue.descending; }

}  // namespace output
