// Font substitutes for the faces the charts and the report name.
#include "PainterFont.h"

#include <QStringList>

namespace veltrano::charts {

namespace {

struct FaceSubstitutes {
    const char* name;
    QFont::StyleHint hint;
    const char* substitutes[3];
};

constexpr FaceSubstitutes kFaces[] = {
    {"Arial", QFont::SansSerif, {"Liberation Sans", "Helvetica", nullptr}},
    {"Times New Roman", QFont::Serif, {"Liberation Serif", "Times", nullptr}},
    {"MS Sans Serif", QFont::SansSerif, {"Microsoft Sans Serif", "Liberation Sans", "Arial"}},
};

}  // namespace

QFont ToQFont(const FontSpec& wanted) {
    const QString name = QString::fromStdString(wanted.name);
    QStringList families{name};
    QFont::StyleHint hint = QFont::SansSerif;
    for (const FaceSubstitutes& face : kFaces) {
        if (name.compare(QLatin1String(face.name), Qt::CaseInsensitive) != 0) continue;
        hint = face.hint;
        for (const char* substitute : face.substitutes) {
            if (substitute) families << QString::fromLatin1(substitute);
        }
    }
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPointSizeF(wanted.size > 0 ? wanted.size : 8.25);
    font.setBold(wanted.bold);
    font.setUnderline(wanted.underline);
    return font;
}

}  // namespace veltrano::charts
