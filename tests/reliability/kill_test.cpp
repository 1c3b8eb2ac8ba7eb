// Crash safety: the program killed outright at random moments around its exit save, and a
// logbook append killed at random moments, must leave every file either as it was or as its
// new complete content. The random moments come from a fixed seed; what the kill hits still
// depends on the machine's timing, which is the point.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "logbook/logging.h"
#include "logbook/rules/log_record.h"
#include "logbook/rules/logbook_files.h"
#include "support/panel_fixture.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

std::optional<Bytes> slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

struct ConfigFile {
    const char* name;
    std::size_t size;
    // Bytes that differ from one save to the next: the window's screen rectangle, which is
    // wherever the window system put the window this time.
    std::size_t varyingFrom, varyingTo;
};
constexpr ConfigFile kConfigFiles[] = {
    {"ZT640.CFG", 254, 170, 178}, {"ZTMEM.CFG", 3802, 0, 0}, {"ZTRAM.CFG", 900, 0, 0}};

// Whether `got` is a complete save of `f` like `model`: its full size, and every byte the
// same except where the window's position goes.
bool completeSave(const ConfigFile& f, const std::optional<Bytes>& got, const Bytes& model) {
    if (!got || got->size() != f.size || model.size() != f.size) return false;
    for (std::size_t i = 0; i < f.size; ++i)
        if ((i < f.varyingFrom || i >= f.varyingTo) && (*got)[i] != model[i]) return false;
    return true;
}

// The real program, simulating its radio, in a working directory of its own.
class Program {
public:
    Program(const std::string& bin, const fs::path& cwd, const fs::path& runtime) {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            const int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) ::dup2(null, 2);
            if (::chdir(cwd.c_str()) != 0) ::_exit(126);
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            ::execl(bin.c_str(), bin.c_str(), "--simulate", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        stdout_ = out[0];
    }
    ~Program() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            wait();
        }
        if (stdout_ >= 0) ::close(stdout_);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool started() const { return pid_ > 0; }
    // Until the program names its simulated radio: the window is being built right after.
    bool waitForRadioLine(int timeoutMs) {
        std::string seen;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (seen.find('\n') == std::string::npos) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{stdout_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
            char buf[256];
            const ssize_t n = ::read(stdout_, buf, sizeof buf);
            if (n <= 0) return false;
            seen.append(buf, static_cast<std::size_t>(n));
        }
        return seen.find("simulated radio") != std::string::npos;
    }
    void signal(int sig) const { ::kill(pid_, sig); }
    // The wait status.
    int wait() {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int stdout_ = -1;
};

class KillTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("ZT640_BIN");
        if (!bin || !*bin) GTEST_SKIP() << "ZT640_BIN is not set (run through ctest)";
        bin_ = bin;
        ASSERT_TRUE(dir_.isValid());
        cwd_ = fs::path(dir_.path().toStdString()) / "work";
        runtime_ = fs::path(dir_.path().toStdString()) / "runtime";
        fs::create_directories(cwd_);
        fs::create_directories(runtime_);
        ::chmod(runtime_.c_str(), 0700);
    }
    // A run that ends with SIGTERM and is left to finish.
    void cleanRun() {
        Program p(bin_, cwd_, runtime_);
        ASSERT_TRUE(p.started());
        ASSERT_TRUE(p.waitForRadioLine(10000));
        sleepMs(500);
        p.signal(SIGTERM);
        const int status = p.wait();
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    std::map<std::string, std::optional<Bytes>> files() const {
        std::map<std::string, std::optional<Bytes>> m;
        for (const auto& f : kConfigFiles) m[f.name] = slurp(cwd_ / f.name);
        return m;
    }
    // Whatever the save left half-done beside the files (the atomic writer's temporary files).
    int removeLeftovers() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(cwd_)) {
            const std::string name = e.path().filename().string();
            for (const auto& f : kConfigFiles)
                if (name != f.name && name.rfind(f.name, 0) == 0) {
                    fs::remove(e.path());
                    ++n;
                }
        }
        return n;
    }

    std::string bin_;
    QTemporaryDir dir_;
    fs::path cwd_;
    fs::path runtime_;
};

}  // namespace

TEST_F(KillTest, SigkillAroundTheExitSaveLeavesOldOrNewCompleteFiles) {
    // The content a finished save writes: from a fresh directory, and again from its own
    // files, so that it is known to be stable from one run to the next.
    cleanRun();
    const auto saved = files();
    for (const auto& f : kConfigFiles) {
        ASSERT_TRUE(saved.at(f.name).has_value()) << f.name;
        ASSERT_EQ(saved.at(f.name)->size(), f.size) << f.name;
    }
    cleanRun();
    for (const auto& f : kConfigFiles)
        ASSERT_TRUE(completeSave(f, files().at(f.name), *saved.at(f.name)))
            << f.name << ": a clean exit does not reproduce its own file";

    constexpr int kKills = 200;
    std::mt19937 rng(640);
    std::uniform_int_distribution<int> beforeTerm(0, 250), beforeKill(0, 50);
    int checked = 0, damaged = 0, leftovers = 0, savedInTime = 0;
    for (int i = 0; i < kKills; ++i) {
        // Every other run starts without files, so a kill can also catch a first save.
        if (i % 2 == 0)
            for (const auto& f : kConfigFiles) fs::remove(cwd_ / f.name);
        const auto before = files();
        {
            Program p(bin_, cwd_, runtime_);
            ASSERT_TRUE(p.started());
            ASSERT_TRUE(p.waitForRadioLine(10000)) << "run " << i;
            sleepMs(beforeTerm(rng));
            p.signal(SIGTERM);
            sleepMs(beforeKill(rng));
            p.signal(SIGKILL);
            const int status = p.wait();
            if (WIFEXITED(status)) ++savedInTime;
        }
        const auto after = files();
        for (const auto& f : kConfigFiles) {
            ++checked;
            const auto& now = after.at(f.name);
            const bool ok = now == before.at(f.name) || completeSave(f, now, *saved.at(f.name));
            if (!ok) {
                ++damaged;
                ADD_FAILURE() << "run " << i << ": " << f.name << " is neither its old nor its new content ("
                              << (now ? std::to_string(now->size()) + " bytes" : "absent") << ")";
            }
        }
        leftovers += removeLeftovers();
    }
    std::printf(
        "kills %d, files checked %d, files damaged %d (saves finished before the kill: %d, "
        "temporary files left: %d)\n",
        kKills, checked, damaged, savedInTime, leftovers);
    EXPECT_EQ(damaged, 0);
}

namespace {
class LogbookKill : public PanelFixture {};
}  // namespace

TEST_F(LogbookKill, SigkillDuringAppendsLeavesACountThatClaimsOnlyWholeRecords) {
    DFrame& d = panel();
    LogbookGlobals lb;
    std::strcpy(lb.log_data.contact, "W1AW");
    const std::string book = "zlog2601.DAT";
    {
        auto c = newLogConfig(2026);
        writeFile("ZTLOG.CFG", Bytes(c.begin(), c.end()));
    }

    constexpr int kKills = 100;
    std::mt19937 rng(801);
    std::uniform_int_distribution<int> beforeKill(0, 20);
    int damaged = 0, appended = 0;
    for (int i = 0; i < kKills; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Appends until the logbook is full and refuses; nothing here returns to the test.
            lb.log_update = 0;
            while (logContact(d, lb) == 1) {
            }
            ::_exit(0);
        }
        sleepMs(beforeKill(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }

        const auto b = slurp(path(book));
        if (!b) continue;  // killed before it created the logbook
        ASSERT_GE(b->size(), static_cast<std::size_t>(kLogbookHeaderSize)) << "run " << i;
        const LogbookHeader h = decodeLogbookHeader(
            std::span<const std::uint8_t, kLogbookHeaderSize>(b->data(), kLogbookHeaderSize));
        const bool whole = h.record_size == kLogRecordSize && h.count >= 0 && h.count <= kLogbookMaxRecords &&
                           b->size() >= static_cast<std::size_t>(logbookRecordOffset(h.count));
        bool recordsOk = whole;
        for (int r = 0; whole && r < h.count; ++r) {
            const LOG_DATA rec =
                decodeLogRecord(std::span(*b).subspan(static_cast<std::size_t>(logbookRecordOffset(r)), 60));
            if (std::strcmp(rec.contact, "W1AW") != 0) recordsOk = false;
        }
        if (!recordsOk) {
            ++damaged;
            ADD_FAILURE() << "run " << i << ": count " << h.count << ", " << b->size() << " bytes";
        }
        appended = h.count;
        // A full logbook takes no more: start a new one.
        if (h.count == kLogbookMaxRecords) fs::remove(path(book));
    }
    std::printf("logbook kills %d, records in the last logbook %d, logbooks damaged %d\n", kKills, appended,
                damaged);
    EXPECT_EQ(damaged, 0);
}
