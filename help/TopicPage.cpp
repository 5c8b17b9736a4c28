// The viewer's page and where its pictures come from.
#include "TopicPage.h"

#include <algorithm>

#include <QDir>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>

#include "HelpFile.h"
#include "HelpLimits.h"
#include "Pictures.h"
#include "RegularFile.h"

namespace veltrano::help {

TopicPage::TopicPage(QWidget* parent) : QTextBrowser(parent), refit_(new QTimer(this)) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // Pictures are fitted again once a resize has paused, not at every step of a drag.
    refit_->setSingleShot(true);
    refit_->setInterval(150);
    connect(refit_, &QTimer::timeout, this, [this] {
        const int width = FitWidth();
        if (width == fittedTo_ || (!anyNarrowed_ && width >= widest_)) return;
        ShowHtmlInPlace(html_);
    });
}

void TopicPage::ShowHtml(const QString& html) {
    if (FitWidth() != fittedTo_) cache_.clear();
    fittedTo_ = FitWidth();
    anyNarrowed_ = false;
    widest_ = 0;
    html_ = html;
    setHtml(html);
}

void TopicPage::ShowHtmlInPlace(const QString& html) {
    const int scrolled = verticalScrollBar()->value();
    ShowHtml(html);
    verticalScrollBar()->setValue(scrolled);
}

void TopicPage::resizeEvent(QResizeEvent* event) {
    QTextBrowser::resizeEvent(event);
    refit_->start();
}

int TopicPage::FitWidth() const {
    // Less room for the padding of an answer's box, so that a picture in it fits as well.
    return std::max(120, viewport()->width() - 2 * int(document()->documentMargin()) - 24);
}

void TopicPage::SetPictureSource(const HelpFile* file, const QString& folder) {
    file_ = file;
    folder_ = folder;
    cache_.clear();
    problems_.clear();
}

QVariant TopicPage::loadResource(int type, const QUrl& name) {
    // Returning a value, even an empty one, keeps QTextDocument from reading the file itself.
    if (type != QTextDocument::ImageResource) return QVariant(QByteArray());
    const bool plain = name.scheme().isEmpty() && name.host().isEmpty() && !name.hasQuery() &&
                       !name.hasFragment();
    const QString picture = plain ? name.path() : name.toString();
    return QVariant(PictureFor(picture));
}

QImage TopicPage::PictureFor(const QString& name) {
    if (const auto cached = cache_.constFind(name); cached != cache_.constEnd()) return *cached;
    QString problem;
    QByteArray bytes;
    if (!IsPictureName(name)) {
        problem = QStringLiteral("\"%1\" is not the name of a picture of the help file").arg(name);
    } else if (const HelpPicture* own = file_ ? file_->FindPicture(name) : nullptr) {
        bytes = own->bytes;
    } else if (folder_.isEmpty()) {
        problem = QStringLiteral("the help file has no picture %1").arg(name);
    } else {
        const RegularFileRead read =
            ReadRegularFile(QDir(folder_).filePath(name), limits::kMaxPictureBytes, Links::Refuse);
        if (!read.ok()) problem = QStringLiteral("%1: %2").arg(name, read.problem);
        bytes = read.bytes;
    }
    QImage image;
    if (problem.isEmpty()) {
        const DecodedPicture decoded = DecodePicture(name, bytes, devicePixelRatioF(), fittedTo_);
        if (decoded.ok()) {
            image = decoded.image;
            widest_ = std::max(widest_, decoded.ownSize.width());
            anyNarrowed_ = anyNarrowed_ || decoded.ownSize.width() > int(image.deviceIndependentSize().width()) + 1;
        } else {
            problem = QStringLiteral("%1: %2").arg(name, decoded.problem);
        }
    }
    if (!problem.isEmpty()) {
        problems_ << problem;
        image = NotShown(problem);
    }
    cache_.insert(name, image);
    return image;
}

QImage TopicPage::NotShown(const QString& problem) const {
    const QString text = tr("Picture not shown: %1").arg(problem);
    const QFontMetrics metrics(font());
    const QSize size(std::min(metrics.horizontalAdvance(text) + 16, 900), metrics.height() + 12);
    const qreal ratio = devicePixelRatioF();
    QImage box((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    box.setDevicePixelRatio(ratio);
    box.fill(QColor(0xf2, 0xf2, 0xf2));
    QPainter painter(&box);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(QRect(QPoint(0, 0), size - QSize(1, 1)));
    painter.setPen(palette().color(QPalette::Text));
    painter.setFont(font());
    painter.drawText(QRect(QPoint(8, 0), size - QSize(16, 0)), Qt::AlignVCenter | Qt::AlignLeft,
                     metrics.elidedText(text, Qt::ElideRight, size.width() - 16));
    return box;
}

}  // namespace veltrano::help
