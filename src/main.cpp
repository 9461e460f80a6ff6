// Start-up: the application in the user's language, its one window listing the files named on
// the command line, and the event loop until the window closes.
#include "Unit1.h"
#include "command_line.h"
#include "qt_platform.h"
#include "qt_translations.h"

#include <QApplication>

int main(int argc, char** argv) {
    // No application name is set: the error display's caption is the executable's name.
    QApplication application(argc, argv);
    // The window's own texts are Portuguese; Qt's buttons and dialogs follow the desktop.
    const std::unique_ptr<QTranslator> qtTexts = ui::qtTranslation(QLocale());
    if (qtTexts) {
        QApplication::installTranslator(qtTexts.get());
    }
    ui::QtPlatform platform;
    ui::TForm1 Form1(platform);
    Form1.show();
    // Qt has taken its own options out of the arguments by now: the rest name files.
    Form1.listAtStart(ui::commandLineFiles(QCoreApplication::arguments()));
    return QApplication::exec();
}
