// Keeps the controls that a panel lies over out of the Tab order while the panel is shown,
// so the keyboard focus never lands in a box the learner cannot see.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

namespace veltrano::shell {

class TabCover final : public QObject {
    Q_OBJECT
public:
    // The cover watches its own showing and hiding; the controls it may cover are the
    // other descendants of area that lie wholly inside it. It belongs to the cover.
    TabCover(QWidget& cover, QWidget& area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Cover();
    void Uncover();

    QWidget& cover_;
    QWidget& area_;
    std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> covered_;
};

}  // namespace veltrano::shell
