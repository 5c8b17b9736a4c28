// The modal notice box.
#include "NoticeSeam.h"

#include <QApplication>
#include <QMessageBox>

namespace veltrano::shell {

void ModalNoticeBox::ShowNotice(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, owner_);
    // A notice shown during a run waits for the learner, so it gets the ordinary pointer.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (busy) QApplication::restoreOverrideCursor();
}

}  // namespace veltrano::shell
