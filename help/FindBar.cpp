// The viewer's find-in-page bar.
#include "FindBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace veltrano::help {

FindBar::FindBar(QWidget* parent)
    : QWidget(parent),
      text_(new QLineEdit(this)),
      next_(new QPushButton(tr("&Next"), this)),
      previous_(new QPushButton(tr("&Previous"), this)),
      status_(new QLabel(this)) {
    setObjectName(QStringLiteral("FindBar"));
    text_->setObjectName(QStringLiteral("txtFind"));
    text_->setPlaceholderText(tr("Find in this topic"));
    text_->setClearButtonEnabled(true);
    next_->setObjectName(QStringLiteral("cmdFindNext"));
    previous_->setObjectName(QStringLiteral("cmdFindPrevious"));
    status_->setObjectName(QStringLiteral("lblFindStatus"));
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("cmdFindClose"));
    close->setText(QStringLiteral("×"));
    close->setToolTip(tr("Close (Esc)"));
    close->setAutoRaise(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(new QLabel(tr("Find:"), this));
    layout->addWidget(text_, 1);
    layout->addWidget(next_);
    layout->addWidget(previous_);
    layout->addWidget(status_);
    layout->addWidget(close);

    connect(text_, &QLineEdit::returnPressed, this, [this] { emit FindRequested(Text(), false); });
    connect(text_, &QLineEdit::textEdited, this, [this] { ShowFound(true); });
    connect(next_, &QPushButton::clicked, this, [this] { emit FindRequested(Text(), false); });
    connect(previous_, &QPushButton::clicked, this, [this] { emit FindRequested(Text(), true); });
    connect(close, &QToolButton::clicked, this, [this] {
        hide();
        emit Closed();
    });
}

QString FindBar::Text() const { return text_->text(); }

void FindBar::Activate() {
    show();
    text_->setFocus(Qt::ShortcutFocusReason);
    text_->selectAll();
}

void FindBar::ShowFound(bool found) { status_->setText(found ? QString() : tr("Not found")); }

void FindBar::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        emit Closed();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace veltrano::help
