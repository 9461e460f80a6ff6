// The listing of a return file.
#include "list_return_file.h"

#include "amount.h"
#include "input_file.h"
#include "line_reader.h"
#include "return_row.h"

namespace returnfile {

void ListReturnFile(const std::filesystem::path& fileName, Listing& listing,
                    const RegionalSettings& settings) {
    InputFile file(fileName);
    LineReader reader(file);
    reader.readLine(); // the header record
    listing.append(kColumnHeaderLine);

    Amount total = 0;
    while (reader.hasMoreData()) {
        const ReturnRow row(reader.readLine(), listing.lineSpace(kMaxRowText));
        listing.appendWritten(row.text().size());
        total = addAmounts(total, parseAmount(row.valor(), kValorDecimalSeparator));
    }

    // The last line read is the trailer record: its row goes, its amount stays in the total.
    listing.removeLast();
    listing.append("Total: " + formatAmount(total, settings));
}

} // namespace returnfile
