// The non-modal wait for the printer choice: an event loop that ends on OK or when the
// main window goes away.
#include "PrinterWait.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>

#include "frmPrSelect.h"

namespace veltrano::printing {

namespace {

// Ends the wait when the watched window is hidden (closed), not when it is minimised.
class WindowGoneWatch final : public QObject {
public:
    WindowGoneWatch(QWidget* window, QEventLoop& loop) : window_(window), loop_(loop) {
        if (window_) window_->installEventFilter(this);
    }
    ~WindowGoneWatch() override {
        if (window_) window_->removeEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Hide && !window_->isVisible())
            loop_.quit();
        return false;
    }

private:
    QPointer<QWidget> window_;
    QEventLoop& loop_;
};

}  // namespace

ChoiceOutcome ChoosePrinter(QWidget* window, const PrinterCatalog& printers,
                            PrinterChoice& choice) {
    const QPointer<QWidget> windowGuard(window);
    const bool hadWindow = window != nullptr;

    QPointer<frmPrSelect> dialog =
        new frmPrSelect(printers.DeviceNames(), choice.SelectedPrinterName, window);
    bool printerChosen = false;
    QString chosenName;

    QEventLoop loop;
    QObject::connect(dialog, &frmPrSelect::PrinterChosen, &loop, [&](const QString& name) {
        chosenName = name;
        printerChosen = true;
        loop.quit();
    });
    QObject::connect(dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop,
                     &QEventLoop::quit);
    WindowGoneWatch watch(window, loop);

    dialog->show();
    if (!printerChosen && dialog) loop.exec();

    delete dialog.data();  // unloaded: the next print builds and fills it afresh
    if (!printerChosen || (hadWindow && !windowGuard)) return ChoiceOutcome::Abandoned;

    choice.SelectedPrinterName = chosenName;
    MakeChosenPrinterCurrent(printers.DeviceNames(), choice);
    return ChoiceOutcome::Chosen;
}

bool RaiseWaitingPrinterDialog(QWidget* window) {
    QList<frmPrSelect*> open;
    if (window) {
        open = window->findChildren<frmPrSelect*>();
    } else {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<frmPrSelect*>(w)) open.append(dialog);
    }
    for (frmPrSelect* dialog : open) {
        if (!dialog->isVisible()) continue;
        dialog->raise();
        dialog->activateWindow();
        return true;
    }
    return false;
}

}  // namespace veltrano::printing
