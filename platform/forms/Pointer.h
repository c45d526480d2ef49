#pragma once

class QWidget;

namespace forms {

// The window's mouse pointer: the arrow with hourglass while busy, else the arrow.
void SetBusyPointer(QWidget* window);
void SetArrowPointer(QWidget* window);

}  // namespace forms
