// The behaviours the engine's tests start from besides the two controls' presets: a layout
// with every rule off, which each layout case turns one rule on from, and the EDIT's editing
// over it, so that editing cases do not also depend on how the EDIT wraps.
#pragma once

#include "memo/behaviour.h"

namespace memo_test {

inline constexpr memo::LayoutRules kBareLayout{
    .wrappedLineEnd = memo::WrappedLineEnd::BeforeLastCharacter,
    .brokenWord = memo::BrokenWord::AfterLastThatFits,
    .tabPastTheWidthEndsTheLine = false,
    .spacesAfterAWordMustFit = false,
    .unicodeLineBreaks = false,
};

inline constexpr memo::Behaviour kEditRulesOnABareLayout{
    .edit = memo::kEditControl.edit,
    .layout = kBareLayout,
    .view = memo::kEditControl.view,
    .commands = memo::kEditControl.commands,
    .selectedLineEnd = memo::kEditControl.selectedLineEnd,
    .tabs = {.every = 80, .unit = memo::TabRule::Unit::Pixels},
};

// `behaviour` with its layout rules changed by `change`.
template <typename Change>
constexpr memo::Behaviour withLayout(memo::Behaviour behaviour, Change change) {
    change(behaviour.layout);
    return behaviour;
}

} // namespace memo_test
