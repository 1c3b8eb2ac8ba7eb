#pragma once
#include <QApplication>
#include <memory>

#include "core/dframe.h"

// The application: creates the one main window with its menu.
class DApp : public QApplication {
public:
    DApp(int& argc, char** argv);
    DFrame& InitMainWindow(Platform& platform, AppGlobals& globals);
    DFrame* mainWindow() { return frame_.get(); }
    void releaseMainWindow() { frame_.reset(); }  // the destructor saves the files

private:
    std::unique_ptr<DFrame> frame_;
};
