#pragma once
// Settings files laid down for a panel started as a program.
#include <QDir>
#include <QString>
#include <functional>

#include "core/dframe.h"
#include "support/test_platform.h"

// The files a fresh panel in `folder` writes at exit after `edit`.
inline void writeSettingsIn(const QString& folder, const std::function<void(DFrame&)>& edit) {
    const QString old = QDir::currentPath();
    QDir::setCurrent(folder);
    {
        TestPlatform pf;
        AppGlobals g;
        DFrame d("Norwind ZT640R", pf, g);
        edit(d);
    }
    QDir::setCurrent(old);
}
