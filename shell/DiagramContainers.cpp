// Painting of the diagram containers: their own face first, then their lines and circles.
#include "DiagramContainers.h"

#include <QPainter>

#include "DiagramElements.h"

namespace veltrano::shell {

DiagramCanvas::DiagramCanvas(const TwipsConverter& converter, QWidget* parent)
    : QWidget(parent), converter_(converter) {
    setAutoFillBackground(true);
}

void DiagramCanvas::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    PaintDiagram(*this, converter_);
}

PanelFrame::PanelFrame(const QString& caption, const TwipsConverter& converter, QWidget* parent)
    : QGroupBox(caption, parent), converter_(converter) {
    setAutoFillBackground(true);
}

void PanelFrame::paintEvent(QPaintEvent*) {
    {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const int borderTop = title().isEmpty() ? 0 : metrics.height() / 2;
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(0, borderTop, width() - 1, height() - 1 - borderTop);
        if (!title().isEmpty()) {
            const QRect caption(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
            painter.fillRect(caption, palette().color(QPalette::Window));
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(caption, Qt::AlignCenter, title());
        }
    }
    PaintDiagram(*this, converter_);
}

}  // namespace veltrano::shell
