#pragma once

class QAbstractItemView;

// Left and Right move the list's current cell along its row, so a screen reader reads one cell
// at a time under its column's heading ("HP 534"); the view follows the cell sideways. Rows stay
// selected whole and the current row keeps its column when Up and Down move it, so nothing on
// the screen looks different. At a row's first and last cell the key does nothing.
void MoveAlongRowsByKeys(QAbstractItemView* view);
