// The benchmark's frame. Every figure is a ratio of two measurements from the same run, so that it means
// the same on any machine.
#pragma once

#include <functional>
#include <string>

// BENCHMARK(Name) { ... } defines a group of rows; `scripts/bench Name` runs only that one. It runs in an
// empty current directory.
#define BENCHMARK(name)                                                                                      \
    static void Bench##name();                                                                               \
    static const bool kRegistered##name = RegisterBenchmark(#name, Bench##name);                             \
    static void Bench##name()

bool RegisterBenchmark(const char* name, void (*run)());

// The shortest of a few runs, in seconds; `prepare` runs before each, off the clock.
double BestSeconds(const std::function<void()>& work, const std::function<void()>& prepare = {});

// Prints a row: `seconds` should be at most `limit` times `referenceSeconds`.
void ReportRatio(const std::string& what, double seconds, double referenceSeconds, double limit);

// Prints a row: memory above a baseline, which should be at most `limitMegabytes`.
void ReportMemory(const std::string& what, double megabytes, double limitMegabytes);

// The memory that the process holds now, in megabytes.
double ResidentMegabytes();

// The most that it held while `work` ran, sampled: the system's own peak covers the life of the process,
// other benchmarks included.
double PeakMegabytesDuring(const std::function<void()>& work);

// Ends the run when the work under measurement failed: a failure is often quick.
void Require(bool condition, const char* what);
