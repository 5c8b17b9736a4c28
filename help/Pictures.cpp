// Picture names and decoding, through Qt's image reader and Qt SVG.
#include "Pictures.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include "HelpLimits.h"

namespace veltrano::help {

namespace {

bool IsSvg(const QString& name) { return name.endsWith(QLatin1String(".svg")); }

QString TooLarge(QSize size) {
    return QStringLiteral("the picture is %1 by %2 pixels, larger than %3 by %3")
        .arg(size.width())
        .arg(size.height())
        .arg(limits::kMaxPictureSide);
}

bool WithinSide(QSize size) {
    return size.width() <= limits::kMaxPictureSide && size.height() <= limits::kMaxPictureSide;
}

// The size shown: the picture's own, or narrower to fit maxWidth.
QSizeF Fitted(QSize size, int maxWidth) {
    if (maxWidth <= 0 || size.width() <= maxWidth) return QSizeF(size);
    return QSizeF(maxWidth, double(size.height()) * maxWidth / size.width());
}

// Why SVG bytes may not be drawn, or an empty text. The renderer opens any file or address an
// element names (an image, a font), and a pipe blocks it, a device never ends; so a picture of
// the help draws only what it holds: its references point into itself (#id) or hold their
// data (data:), and such data is no SVG, whose own references would be read unchecked.
QString SvgProblem(const QByteArray& bytes) {
    if (bytes.startsWith("\x1f\x8b")) return QStringLiteral("it is a compressed SVG picture; give it uncompressed");
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::ProcessingInstruction && xml.processingInstructionTarget() != u"xml")
            return QStringLiteral("it refers to a file or address outside itself (a style sheet)");
        if (token != QXmlStreamReader::StartElement) continue;
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            if (attribute.name() != u"href") continue;
            const QStringView value = attribute.value().trimmed();
            if (value.startsWith(u'#')) continue;
            if (!value.startsWith(u"data:", Qt::CaseInsensitive)) {
                return QStringLiteral("it refers to a file or address outside itself (\"%1\")").arg(value.left(200));
            }
            const qsizetype comma = value.indexOf(u',');
            QByteArray data = value.mid(comma + 1).toLatin1();
            if (value.left(comma).endsWith(u";base64", Qt::CaseInsensitive)) data = QByteArray::fromBase64(data);
            QBuffer buffer(&data);
            buffer.open(QIODevice::ReadOnly);
            if (QImageReader::imageFormat(&buffer).startsWith("svg"))
                return QStringLiteral("it holds an SVG picture inside it");
        }
    }
    if (xml.hasError()) return QStringLiteral("it is not a valid SVG picture");
    return {};
}

}  // namespace

bool IsPictureName(const QString& name) {
    if (name.isEmpty() || name.size() > 100 || name.startsWith(u'.')) return false;
    if (!name.endsWith(QLatin1String(".svg")) && !name.endsWith(QLatin1String(".png"))) return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                             (u >= u'0' && u <= u'9') || u == u'-' || u == u'_' || u == u'.';
        if (!allowed) return false;
    }
    return true;
}

DecodedPicture DecodePicture(const QString& name, const QByteArray& bytes, qreal devicePixelRatio, int maxWidth) {
    DecodedPicture result;
    if (bytes.size() > limits::kMaxPictureBytes) {
        result.problem = QStringLiteral("the picture is larger than %1 MiB").arg(limits::kMaxPictureBytes / (1024 * 1024));
        return result;
    }
    const qreal ratio = qBound(1.0, devicePixelRatio, 4.0);
    if (IsSvg(name)) {
        if (const QString problem = SvgProblem(bytes); !problem.isEmpty()) {
            result.problem = problem;
            return result;
        }
        QSvgRenderer renderer(bytes);
        if (!renderer.isValid()) {
            result.problem = QStringLiteral("it is not a valid SVG picture");
            return result;
        }
        QSize size = renderer.defaultSize();
        if (size.isEmpty()) size = renderer.viewBox().size();
        if (size.isEmpty()) {
            result.problem = QStringLiteral("the SVG picture has no size");
            return result;
        }
        if (!WithinSide(size)) {
            result.problem = TooLarge(size);
            return result;
        }
        result.ownSize = size;
        QImage image((Fitted(size, maxWidth) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
        }
        image.setDevicePixelRatio(ratio);
        result.image = std::move(image);
        return result;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (!size.isValid()) {
        result.problem = QStringLiteral("it is not a valid PNG picture");
        return result;
    }
    if (!WithinSide(size)) {
        result.problem = TooLarge(size);
        return result;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        result.problem = QStringLiteral("it is not a valid PNG picture (%1)").arg(reader.errorString());
        return result;
    }
    result.ownSize = size;
    const QSizeF shown = Fitted(size, maxWidth);
    if (shown.width() < size.width()) {
        image = image.scaled((shown * ratio).toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        image.setDevicePixelRatio(ratio);
    }
    result.image = std::move(image);
    return result;
}

}  // namespace veltrano::help
