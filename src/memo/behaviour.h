// Where the two standard text boxes the memo stands in for part ways, all in one place: the
// Windows EDIT control's and QPlainTextEdit's, each a named preset that a window gives once
// when it makes its memo. Every rule is set by both presets; none has a default of its own.
#pragma once

#include <cstdint>

namespace memo {

// How the editor answers keys, clicks and undo.
struct EditRules {
    // Left or Right without Shift leaves a selection at the end it points to, where the
    // EDIT moves one character from the caret.
    bool arrowsStopAtSelectionEnds;
    // Up on the first visual line or Down on the last leaves the caret and selection as they
    // are; with Shift they reach the text's start or end.
    bool upAndDownStopAtTextEnds;
    // Up and Down (and paging) keep the column the caret was last placed at over shorter
    // lines; otherwise each goes from the caret's own column.
    bool upAndDownKeepTheColumn;
    // Shift+click after a double or triple click extends by words or lines from the one
    // clicked then (moved by edits since), until a plain click off the selection.
    bool shiftClickKeepsUnit;
    // Extending by words reaches the nearer end of the word under the pointer and stops
    // over spaces; otherwise it takes the whole word, spaces too.
    bool wordsExtendToTheNearerEnd;
    // A double click takes the spaces after the word with it.
    bool wordTakesSpacesAfter;
    // A word is anything between spaces, as the EDIT's default word break has it, so that a
    // date or an amount is one word; otherwise letters, digits and underscores, punctuation
    // standing apart.
    bool wordsEndOnlyAtSpaces;
    // A double click takes the word before the caret its press put (the EDIT looks for words
    // from its caret); otherwise the word under the pointer.
    bool doubleClickTakesTheWordBeforeTheCaret;
    // A run of punctuation such as ",," is one word.
    bool punctuationRunIsAWord;
    // A double click past a line's end selects the word the line ends in, and nothing when
    // it ends in punctuation or spaces; otherwise its last word, run or character.
    bool pastLineEndSelectsOnlyAWord;
    // A press below the last visual line reaches the text's end; otherwise the last visual
    // line at the pointer's x.
    bool belowTextIsItsEnd;
    // Deletions join into one undo step only where their characters were put in one right
    // after the other, as a document over an append-only buffer has it; otherwise wherever
    // they are side by side in the text.
    bool deletionsJoinInInsertionOrder;
    // Ctrl+Left and Ctrl+Right stay within the caret's visual line where a line wraps.
    bool wordMovesStayOnTheVisualLine;
    // Undoing a step made with nothing selected puts the caret after what comes back;
    // otherwise where it was before the step.
    bool undoPutsTheCaretAfterWhatItPutsBack;
    // A plain press on the selection leaves the view where it is, as where a drag of the
    // selection might start.
    bool pressOnSelectionKeepsTheView;
};

// Where End and a click past the end of a visual line that wraps put the caret.
enum class WrappedLineEnd {
    // As a text layout has it: End before the space the line breaks at, or where a word was
    // broken at the next visual line's start; a click past the end before the last
    // character, so that the caret stays on the visual line.
    BeforeLastCharacter,
    // Both at the visual line's end, the caret shown there rather than at the next one's
    // start (the same position).
    AtEnd,
};

// Where a word too wide for a visual line is broken: after the last character that fits,
// or one before it (at least one character stays on the visual line).
enum class BrokenWord { AfterLastThatFits, BeforeLastThatFits };

// How lines wrap.
struct LayoutRules {
    WrappedLineEnd wrappedLineEnd;
    BrokenWord brokenWord;
    // A tab that ends past the width ends its visual line whatever follows it; otherwise
    // spaces after it hang past the end as after a space.
    bool tabPastTheWidthEndsTheLine;
    // A word stays on its visual line only with the spaces after it up to the next word;
    // otherwise those spaces hang past the end.
    bool spacesAfterAWordMustFit;
    // Lines wrap, besides after spaces and tabs, wherever the Unicode line-breaking rules
    // allow (after a hyphen or a slash between words, not inside a number).
    bool unicodeLineBreaks;
};

// How a caret between two pixels is placed.
enum class PixelRounding {
    Nearest, // as a text layout draws it
    Down,    // whole pixels, as GDI's widths add up
};

// How the view scrolls and how points of it map to the text.
struct ViewRules {
    // Page Down and Up turn the view a page and keep the caret's place on the screen;
    // otherwise the caret goes a page of visual lines and the view follows only as far as
    // it must.
    bool pageKeysTurnTheView;
    PixelRounding rounding;
    // A point above the top line of text goes up a line of text at a time by the height of
    // the line below it, as a text document's view walks; otherwise row by row.
    bool aboveByLineBelow;
    // Pixels around the text on every side that scroll with it, as a text document's margin
    // does; 0 where the window keeps its margins outside the rows (a formatting rectangle).
    int documentMargin;
    // A row whose last pixel is the view's last counts as shown; otherwise it must end above.
    bool rowOnTheLastPixelIsShown;
};

// How keys and menu entries act (memo_commands), where the controls part on them.
struct CommandRules {
    // No key acts while the mouse's button, pressed in the memo, is held.
    bool noKeyActsWhileSelecting;
    // Delete with nothing selected at a line's end first shows the next line's start, as the
    // EDIT selects what it deletes and so scrolls to it.
    bool deleteShowsTheLineAfterALineEnd;
    // Ctrl+Delete with nothing selected takes the rest of the visual line, not a word.
    bool ctrlDeleteTakesTheRestOfTheVisualLine;
    // Cut with nothing selected and Paste with nothing to paste still show the caret.
    bool cutOrPasteOfNothingShowsTheCaret;
};

// How a selection that goes on past a line's last character shows that line end.
enum class LineEndMark {
    None,       // not at all
    SpaceWidth, // as a space's width past the last character
};

// Where tab stops stand when the window sets none: every `every` pixels, or dialog units
// (a quarter of the font's average character width), which the window turns into pixels.
struct TabRule {
    enum class Unit { Pixels, DialogUnits };
    int every;
    Unit unit;
};

// One control's whole description.
struct Behaviour {
    EditRules edit;
    LayoutRules layout;
    ViewRules view;
    CommandRules commands;
    LineEndMark selectedLineEnd;
    TabRule tabs;
};

// The Windows multi-line EDIT control.
inline constexpr Behaviour kEditControl{
    .edit =
        {
            .arrowsStopAtSelectionEnds = false,
            .upAndDownStopAtTextEnds = false,
            .upAndDownKeepTheColumn = false,
            .shiftClickKeepsUnit = false,
            .wordsExtendToTheNearerEnd = false,
            .wordTakesSpacesAfter = true,
            .wordsEndOnlyAtSpaces = true,
            .doubleClickTakesTheWordBeforeTheCaret = true,
            .punctuationRunIsAWord = false,
            .pastLineEndSelectsOnlyAWord = false,
            .belowTextIsItsEnd = false,
            .deletionsJoinInInsertionOrder = false,
            .wordMovesStayOnTheVisualLine = true,
            .undoPutsTheCaretAfterWhatItPutsBack = false,
            .pressOnSelectionKeepsTheView = false,
        },
    .layout =
        {
            .wrappedLineEnd = WrappedLineEnd::AtEnd,
            .brokenWord = BrokenWord::BeforeLastThatFits,
            .tabPastTheWidthEndsTheLine = false,
            .spacesAfterAWordMustFit = true,
            .unicodeLineBreaks = false,
        },
    .view =
        {
            .pageKeysTurnTheView = false,
            .rounding = PixelRounding::Down,
            .aboveByLineBelow = false,
            .documentMargin = 0,
            .rowOnTheLastPixelIsShown = true,
        },
    .commands =
        {
            .noKeyActsWhileSelecting = true,
            .deleteShowsTheLineAfterALineEnd = true,
            .ctrlDeleteTakesTheRestOfTheVisualLine = true,
            .cutOrPasteOfNothingShowsTheCaret = false,
        },
    .selectedLineEnd = LineEndMark::None,
    .tabs = {.every = 32, .unit = TabRule::Unit::DialogUnits},
};

// Qt's QPlainTextEdit, which the Qt window's memo replaced.
inline constexpr Behaviour kPlainTextEdit{
    .edit =
        {
            .arrowsStopAtSelectionEnds = true,
            .upAndDownStopAtTextEnds = true,
            .upAndDownKeepTheColumn = true,
            .shiftClickKeepsUnit = true,
            .wordsExtendToTheNearerEnd = true,
            .wordTakesSpacesAfter = false,
            .wordsEndOnlyAtSpaces = false,
            .doubleClickTakesTheWordBeforeTheCaret = false,
            .punctuationRunIsAWord = true,
            .pastLineEndSelectsOnlyAWord = true,
            .belowTextIsItsEnd = true,
            .deletionsJoinInInsertionOrder = true,
            .wordMovesStayOnTheVisualLine = false,
            .undoPutsTheCaretAfterWhatItPutsBack = true,
            .pressOnSelectionKeepsTheView = true,
        },
    .layout =
        {
            .wrappedLineEnd = WrappedLineEnd::BeforeLastCharacter,
            .brokenWord = BrokenWord::AfterLastThatFits,
            .tabPastTheWidthEndsTheLine = true,
            .spacesAfterAWordMustFit = false,
            .unicodeLineBreaks = true,
        },
    .view =
        {
            .pageKeysTurnTheView = true,
            .rounding = PixelRounding::Nearest,
            .aboveByLineBelow = true,
            .documentMargin = 4,
            .rowOnTheLastPixelIsShown = false,
        },
    .commands =
        {
            .noKeyActsWhileSelecting = false,
            .deleteShowsTheLineAfterALineEnd = false,
            .ctrlDeleteTakesTheRestOfTheVisualLine = false,
            .cutOrPasteOfNothingShowsTheCaret = true,
        },
    .selectedLineEnd = LineEndMark::SpaceWidth,
    .tabs = {.every = 80, .unit = TabRule::Unit::Pixels},
};

} // namespace memo
