// The network servers for station programs, switched on and off from the Special menu (rig
// control) or by the settings file (both); the choice is kept in the servers' own settings file.
#include <cstdio>

#include "core/dframe.h"
#include "flrig/flrig_service.h"
#include "remote/panel_remote.h"
#include "remote/remote_server.h"
#include "rigctl/rig_service.h"

void DFrame::makeRemoteServers() {
    if (!remote_servers.empty()) return;
    remote_panel = std::make_unique<PanelRemote>(*this);
    remote_servers.push_back(std::make_unique<RemoteServer>(*remote_panel, rigControlProtocol()));
    remote_servers.push_back(std::make_unique<RemoteServer>(*remote_panel, flrigProtocol()));
}

bool DFrame::startRemoteServer(RemoteServer& server, quint16 port, const char* what) {
    std::vector<AllowedNetwork> allowed;
    for (const std::string& net : rig_settings.allow)
        if (const auto n = parseAllowedNetwork(net)) allowed.push_back(*n);
    if (server.start(port, QHostAddress(QString::fromStdString(rig_settings.listen)), allowed)) return true;
    char text[200];
    std::snprintf(text, sizeof text, "Unable to start %s\non %s port %u: %s", what,
                  rig_settings.listen.c_str(), static_cast<unsigned>(port),
                  server.errorText().toLocal8Bit().constData());
    pf.dialogs().messageBox(text, caption, Buttons::OkCancel);
    return false;
}

void DFrame::startRigControl() {
    makeRemoteServers();
    startRemoteServer(*rigServer(), rig_settings.port, "network rig control");
}

void DFrame::startFlrig() {
    makeRemoteServers();
    startRemoteServer(*flrigServer(), rig_settings.flrig_port, "the flrig server");
}

void DFrame::stopRigControl() {
    if (rigServer()) rigServer()->stop();
}

void DFrame::stopRemoteServers() {
    for (auto& server : remote_servers) server->stop();
}

void DFrame::saveRigSettings() {
    const std::string why = writeRigSettings(kRigSettingsFile, rig_settings);
    if (!why.empty()) tellFileNotWritten(kRigSettingsFile, why);
}

bool DFrame::rigControlOn() const {
    return !remote_servers.empty() && remote_servers[0]->listening();
}

bool DFrame::flrigOn() const {
    return remote_servers.size() > 1 && remote_servers[1]->listening();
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
