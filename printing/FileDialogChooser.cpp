// A QFileDialog in save mode with a default suffix taken from the suggested name.
#include "FileDialogChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace veltrano::printing {

QString FileDialogChooser::ChooseSaveFile(const QString& caption, const QString& suggestedName,
                                          const QString& filter) {
    QFileDialog dialog(parent_, caption, QDir::home().filePath(suggestedName), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QFileInfo(suggestedName).suffix());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace veltrano::printing
