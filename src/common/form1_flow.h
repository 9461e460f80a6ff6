// Form1's flow, the same under every toolkit: choosing and listing a file, a drop or the
// command line's files, saving the listing, opening the file, and showing what fails.
#pragma once

#include "form1_view.h"

#include "returnfile/regional_settings.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <string_view>

namespace common {

// Each handler of TForm1 calls one step here; a step's failure leaves it as an exception,
// for run() (or the window's last catch) to show.
class Form1Flow {
  public:
    // `view` must outlive the flow. `settings` format the listing's total.
    Form1Flow(Form1View& view, const returnfile::RegionalSettings& settings);

    // The separators for the listings from now on, once the user has changed them.
    void useRegionalSettings(const returnfile::RegionalSettings& settings);

    // Runs `handler`. A failure that leaves it is shown by the error display, and the window
    // goes on with what mmLinhas holds.
    void run(const std::function<void()>& handler);
    // Shows `failure` in the error display (see failure_text.h).
    void showFailure(const std::exception& failure);

    // Edit1Click: arFile, then its name listed. A cancel changes nothing.
    void chooseAndList();
    // Of `count` files handed over at once (dropped, or named on the command line), whose
    // first is `first`, lists the first as a confirmed choice is listed, showing its failure,
    // and then, when there were more, notes that only one was. None does nothing.
    void listFirst(std::u16string_view first, std::size_t count);
    // Button2Click: sdFile, then the listing saved there. A cancel writes nothing.
    void saveListing();
    // Button1Click: the file named in Edit1, whatever it holds, opened by the desktop.
    void openNamedFile();

  private:
    void listFile(std::u16string_view name);

    Form1View& view_;
    returnfile::RegionalSettings settings_;
};

} // namespace common
