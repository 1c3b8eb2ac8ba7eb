#pragma once
// The listening TCP socket of a network server, and the socket calls the servers need beside
// Qt's: connections are taken one at a time, so a server can take a bounded number per turn of
// the event loop and close a refused one before any object is made for it.
#include <QHostAddress>
#include <QString>
#include <optional>

class TcpListener {
public:
    TcpListener() = default;
    ~TcpListener();
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    // port 0: any free port. False with errorText() when the address cannot be had.
    bool listen(const QHostAddress& address, quint16 port);
    void close();
    bool listening() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }
    quint16 port() const { return port_; }
    QString errorText() const { return error_; }

    struct Connection {
        int fd;  // non-blocking, close-on-exec
        QHostAddress peer;
    };
    // The next waiting connection, if any.
    std::optional<Connection> acceptOne();

private:
    int fd_ = -1;
    quint16 port_ = 0;
    QString error_;
};

// Closes a connection taken but not served.
void closeConnection(int fd);

// Bytes written to the connected socket `fd` that the peer has not taken yet (the kernel's
// send queue).
long long unsentBytes(int fd);
