// The viewer's find-in-page bar: a search text with next and previous.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace veltrano::help {

class FindBar : public QWidget {
    Q_OBJECT
public:
    explicit FindBar(QWidget* parent = nullptr);

    QString Text() const;
    // Shows the bar with its text selected, ready for typing.
    void Activate();
    // "Not found" or nothing.
    void ShowFound(bool found);

signals:
    void FindRequested(const QString& text, bool backward);
    void Closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* text_;
    QPushButton* next_;
    QPushButton* previous_;
    QLabel* status_;
};

}  // namespace veltrano::help
