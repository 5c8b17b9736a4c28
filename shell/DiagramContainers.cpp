// Painting of the diagram containers: their own face first, then their lines and circles.
#include "DiagramContainers.h"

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

void PanelFrame::paintEvent(QPaintEvent* event) {
    QGroupBox::paintEvent(event);
    PaintDiagram(*this, converter_);
}

}  // namespace veltrano::shell
