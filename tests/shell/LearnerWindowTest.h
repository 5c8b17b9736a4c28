// A shown main window worked the way a learner works it: menu items, clicks at a place on
// the screen, typed keys; what the charts show; and a watch for controls the handlers miss.
#pragma once

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QWindow>

#include <string>
#include <vector>

#include "WindowFixture.h"

// Failure messages show texts as text. QString lives in the global namespace, where the
// test framework looks for its printer.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace veltrano::shell::testing {

// Records the window's reports of names it has no control for ("frmSimMain: no ...") while
// it lives; every other message goes on to the handler that was installed before.
class MissingControlWatch {
public:
    MissingControlWatch() {
        Reports().clear();
        Previous() = qInstallMessageHandler(&Record);
    }
    ~MissingControlWatch() { qInstallMessageHandler(Previous()); }
    MissingControlWatch(const MissingControlWatch&) = delete;
    MissingControlWatch& operator=(const MissingControlWatch&) = delete;

    std::vector<QString> Missing() const { return Reports(); }

private:
    // The handler is a plain function, so what it records lives in a function's static.
    static std::vector<QString>& Reports() {
        static std::vector<QString> reports;
        return reports;
    }
    static QtMessageHandler& Previous() {
        static QtMessageHandler previous = nullptr;
        return previous;
    }
    static void Record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (text.startsWith("frmSimMain: no ")) Reports().push_back(text);
        else if (Previous()) Previous()(type, context, text);
    }
};

// Where the chart frames put the plot box: user scale (x1, y1)-(x2, y2) of each chart.
struct ChartScale {
    double x1, y1, x2, y2;
};
inline constexpr ChartScale kResponseChartScale{-15, 120, 105, -20};
inline constexpr ChartScale kOutputChartScale{-15, 110, 105, -20};

inline QPoint ChartPixel(const QImage& image, const ChartScale& s, double x, double y) {
    return {static_cast<int>((x - s.x1) / (s.x2 - s.x1) * image.width()),
            static_cast<int>((y - s.y1) / (s.y2 - s.y1) * image.height())};
}

// A colour test for one pixel.
using PixelKind = bool (*)(QRgb);
inline bool IsBlack(QRgb pixel) { return QColor(pixel) == QColor(Qt::black); }
inline bool IsRed(QRgb pixel) { return QColor(pixel) == QColor(255, 0, 0); }
// Red text, smoothed or not: much more red than green or blue.
inline bool IsReddish(QRgb pixel) { return qRed(pixel) > 150 && qGreen(pixel) < 110 && qBlue(pixel) < 110; }

// The share of pixel columns between user x from and to that hold a pixel of the kind
// between user y low and high.
inline double ColumnShare(const QImage& image, const ChartScale& s, PixelKind kind, double fromX, double toX,
                          double lowY, double highY) {
    const QPoint topLeft = ChartPixel(image, s, fromX, highY);
    const QPoint bottomRight = ChartPixel(image, s, toX, lowY);
    int columns = 0, marked = 0;
    for (int x = topLeft.x(); x <= bottomRight.x(); ++x) {
        ++columns;
        for (int y = topLeft.y(); y <= bottomRight.y(); ++y) {
            if (kind(image.pixel(x, y))) {
                ++marked;
                break;
            }
        }
    }
    return columns ? static_cast<double>(marked) / columns : 0;
}

// The share of the run's columns (time 0 to the end) with a trace pixel of the kind strictly
// inside the plot box, where nothing but traces has black or red (the grid is grey).
inline double TraceShare(const QImage& image, const ChartScale& s, PixelKind kind) {
    return ColumnShare(image, s, kind, 0.5, 99, 1, 99);
}

class LearnerWindowTest : public WindowTest {
protected:
    explicit LearnerWindowTest(ScreenMetrics screen = DesignScreen()) : WindowTest(screen) {}

    void SetUp() override { ShowActive(); }
    void TearDown() override { EXPECT_EQ(watch_.Missing(), std::vector<QString>{}); }

    // A menu item, as a click on it in its menu.
    void Choose(const char* item) {
        QAction* action = Controls().Action(item);
        ASSERT_NE(action, nullptr) << item;
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
    }

    // A click at a point of a control, delivered to the window at that place on the screen,
    // so it reaches whatever the learner sees there. By default the point is near the left
    // edge: the round mark of an option button.
    void ClickOnScreen(const char* name) {
        QWidget* widget = Find(name);
        ASSERT_NE(widget, nullptr);
        ClickOnScreen(widget, QPoint(6, widget->height() / 2));
    }
    void ClickOnScreen(QWidget* widget, QPoint at) {
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        QTest::mouseClick(Window().windowHandle(), Qt::LeftButton, {}, widget->mapTo(&Window(), at));
    }
    // The control the learner sees at the middle of another control.
    QWidget* SeenAtMiddleOf(const char* name) {
        QWidget* widget = Find(name);
        QWidget* client = Window().centralWidget();
        return client->childAt(widget->mapTo(client, widget->rect().center()));
    }

    // Clicks into a box, replaces its text by typed keys and leaves it by a click into another.
    void TypeInto(const char* name, const QString& keys, const char* leaveTo) {
        QLineEdit* box = Box(name);
        ClickOnScreen(box, QPoint(3, box->height() / 2));
        ASSERT_EQ(QApplication::focusWidget(), box) << name;
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, keys);
        QLineEdit* next = Box(leaveTo);
        ClickOnScreen(next, QPoint(3, next->height() / 2));
    }

    // Types the number into the exercise box and presses Enter, as the learner does.
    void Install(int number) {
        QLineEdit* box = Box("txtExercise");
        ClickOnScreen(box, QPoint(3, box->height() / 2));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::number(number));
        QTest::keyClick(box, Qt::Key_Return);
    }

    void PressRun() { ClickOnScreen(Find("cmdRun"), QPoint(8, 8)); }
    void PressReset() { ClickOnScreen(Find("cmdReset"), QPoint(8, 8)); }

    // The red notes below the response chart's plot box: the step count at the left, the
    // time scale at the right.
    bool StepsNoteShown() { return ColumnShare(ResponseImage(), kResponseChartScale, IsReddish, -1, 50, -19, -2) > 0; }
    bool TimeNoteShown() { return ColumnShare(ResponseImage(), kResponseChartScale, IsReddish, 54, 104, -19, -2) > 0; }

    QColor TextColour(const char* label) { return Find(label)->palette().color(QPalette::WindowText); }
    bool Seen(const char* name) { return Find(name)->isVisibleTo(&Window()); }
    const QImage& ResponseImage() { return Window().ResponseChart().Image(); }
    const QImage& OutputImage() { return Window().OutputChart().Image(); }
    const CaseRecord& Slot(int k) { return Window().State().Store.Slot(k); }

    MissingControlWatch watch_;
};

}  // namespace veltrano::shell::testing
