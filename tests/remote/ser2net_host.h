#pragma once
// The real ser2net in front of a device, on two loopback ports of its own: telnet with RFC 2217
// line control, and raw TCP. Killed and started again on the same ports.
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "support/loopback.h"

// Whether a socket listens on 127.0.0.1:port, from the kernel's table.
inline bool listeningOn(std::uint16_t port) {
    std::ifstream in("/proc/net/tcp");
    std::string line;
    char want[16];
    std::snprintf(want, sizeof want, "0100007F:%04X", port);
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string sl, local, remote, st;
        if (f >> sl >> local >> remote >> st && local == want && st == "0A") return true;
    }
    return false;
}

class Ser2net {
public:
    static QString program() {
        return QStandardPaths::findExecutable("ser2net", {"/usr/sbin", "/usr/bin", "/sbin"});
    }

    explicit Ser2net(std::string device) : device_(std::move(device)) {}
    ~Ser2net() { kill(); }

    // Writes the configuration and starts ser2net in the foreground; true once both ports listen.
    bool start() {
        if (!rfc2217Port) {
            rfc2217Port = freeLoopbackPort();
            rawPort = freeLoopbackPort();
        }
        const QString config = dir_.filePath("ser2net.yaml");
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly)) return false;
        f.write(yaml().c_str());
        f.close();
        proc_.setProcessChannelMode(QProcess::MergedChannels);
        proc_.start(program(), {"-n", "-u", "-c", config, "-P", dir_.filePath("ser2net.pid")});
        if (!proc_.waitForStarted(5000)) return false;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 5000) {
            if (listeningOn(rfc2217Port) && listeningOn(rawPort)) return true;
            if (proc_.state() == QProcess::NotRunning) return false;
            QThread::msleep(10);
        }
        return false;
    }
    // The server dies at once, as when its machine loses power: nothing is closed in order.
    void kill() {
        if (proc_.state() == QProcess::NotRunning) return;
        ::kill(static_cast<pid_t>(proc_.processId()), SIGKILL);
        proc_.waitForFinished(5000);
    }
    std::string output() { return proc_.readAll().toStdString(); }

    // Whether ser2net has the device open, from its descriptors: a connection that ended is
    // let go of a little later, and until then another accepter is turned away.
    bool holdsDevice() const {
        const QString fds = QString("/proc/%1/fd").arg(proc_.processId());
        for (const QString& fd : QDir(fds).entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files))
            if (QFile::symLinkTarget(fds + "/" + fd).toStdString() == device_) return true;
        return false;
    }
    bool waitUntilDeviceFree(int ms = 5000) const {
        QElapsedTimer t;
        t.start();
        while (holdsDevice()) {
            if (t.elapsed() > ms) return false;
            QThread::msleep(5);
        }
        return true;
    }

    std::string url(bool rfc2217) const {
        return rfc2217 ? "rfc2217://127.0.0.1:" + std::to_string(rfc2217Port)
                       : "tcp://127.0.0.1:" + std::to_string(rawPort);
    }

    // The configuration the README shows, on the test's own ports.
    std::string yaml() const {
        return "connection: &radio\n"
               "  accepter: telnet(rfc2217),tcp,127.0.0.1," +
               std::to_string(rfc2217Port) +
               "\n"
               "  connector: serialdev," +
               device_ +
               ",9600n81,local\n"
               "connection: &radioraw\n"
               "  accepter: tcp,127.0.0.1," +
               std::to_string(rawPort) +
               "\n"
               "  connector: serialdev," +
               device_ + ",9600n81,local\n";
    }

    std::uint16_t rfc2217Port = 0;
    std::uint16_t rawPort = 0;

private:
    std::string device_;
    QTemporaryDir dir_;
    QProcess proc_;
};
