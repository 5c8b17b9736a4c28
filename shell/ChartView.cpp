// Chart pictures: painted from their images.
#include "ChartView.h"

#include <QPainter>
#include <QPaintEvent>

namespace veltrano::shell {

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartView::SyncImageSize() {
    if (image_.size() != size()) image_.resize(size());
}

void ChartView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), image_.image(), event->rect());
}

void ChartView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    SyncImageSize();
}

}  // namespace veltrano::shell
