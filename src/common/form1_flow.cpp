// Form1's steps over its view.
#include "form1_flow.h"

#include "drop_note.h"
#include "failure_text.h"

#include "returnfile/list_return_file.h"

namespace common {

// Drives the window through its view, keeping only the current settings. Choosing by dialog and
// handing files over both end in listFile, which lets failures out; listFirst catches them through
// run, while the other steps leave that to their caller.
Form1Flow::Form1Flow(Form1View& view, const returnfile::RegionalSettings& settings)
    : view_(view)
    , settings_(settings) {}

void Form1Flow::useRegionalSettings(const returnfile::RegionalSettings& settings) {
    settings_ = settings;
}

void Form1Flow::run(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& failure) {
        showFailure(failure);
    }
}

void Form1Flow::showFailure(const std::exception& failure) {
    view_.showError(failureText(failure));
}

void Form1Flow::chooseAndList() {
    const auto name = view_.chooseFile(Form1Dialog::arFile);
    if (!name) {
        return;
    }
    listFile(*name);
}

void Form1Flow::listFirst(std::u16string_view first, std::size_t count) {
    if (count == 0) {
        return;
    }
    // Caught here, so a failed listing is shown first and the note can still follow.
    run([&] { listFile(first); });
    if (count > 1) {
        view_.showNote(kOneFileAtATime);
    }
}

void Form1Flow::listFile(std::u16string_view name) {
    // Must precede the fileName() call below, or the previous name would be listed.
    view_.showFileName(name);
    view_.clearListing();
    // A failure leaves whileBusy before being shown, so the message box opens without the wait
    // cursor.
    view_.whileBusy([&] {
        // The name as Edit1 now holds it, as the listing always reads it.
        const std::filesystem::path path = view_.systemPath(view_.fileName());
        view_.fillListing([&](returnfile::Listing& listing) {
            returnfile::ListReturnFile(path, listing, settings_);
        });
    });
}

void Form1Flow::saveListing() {
    const auto target = view_.chooseFile(Form1Dialog::sdFile);
    if (!target) {
        return;
    }
    view_.saveListing(*target);
}

void Form1Flow::openNamedFile() {
    view_.openFile(view_.fileName());
}

} // namespace common
