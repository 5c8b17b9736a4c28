// The notice box, the print progress panel and the key codes of the entry boxes.
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "KeyCodes.h"
#include "WindowFixture.h"

namespace veltrano::shell::testing {
namespace {

// The modal box is closed by a timer as soon as it is open, so it cannot block the test.
TEST(ModalNoticeBoxTest, ShowsTitleTextOneOkAndNoIcon) {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::Warning;
    int buttons = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = static_cast<int>(box->buttons().size());
            box->accept();
        }
    });
    closer.start(10);
    ModalNoticeBox notices(nullptr);
    notices.ShowNotice(kNoticeTitle, "Minimum Dead Time is 0.1");
    EXPECT_EQ(title, "Notice Please");
    EXPECT_EQ(text, "Minimum Dead Time is 0.1");
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(buttons, 1);
}

using PrinterPanelTest = WindowTest;

TEST_F(PrinterPanelTest, ProgressBlocksShowThePanel) {
    PrinterPanel& panel = Window().Printer();
    EXPECT_FALSE(panel.PanelShown());
    panel.AppendProgressBlock();
    EXPECT_TRUE(panel.PanelShown());  // every change of the progress box shows the panel
    panel.AppendProgressBlock();
    EXPECT_EQ(panel.Progress(), QString(2, QChar(PrinterPanel::kProgressBlock)));
    panel.HidePanel();
    EXPECT_FALSE(panel.PanelShown());
    panel.ClearProgress();
    EXPECT_TRUE(panel.PanelShown());
    EXPECT_TRUE(panel.Progress().isEmpty());
    panel.HidePanel();
    panel.ShowPanel();
    EXPECT_TRUE(panel.PanelShown());
    EXPECT_EQ(Window().ModeForm().Geometry("fraPrinter").Left, 3510);  // never moved
}

struct KeyCodeCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    std::optional<int> code;
};

TEST(KeyCodesTest, CharactersHaveCodesOtherKeysPassThrough) {
    const KeyCodeCase cases[] = {
        {Qt::Key_Return, Qt::NoModifier, "\r", 13},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", 13},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
        {Qt::Key_5, Qt::NoModifier, "5", '5'},
        {Qt::Key_5, Qt::KeypadModifier, "5", '5'},
        {Qt::Key_Period, Qt::NoModifier, ".", '.'},
        {Qt::Key_Minus, Qt::NoModifier, "-", '-'},
        {Qt::Key_A, Qt::ShiftModifier, "A", 'A'},
        {Qt::Key_Space, Qt::NoModifier, " ", ' '},
        {Qt::Key_A, Qt::AltModifier, "a", 'a'},                       // no menu takes it: a character
        {Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "@", '@'},  // AltGr
        {Qt::Key_C, Qt::ControlModifier, "\x03", std::nullopt},
        {Qt::Key_V, Qt::ControlModifier, "\x16", std::nullopt},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "\x1a", std::nullopt},
        {Qt::Key_Left, Qt::NoModifier, "", std::nullopt},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", std::nullopt},
        {Qt::Key_Home, Qt::NoModifier, "", std::nullopt},
        {Qt::Key_Tab, Qt::NoModifier, "\t", std::nullopt},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", std::nullopt},
        {Qt::Key_F1, Qt::NoModifier, "", std::nullopt},
    };
    for (const KeyCodeCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " " + std::to_string(c.key));
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        EXPECT_EQ(KeyAsciiOf(event), c.code);
    }
}

}  // namespace
}  // namespace veltrano::shell::testing
