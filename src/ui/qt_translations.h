// Qt's own texts (message box and dialog buttons, the file dialogs) in the user's language.
#pragma once

#include <QLocale>
#include <QTranslator>

#include <memory>

namespace ui {

// Qt's translation for `locale`, from where Qt keeps its translations, to install in the
// application; null when Qt has none for that language (English, or the translations not
// installed), and Qt's texts then stay in English.
std::unique_ptr<QTranslator> qtTranslation(const QLocale& locale);

} // namespace ui
