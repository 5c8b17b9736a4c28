// The Tab order without the controls under a shown panel; clicks cannot reach them anyway.
#include "TabCover.h"

#include <QEvent>

namespace veltrano::shell {

TabCover::TabCover(QWidget& cover, QWidget& area) : QObject(&cover), cover_(cover), area_(area) {
    cover_.installEventFilter(this);
    if (!cover_.isHidden()) Cover();
}

bool TabCover::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &cover_) {
        if (event->type() == QEvent::ShowToParent) Cover();
        else if (event->type() == QEvent::HideToParent) Uncover();
    }
    return false;
}

void TabCover::Cover() {
    if (!covered_.empty()) return;
    const QRect over(cover_.mapTo(&area_, QPoint(0, 0)), cover_.size());
    for (QWidget* widget : area_.findChildren<QWidget*>()) {
        if (widget == &cover_ || cover_.isAncestorOf(widget) || !(widget->focusPolicy() & Qt::TabFocus)) continue;
        if (!over.contains(QRect(widget->mapTo(&area_, QPoint(0, 0)), widget->size()))) continue;
        covered_.emplace_back(widget, widget->focusPolicy());
        widget->setFocusPolicy(Qt::ClickFocus);
    }
}

void TabCover::Uncover() {
    for (const auto& [widget, policy] : covered_)
        if (widget) widget->setFocusPolicy(policy);
    covered_.clear();
}

}  // namespace veltrano::shell
