// The progress panel: txtProgress's change shows fraPrinter and repaints the blocks at once,
// since the report is built without returning to the event loop.
#include "PrinterPanel.h"

#include <QLineEdit>
#include <QWidget>

namespace veltrano::shell {

PrinterPanel::PrinterPanel(QWidget& frame, QLineEdit& progress) : frame_(frame), progress_(progress) {
    QObject::connect(&progress_, &QLineEdit::textChanged, &frame_, [this] {
        frame_.show();
        frame_.raise();
        progress_.repaint();
    });
}

void PrinterPanel::ShowPanel() {
    frame_.show();
    frame_.raise();
    frame_.repaint();
}

void PrinterPanel::HidePanel() { frame_.hide(); }

bool PrinterPanel::PanelShown() const { return !frame_.isHidden(); }

void PrinterPanel::ClearProgress() { progress_.setText(QString()); }

void PrinterPanel::AppendProgressBlock() { progress_.setText(progress_.text() + QChar(kProgressBlock)); }

QString PrinterPanel::Progress() const { return progress_.text(); }

}  // namespace veltrano::shell
