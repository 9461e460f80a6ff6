// Start-up: the application, its one window, and the event loop until the window closes.
#include "Unit1.h"
#include "qt_platform.h"

#include <QApplication>

int main(int argc, char** argv) {
    // No application name is set: the error display's caption is the executable's name.
    QApplication application(argc, argv);
    ui::QtPlatform platform;
    ui::TForm1 Form1(platform);
    Form1.show();
    return QApplication::exec();
}
