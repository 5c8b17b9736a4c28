// Design fonts. The faces keep their design names; Qt picks the substitute when drawing.
#include "WindowFonts.h"

#include <QStringList>

namespace veltrano::shell {
namespace {

QFont BoldFont(const QString& family, double points) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

}  // namespace

void InstallFontSubstitutes() {
    // Liberation fonts share the metrics of the Windows faces; DejaVu is the last resort.
    QFont::insertSubstitutions("MS Sans Serif", QStringList{"Microsoft Sans Serif", "Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Times New Roman", QStringList{"Liberation Serif", "DejaVu Serif"});
    QFont::insertSubstitutions("Arial", QStringList{"Liberation Sans", "DejaVu Sans"});
}

QFont WindowFont() { return BoldFont("MS Sans Serif", 8.25); }
QFont TimesFont() { return BoldFont("Times New Roman", 8.25); }
QFont ArialFont() { return BoldFont("Arial", 8.25); }
QFont ArialLargeFont() { return BoldFont("Arial", 12); }

}  // namespace veltrano::shell
