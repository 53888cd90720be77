// view_internal.h — pieces of the person view shared between its files.
#pragma once

namespace view {

// Reads, sorts and lists the children of the current person (children window).
void drawChildren();
// Closes the children window, if there is one.
void closeChildren();

}  // namespace view
