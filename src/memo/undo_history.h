// The memo's undo history: the steps edits make, which edit joins the step before it, and
// where undo and redo stand among the steps. The editor makes the changes; this only keeps
// them and says what joins.
#pragma once

#include "insertion_order.h"
#include "memo_text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace memo {

class UndoHistory {
  public:
    // How an edit is made, for whether it joins the last step.
    enum class Edit { Other, Typing, Deletion };

    // What the next edit may join.
    enum class Joins {
        Nothing,
        Typing,    // its inserted text ends with a character, not a line end
        Deletions, // it deleted single characters of one line, one after another
    };

    struct Step {
        TextPosition from;
        std::u16string removed;
        std::u16string inserted;
        TextPosition caretBefore;
        TextPosition anchorBefore;
        Joins joins = Joins::Nothing;
        // The history's count of insertions once its text went in: typing joins it only
        // while no other text has been inserted since.
        std::uint64_t insertion = 0;
        // Where the removed and the inserted text stood in the order text was put in, so
        // that undo and redo put it back there.
        OrderPieces removedOrder;
        OrderPieces insertedOrder;

        // Where its inserted text ends, and where its removed text ends once put back.
        TextPosition insertedEnd() const;
        TextPosition removedEnd() const;
    };

    // An edit as made: the text from `from` to `to` replaced, what went out and what came
    // in (line ends as newlines) with their places in the order text was put in, and the
    // selection when it was made.
    struct Made {
        TextPosition from;
        TextPosition to;
        std::u16string_view removed;
        std::u16string_view inserted;
        OrderPieces removedOrder;
        OrderPieces insertedOrder;
        TextPosition caretBefore;
        TextPosition anchorBefore;
        Edit edit = Edit::Other;
    };

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }

    // Called before an edit replaces the text from `from` to `to` (clamped, from <= to):
    // drops the steps that could be redone and says whether the edit joins the last step.
    // Text typed where the last step's inserted text ends joins it, while nothing else was
    // inserted since; a character of one line deleted next to the run of single characters
    // the last step deleted joins it. With `order` (the text's as it is before the edit),
    // that deletion joins only where the characters both take were put in one right after
    // the other.
    bool beginEdit(TextPosition from, TextPosition to, Edit edit, const InsertionOrder* order);
    // Called once the edit is made, with what beginEdit said: joined to the last step or a
    // step of its own.
    void endEdit(Made made, bool joins);

    // The step undo or redo now walks over, or null when there is none; it stays valid
    // until the next change of the history.
    const Step* undo();
    const Step* redo();
    // Nothing left to undo or redo.
    void clear();

  private:
    std::vector<Step> steps_;
    std::size_t done_ = 0;
    std::uint64_t insertions_ = 0; // edits that inserted text, undo and redo not counted
};

// `text` with every kind of line end as one newline, so that typing joined into one step
// splits where the text did: a CR typed and then an LF are two line ends, not the CR LF of one.
std::u16string withNewlines(std::u16string_view text);

} // namespace memo
