// The "Select Printer" dialog and the print command's wait for it: the list, the remembered
// choice, OK as the only way out, the window kept responsive, the window closing meanwhile.
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "PrinterCatalog.h"
#include "PrinterChoice.h"
#include "PrinterWait.h"
#include "frmPrSelect.h"

namespace veltrano::printing {
namespace {

using testing::OpenPrinterDialog;
using testing::PressOkWhenDialogShows;
using testing::PrintSelection;
using testing::WhenDialogShows;

TEST(PrinterDialog, CaptionControlsAndDesignPlaces) {
    frmPrSelect dialog({"Office", "PDF"}, "PDF");
    EXPECT_EQ(dialog.objectName(), "frmPrSelect");
    EXPECT_EQ(dialog.windowTitle(), "Select Printer");
    EXPECT_FALSE(dialog.isModal());
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

    // Twips at the offscreen screen's 96 dots per inch: 15 twips to the pixel.
    ASSERT_EQ(dialog.screen()->logicalDotsPerInch(), 96);
    EXPECT_EQ(dialog.size(), QSize(283, 140));
    EXPECT_EQ(dialog.pos() - dialog.screen()->geometry().topLeft(), QPoint(83, 130));
    QListWidget* list = PrintSelection(dialog);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->geometry(), QRect(8, 0, 265, 95));
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    auto* ok = dialog.findChild<QPushButton*>("PrintOK");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(ok->geometry(), QRect(96, 104, 81, 25));
}

// The list in the spooler's order with the remembered name selected.
struct SelectionCase {
    const char* name;
    QStringList printers;
    QString remembered;
    int selectedRow;  // -1: nothing selected
};

void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }

class RememberedSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(RememberedSelection, LastEntryWithTheRememberedNameIsSelected) {
    const SelectionCase& c = GetParam();
    frmPrSelect dialog(c.printers, c.remembered);
    QListWidget* list = PrintSelection(dialog);
    ASSERT_EQ(list->count(), c.printers.size());
    for (int i = 0; i < list->count(); ++i) EXPECT_EQ(list->item(i)->text(), c.printers[i]);
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (c.selectedRow < 0) {
        EXPECT_TRUE(selected.isEmpty());
        EXPECT_EQ(dialog.SelectedEntry(), "");
    } else {
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(list->row(selected.front()), c.selectedRow);
        EXPECT_EQ(dialog.SelectedEntry(), c.printers[c.selectedRow]);
    }
    EXPECT_EQ(RememberedRow(c.printers, c.remembered), c.selectedRow);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, RememberedSelection,
    ::testing::Values(SelectionCase{"Middle", {"Office", "PDF", "Lab"}, "PDF", 1},
                      SelectionCase{"LastOfTwins", {"Lab", "Office", "Lab"}, "Lab", 2},
                      SelectionCase{"NoMatch", {"Office", "Lab"}, "Gone", -1},
                      SelectionCase{"EmptyName", {"Office"}, "", -1},
                      SelectionCase{"NoPrinters", {}, "Office", -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrinterDialog, EscapeAndCloseRequestsLeaveItOpenAndOkEndsIt) {
    QPointer<frmPrSelect> dialog = new frmPrSelect({"Office"}, "Office");
    QString chosen = "not yet";
    QObject::connect(dialog, &frmPrSelect::PrinterChosen, [&chosen](const QString& name) { chosen = name; });
    dialog->show();
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(chosen, "not yet");

    QTest::mouseClick(dialog->findChild<QPushButton*>("PrintOK"), Qt::LeftButton);
    EXPECT_EQ(chosen, "Office");
    EXPECT_FALSE(dialog->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());  // unloaded after OK
}

TEST(PrinterWait, ChoiceIsStoredMadeCurrentAndRememberedNextTime) {
    const FixedPrinterCatalog printers({"Office", "PDF", "Lab"});
    PrinterChoice choice{"PDF", "PDF"};
    QWidget window;
    window.show();

    QString openedWith;
    const auto watch = WhenDialogShows([&openedWith](frmPrSelect& dialog) {
        openedWith = dialog.SelectedEntry();
        PrintSelection(dialog)->setCurrentRow(2);  // the learner picks "Lab"
        return true;
    });
    EXPECT_EQ(ChoosePrinter(&window, printers, choice), ChoiceOutcome::Chosen);
    EXPECT_EQ(openedWith, "PDF");
    EXPECT_EQ(choice.SelectedPrinterName, "Lab");
    EXPECT_EQ(choice.CurrentPrinterName, "Lab");
    EXPECT_EQ(OpenPrinterDialog(), nullptr);
    EXPECT_TRUE(window.findChildren<frmPrSelect*>().isEmpty());

    // The next print fills a new list and opens with the last choice.
    const auto again = WhenDialogShows([&openedWith](frmPrSelect& dialog) {
        openedWith = dialog.SelectedEntry();
        return true;
    });
    EXPECT_EQ(ChoosePrinter(&window, printers, choice), ChoiceOutcome::Chosen);
    EXPECT_EQ(openedWith, "Lab");
    EXPECT_EQ(choice.CurrentPrinterName, "Lab");
}

// OK with nothing selected stores an empty name; the current printer stays.
struct UnchangedCase {
    const char* name;
    QStringList printers;
};

void PrintTo(const UnchangedCase& c, std::ostream* os) { *os << c.name; }

class NothingSelected : public ::testing::TestWithParam<UnchangedCase> {};

TEST_P(NothingSelected, KeepsTheCurrentPrinter) {
    const FixedPrinterCatalog printers(GetParam().printers);
    PrinterChoice choice{"Removed since", "Removed since"};
    const auto watch = PressOkWhenDialogShows();
    EXPECT_EQ(ChoosePrinter(nullptr, printers, choice), ChoiceOutcome::Chosen);
    EXPECT_EQ(choice.SelectedPrinterName, "");
    EXPECT_EQ(choice.CurrentPrinterName, "Removed since");
}

INSTANTIATE_TEST_SUITE_P(Lists, NothingSelected,
                         ::testing::Values(UnchangedCase{"NoMatch", {"Office", "Lab"}},
                                           UnchangedCase{"NoPrinters", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrinterWait, FirstPrinterOfTheChosenNameBecomesCurrent) {
    PrinterChoice choice{"Lab", "Office"};
    MakeChosenPrinterCurrent({"Office", "Lab", "Lab"}, choice);
    EXPECT_EQ(choice.CurrentPrinterName, "Lab");
    choice.SelectedPrinterName = "";
    MakeChosenPrinterCurrent({"Office", "Lab"}, choice);
    EXPECT_EQ(choice.CurrentPrinterName, "Lab");
}

TEST(PrinterWait, TheWindowStaysResponsiveWhileTheDialogWaits) {
    const FixedPrinterCatalog printers({"Office"});
    PrinterChoice choice{"Office", "Office"};
    QWidget window;
    auto* button = new QPushButton("Run", &window);
    int presses = 0;
    QObject::connect(button, &QPushButton::clicked, [&presses] { ++presses; });
    window.show();

    const auto watch = WhenDialogShows([button](frmPrSelect&) {
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    });
    EXPECT_EQ(ChoosePrinter(&window, printers, choice), ChoiceOutcome::Chosen);
    EXPECT_EQ(presses, 1);
}

// The main window goes away while the dialog waits: the wait ends, nothing is stored.
struct WindowGoneCase {
    const char* name;
    bool destroy;  // else close
};

void PrintTo(const WindowGoneCase& c, std::ostream* os) { *os << c.name; }

class WindowGoneWhileWaiting : public ::testing::TestWithParam<WindowGoneCase> {};

TEST_P(WindowGoneWhileWaiting, TheWaitEndsAndTouchesNothing) {
    const FixedPrinterCatalog printers({"Office", "Lab"});
    PrinterChoice choice{"Office", "Office"};
    QPointer<QWidget> window = new QWidget;
    window->show();

    const bool destroy = GetParam().destroy;
    const auto watch = WhenDialogShows([window, destroy](frmPrSelect& dialog) {
        PrintSelection(dialog)->setCurrentRow(1);
        if (destroy)
            delete window.data();
        else
            window->close();
        return false;  // OK is never pressed
    });
    EXPECT_EQ(ChoosePrinter(window, printers, choice), ChoiceOutcome::Abandoned);
    EXPECT_EQ(choice.SelectedPrinterName, "Office");
    EXPECT_EQ(choice.CurrentPrinterName, "Office");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenPrinterDialog(), nullptr);
    EXPECT_EQ(window.isNull(), destroy);
    delete window.data();
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowGoneWhileWaiting,
                         ::testing::Values(WindowGoneCase{"Closed", false},
                                           WindowGoneCase{"Destroyed", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The real spooler's queues, as CUPS lists them.
TEST(PrinterDialogOnTheSpooler, ListsTheQueuesWithTheSystemPrinterSelected) {
    if (const QString missing = testing::MissingSpooler(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    const SystemPrinterCatalog spooler;
    const QStringList names = spooler.DeviceNames();
    EXPECT_EQ(names, QPrinterInfo::availablePrinterNames());
    EXPECT_TRUE(names.contains("PDF"));

    // First print after start-up: the system's current printer is selected.
    PrinterChoice choice = RememberSystemPrinter();
    EXPECT_EQ(choice.SelectedPrinterName, QPrinterInfo::defaultPrinterName());
    QStringList listed;
    QString openedWith;
    const auto watch = WhenDialogShows([&](frmPrSelect& dialog) {
        QListWidget* list = PrintSelection(dialog);
        for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
        openedWith = dialog.SelectedEntry();
        return true;
    });
    EXPECT_EQ(ChoosePrinter(nullptr, spooler, choice), ChoiceOutcome::Chosen);
    EXPECT_EQ(listed, names);
    EXPECT_EQ(openedWith, QPrinterInfo::defaultPrinterName());
    EXPECT_EQ(choice.CurrentPrinterName, QPrinterInfo::defaultPrinterName());
}

}  // namespace
}  // namespace veltrano::printing
