// The program's entry point: the main window, shown at once, and the event loop.
#include <QApplication>

#include "SmokeScript.h"
#include "frmSimMain.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    veltrano::shell::frmSimMain window;
    window.show();
    veltrano::shell::StartSmokeScript(window);
    return app.exec();
}
