// Where the memo's lines wrap, and between positions and places on the screen.
#include "memo/memo_editor.h"
#include "memo/memo_layout.h"
#include "test_behaviours.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace {

using memo::MemoEditor;
using memo::MemoLayout;
using memo::MemoText;
using memo::TabStops;
using memo::TextPosition;
using memo::WrappedLineEnd;

constexpr int kPx = memo::TextMeasure::kUnitsPerPixel;

// Every character 10 pixels wide, but "W" 20 and "中" 30.
class TestMeasure final : public memo::TextMeasure {
  public:
    int advance(char16_t c) const override {
        return (c == u'W' ? 20 : c == u'\u4E2D' ? 30 : 10) * kPx;
    }
};

// Every character 10 pixels wide but "中", 30: a fixed-pitch font, which the layout wraps by
// counting characters; the test measure above is not one, for its "W".
class FixedPitchMeasure final : public memo::TextMeasure {
  public:
    int advance(char16_t c) const override { return (c == u'\u4E2D' ? 30 : 10) * kPx; }
};

// Every character as wide as a monospaced font draws it at 11 pixels: 6 and 39/64 pixels.
class FractionalMeasure final : public memo::TextMeasure {
  public:
    static constexpr int kAdvance = 423;
    int advance(char16_t) const override { return kAdvance; }
};

MemoText textOf(std::u16string_view text) {
    MemoText made;
    made.replace({}, {}, text);
    return made;
}

std::vector<std::u16string> visualLines(const MemoText& text, const MemoLayout& layout) {
    std::vector<std::u16string> out;
    for (std::uint64_t k = 0; k < layout.visualLineCount(); ++k) {
        const memo::VisualLine shown = layout.visualLine(k);
        out.emplace_back(text.line(shown.line).substr(shown.start, shown.end - shown.start));
    }
    return out;
}

// Each control's wrap rules, at `width` pixels: the edit control's, or a text layout's.
void configureAs(MemoLayout& layout, bool editControl, int width) {
    layout.setRules(editControl ? memo::kEditControl.layout : memo::kPlainTextEdit.layout);
    layout.setWidth(width);
}

// Turns one of a layout's rules to another value.
template <typename Change> void changeRule(MemoLayout& layout, Change change) {
    memo::LayoutRules rules = layout.rules();
    change(rules);
    layout.setRules(rules);
}

// `length` characters drawn from `alphabet`.
std::u16string randomText(std::mt19937& random, std::u16string_view alphabet, int length) {
    std::u16string text;
    for (int k = 0; k < length; ++k) {
        text += alphabet[random() % alphabet.size()];
    }
    return text;
}

// A text laid out at a width, and the visual lines it must show.
struct WrapCase {
    const char* name;
    std::u16string_view text;
    int width;
    std::vector<std::u16string> shown;
};

// Lays each case out in the test measure, with the rules `configure` sets.
void expectWraps(std::initializer_list<WrapCase> cases,
                 const std::function<void(MemoLayout&)>& configure = {}) {
    const TestMeasure measure;
    for (const WrapCase& c : cases) {
        const MemoText text = textOf(c.text);
        MemoLayout layout(text, measure, memo_test::kBareLayout);
        if (configure) {
            configure(layout);
        }
        layout.setWidth(c.width);
        EXPECT_EQ(visualLines(text, layout), c.shown) << c.name;
        EXPECT_EQ(layout.visualLineCount(), c.shown.size()) << c.name;
    }
}

TEST(MemoLayout, LinesWrapAfterASpaceOrWhereAWordIsTooLong) {
    expectWraps({
        {"no_width_no_wrapping", u"aaa bbb ccc", 0, {u"aaa bbb ccc"}},
        {"exact_fit", u"aaaa", 40, {u"aaaa"}},
        {"after_spaces", u"aaa bbb ccc", 50, {u"aaa ", u"bbb ", u"ccc"}},
        {"as_many_words_as_fit", u"aaa bbb ccc", 70, {u"aaa bbb ", u"ccc"}},
        {"spaces_hang_past_the_end", u"aaaa      b", 40, {u"aaaa      ", u"b"}},
        {"word_longer_than_the_memo", u"abcdefghij", 40, {u"abcd", u"efgh", u"ij"}},
        {"wide_characters", u"WWW\u4E2Da", 50, {u"WW", u"W\u4E2D", u"a"}},
        // Carried over after the space, "W" and "中" still do not fit together.
        {"word_carried_over_still_too_wide", u"a W\u4E2D", 40, {u"a ", u"W", u"\u4E2D"}},
        {"tab_reaches_its_stop_and_hangs", u"a\tb", 50, {u"a\t", u"b"}},
        {"text_after_a_tab_from_its_stop", u"a\tbbb", 110, {u"a\tbbb"}},
        {"text_past_the_width_after_a_tab", u"a\tbbbb", 110, {u"a\t", u"bbbb"}},
        {"tab_starting_past_the_width_wraps", u"a\t\t\tb", 100, {u"a\t\t", u"\tb"}},
        {"spaces_then_a_tab_past_the_width", u"aaaaaaaaa   \tb", 100, {u"aaaaaaaaa   ", u"\tb"}},
        {"narrower_than_one_character", u"abc", 5, {u"a", u"b", u"c"}},
        {"each_line_of_text_on_its_own", u"ab cd\n\nef", 30, {u"ab ", u"cd", u"", u"ef"}},
    });
}

// The multi-line EDIT breaks a word too wide for a visual line one character before the last
// that fits (wine's edit control, a word of 200 "x" in a memo 41 fit across), keeping one.
TEST(MemoLayout, TheEditControlBreaksAWordOneCharacterEarlier) {
    expectWraps(
        {
            {"word_longer_than_the_memo", u"abcdefghij", 40, {u"abc", u"def", u"ghij"}},
            {"a_word_that_fits_is_whole", u"aaaa bbbb", 40, {u"aaaa ", u"bbbb"}},
            {"word_carried_over_still_too_wide", u"a bcdef", 40, {u"a ", u"bcd", u"ef"}},
            {"one_character_stays", u"WWW", 30, {u"W", u"W", u"W"}},
        },
        [](MemoLayout& layout) {
            changeRule(layout, [](auto& rules) {
                rules.brokenWord = memo::BrokenWord::BeforeLastThatFits;
            });
        });
}

// The multi-line EDIT keeps a word on a visual line only with the spaces after it, up to
// the next word or the line's end; a text layout lets them hang past the end.
TEST(MemoLayout, TheEditControlKeepsAWordOnlyWithTheSpacesAfterIt) {
    expectWraps(
        {
            {"word_and_space_fit", u"aaa bb ccc", 70, {u"aaa bb ", u"ccc"}},
            {"the_space_after_a_word_does_not_fit", u"aaa bbb ccc", 70, {u"aaa ", u"bbb ccc"}},
            {"several_spaces", u"aa bb  cc", 60, {u"aa ", u"bb  cc"}},
            {"spaces_ending_the_line", u"aa bbb  ", 70, {u"aa ", u"bbb  "}},
            {"the_last_word_without_spaces", u"aa bbbb", 70, {u"aa bbbb"}},
            {"the_first_word_s_spaces_hang", u"aaaaaaa   b", 70, {u"aaaaaaa   ", u"b"}},
            {"carried_over_past_a_tab", u"a\tb cc", 90, {u"a\t", u"b cc"}},
        },
        [](MemoLayout& layout) {
            changeRule(layout, [](auto& rules) { rules.spacesAfterAWordMustFit = true; });
        });
}

// Qt's text layout ends a visual line after a tab that ends past the width, where the edit
// control lets the spaces after it hang as after a space.
TEST(MemoLayout, ATabPastTheWidthEndsTheLineInATextLayout) {
    const TestMeasure measure;
    const MemoText text = textOf(u"aaa\t b");
    MemoLayout layout(text, measure, memo_test::kBareLayout);
    layout.setWidth(70);
    EXPECT_EQ(visualLines(text, layout), (std::vector<std::u16string>{u"aaa\t ", u"b"}));
    changeRule(layout, [](auto& rules) { rules.tabPastTheWidthEndsTheLine = true; });
    EXPECT_EQ(visualLines(text, layout), (std::vector<std::u16string>{u"aaa\t", u" b"}));
}

TEST(MemoLayout, PositionsAndPlacesOnTheScreen) {
    const TestMeasure measure;
    const MemoText text = textOf(u"first\naaa bbb ccc\nW");
    MemoLayout layout(text, measure, memo_test::kBareLayout);
    layout.setWidth(50); // "first", "aaa ", "bbb ", "ccc", "W"

    // A position where a line wraps starts the next visual line.
    EXPECT_EQ(layout.visualLineOf({1, 3}), 1u);
    EXPECT_EQ(layout.visualLineOf({1, 4}), 2u);
    EXPECT_EQ(layout.visualLineOf({1, 11}), 3u);
    EXPECT_EQ(layout.visualLineOf({2, 1}), 4u);
    EXPECT_EQ(layout.xOf({1, 6}), 20 * kPx);
    EXPECT_EQ(layout.xOf({2, 1}), 20 * kPx);

    const struct {
        std::uint64_t visualLine;
        int x;
        TextPosition position;
    } cases[] = {
        {0, -5, {0, 0}},  {0, 4, {0, 0}},  {0, 5, {0, 1}},
        {0, 999, {0, 5}}, {2, 14, {1, 5}}, {2, 999, {1, 7}}, // before the space it wraps at
        {4, 9, {2, 0}},   {4, 10, {2, 1}}, {99, 0, {2, 0}},  // past the last visual line
    };
    for (const auto& c : cases) {
        EXPECT_EQ(layout.positionAt(c.visualLine, c.x * kPx), c.position)
            << c.visualLine << " " << c.x;
    }
}

TEST(MemoLayout, FollowsReplacedLinesAndNewWidths) {
    const TestMeasure measure;
    MemoText text = textOf(u"a\nb\nc");
    MemoLayout layout(text, measure, memo_test::kBareLayout);
    layout.setWidth(30);
    EXPECT_EQ(layout.visualLineCount(), 3u);

    // "b" becomes two lines, the second too wide for one visual line.
    const TextPosition end = text.replace({1, 0}, {1, 1}, u"x\nyyyyy");
    layout.linesReplaced(1, 1, end.line - 1 + 1);
    EXPECT_EQ(layout.visualLineCount(), 5u);
    EXPECT_EQ(layout.visualLineOf({3, 0}), 4u);

    layout.setWidth(100);
    EXPECT_EQ(layout.visualLineCount(), 4u);
    // Lines removed.
    text.replace({0, 1}, {3, 0}, u"");
    layout.linesReplaced(0, 4, 1);
    EXPECT_EQ(layout.visualLineCount(), 1u);
    EXPECT_EQ(text.text(u"|"), u"ac");
}

// A font drawn at fractional advances: the layout adds them exactly, so that 59 characters
// of 6.61 pixels fit in 390 pixels where whole pixels (7 each) fitted 55, and the caret and
// clicks stand where the glyphs are drawn.
TEST(MemoLayout, FractionalAdvancesAddUpExactly) {
    const FractionalMeasure measure;
    const MemoText text = textOf(std::u16string(200, u'x'));
    MemoLayout layout(text, measure, memo_test::kBareLayout);
    layout.setWidth(390);
    EXPECT_EQ(layout.visualLine(0).end, 59u);
    EXPECT_EQ(layout.xOf({0, 53}), 53 * FractionalMeasure::kAdvance);
    const struct {
        double pixels;
        std::size_t column;
    } clicks[] = {
        {0, 0}, {3.3, 0}, {3.32, 1}, {132, 20}, {135.4, 20}, {135.6, 21}, {389, 58},
    };
    for (const auto& c : clicks) {
        EXPECT_EQ(layout.positionAt(0, static_cast<long long>(c.pixels * kPx)).column, c.column)
            << c.pixels;
    }
}

TEST(MemoLayout, TabsGoToTheNextStop) {
    const TestMeasure measure;
    const MemoText text = textOf(u"a\tb\t\tc\nabcdefghi\tj");
    MemoLayout layout(text, measure, memo_test::kBareLayout);
    // Plain values, so that the table holds no vector to build and destroy.
    const struct {
        const char* name;
        std::array<int, 2> stopsAt; // pixels of the given stops; 0 ends them
        int every;
        std::array<int, 7> xs; // pixels before each column of the first line, and after it
    } cases[] = {
        {"every_80", {}, 80, {0, 10, 80, 90, 160, 240, 250}},
        {"every_32", {}, 32, {0, 10, 32, 42, 64, 96, 106}},
        {"given_stops_then_every", {25, 45}, 40, {0, 10, 25, 35, 45, 80, 90}},
        {"stop_exactly_at_x_is_passed", {10}, 30, {0, 10, 30, 40, 60, 90, 100}},
    };
    for (const auto& c : cases) {
        TabStops stops{{}, c.every * kPx};
        for (const int at : c.stopsAt) {
            if (at != 0) {
                stops.at.push_back(at * kPx);
            }
        }
        layout.setTabStops(stops);
        for (std::size_t k = 0; k < c.xs.size(); ++k) {
            EXPECT_EQ(layout.xOf({0, k}), c.xs[k] * kPx) << c.name << " column " << k;
        }
        // A click goes to the nearer side of a tab, however wide it is.
        for (std::size_t k = 0; k + 1 < c.xs.size(); ++k) {
            const long long middle = (c.xs[k] + c.xs[k + 1]) * kPx / 2;
            EXPECT_EQ(layout.positionAt(0, middle - 1).column, k) << c.name << " column " << k;
            EXPECT_EQ(layout.positionAt(0, middle).column, k + 1) << c.name << " column " << k;
        }
    }
    // In a wrapped line, stops count from the start of each visual line.
    const MemoText wrapped = textOf(u"abcdefghi\tj");
    MemoLayout narrow(wrapped, measure, memo_test::kBareLayout);
    narrow.setWidth(60);
    EXPECT_EQ(visualLines(wrapped, narrow),
              (std::vector<std::u16string>{u"abcdef", u"ghi\t", u"j"}));
    EXPECT_EQ(narrow.xOf({0, 10}, true), 80 * kPx);
}

// Where End and a click past the end of a wrapped visual line put the caret, per control:
// the first line breaks inside a word too long for the memo, the second after a space.
TEST(MemoLayout, WrappedLineEndsFollowEachControlsRule) {
    const TestMeasure measure;
    const MemoText text = textOf(u"xxxxxxxxxx\naaa bbb");
    const struct {
        WrappedLineEnd rule;
        std::uint64_t visualLine;
        TextPosition end;    // End
        TextPosition click;  // a click past the end
        bool shownAtLineEnd; // the caret, at either, shown on this visual line's end
    } cases[] = {
        {WrappedLineEnd::BeforeLastCharacter, 0, {0, 4}, {0, 3}, false},
        {WrappedLineEnd::BeforeLastCharacter, 3, {1, 3}, {1, 3}, false},
        {WrappedLineEnd::BeforeLastCharacter, 2, {0, 10}, {0, 10}, false}, // not wrapped
        {WrappedLineEnd::AtEnd, 0, {0, 4}, {0, 4}, true},
        {WrappedLineEnd::AtEnd, 3, {1, 4}, {1, 4}, true},
        {WrappedLineEnd::AtEnd, 2, {0, 10}, {0, 10}, false},
    };
    for (const auto& c : cases) {
        MemoLayout layout(text, measure, memo_test::kBareLayout);
        changeRule(layout, [&](auto& rules) { rules.wrappedLineEnd = c.rule; });
        layout.setWidth(40); // "xxxx", "xxxx", "xx", "aaa ", "bbb"
        const auto name = ::testing::Message()
                          << (c.rule == WrappedLineEnd::AtEnd ? "AtEnd " : "Before ")
                          << c.visualLine;
        EXPECT_EQ(layout.endOf(c.visualLine), c.end) << name;
        EXPECT_EQ(layout.positionAt(c.visualLine, 999 * kPx), c.click) << name;
        EXPECT_EQ(layout.showsAtLineEnd(c.visualLine, c.end), c.shownAtLineEnd) << name;
        if (c.shownAtLineEnd) {
            EXPECT_EQ(layout.visualLineOf(c.end, true), c.visualLine) << name;
            EXPECT_EQ(layout.visualLineOf(c.end, false), c.visualLine + 1) << name;
            EXPECT_EQ(layout.xOf(c.end, true), 40 * kPx) << name;
        }
    }
}

// The case an edit control was seen to answer: 200 "x", a line end, "fim", the caret at
// the start; End, End. Each window's editor follows its own control.
TEST(MemoLayout, EndTwiceOnAWordBrokenForWantOfRoom) {
    const TestMeasure measure;
    const struct {
        WrappedLineEnd rule;
        TextPosition afterFirst;
        bool firstAtLineEnd;
        TextPosition afterSecond;
    } cases[] = {
        {WrappedLineEnd::AtEnd, {0, 85}, true, {0, 85}},
        {WrappedLineEnd::BeforeLastCharacter, {0, 85}, false, {0, 170}},
    };
    for (const auto& c : cases) {
        MemoEditor editor(
            measure, memo_test::withLayout(memo_test::kEditRulesOnABareLayout,
                                           [&](auto& rules) { rules.wrappedLineEnd = c.rule; }));
        editor.setWidth(850);
        editor.setText(std::u16string(200, u'x') + u"\nfim");
        editor.move(MemoEditor::Move::LineEnd, false);
        EXPECT_EQ(editor.caret(), c.afterFirst);
        EXPECT_EQ(editor.caretAtLineEnd(), c.firstAtLineEnd);
        EXPECT_EQ(editor.caretVisualLine(), c.firstAtLineEnd ? 0u : 1u);
        editor.move(MemoEditor::Move::LineEnd, false);
        EXPECT_EQ(editor.caret(), c.afterSecond);
        // Home from the end of the first visual line goes to its start.
        editor.move(MemoEditor::Move::LineStart, false);
        EXPECT_EQ(editor.caret(), (TextPosition{0, c.firstAtLineEnd ? 0u : 170u}));
    }
    // Shown at the end, a click there and a move away keep and drop it.
    MemoEditor editor(measure,
                      memo_test::withLayout(memo_test::kEditRulesOnABareLayout, [](auto& rules) {
                          rules.wrappedLineEnd = WrappedLineEnd::AtEnd;
                      }));
    editor.setWidth(850);
    editor.setText(std::u16string(200, u'x'));
    editor.press(1, 999, MemoEditor::Unit::Character, false);
    EXPECT_EQ(editor.caret(), (TextPosition{0, 170}));
    EXPECT_EQ(editor.caretVisualLine(), 1u);
    editor.move(MemoEditor::Move::Up, false);
    EXPECT_EQ(editor.caret(), (TextPosition{0, 85}));
    EXPECT_EQ(editor.caretVisualLine(), 0u);
    editor.move(MemoEditor::Move::Left, false);
    EXPECT_FALSE(editor.caretAtLineEnd());
    editor.type(u"y");
    EXPECT_FALSE(editor.caretAtLineEnd());
}

// Under the Unicode rules a line also wraps after a hyphen, a slash or a bar between words, but
// never inside a number but after a space, as a text layout breaks after any space.
TEST(MemoLayout, UnicodeRulesWrapAfterPunctuationAndKeepNumbersWhole) {
    expectWraps(
        {
            {"hyphens", u"abcd-efgh-ijkl", 80, {u"abcd-", u"efgh-", u"ijkl"}},
            {"slashes", u"abcd/efgh/ijkl", 80, {u"abcd/", u"efgh/", u"ijkl"}},
            {"bars", u"abcd|efgh|ijkl", 80, {u"abcd|", u"efgh|", u"ijkl"}},
            {"date_kept_whole", u"em 02/02/2018", 80, {u"em ", u"02/02/20", u"18"}},
            {"amount_kept_whole", u"a 0000012,37", 80, {u"a ", u"0000012,", u"37"}},
            {"spaces_still_break", u"abc def ghi", 80, {u"abc def ", u"ghi"}},
            {"after_a_space_even_before_a_closing_bracket",
             u"abcdef )gh",
             80,
             {u"abcdef ", u")gh"}},
            {"after_a_space_even_inside_a_number",
             u"abcdef 1 02 2345",
             80,
             {u"abcdef 1 ", u"02 2345"}},
            {"row", u"7919 | 02/02/2018 | 12,37", 100, {u"7919 | ", u"02/02/2018 ", u"| 12,37"}},
        },
        [](MemoLayout& layout) {
            changeRule(layout, [](auto& rules) { rules.unicodeLineBreaks = true; });
        });
    // Without them a hyphen is part of the word.
    expectWraps({{"hyphens_edit_control", u"abcd-efgh-ijkl", 80, {u"abcd-efg", u"h-ijkl"}}});
}

// A fixed-pitch font's lines, wrapped by counting characters, break where any font of the
// same widths breaks them, under each control's rules and after edits.
TEST(MemoLayout, AFixedPitchFontWrapsAsAnyOther) {
    const FixedPitchMeasure fixedPitch;
    const TestMeasure measure; // the same widths but for "W", which the text has none of
    const std::u16string alphabet = u"aaaabb  \t\u4E2D-/|0123,.$()<";
    for (const bool editControl : {false, true}) {
        for (const int width : {35, 250, 613}) {
            std::mt19937 random(static_cast<unsigned>(width));
            MemoText text = textOf(randomText(random, alphabet, 2000) + u"\nshort");
            MemoLayout layout(text, fixedPitch, memo_test::kBareLayout);
            configureAs(layout, editControl, width);
            for (int edit = 0; edit < 50; ++edit) {
                MemoLayout other(text, measure, memo_test::kBareLayout);
                configureAs(other, editControl, width);
                ASSERT_EQ(visualLines(text, layout), visualLines(text, other))
                    << (editControl ? "edit control's rules" : "text layout's rules") << ", width "
                    << width << ", edit " << edit;
                const std::size_t column = random() % (text.line(0).size() + 1);
                const std::u16string inserted(1, alphabet[random() % alphabet.size()]);
                text.replace({0, column}, {0, column}, inserted);
                layout.lineChanged(0, column, 0, 1);
            }
        }
    }
}

// Under the Unicode rules an edit in a number changes breaks it does not touch: those
// before it, when the number comes to end otherwise, and those after it, when the edit
// joins two digits. Each must be found again as a fresh layout finds it.
TEST(MemoLayout, EditsInANumberWrapAsAFreshLayout) {
    const struct {
        const char* name;
        std::u16string_view text;
        std::size_t column;
        std::size_t removed;
        std::u16string_view inserted;
        int width;
    } cases[] = {
        {"number_now_ends_by_a_letter", u"x 1/1/1/1/1/1/1/1/1/1/1/1/1/1/1)$a", 32, 1, u"", 60},
        {"number_no_longer_ends_by_a_letter", u"x 1/1/1/1/1/1/1/1/1/1/1/1/1/1/1)a", 32, 0, u"$",
         60},
        {"two_digits_joined", u"/2)5 )6)6)$2/2", 2, 1, u"", 80},
    };
    const TestMeasure measure;
    for (const auto& c : cases) {
        MemoText text = textOf(c.text);
        MemoLayout layout(text, measure, memo_test::kBareLayout);
        changeRule(layout, [](auto& rules) { rules.unicodeLineBreaks = true; });
        layout.setWidth(c.width);
        text.replace({0, c.column}, {0, c.column + c.removed}, c.inserted);
        layout.lineChanged(0, c.column, c.removed, c.inserted.size());
        MemoLayout fresh(text, measure, memo_test::kBareLayout);
        changeRule(fresh, [](auto& rules) { rules.unicodeLineBreaks = true; });
        fresh.setWidth(c.width);
        EXPECT_EQ(visualLines(text, layout), visualLines(text, fresh)) << c.name;
    }
}

// A long line's breaks are kept and, after an edit inside it, found again only near the
// edit: after any edit they must be the breaks a fresh layout finds, under each control's
// rules, in text of words and signs, and in narrow lines of numbers, whose breaks the Unicode
// rules decide from where each number starts and ends.
TEST(MemoLayout, EditsInALongLineWrapAsAFreshLayout) {
    const TestMeasure measure;
    const struct {
        std::u16string alphabet;
        int width;
    } texts[] = {{u"aaaaWW  \t\u4E2D-/|0123,.$()<", 250}, {u"0123456789)/ a$(-,", 60}};
    for (const auto& [alphabet, width] : texts) {
        for (const bool editControl : {false, true}) {
            std::mt19937 random(13);
            MemoText text = textOf(u"short\n" + randomText(random, alphabet, 3000) + u"\nafter");
            MemoLayout layout(text, measure, memo_test::kBareLayout);
            configureAs(layout, editControl, width);
            for (int edit = 0; edit < 300; ++edit) {
                const std::size_t size = text.line(1).size();
                const std::size_t column = random() % (size + 1);
                const std::size_t removed = std::min<std::size_t>(random() % 4, size - column);
                std::u16string inserted;
                for (std::size_t k = random() % 4; k > 0; --k) {
                    inserted += alphabet[random() % alphabet.size()];
                }
                text.replace({1, column}, {1, column + removed}, inserted);
                layout.lineChanged(1, column, removed, inserted.size());
                MemoLayout fresh(text, measure, memo_test::kBareLayout);
                configureAs(fresh, editControl, width);
                ASSERT_EQ(visualLines(text, layout), visualLines(text, fresh))
                    << (editControl ? "edit control's rules" : "text layout's rules") << ", width "
                    << width << ", edit " << edit << " at " << column << " removing " << removed
                    << " inserting " << inserted.size();
            }
        }
    }
}

} // namespace
