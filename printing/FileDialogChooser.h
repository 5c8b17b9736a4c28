// The window's file dialog for the PDF and CSV exports.
#pragma once

#include <QWidget>

#include "ReportSeams.h"

namespace veltrano::printing {

// A modal save dialog over parent that adds the filter's suffix ("pdf", "csv") when the
// learner types a name without one.
class FileDialogChooser final : public SaveFileChooser {
public:
    explicit FileDialogChooser(QWidget* parent) : parent_(parent) {}
    QString ChooseSaveFile(const QString& caption, const QString& suggestedName,
                           const QString& filter) override;

private:
    QWidget* parent_;
};

}  // namespace veltrano::printing
