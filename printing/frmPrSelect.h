// The "Select Printer" dialog: the installed printers with the remembered one selected.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace veltrano::printing {

// Shown without being modal. OK is the only way out: no close, minimise or maximise button,
// and Escape or a close request from the window system are ignored. After OK the dialog
// deletes itself, so the next print fills the list afresh.
class frmPrSelect final : public QDialog {
    Q_OBJECT

public:
    // Fills PrintSelection with deviceNames in order and selects the last entry equal to
    // selectedPrinterName (none when no entry has that name).
    frmPrSelect(const QStringList& deviceNames, const QString& selectedPrinterName,
                QWidget* parent = nullptr);

    // The text of the selected entry, empty when none is selected.
    QString SelectedEntry() const;

signals:
    // PrintOK was pressed; name is the selected entry or empty.
    void PrinterChosen(const QString& name);

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void PressOk();

    QListWidget* printSelection_ = nullptr;
    QPushButton* printOk_ = nullptr;
    bool closing_ = false;
};

}  // namespace veltrano::printing
