// What the benchmarks on the real terminal machine share: a pseudo-terminal
// of 80 x 25 in place of standard input and output, whose other side a
// thread reads and throws away as a terminal emulator would take it, and a
// console report that keeps the median real time of each benchmark.
#pragma once

#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace lexipond {

// The console report, with the median real time of each benchmark kept.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  MedianReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // The median of the repetitions; a single run stands for itself.
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (median || (runs.size() == 1 && run.run_type == Run::RT_Iteration)) {
        medians[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
  }
  std::map<std::string, double> medians;
};

// Standard input and output on a pseudo-terminal of 80 x 25 (TERM
// xterm-256color, LANG C.UTF-8) from Open() until Close().
class BenchTerminal {
 public:
  // False, with the reason on standard error, when no pseudo-terminal can
  // be had.
  bool Open() {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
      std::perror("openpty");
      return false;
    }
    out_ = dup(STDOUT_FILENO);
    in_ = dup(STDIN_FILENO);
    drain_ = std::thread(Drain, master_);
    dup2(slave_, STDIN_FILENO);
    dup2(slave_, STDOUT_FILENO);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    return true;
  }

  // Standard input and output given back; the reading thread ends.
  void Close() {
    dup2(out_, STDOUT_FILENO);
    dup2(in_, STDIN_FILENO);
    close(slave_);
    drain_.join();
    close(master_);
  }

 private:
  // Reads what the program writes until the program's side is closed.
  static void Drain(int master) {
    char bytes[65536];
    while (true) {
      pollfd out{master, POLLIN, 0};
      if (poll(&out, 1, -1) < 0) continue;
      if (read(master, bytes, sizeof bytes) <= 0) return;
    }
  }

  int master_ = -1;
  int slave_ = -1;
  int out_ = -1;
  int in_ = -1;
  std::thread drain_;
};

}  // namespace lexipond
