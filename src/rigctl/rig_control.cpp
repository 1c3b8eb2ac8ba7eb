// Network rig control switched on and off from the Special menu; the choice is kept in the
// server's own settings file.
#include <cstdio>

#include "core/dframe.h"
#include "rigctl/panel_rig.h"
#include "rigctl/rig_server.h"

void DFrame::startRigControl() {
    if (!rig_server) {
        rig_panel = std::make_unique<PanelRig>(*this);
        rig_server = std::make_unique<RigServer>(*rig_panel);
    }
    std::vector<AllowedNetwork> allowed;
    for (const std::string& net : rig_settings.allow)
        if (const auto n = parseAllowedNetwork(net)) allowed.push_back(*n);
    if (rig_server->start(rig_settings.port, QHostAddress(QString::fromStdString(rig_settings.listen)),
                          allowed))
        return;
    char text[200];
    std::snprintf(text, sizeof text, "Unable to start network rig control\non %s port %u: %s",
                  rig_settings.listen.c_str(), static_cast<unsigned>(rig_settings.port),
                  rig_server->errorText().toLocal8Bit().constData());
    pf.dialogs().messageBox(text, caption, Buttons::OkCancel);
}

void DFrame::stopRigControl() {
    if (rig_server) rig_server->stop();
}

void DFrame::saveRigSettings() {
    const std::string why = writeRigSettings(kRigSettingsFile, rig_settings);
    if (!why.empty()) tellFileNotWritten(kRigSettingsFile, why);
}

bool DFrame::rigControlOn() const {
    return rig_server && rig_server->listening();
}

void DFrame::CmSpRigCtlOn() {
    startRigControl();
    rig_settings.enabled = rigControlOn();
    saveRigSettings();
}

void DFrame::CmSpRigCtlOff() {
    stopRigControl();
    rig_settings.enabled = false;
    saveRigSettings();
}
