// The selected part of each visual line: columns and pixels to paint, across line ends and
// wrapped lines, with and without the mark of a selected line end.
#include "memo/selected_span.h"
#include "test_behaviours.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using memo::LineEndMark;
using memo::MemoEditor;
using memo::SelectedSpan;
using memo::TextPosition;

// Builds an editor over a measure that gives each UTF-16 unit ten pixels, selects text in it and
// checks what selectedSpan returns for one visual line at a time. With that measure, column n of a
// visual line starts at 10 * n pixels, so the expected pixels can be worked out by hand. The first
// test runs a table over unwrapped text; the second narrows the editor so that one text line takes
// two visual lines. Columns count from the text line's start, pixels from the visual line's start.
class TenPixels final : public memo::TextMeasure {
  public:
    int advance(char16_t) const override { return 10 * kUnitsPerPixel; }
};

constexpr LineEndMark kMark = LineEndMark::SpaceWidth;
constexpr LineEndMark kNoMark = LineEndMark::None;

// Columns [from, to) shown from `left` to `right` pixels of the visual line.
SelectedSpan span(std::size_t from, std::size_t to, int left, int right) {
    return {from, to, memo::toUnits(left), memo::toUnits(right)};
}

TEST(SelectedSpan, CoversTheSelectedColumnsOfEachVisualLine) {
    using Span = std::optional<SelectedSpan>;
    // An optional left empty: the line has nothing to paint, unlike span(0, 0, 0, 10), which has
    // no columns but still paints a mark.
    const Span none;
    const struct {
        const char* name;
        TextPosition anchor;
        TextPosition caret;
        // Index among visual lines, while anchor and caret are {text line, column}. The table
        // needs both numberings to agree, so no width is set below.
        std::uint64_t visualLine;
        LineEndMark mark;
        Span expected;
    } cases[] = {
        {"no selection", {0, 2}, {0, 2}, 0, kMark, none},
        {"inside the line", {0, 1}, {0, 3}, 0, kMark, span(1, 3, 10, 30)},
        {"caret before the anchor", {0, 3}, {0, 1}, 0, kNoMark, span(1, 3, 10, 30)},
        {"over the line end, no mark", {0, 5}, {1, 1}, 0, kNoMark, span(5, 7, 50, 70)},
        {"over the line end, its mark", {0, 5}, {1, 1}, 0, kMark, span(5, 7, 50, 80)},
        {"the next line's start", {0, 5}, {1, 1}, 1, kMark, span(0, 1, 0, 10)},
        // Only the line end selected: nothing to show but its mark.
        {"from the line's end, no mark", {0, 7}, {1, 0}, 0, kNoMark, none},
        {"from the line's end, its mark", {0, 7}, {1, 0}, 0, kMark, span(7, 7, 70, 80)},
        {"ending at the next line's start", {0, 7}, {1, 0}, 1, kMark, none},
        {"a line before the selection", {1, 0}, {2, 1}, 0, kMark, none},
        {"a line after the selection", {0, 0}, {0, 2}, 1, kMark, none},
        {"a whole line between", {0, 3}, {2, 0}, 1, kMark, span(0, 3, 0, 40)},
        {"an empty line between", {1, 1}, {3, 0}, 2, kMark, span(0, 0, 0, 10)},
    };
    TenPixels measure;
    // One editor serves all the cases; each replaces the selection left by the one before.
    MemoEditor editor(measure, memo_test::kEditRulesOnABareLayout);
    editor.setText(u"abc def\nxyz\n\nlast");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor.setSelection(c.anchor, c.caret);
        const Span span =
            memo::selectedSpan(editor, editor.layout().visualLine(c.visualLine), c.mark);
        // Stops the test before c.expected is dereferenced while empty.
        ASSERT_EQ(span.has_value(), c.expected.has_value());
        if (span) {
            EXPECT_EQ(span->from, c.expected->from);
            EXPECT_EQ(span->to, c.expected->to);
            EXPECT_EQ(span->left, c.expected->left);
            EXPECT_EQ(span->right, c.expected->right);
        }
    }
}

TEST(SelectedSpan, AWrappedLineShowsItsLineEndOnItsLastVisualLineOnly) {
    TenPixels measure;
    MemoEditor editor(measure, memo_test::kEditRulesOnABareLayout);
    editor.setText(u"abc def\nx");
    // Four units of ten pixels fit in 45, a fifth does not.
    editor.setWidth(45); // "abc " and "def"
    ASSERT_EQ(editor.layout().visualLineCount(), 3u);
    editor.setSelection({0, 2}, {1, 0});
    const auto first =
        memo::selectedSpan(editor, editor.layout().visualLine(0), LineEndMark::SpaceWidth);
    const auto second =
        memo::selectedSpan(editor, editor.layout().visualLine(1), LineEndMark::SpaceWidth);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->from, 2u);
    EXPECT_EQ(first->to, 4u);
    // 40 is four columns and no mark, although the selection goes on: a wrap is not a line end.
    // With a mark it would be 50.
    EXPECT_EQ(first->right, memo::toUnits(40));
    // Measured from its own visual line's start.
    EXPECT_EQ(second->from, 4u);
    EXPECT_EQ(second->to, 7u);
    EXPECT_EQ(second->left, 0);
    // Three columns make 30, and the mark of the selected line end adds 10.
    EXPECT_EQ(second->right, memo::toUnits(40));
}

} // namespace
