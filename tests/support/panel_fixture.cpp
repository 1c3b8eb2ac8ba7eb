#include "support/panel_fixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <fstream>
#include <iterator>

PanelFixture::PanelFixture() {
    oldCwd = QDir::currentPath();
    QDir::setCurrent(dir.path());
}

PanelFixture::~PanelFixture() {
    frame.reset();
    QDir::setCurrent(oldCwd);
}

DFrame& PanelFixture::panel() {
    if (!frame) frame = std::make_unique<DFrame>("Norwind ZT640R", pf, g);
    return *frame;
}

DFrame& PanelFixture::connected(int port) {
    DFrame& d = panel();
    d.com_port = port;
    d.Set_radio_com();
    pf.radio.clearRecord();
    return d;
}

DFrame& PanelFixture::connectedOn(SerialDevice& line, Clock& clock, const std::string& device) {
    pf.radioDevice = &line;
    pf.clockImpl = &clock;
    pf.devices[1] = device;
    return connected();
}

void PanelFixture::exitPanel() {
    frame.reset();
}

std::string PanelFixture::path(const std::string& name) const {
    return (dir.path() + "/").toStdString() + name;
}

std::vector<std::uint8_t> PanelFixture::readFile(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PanelFixture::writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(path(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool PanelFixture::fileExists(const std::string& name) const {
    return QFile::exists(QString::fromStdString(path(name)));
}

void PanelFixture::pokeFile(const std::string& name, int offset, i32 value, int size) const {
    const int fd = ::open(path(name).c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    std::uint8_t b[4];
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<std::uint8_t>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    ASSERT_EQ(::pwrite(fd, b, size, offset), size);
    ::close(fd);
}
