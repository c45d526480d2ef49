/*
 * Changes the cursor of the given window, which must not be null.
 */
#include "platform/forms/Pointer.h"

#include <QWidget>

namespace forms {

void SetBusyPointer(QWidget* window) {
    window->setCursor(Qt::BusyCursor);
}
void SetArrowPointer(QWidget* window) {
    window->setCursor(Qt::ArrowCursor);
}

}  // namespace forms
