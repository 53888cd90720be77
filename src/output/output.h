// output.h — output, lists and printing.
//   print_queue.cpp  the persons queued for chart printing, and the shared sort direction
//                    of the tabular lists (the person view sorts children by it)
#pragma once

namespace output {

bool inPrintQueue(int person);
void addToPrintQueue(int person);  // a person already queued is not added twice
int printQueueSize();
bool sortDescending();  // the last sorted list was made in descending order

}  // namespace output
