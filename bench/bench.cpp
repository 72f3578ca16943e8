/*
 * Runs the registered benchmarks one after another and prints a table that sets each figure beside
 * its limit. Registrations fill a shared map during static initialisation, so main finds it
 * complete and walks it in name order, giving each benchmark a scratch folder of its own. Inside a
 * benchmark, BestSeconds and the memory samplers supply numbers, the Report functions turn them
 * into rows, and Require ends the process on failure. A missed limit is only printed; it does not
 * change the exit status.
 */
#include "bench/bench.h"

#include "common/text.h"
#include "tests/support/host.h"

#include <psapi.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <thread>

namespace {

constexpr int kRuns = 3;

std::map<std::string, void (*)()>& Benchmarks()
{
    // A function's static is built on first use, so a registration in another source file can come
    // before this file's own statics are initialised.
    static std::map<std::string, void (*)()> benchmarks;
    return benchmarks;
}

void PrintRow(const std::string& what, const std::string& measured, const std::string& reference,
              const std::string& figure, const std::string& limit, const char* verdict)
{
    std::printf("%-66s %10s %10s %8s %8s  %s\n", what.c_str(), measured.c_str(), reference.c_str(),
                figure.c_str(), limit.c_str(), verdict);
    std::fflush(stdout);
}

std::string Milliseconds(double seconds)
{
    return Format(seconds < 0.01 ? "%.3f ms" : "%.0f ms", seconds * 1000);
}

const char* Verdict(double figure, double limit)
{
    // A ratio of 0 / 0 is NaN, which compares false and so reads MISSED.
    return figure <= limit ? "ok" : "MISSED";
}

} // namespace

bool RegisterBenchmark(const char* name, void (*run)())
{
    // A second benchmark of the same name is not stored: the first stays and the answer is false.
    return Benchmarks().emplace(name, run).second;
}

double BestSeconds(const std::function<void()>& work, const std::function<void()>& prepare)
{
    using Clock = std::chrono::steady_clock;
    double best = INFINITY;
    for (int run = 0; run < kRuns; ++run) {
        if (prepare)
            prepare();
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

void ReportRatio(const std::string& what, double seconds, double referenceSeconds, double limit)
{
    const double ratio = seconds / referenceSeconds;
    PrintRow(what, Milliseconds(seconds), Milliseconds(referenceSeconds), Format("%.2f", ratio),
             Format("%g", limit), Verdict(ratio, limit));
}

void ReportMemory(const std::string& what, double megabytes, double limitMegabytes)
{
    PrintRow(what, "", "", Format("%.0f MB", megabytes), Format("%g MB", limitMegabytes),
             Verdict(megabytes, limitMegabytes));
}

double ResidentMegabytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    Require(GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters),
            "reading the memory in use");
    return counters.WorkingSetSize / double{1 << 20};
}

double PeakMegabytesDuring(const std::function<void()>& work)
{
    std::atomic<bool> done = false;
    double peak = 0;
    std::thread sampler{[&] {
        for (; !done; Sleep(1))
            peak = std::max(peak, ResidentMegabytes());
    }};
    work();
    done = true;
    // Only the sampler writes `peak`, and joining it first makes the read below free of a race.
    sampler.join();
    return peak;
}

void Require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "failed: %s\n", what);
    std::exit(EXIT_FAILURE);
}

int main(int argc, char** argv)
{
    PrintRow("", "measured", "against", "figure", "limit", "");
    for (const auto& [name, run] : Benchmarks()) {
        // With no arguments everything runs; a name that matches no benchmark is ignored.
        if (argc > 1 && std::find(argv + 1, argv + argc, name) == argv + argc)
            continue;
        const ScratchFolder folder;
        run();
    }
}
