// Speed and memory of the window with large listings: the real Form1, offscreen, lists a
// generated return file into its memo, takes a first Enter in the middle of it, copies it
// whole and saves it, beside the core listing the same file into memory and a plain write of
// the same bytes.
// Then a single line of 50 MB (25 million characters) pasted into the memo: a key, a caret
// move, a wheel notch and a repaint in its middle; the line made of words and numbers, of
// digits alone, and of listed rows joined without line ends.
// Usage: window_bench [RECORDS...]   (default 100000 1000000; each size in a process of its
// own, so that its peak memory is its own)
#include "Unit1.h"
#include "common/separators.h"
#include "memo_edit.h"
#include "platform.h"
#include "timing.h"

#include "returnfile/list_return_file.h"
#include "returnfile/text_listing.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kRepetitions = 3;
// The first saves of a run write into memory the system hands out for the first time, which on
// a virtual machine costs several times what it costs later (the plain write below took 0.09
// to 0.3 s the first time, 0.02 s after): the save runs often enough for its fastest runs to
// show the save's own time.
constexpr int kSaveRepetitions = 9;

// Answers every file dialog with the one name set, and counts what the window shows.
class BenchPlatform final : public ui::Platform {
  public:
    QString next;
    int errors = 0;

    bool execute(ui::FileDialog& dialog, QWidget&) override {
        dialog.fileName = next;
        return true;
    }
    void showError(const QString&, const QString& text, QWidget&) override {
        ++errors;
        std::fprintf(stderr, "window_bench: %s\n", qPrintable(text));
    }
    void showInformation(const QString&, const QString& text, QWidget&) override {
        std::fprintf(stderr, "window_bench: %s\n", qPrintable(text));
    }
    void openFile(const QString&) override {}
};

using bench::Figures;
using bench::figuresOf;
using bench::secondsOf;

Figures timed(const std::function<void()>& step) {
    return bench::timed(kRepetitions, step);
}

// For a step whose size is not the file's: its time alone.
void printTime(const char* what, const Figures& figures) {
    std::printf("  %-34s min %8.3f s  max %8.3f s\n", what, figures.min, figures.max);
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

int runOne(int argc, char** argv, long records) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("LC_NUMERIC", "pt_BR.UTF-8"); // the separators the amounts are written with
    QApplication application(argc, argv);

    QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("bench.ret"));
    const QString output = folder.filePath(QStringLiteral("listagem.txt"));
    const int generated =
        QProcess::execute(QStringLiteral("python3"), {QStringLiteral(RETORNO_MAKE_RETURN_FILE),
                                                      QString::number(records), input});
    if (generated != 0) {
        std::fprintf(stderr, "window_bench: could not generate %s\n", qPrintable(input));
        return 1;
    }
    const double inputMegabytes = static_cast<double>(QFileInfo(input).size()) / 1e6;
    const std::string inputName = QFile::encodeName(input).toStdString();
    const returnfile::RegionalSettings settings = common::systemRegionalSettings();

    // Baselines: the core alone into memory, and the same bytes written with one plain call.
    std::size_t listingBytes = 0;
    const Figures coreList = timed([&] {
        returnfile::TextListing listing;
        returnfile::ListReturnFile(inputName, listing, settings);
        listingBytes = listing.size();
    });
    returnfile::TextListing kept;
    returnfile::ListReturnFile(inputName, kept, settings);
    const auto lines = static_cast<long>(kept.count());
    const Figures plainWrite = timed([&] {
        QFile file(output);
        if (!file.open(QIODevice::WriteOnly)) {
            std::abort();
        }
        for (const std::string& block : kept.blocks()) {
            file.write(block.data(), static_cast<qint64>(block.size()));
        }
    });
    kept = returnfile::TextListing();
    QFile::remove(output);

    BenchPlatform platform;
    ui::TForm1 form(platform);
    form.show();
    auto* edit1 = form.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    auto* memo = form.findChild<ui::MemoEdit*>(QStringLiteral("mmLinhas"));
    auto* button2 = form.findChild<QPushButton*>(QStringLiteral("Button2"));
    QCoreApplication::processEvents();

    // Each listing is followed by the first Enter typed in its middle, as a user splitting
    // the listing would.
    platform.next = input;
    std::vector<double> listSeconds;
    std::vector<double> caretSeconds;
    std::vector<double> enterSeconds;
    for (int k = 0; k < kRepetitions; ++k) {
        listSeconds.push_back(secondsOf([&] {
            QTest::mouseClick(edit1, Qt::LeftButton, {}, QPoint(5, 9));
            QCoreApplication::processEvents(); // the memo painted with its new text
        }));
        memo->setFocus();
        caretSeconds.push_back(secondsOf([&] {
            memo->edit([](memo::MemoEditor& editor) {
                const memo::TextPosition middle{editor.text().lineCount() / 2, 0};
                editor.setSelection(middle, middle);
            });
            QCoreApplication::processEvents(); // the view scrolled to the caret
        }));
        enterSeconds.push_back(secondsOf([&] {
            QTest::keyClick(memo, Qt::Key_Return);
            QCoreApplication::processEvents();
        }));
    }
    const double listedPeak = peakMegabytes();
    const Figures windowList = figuresOf(listSeconds);
    const Figures windowCaret = figuresOf(caretSeconds);
    const Figures windowEnter = figuresOf(enterSeconds);
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier); // the listing as listed again

    // The memo holds every line of the listing and the empty line after the last line end.
    const auto memoLines = static_cast<long>(memo->editor().text().lineCount());
    platform.next = output;
    const Figures windowSave =
        bench::timed(kSaveRepetitions, [&] { QTest::mouseClick(button2, Qt::LeftButton); });
    const auto savedBytes = static_cast<std::size_t>(QFileInfo(output).size());

    const Figures windowCopy = timed([&] {
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    });
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    const QStringList copiedFormats = copied ? copied->formats() : QStringList();
    // The clipboard holds the listing's text with a newline for each CR LF.
    const auto copiedChars = static_cast<std::size_t>(copied ? copied->text().size() : 0);

    const double listingMegabytes = static_cast<double>(listingBytes) / 1e6;
    std::printf("%ld records (%.1f MB return file, %.1f MB listing), %d runs each (Salvar %d)\n",
                records, inputMegabytes, listingMegabytes, kRepetitions, kSaveRepetitions);
    bench::printFigures("baseline: core into memory", coreList, inputMegabytes, records, nullptr);
    bench::printFigures("window: click to memo filled", windowList, inputMegabytes, records,
                        &coreList);
    bench::printFigures("baseline: plain write", plainWrite, listingMegabytes, records, nullptr);
    bench::printFigures("window: Salvar to file written", windowSave, listingMegabytes, records,
                        &plainWrite);
    bench::printFigures("window: Ctrl+A, Ctrl+C", windowCopy, listingMegabytes, records,
                        &plainWrite);
    printTime("window: caret placed mid-listing", windowCaret);
    printTime("window: first Enter mid-listing", windowEnter);
    std::printf("  memo lines %ld (listing lines %ld), saved %zu bytes (core listing %zu), "
                "copied %zu characters as %s, errors shown %d\n",
                memoLines, lines, savedBytes, listingBytes, copiedChars,
                qPrintable(copiedFormats.join(u' ')), platform.errors);
    std::printf("  peak memory %.0f MB once listed, %.0f MB at the end\n", listedPeak,
                peakMegabytes());
    const bool sound = platform.errors == 0 && savedBytes == listingBytes &&
                       memoLines == lines + 1 &&
                       copiedChars == listingBytes - static_cast<std::size_t>(lines) &&
                       copiedFormats == QStringList{QStringLiteral("text/plain")};
    return sound ? 0 : 1;
}

// One line of `megabytes` MB of text as pasted: what a key, a caret move, a wheel notch and
// a repaint cost in its middle, where every visual line is a piece of that line.
int runLongLine(int argc, char** argv, long megabytes, const QString& kind) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    BenchPlatform platform;
    ui::TForm1 form(platform);
    form.show();
    auto* memo = form.findChild<ui::MemoEdit*>(QStringLiteral("mmLinhas"));
    QCoreApplication::processEvents();

    // Words and numbers between spaces; digits alone, a number the line-breaking rules read
    // from the line's start to its end; or listed rows joined with no line end, where every
    // edit may shift the breaks of all the rows after it.
    QString row = QStringLiteral(
        "1 02 23456789000123 CNAB400 0000000012,37 000000000001234 RUA DAS FLORES 1234 ");
    if (kind == QStringLiteral("digits")) {
        row = QStringLiteral("0123456789");
    } else if (kind == QStringLiteral("rows")) {
        row = QStringLiteral("00000007919 | 02/02/2018 | 0000000012,37 | 03/02/2018 ");
    }
    const auto characters = static_cast<qsizetype>(megabytes * 1000000 / 2);
    QString line;
    line.reserve(characters);
    while (line.size() + row.size() <= characters) {
        line += row;
    }
    const double pasted = secondsOf([&] {
        memo->setFocus();
        memo->edit([&](memo::MemoEditor& editor) {
            editor.insert({reinterpret_cast<const char16_t*>(line.utf16()),
                           static_cast<std::size_t>(line.size())});
        });
        QCoreApplication::processEvents();
    });
    const auto middle = static_cast<std::size_t>(line.size() / 2);
    line.clear();
    memo->edit([&](memo::MemoEditor& editor) { editor.setSelection({0, middle}, {0, middle}); });
    QCoreApplication::processEvents();

    constexpr int kSteps = 10;
    const auto each = [&](const std::function<void()>& step) {
        std::vector<double> seconds;
        for (int k = 0; k < kSteps; ++k) {
            seconds.push_back(secondsOf([&] {
                step();
                QCoreApplication::processEvents(); // painted
            }));
        }
        return figuresOf(seconds);
    };
    const Figures key = each([&] { QTest::keyClick(memo, Qt::Key_A); });
    const Figures backspace = each([&] { QTest::keyClick(memo, Qt::Key_Backspace); });
    const Figures right = each([&] { QTest::keyClick(memo, Qt::Key_Right); });
    const Figures down = each([&] { QTest::keyClick(memo, Qt::Key_Down); });
    const Figures end = each([&] { QTest::keyClick(memo, Qt::Key_End); });
    QWidget* viewport = memo->viewport();
    const Figures wheel = each([&] {
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent notch(at, viewport->mapToGlobal(at), {}, {0, -120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &notch);
    });
    const Figures repaint = each([&] { viewport->repaint(); });
    const Figures click = each([&] {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(viewport->width() - 3, 30));
    });

    const std::uint64_t visualLines = memo->editor().layout().visualLineCount();
    std::printf("one line of %ld MB of %s (%zu characters, %llu visual lines), %d steps each\n",
                megabytes, qPrintable(kind), memo->editor().text().line(0).size(),
                static_cast<unsigned long long>(visualLines), kSteps);
    std::printf("  %-34s %8.3f s\n", "window: pasted and painted", pasted);
    printTime("window: key typed mid-line", key);
    printTime("window: Backspace mid-line", backspace);
    printTime("window: Right mid-line", right);
    printTime("window: Down mid-line", down);
    printTime("window: End mid-line", end);
    printTime("window: wheel notch", wheel);
    printTime("window: repaint", repaint);
    printTime("window: click", click);
    std::printf("  peak memory %.0f MB\n", peakMegabytes());
    return visualLines > 1 && platform.errors == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--one") {
        return runOne(argc, argv, std::atol(argv[2]));
    }
    if (argc == 4 && std::string(argv[1]) == "--long-line") {
        return runLongLine(argc, argv, std::atol(argv[2]), QString::fromLatin1(argv[3]));
    }
    QCoreApplication application(argc, argv);
    QStringList sizes = QCoreApplication::arguments().mid(1);
    if (sizes.isEmpty()) {
        sizes = {QStringLiteral("100000"), QStringLiteral("1000000")};
    }
    int status = 0;
    for (const QString& size : sizes) {
        QProcess one;
        one.setProcessChannelMode(QProcess::ForwardedChannels);
        one.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--one"), size});
        one.waitForFinished(-1);
        status |= one.exitStatus() == QProcess::NormalExit ? one.exitCode() : 1;
    }
    for (const QString& kind :
         {QStringLiteral("words"), QStringLiteral("digits"), QStringLiteral("rows")}) {
        QProcess longLine;
        longLine.setProcessChannelMode(QProcess::ForwardedChannels);
        longLine.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--long-line"), QStringLiteral("50"), kind});
        longLine.waitForFinished(-1);
        status |= longLine.exitStatus() == QProcess::NormalExit ? longLine.exitCode() : 1;
    }
    return status;
}
