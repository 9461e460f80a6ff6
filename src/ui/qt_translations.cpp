// Finding Qt's translation for a language.
#include "qt_translations.h"

#include <QLibraryInfo>

namespace ui {

std::unique_ptr<QTranslator> qtTranslation(const QLocale& locale) {
    auto translator = std::make_unique<QTranslator>();
    // Tries qtbase_pt_BR, then qtbase_pt, as each language's files are named.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return nullptr;
    }
    return translator;
}

} // namespace ui
