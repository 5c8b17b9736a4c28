// Helpers for the printing widget tests: pressing OK in the printer dialog while the code
// under test waits, and finding out whether the real spooler is there.
#pragma once

#include <functional>
#include <memory>

#include <QApplication>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "frmPrSelect.h"

namespace veltrano::printing::testing {

// The printer dialog that is open now, or null.
inline frmPrSelect* OpenPrinterDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<frmPrSelect*>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Once the dialog shows, runs `act` on it (which may look at it, change the selection or
// do anything else the learner could), then presses OK unless `act` returned false.
// Keep the result for as long as the code under test may show the dialog: destroying it
// ends the watch, so a watch never reaches into a later test. Gives up after ten seconds.
[[nodiscard]] inline std::unique_ptr<QTimer> WhenDialogShows(std::function<bool(frmPrSelect&)> act) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    QTimer* watch = timer.get();
    QObject::connect(watch, &QTimer::timeout, [watch, tries = 0, act]() mutable {
        frmPrSelect* dialog = OpenPrinterDialog();
        if (!dialog) {
            if (++tries > 1000) watch->stop();
            return;
        }
        watch->stop();
        if (!act(*dialog)) return;
        if (auto* ok = dialog->findChild<QPushButton*>("PrintOK"))
            QTest::mouseClick(ok, Qt::LeftButton);
    });
    timer->start();
    return timer;
}

[[nodiscard]] inline std::unique_ptr<QTimer> PressOkWhenDialogShows() {
    return WhenDialogShows([](frmPrSelect&) { return true; });
}

inline QListWidget* PrintSelection(frmPrSelect& dialog) {
    return dialog.findChild<QListWidget*>("PrintSelection");
}

// Empty when a CUPS scheduler answers and has the PDF queue; otherwise why not.
inline QString MissingSpooler() {
    QProcess lpstat;
    lpstat.start("lpstat", {"-r", "-p", "PDF"});
    if (!lpstat.waitForFinished(10000)) return "lpstat did not answer";
    const QString out = QString::fromLocal8Bit(lpstat.readAllStandardOutput());
    if (!out.contains("scheduler is running")) return "no CUPS scheduler is running";
    if (lpstat.exitCode() != 0) return "the spooler has no PDF queue (scripts/print-queue start)";
    return {};
}

}  // namespace veltrano::printing::testing
