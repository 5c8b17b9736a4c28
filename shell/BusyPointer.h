// The busy mouse pointer for as long as a scope lasts, restored however the scope ends.
#pragma once

#include <QApplication>

namespace veltrano::shell {

class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace veltrano::shell
