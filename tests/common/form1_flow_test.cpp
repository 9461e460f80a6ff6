// Form1's flow without a window: a fake view presets the dialogs' answers and records, in
// order, what the flow did to the controls and what it showed.
#include "common/drop_note.h"
#include "common/failure_text.h"
#include "common/form1_flow.h"

#include "returnfile/errors.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using common::Form1Dialog;

// What Edit1 holds before a file is chosen. The cancel test compares against it to show that the
// name was left alone.
const std::u16string kPrompt = u"selecione o arquivo";

// Readable in a failure's output: ASCII as it stands, anything else as \uXXXX.
std::string readable(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04X", static_cast<unsigned>(c));
            out += code;
        }
    }
    return out;
}

// An empty `name` gives the data folder with its trailing slash, so that a test can add a UTF-16
// name a narrow string could not carry.
std::u16string fixture(std::string_view name) {
    const std::string path = std::string(RETORNO_TEST_DATA) + "/" + std::string(name);
    return std::u16string(path.begin(), path.end()); // the checkout's path is ASCII
}

// The whole listing expected for three.ret: the heading, a row for each payment and the total,
// 12,37 + 24,74 + 37,11 = 74,22. Tests of a listing cut short take its first lines by index, so
// the order matters.
const std::vector<std::string> kThreeListed{
    "  n numero  |    dt pg   |     valor     |  credito",
    "00000007919 | 02/02/2018 | 0000000012,37 | 03/02/2018",
    "00000015838 | 03/03/2019 | 0000000024,74 | 04/03/2019",
    "00000023757 | 04/04/2020 | 0000000037,11 | 05/04/2020",
    "Total: 74,22",
};

// The view: Edit1, mmLinhas as lines, the dialogs' answers in turn, and a log of the steps.
class FakeView final : public common::Form1View {
  public:
    // Taken from the front, one for each dialog opened; nullopt stands for a cancel.
    std::deque<std::optional<std::u16string>> answers;
    // Memory runs out as this line (counted from 1) is appended; 0 for never.
    std::size_t outOfMemoryAtLine = 0;
    // What saving throws, if anything.
    std::function<void()> saveFailure;

    std::u16string edit1 = kPrompt;
    bool edit1Black = false;
    std::vector<std::string> lines;
    // True only while whileBusy runs its work. Tests check it afterwards to see that a failure
    // does not leave the wait cursor on.
    bool busy = false;
    std::vector<std::string> steps;

    // The texts of the logged steps of one kind, in order and without the kind: shown("error")
    // turns "error File not found." into "File not found.". The blank in the prefix keeps steps
    // that carry no text, such as "clear", from matching.
    std::vector<std::string> shown(std::string_view kind) const {
        std::vector<std::string> found;
        const std::string prefix = std::string(kind) + " ";
        for (const std::string& step : steps) {
            if (step.starts_with(prefix)) {
                found.push_back(step.substr(prefix.size()));
            }
        }
        return found;
    }

  private:
    // The listing handed to the flow. It writes straight into the view's `lines`, so rows appended
    // before an exception are still there for a test to check.
    class Lines final : public returnfile::Listing {
      public:
        explicit Lines(FakeView& view)
            : view_(view) {}
        void append(std::string_view line) override {
            // The line about to be added is number size() + 1. With 3 set, two lines go in and the
            // third throws before it is stored. The sum is at least 1, so 0 never matches.
            if (view_.lines.size() + 1 == view_.outOfMemoryAtLine) {
                throw std::bad_alloc();
            }
            view_.lines.emplace_back(line);
        }
        std::size_t count() const override { return view_.lines.size(); }
        void removeLast() override { view_.lines.pop_back(); }

      private:
        FakeView& view_;
    };

    std::optional<std::u16string> chooseFile(Form1Dialog dialog) override {
        steps.push_back(dialog == Form1Dialog::arFile ? "choose arFile" : "choose sdFile");
        if (answers.empty()) {
            // An unexpected dialog fails the test but is answered as a cancel, so the flow can
            // still return normally.
            ADD_FAILURE() << "a dialog the test did not expect";
            return std::nullopt;
        }
        // Copied out before pop_front, which destroys the element that front() refers to.
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void showError(std::u16string_view text) override {
        steps.push_back("error " + readable(text));
    }
    void showNote(std::u16string_view text) override { steps.push_back("note " + readable(text)); }
    std::u16string fileName() const override { return edit1; }
    void showFileName(std::u16string_view name) override {
        edit1 = name;
        // Nothing else sets this, so a true value proves that the flow showed a name and did not
        // leave the prompt standing.
        edit1Black = true;
        steps.push_back("name " + readable(name));
    }
    std::filesystem::path systemPath(std::u16string_view name) const override {
        return std::filesystem::path(std::u16string(name));
    }
    void clearListing() override {
        lines.clear();
        steps.push_back("clear");
    }
    void fillListing(const std::function<void(returnfile::Listing&)>& list) override {
        // The step's text records whether the call came from inside whileBusy. A flow that listed
        // without the wait cursor would log "list" and fail the comparison with listingSteps.
        steps.push_back(busy ? "list while busy" : "list");
        lines.clear();
        Lines listing(*this);
        list(listing);
    }
    void saveListing(std::u16string_view target) override {
        steps.push_back("save " + readable(target));
        // The step is logged first, so a save that throws still appears in the log.
        if (saveFailure) {
            saveFailure();
        }
    }
    // Clears `busy` on both ways out and passes the exception on, because the flow's own handling
    // has to see it to show the error.
    void whileBusy(const std::function<void()>& work) override {
        busy = true;
        try {
            work();
        } catch (...) {
            busy = false;
            throw;
        }
        busy = false;
    }
    void openFile(std::u16string_view name) override { steps.push_back("open " + readable(name)); }
};

class Form1FlowTest : public testing::Test {
  protected:
    // Declared before `flow`, which is built with it: members are constructed in the order of
    // their declaration.
    FakeView view;
    common::Form1Flow flow{view, returnfile::RegionalSettings{}};

    // Runs a step as a handler of the window runs it.
    void handler(void (common::Form1Flow::*step)()) {
        // run catches what the step throws and shows it through the view, so a failing step ends
        // in an "error" entry and not in an exception that leaves the test.
        flow.run([&] { (flow.*step)(); });
    }
};

// The steps of listing `name`, as Edit1Click and a drop take them.
std::vector<std::string> listingSteps(std::u16string_view name) {
    // The name is shown and the old listing cleared before the file is read. A file that cannot be
    // opened therefore still leaves its name in Edit1 and an empty listing.
    return {"name " + readable(name), "clear", "list while busy"};
}

// Takes `first` by value, so that it can be extended and returned without touching the caller's
// list.
std::vector<std::string> joined(std::vector<std::string> first,
                                const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

struct ListCase {
    const char* name;
    std::u16string file;
    std::vector<std::string> lines;      // in mmLinhas afterwards
    std::vector<std::string> shownAfter; // the steps after the listing's
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

class Form1ListTest : public Form1FlowTest, public testing::WithParamInterface<ListCase> {};

TEST_P(Form1ListTest, ClickInEdit1ListsTheChosenFileAndShowsItsFailure) {
    const ListCase& expected = GetParam();
    // Text from an earlier listing, which must be gone afterwards even when the new file cannot be
    // read.
    view.lines = {"texto anterior"};
    view.answers = {expected.file};

    handler(&common::Form1Flow::chooseAndList);

    EXPECT_EQ(view.steps,
              joined(joined({"choose arFile"}, listingSteps(expected.file)), expected.shownAfter));
    EXPECT_EQ(view.edit1, expected.file);
    EXPECT_TRUE(view.edit1Black);
    EXPECT_EQ(view.lines, expected.lines);
    EXPECT_FALSE(view.busy);
}

// In the bad_amount.ret case the row with the faulty amount is itself listed: the failure comes
// only after the row is appended, and no total follows. The omega case checks that a name outside
// the code page reaches Edit1 unchanged.
INSTANTIATE_TEST_SUITE_P(
    Files, Form1ListTest,
    testing::Values(ListCase{"ReturnFile", fixture("three.ret"), kThreeListed, {}},
                    ListCase{
                        "FileThatDoesNotExist", fixture("nada.ret"), {}, {"error File not found."}},
                    ListCase{"NameOutsideTheCodePage",
                             fixture("") + u"\u03A9mega.ret",
                             {},
                             {"error File not found."}},
                    ListCase{"AmountNotANumberKeepsTheRowsSoFar",
                             fixture("bad_amount.ret"),
                             {kThreeListed[0], kThreeListed[1],
                              "00000015838 | 03/03/2019 | 00000X0024,74 | 04/03/2019"},
                             {"error '00000X0024,74' is not a valid floating point value."}}),
    [](const testing::TestParamInfo<ListCase>& info) { return info.param.name; });

TEST_F(Form1FlowTest, CancellingTheDialogChangesNothing) {
    view.lines = {"texto anterior"};
    view.answers = {std::nullopt};

    handler(&common::Form1Flow::chooseAndList);

    // One step only: no name shown, nothing cleared, nothing listed.
    EXPECT_EQ(view.steps, std::vector<std::string>{"choose arFile"});
    EXPECT_EQ(view.edit1, kPrompt);
    EXPECT_FALSE(view.edit1Black);
    EXPECT_EQ(view.lines, std::vector<std::string>{"texto anterior"});
}

// Memory running out part way is shown as any failure; the rows listed so far stay, the
// name stays in Edit1 and the wait cursor goes.
TEST_F(Form1FlowTest, RunningOutOfMemoryWhileListingIsShownAndKeepsTheRowsSoFar) {
    view.outOfMemoryAtLine = 3;
    view.answers = {fixture("three.ret")};

    handler(&common::Form1Flow::chooseAndList);

    EXPECT_EQ(view.lines, (std::vector<std::string>{kThreeListed[0], kThreeListed[1]}));
    EXPECT_EQ(view.shown("error"), std::vector<std::string>{"Out of memory."});
    EXPECT_EQ(view.edit1, fixture("three.ret"));
    EXPECT_TRUE(view.edit1Black);
    EXPECT_FALSE(view.busy);
}

// The total follows the separators in use, also once they change while the window is open.
TEST_F(Form1FlowTest, ListingFollowsTheRegionalSettingsInUse) {
    // The same file twice, so that only the separators can account for the difference between the
    // two totals.
    view.answers = {fixture("road.ret"), fixture("road.ret")};
    handler(&common::Form1Flow::chooseAndList);
    ASSERT_FALSE(view.lines.empty());
    EXPECT_EQ(view.lines.back(), "Total: 12.345,67");

    // Decimal separator first, then thousands: 12.345,67 becomes 12,345.67. The second listing
    // must pick them up without a new flow.
    flow.useRegionalSettings({".", ","});
    handler(&common::Form1Flow::chooseAndList);
    ASSERT_FALSE(view.lines.empty());
    EXPECT_EQ(view.lines.back(), "Total: 12,345.67");
}

struct DropCase {
    const char* name;
    std::u16string first;
    // How many files were handed over; only the first one's name comes along.
    std::size_t count;
    std::vector<std::string> steps;
};

void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class Form1DropTest : public Form1FlowTest, public testing::WithParamInterface<DropCase> {};

// Built from the program's own constant, so a change of its wording needs no change here.
const std::string kNote = "note " + readable(common::kOneFileAtATime);

// Files handed over at once, dropped or named on the command line: the first is listed as a
// confirmed choice is, its failure shown, then the note when there were more. A drop of none
// does nothing at all, whatever name comes with it.
TEST_P(Form1DropTest, FilesHandedOverListTheFirstAndSaySoWhenThereWereMore) {
    const DropCase& expected = GetParam();
    view.lines = {"texto anterior"};

    // Called directly, not through handler(): listFirst has to show a failure itself and then
    // still go on to the note.
    flow.listFirst(expected.first, expected.count);

    EXPECT_EQ(view.steps, expected.steps);
    EXPECT_FALSE(view.busy);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, Form1DropTest,
    testing::Values(
        DropCase{"None", u"", 0, {}}, DropCase{"NoneWithAName", fixture("three.ret"), 0, {}},
        DropCase{"OneFile", fixture("three.ret"), 1, listingSteps(fixture("three.ret"))},
        DropCase{"SeveralFiles", fixture("three.ret"), 2,
                 joined(listingSteps(fixture("three.ret")), {kNote})},
        DropCase{"SeveralFilesTheFirstFailing", fixture("nada.ret"), 3,
                 joined(listingSteps(fixture("nada.ret")), {"error File not found.", kNote})}),
    [](const testing::TestParamInfo<DropCase>& info) { return info.param.name; });

TEST_F(Form1FlowTest, SaveWritesToTheConfirmedNameAndCancelWritesNothing) {
    // The first save is cancelled and the second confirmed, so two dialogs but only one "save"
    // step are expected.
    view.answers = {std::nullopt, u"/tmp/relatorio.txt"};

    handler(&common::Form1Flow::saveListing);
    handler(&common::Form1Flow::saveListing);

    EXPECT_EQ(view.steps, (std::vector<std::string>{"choose sdFile", "choose sdFile",
                                                    "save /tmp/relatorio.txt"}));
}

TEST_F(Form1FlowTest, SaveThatFailsIsShownAndLeavesTheListing) {
    view.lines = {"linha"};
    view.answers = {u"/sem/pasta.txt"};
    view.saveFailure = [] {
        // The reason is given without a full stop; the one at the end of the expected text is
        // added when the failure is shown.
        throw returnfile::EFCreateError("/sem/pasta.txt", "No such file or directory");
    };

    handler(&common::Form1Flow::saveListing);

    EXPECT_EQ(view.shown("error"),
              std::vector<std::string>{"Cannot create file \"/sem/pasta.txt\". No such file or "
                                       "directory."});
    EXPECT_EQ(view.lines, std::vector<std::string>{"linha"});
}

TEST_F(Form1FlowTest, Button1OpensWhateverEdit1Holds) {
    // Edit1 still holds the prompt here, and it is passed on like any other text. No dialog may
    // open either, since no answers are preset.
    handler(&common::Form1Flow::openNamedFile);
    view.edit1 = u"/tmp/digitado.ret";
    handler(&common::Form1Flow::openNamedFile);

    EXPECT_EQ(view.steps,
              (std::vector<std::string>{"open selecione o arquivo", "open /tmp/digitado.ret"}));
}

// A failure that knows its text in UTF-16 too: a file name outside the code page.
class WideFailure : public returnfile::Error, public common::Utf16Message {
  public:
    WideFailure(const std::string& bytes, std::u16string text)
        : Error(bytes)
        , text_(std::move(text)) {}
    // The view points into this object, so it is valid only as long as the exception lives.
    std::u16string_view utf16Message() const noexcept override { return text_; }

  private:
    std::u16string text_;
};

struct FailureCase {
    const char* name;
    std::function<void()> fail;
    std::u16string shown;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class Form1FailureTest : public Form1FlowTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(Form1FailureTest, FailureLeavingAHandlerIsShownWithItsWholeText) {
    const FailureCase& expected = GetParam();
    // Passes the throwing function to run itself, so that only the making of the error text is
    // under test, apart from any listing or saving.
    flow.run(expected.fail);

    EXPECT_EQ(view.shown("error"), std::vector<std::string>{readable(expected.shown)});
}

// A text gets a closing full stop unless it already ends in a mark such as "." or "!". In the NUL
// case the length 4 is given because the string would otherwise end at its second byte; the NUL is
// shown as U+2400, and 0x81, which has no character in Windows-1252, as <81>.
INSTANTIATE_TEST_SUITE_P(
    Failures, Form1FailureTest,
    testing::Values(
        FailureCase{"ListingsOwn", [] { throw returnfile::EInOutError(2); }, u"File not found."},
        FailureCase{"OutOfMemory", [] { throw std::bad_alloc(); }, u"Out of memory."},
        FailureCase{"AnyOtherByItsWhat", [] { throw std::runtime_error("Falhou"); }, u"Falhou."},
        FailureCase{"EndingInAStopOrBelowItKeptAsItIs", [] { throw std::runtime_error("Falhou!"); },
                    u"Falhou!"},
        FailureCase{"NulAndControlsMadeVisible",
                    [] { throw returnfile::EConvertError(std::string("0\0\x81\xE9", 4)); },
                    u"'0\u2400<81>\u00E9' is not a valid floating point value."},
        FailureCase{"Utf16TextOutsideTheCodePage",
                    [] {
                        // The bytes hold "?" where the code page lacks the omega. Seeing the omega
                        // in the result proves that the UTF-16 text is preferred to what().
                        throw WideFailure("Cannot create file \"?mega.txt\". Negado",
                                          u"Cannot create file \"\u03A9mega.txt\". Negado");
                    },
                    u"Cannot create file \"\u03A9mega.txt\". Negado."},
        FailureCase{"Utf16TextEndingInAStop", [] { throw WideFailure("Negado", u"Negado."); },
                    u"Negado."}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(Form1FlowTest, HandlerThatEndsWellShowsNothing) {
    bool ran = false;
    // run must call its step right here, before it returns: `ran` is captured by reference and
    // read on the next lines.
    flow.run([&] { ran = true; });

    EXPECT_TRUE(ran);
    EXPECT_TRUE(view.steps.empty());
}

} // namespace
