// The print progress panel fraPrinter: the printing work shows it, empties it and adds one
// block per progress step; every change of the blocks shows the panel and repaints at once.
#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace veltrano::shell {

class PrinterPanel {
public:
    // A solid block: one progress step.
    static constexpr char16_t kProgressBlock = u'\u2588';

    PrinterPanel(QWidget& frame, QLineEdit& progress);

    void ShowPanel();
    void HidePanel();
    bool PanelShown() const;
    void ClearProgress();
    void AppendProgressBlock();
    QString Progress() const;

private:
    QWidget& frame_;
    QLineEdit& progress_;
};

}  // namespace veltrano::shell
