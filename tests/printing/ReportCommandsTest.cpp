// The File menu commands: Print (with the dialog, the progress panel and every way it can
// fail), Save Report as PDF and Export Cases as CSV, and one print through the real spooler.
#include "ReportCommands.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

#include "CaseFiguresCsv.h"
#include "CaseFixtures.h"
#include "DialogDriver.h"
#include "ReportTexts.h"
#include "SaveTarget.h"
#include "SaveTargets.h"

namespace veltrano::printing {
namespace {

using testing::EmptyStore;
using testing::OpenPrinterDialog;
using testing::PressOkWhenDialogShows;
using testing::SourceFor;
using testing::StartUpCase;
using testing::WhenDialogShows;

class ProgressRecorder final : public PrintProgress {
public:
    void Begin() override { calls += 'B'; }
    void Step() override { calls += 's'; }
    void End() override { calls += 'E'; }
    std::string calls;
};

class NoticeRecorder final : public ReportNotices {
public:
    void Notice(const QString& text) override { notices << text; }
    QStringList notices;
};

class FixedChooser final : public SaveFileChooser {
public:
    QString ChooseSaveFile(const QString& caption, const QString& suggestedName,
                           const QString& filter) override {
        asked << caption + "|" + suggestedName + "|" + filter;
        return answer;
    }
    QString answer;
    QStringList asked;
};

// The window's side of the commands, as the main window would lend it.
class CommandsTest : public ::testing::Test {
protected:
    CommandsTest() : store(EmptyStore()) {
        File(*store, 1, StartUpCase());
        File(*store, 2, StartUpCase());
    }

    ReportContext Context(const PrinterCatalog* printers = nullptr) {
        ReportContext context;
        context.Source = [this] { return SourceFor(*store, caseIndex); };
        context.Window = &window;
        context.Printer = &choice;
        context.Progress = &progress;
        context.Notices = &notices;
        context.Files = &files;
        context.Printers = printers;
        return context;
    }

    std::unique_ptr<CaseStore> store;
    int caseIndex = 2;
    QWidget window;
    PrinterChoice choice;
    ProgressRecorder progress;
    NoticeRecorder notices;
    FixedChooser files;
};

TEST_F(CommandsTest, PrintWithoutACaseDoesNothingAtAll) {
    caseIndex = 0;
    const FixedPrinterCatalog printers({"Office"});
    bool dialogShown = false;
    const auto watch = WhenDialogShows([&dialogShown](frmPrSelect&) { return dialogShown = true; });
    PrintReport(Context(&printers));
    QTest::qWait(50);
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(progress.calls, "");
    EXPECT_TRUE(notices.notices.isEmpty());
    EXPECT_EQ(OpenPrinterDialog(), nullptr);
}

// Every way the print ends without a page: the notice it gives and what the panel saw.
struct NoPageCase {
    const char* name;
    QStringList printers;
    PrinterChoice choice;
    QString notice;  // empty: none
};

void PrintTo(const NoPageCase& c, std::ostream* os) { *os << c.name; }

class PrintWithoutAPage : public CommandsTest,
                          public ::testing::WithParamInterface<NoPageCase> {};

TEST_P(PrintWithoutAPage, SaysWhyAndHidesThePanel) {
    const NoPageCase& c = GetParam();
    const FixedPrinterCatalog printers(c.printers);
    choice = c.choice;
    const auto watch = PressOkWhenDialogShows();
    PrintReport(Context(&printers));
    EXPECT_EQ(progress.calls, "BE");
    EXPECT_EQ(notices.notices, c.notice.isEmpty() ? QStringList() : QStringList{c.notice});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PrintWithoutAPage,
    ::testing::Values(
        NoPageCase{"NoPrinterInstalled", {}, {"", ""}, kNoPrinterInstalled},
        NoPageCase{"NoPrinterChosen", {"Office"}, {"", ""}, kNoPrinterSelected},
        NoPageCase{"PrinterNotOnTheSpooler",
                   {"Veltrano test printer that is not there"},
                   {"Veltrano test printer that is not there", ""},
                   kPrinterFailed.arg("Veltrano test printer that is not there",
                                      kPrinterUnavailable)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandsTest, ResetWhileTheDialogWaitsPrintsNothing) {
    const FixedPrinterCatalog printers({"Veltrano test printer that is not there"});
    choice = {"Veltrano test printer that is not there", ""};
    const auto watch = WhenDialogShows([this](frmPrSelect&) {
        caseIndex = 0;  // the learner presses Reset before OK
        return true;
    });
    PrintReport(Context(&printers));
    EXPECT_EQ(progress.calls, "BE");
    EXPECT_TRUE(notices.notices.isEmpty());  // no attempt on the missing printer
}

TEST_F(CommandsTest, PrintChosenAgainWhileTheDialogWaitsRaisesIt) {
    const FixedPrinterCatalog printers({"Veltrano test printer that is not there"});
    choice = {"Veltrano test printer that is not there", ""};
    window.show();
    int dialogs = -1;
    const auto watch = WhenDialogShows([&](frmPrSelect&) {
        PrintReport(Context(&printers));  // the learner chooses File > Print once more
        dialogs = static_cast<int>(window.findChildren<frmPrSelect*>().size());
        return true;
    });
    PrintReport(Context(&printers));
    EXPECT_EQ(dialogs, 1);
    // One panel, one attempt, one notice.
    EXPECT_EQ(progress.calls, "BE");
    EXPECT_EQ(notices.notices.size(), 1);
}

TEST_F(CommandsTest, WindowDestroyedWhileTheDialogWaits) {
    const FixedPrinterCatalog printers({"Office"});
    choice = {"Office", "Office"};
    auto* mainWindow = new QWidget;
    mainWindow->show();
    ReportContext context = Context(&printers);
    context.Window = mainWindow;
    const auto watch = WhenDialogShows([mainWindow](frmPrSelect&) {
        delete mainWindow;
        return false;
    });
    PrintReport(context);
    // Nothing the window lent was used after it had gone.
    EXPECT_EQ(progress.calls, "B");
    EXPECT_TRUE(notices.notices.isEmpty());
    EXPECT_EQ(choice.SelectedPrinterName, "Office");
    EXPECT_EQ(OpenPrinterDialog(), nullptr);
}

// The two PDF commands and Export Cases as CSV share their ways in and out.
struct ExportCase {
    const char* name;
    void (*command)(const ReportContext&);
    QString noCase;
    QString notWritten;  // %1 path, %2 reason
    QByteArray fileStart;
    bool showsProgress;
};

void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

class Export : public CommandsTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(Export, WithoutACaseSaysSoAndAsksForNoFile) {
    caseIndex = 0;
    GetParam().command(Context());
    EXPECT_EQ(notices.notices, QStringList{GetParam().noCase});
    EXPECT_TRUE(files.asked.isEmpty());
    EXPECT_EQ(progress.calls, "");
}

TEST_P(Export, CancelledDoesNothing) {
    files.answer = "";
    GetParam().command(Context());
    EXPECT_EQ(files.asked.size(), 1);
    EXPECT_TRUE(notices.notices.isEmpty());
    EXPECT_EQ(progress.calls, "");
}

TEST_P(Export, WritesTheChosenFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    files.answer = dir.filePath("report");
    GetParam().command(Context());
    EXPECT_TRUE(notices.notices.isEmpty()) << notices.notices.join("\n").toStdString();
    QFile file(files.answer);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(GetParam().fileStart.size()) == GetParam().fileStart);
    if (GetParam().showsProgress) {
        EXPECT_EQ(progress.calls.front(), 'B');
        EXPECT_EQ(progress.calls.back(), 'E');
        EXPECT_GT(progress.calls.size(), 2u);
    }
}

TEST_P(Export, AnUnwritablePathGivesANotice) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    files.answer = dir.filePath("no such folder/file");
    GetParam().command(Context());
    ASSERT_EQ(notices.notices.size(), 1);
    const QString start = GetParam().notWritten.section("%2", 0, 0).arg(files.answer);
    EXPECT_TRUE(notices.notices.front().startsWith(start)) << notices.notices.front().toStdString();
    EXPECT_GT(notices.notices.front().size(), start.size());  // with the reason
    EXPECT_FALSE(QFileInfo::exists(files.answer));
}

const ExportCase kExports[] = {
    {"Pdf", SaveReportAsPdf, kNoCaseToReport, kPdfNotWritten, "%PDF-", true},
    {"PdfWithFigures", SaveReportWithFiguresAsPdf, kNoCaseToReport, kPdfNotWritten, "%PDF-", true},
    {"Csv", ExportCasesAsCsv, kNoCaseToExport, kCsvNotWritten, "Case1 (slot 1) time,", false},
};

INSTANTIATE_TEST_SUITE_P(Commands, Export, ::testing::ValuesIn(kExports),
                         [](const auto& info) { return std::string(info.param.name); });

// Either command into every kind of target the learner can name in the file dialog: a file
// is replaced whole, a device or a pipe is written into and stays what it was, the rest is
// refused with a notice that says why.
class ExportTo : public CommandsTest,
                 public ::testing::WithParamInterface<std::tuple<ExportCase, veltrano::testing::TargetCase>> {};

TEST_P(ExportTo, SavesOrRefusesAndNeverReplacesWhatIsNoFile) {
    const auto& [command, targetCase] = GetParam();
    const veltrano::testing::TestFolder folder("window-export");
    veltrano::testing::PreparedTarget target(targetCase, folder);
    if (!target.SkipReason().empty()) GTEST_SKIP() << target.SkipReason();
    files.answer = QFile::decodeName(QByteArray::fromStdString(target.Path()));
    // Beside a file the CSV export writes its figures file too; a device or a pipe takes the
    // series alone.
    const files::TargetKind kind = files::FindSaveTarget(target.Path()).Kind;
    const bool besideAFile = kind == files::TargetKind::NewFile || kind == files::TargetKind::RegularFile;
    const std::string figures = FiguresCsvPathFor(target.Path());
    const bool csv = command.command == ExportCasesAsCsv;
    if (csv && besideAFile) target.ExpectBeside(files::LastPartOf(figures));
    command.command(Context());
    const bool saved = notices.notices.isEmpty();
    if (csv && besideAFile && saved) {
        QFile written(QFile::decodeName(QByteArray::fromStdString(figures)));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll().startsWith("Case,Slot,Loop,SetPoint,"));
    }
    const QString message = notices.notices.join("\n");
    EXPECT_EQ(target.Problems(saved, message.toStdString(), command.fileStart.toStdString()), "");
    if (!saved) {
        ASSERT_EQ(notices.notices.size(), 1);
        EXPECT_TRUE(message.startsWith(command.notWritten.section("%2", 0, 0).arg(files.answer)))
            << message.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ExportTo,
    ::testing::Combine(::testing::ValuesIn(kExports),
                       ::testing::ValuesIn(veltrano::testing::SaveTargetCases())),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).Name;
    });

// Where cups-pdf puts the files of the user running the tests (its "Out" setting).
QString CupsPdfFolder() {
    QString out = "${HOME}/PDF";
    QFile conf("/etc/cups/cups-pdf.conf");
    if (conf.open(QIODevice::ReadOnly)) {
        for (const QString& line : QString::fromLocal8Bit(conf.readAll()).split('\n')) {
            const QString trimmed = line.trimmed();
            if (trimmed.startsWith("Out ") || trimmed.startsWith("Out\t"))
                out = trimmed.mid(4).trimmed();
        }
    }
    return out.replace("${HOME}", QDir::homePath());
}

QStringList PdfFilesIn(const QString& folder) {
    return QDir(folder).entryList({"*.pdf"}, QDir::Files, QDir::Name);
}

TEST_F(CommandsTest, PrintsThroughTheSpoolerToThePdfQueue) {
    if (const QString missing = testing::MissingSpooler(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    const QString folder = CupsPdfFolder();
    const QStringList before = PdfFilesIn(folder);

    choice = RememberSystemPrinter();
    const auto watch = WhenDialogShows([](frmPrSelect& dialog) {
        QListWidget* list = testing::PrintSelection(dialog);
        const auto found = list->findItems("PDF", Qt::MatchExactly);
        if (!found.isEmpty()) list->setCurrentItem(found.front());
        return true;
    });
    PrintReport(Context());  // the system's spooler
    ASSERT_TRUE(notices.notices.isEmpty()) << notices.notices.join("\n").toStdString();
    EXPECT_EQ(choice.CurrentPrinterName, "PDF");
    // Begin, the page's ten steps for two cases, End.
    EXPECT_EQ(progress.calls, "B" + std::string(10, 's') + "E");

    // cups-pdf writes the job into the folder a little later.
    QString written;
    const QDateTime deadline = QDateTime::currentDateTime().addSecs(60);
    while (written.isEmpty() && QDateTime::currentDateTime() < deadline) {
        for (const QString& name : PdfFilesIn(folder))
            if (!before.contains(name)) written = QDir(folder).filePath(name);
        if (written.isEmpty()) QTest::qWait(200);
    }
    ASSERT_FALSE(written.isEmpty()) << "no new PDF in " << folder.toStdString();
    QFile file(written);
    // The file may still be growing for a moment.
    for (int i = 0; i < 50 && QFileInfo(written).size() == 0; ++i) QTest::qWait(100);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    file.close();
    QFile::remove(written);  // the spooler's folder is the user's own
}

}  // namespace
}  // namespace veltrano::printing
