// The panel's file work: a callbook lookup in a generated callbook of 1,000,000 entries, the
// three configuration files read and written, and a contact appended to a 499-record logbook.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench_panel.h"
#include "logbook/callbook.h"
#include "logbook/logging.h"
#include "logbook/rules/log_record.h"
#include "logbook/rules/logbook_files.h"

namespace {
constexpr int kEntries = 1000000;
constexpr std::size_t kBlock = 2000;

// A callbook in the lookup's layout, written once per run: entries in sort-key order
// (suffix, call area, prefix), packed into 2000-byte blocks whose first line the search
// skips, and an index naming the first entry of every block.
class GeneratedCallbook {
public:
    GeneratedCallbook() {
        QDir().mkpath(dir.path() + "/callbk");
        const std::string base = dir.path().toStdString() + "/callbk/callbkc";
        std::ofstream data(base + ".dat", std::ios::binary);
        std::string index;
        std::string block;
        auto closeBlock = [&] {
            const std::size_t room = kBlock - block.size();
            if (room > 0) block += std::string(room - 1, '.') + "\n";
            data << block;
            block.clear();
        };
        static const char* prefixes[] = {"DL", "G ", "JA", "K ", "VK", "W "};  // in byte order
        int n = 0;
        for (int s = 0; s < 26 * 26 * 26 && n < kEntries; ++s)
            for (int digit = 0; digit < 10 && n < kEntries; ++digit)
                for (const char* prefix : prefixes) {
                    if (n == kEntries) break;
                    std::string six = {prefix[0],
                                       prefix[1],
                                       static_cast<char>('0' + digit),
                                       static_cast<char>('A' + s / 676),
                                       static_cast<char>('A' + s / 26 % 26),
                                       static_cast<char>('A' + s % 26)};
                    const std::string line = six + ",OPERATOR,P,X,1,2,3,4,1 MAIN ST,TOWN,CT,06111\n";
                    if (!block.empty() && block.size() + line.size() >= kBlock) closeBlock();
                    if (block.empty()) {
                        block = "-\n";
                        index += six;
                    }
                    block += line;
                    if (n == 0) first = six;
                    last = six;
                    ++n;
                }
        closeBlock();
        auto field = [](const std::string& text, std::size_t width) {
            return text + std::string(width - text.size(), ' ');
        };
        const std::string head = field("QRZ CALLBOOK", 16) + field(std::to_string(kBlock), 8) +
                                 field(std::to_string(index.size() / 6), 8) + field("6", 8) + field("", 8);
        std::ofstream(base + ".idx", std::ios::binary) << head << index;
        blocks = static_cast<int>(index.size() / 6);
        indexPath = base + ".idx";
    }

    // The callsign as an operator types it: "W 1AW " is "W1AW".
    static std::string typed(std::string six) {
        if (six[1] == ' ') six.erase(1, 1);
        return six;
    }

    QTemporaryDir dir;
    std::string indexPath, first, last;
    int blocks = 0;
};

GeneratedCallbook& callbook() {
    static GeneratedCallbook book;
    return book;
}

// Arg 0: the first entry; 1: the last (the whole index is scanned).
void BM_CallbookLookup(benchmark::State& state) {
    GeneratedCallbook& book = callbook();
    const std::string call = GeneratedCallbook::typed(state.range(0) ? book.last : book.first);
    const std::vector<std::string> locations{book.indexPath};
    for (auto _ : state) {
        const CallbookResult r = lookupCallbook(call, locations);
        if (r.outcome != CallbookOutcome::Found) {
            state.SkipWithError("the generated entry was not found");
            break;
        }
        benchmark::DoNotOptimize(r);
    }
    state.counters["entries"] = kEntries;
    state.counters["blocks"] = book.blocks;
}
BENCHMARK(BM_CallbookLookup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DefaultsRead(benchmark::State& state) {
    BenchPanel p;
    DFrame& d = p.d();
    d.Defaults('w');
    for (auto _ : state) benchmark::DoNotOptimize(d.Defaults('r'));
}
BENCHMARK(BM_DefaultsRead)->Unit(benchmark::kMicrosecond);

void BM_DefaultsWrite(benchmark::State& state) {
    BenchPanel p;
    DFrame& d = p.d();
    for (auto _ : state) benchmark::DoNotOptimize(d.Defaults('w'));
}
BENCHMARK(BM_DefaultsWrite)->Unit(benchmark::kMicrosecond);

// The 500th record appended to a logbook of 499; the logbook is laid down again, untimed,
// before every append.
void BM_LogbookAppend(benchmark::State& state) {
    BenchPanel p;
    DFrame& d = p.d();
    p.pf.clk.today = {2026, 6, 1, 0};
    p.pf.clk.hundredths = 12LL * 3600 * 100;
    {
        auto c = newLogConfig(2026);
        std::memcpy(c.data(), "zlog2601", 8);
        std::ofstream(p.path("ZTLOG.CFG").toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(c.data()), static_cast<std::streamsize>(c.size()));
    }
    std::vector<std::uint8_t> book;
    const auto head = encodeLogbookHeader({60, 499});
    book.assign(head.begin(), head.end());
    for (int i = 0; i < 499; ++i) {
        LOG_DATA r;
        std::snprintf(r.contact, sizeof r.contact, "K%d", i);
        const auto e = encodeLogRecord(r);
        book.insert(book.end(), e.begin(), e.end());
    }
    const std::string file = p.path("zlog2601.DAT").toStdString();
    LogbookGlobals& lb = p.g;
    d.freq_a = 14200000;
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(book.data()), static_cast<std::streamsize>(book.size()));
        std::strcpy(lb.log_data.contact, "W1AW");
        lb.log_update = 0;
        state.ResumeTiming();
        if (logContact(d, lb) != 1) {
            state.SkipWithError("the append was refused");
            break;
        }
    }
}
BENCHMARK(BM_LogbookAppend)->Unit(benchmark::kMicrosecond);
}  // namespace
