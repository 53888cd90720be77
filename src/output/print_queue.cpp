// print_queue.cpp — the print queue of the family charts (command 103 fills it, command 101
// empties it) and the list sort direction that the person view sorts children by.
#include <algorithm>
#include <vector>

#include "db/db.h"
#include "output/lists.h"
#include "output/output.h"
#include "platform/cp437.h"
#include "platform/state_registry.h"
#include "shell/dialogs/dialogs.h"

namespace output {

namespace {
struct QueueState {
  std::vector<int> persons;  // at most kMaxPrintQueue, each once, in the order queued
  bool descending = false;   // the last sorted list was made in descending order
};
QueueState gQueue;
const bool kRegistered = platform::registerReset([] { gQueue = QueueState{}; });
}  // namespace

bool inPrintQueue(int person) {
  return std::find(gQueue.persons.begin(), gQueue.persons.end(), person) != gQueue.persons.end();
}

void addToPrintQueue(int person) {
  if (!inPrintQueue(person) && printQueueSize() < kMaxPrintQueue) gQueue.persons.push_back(person);
}

int printQueueSize() { return static_cast<int>(gQueue.persons.size()); }

void queueChart() {
  const int person = db::database().currentPerson;
  if (inPrintQueue(person)) return;
  if (printQueueSize() >= kMaxPrintQueue) {
    ui::meldung("Maximale Anzahl vorzumerkender Druckaufträge erreicht!"_cp);
    return;
  }
  gQueue.persons.push_back(person);
}

const std::vector<int>& printQueue() { return gQueue.persons; }

void clearPrintQueue() { gQueue.persons.clear(); }

bool sortDescending() { return gQueue.descending; }

void setSortDescending(bool descending) { gQueue.descending = descending; }

}  // namespace output
