/*
 * Carries out the simulate command, from its arguments to its files. RunSimulateCommand parses the
 * options and hands them to Run, which plays either one economy or two for comparison. Play drives
 * a Simulator and gathers a RunResult through the minute callback; WriteOutputs turns that result
 * into CSV files and SVG plots, and PrintMilestones reads it again for the printed summary.
 * Failures travel up as exceptions to RunSimulateCommand, which prints a message and picks the
 * exit status.
 */
#include "app/simulate/SimulateCommand.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "app/EconomyFile.h"
#include "app/GameStart.h"
#include "app/StartFailure.h"
#include "app/simulate/EconomyPlots.h"
#include "app/simulate/SimulateOptions.h"
#include "app/simulate/Simulator.h"
#include "gameplay/EconomyTable.h"
#include "platform/resources/DataError.h"
#include "platform/resources/ResourceNotFound.h"
#include "platform/storage/KeyValueStore.h"

namespace app::simulate {

namespace {

// Shows how far the play has come: a bar redrawn in place on a terminal, a plain line every
// tenth of the way anywhere else (a log keeps every line).
class Progress {
 public:
  Progress(std::ostream& err, bool terminal, std::string label, int minutes)
      : err_(err), terminal_(terminal), label_(std::move(label)), minutes_(minutes), start_(Clock::now()) {}

  // Play calls this once for each row, so done climbs by one up to minutes_. Off a terminal a line
  // comes out when done * 10 / minutes_ steps up: with 60 minutes, minute 5 gives 0 and minute 6
  // gives 1, so minute 6 prints.
  void Minute(int done) {
    const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    char figures[96];
    std::snprintf(figures, sizeof figures, "%d of %d game minutes, %.1f s", done, minutes_, seconds);
    if (terminal_) {
      constexpr int WIDTH = 30;
      // Whole-number division rounds down, so the bar is full only at the last minute: 59 of 60
      // gives 29 marks. minutes_ must not be zero; ParseGameTime accepts nothing under one minute.
      const int filled = done * WIDTH / minutes_;
      err_ << '\r' << label_ << " [" << std::string(filled, '#') << std::string(WIDTH - filled, '.') << "] " << figures
           << std::flush;
      if (done == minutes_) err_ << '\n';
    } else if (done == minutes_ || done * 10 / minutes_ != (done - 1) * 10 / minutes_) {
      err_ << "aisle-runner simulate: " << label_ << ": " << figures << '\n';
    }
  }

 private:
  using Clock = std::chrono::steady_clock;
  std::ostream& err_;
  bool terminal_;
  std::string label_;
  int minutes_;
  Clock::time_point start_;
};

struct RunResult {
  EconomyLog log;
  StoreView last;
  std::vector<std::pair<double, int>> levels;  // (game seconds, level), each level as first seen
};

// A null save makes the Simulator create a fresh one in memory, and an empty table leaves the game
// on its built-in numbers. The callback runs inside simulator.Play, so its references to the
// locals here stay valid.
RunResult Play(const SimulateOptions& o, const std::optional<game::EconomyTable>& table,
               std::shared_ptr<engine::KeyValueStore> save, Progress& progress, std::ostream* trace = nullptr) {
  SimulationSettings settings;
  settings.assets = o.assets;
  settings.seed = o.seed;
  settings.bot = o.bot;
  settings.save = std::move(save);
  settings.economy = table;
  settings.trace = trace;
  Simulator simulator(settings);
  RunResult result;
  int level = 0;
  simulator.Play(o.minutes, [&](const MinuteRow& row, const StoreView& state) {
    result.log.rows.push_back(row);
    result.last = state;
    // Levels are seen only at minute boundaries: a rise from 3 to 5 within one minute adds a
    // single entry for 5, at that snapshot's time. The inner assignment keeps the next row from
    // adding it again.
    if (state.level > level) result.levels.emplace_back(state.time, level = state.level);
    progress.Minute(static_cast<int>(result.log.rows.size()));
  });
  result.log.purchases = simulator.purchases();
  return result;
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  // Closing flushes the buffer, so the one test below catches a failed open, write or flush alike.
  file.close();
  if (!file) throw StartFailure{"cannot write " + path.string(), 1};
}

template <typename Writer>
void WriteWith(const std::filesystem::path& path, Writer write) {
  // The text is complete before the file is opened, so a writer that throws leaves an existing
  // file as it was.
  std::ostringstream text;
  write(text);
  WriteFile(path, text.str());
}

void WriteOutputs(const std::filesystem::path& dir, const RunResult& r) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) throw StartFailure{"cannot make the folder " + dir.string() + ": " + ec.message(), 1};
  WriteWith(dir / "economy.csv", [&](std::ostream& out) { r.log.WriteCsv(out); });
  WriteWith(dir / "purchases.csv", [&](std::ostream& out) { r.log.WritePurchasesCsv(out); });
  WriteFile(dir / "coins.svg", RenderSvg(CoinsChart(r.log)));
  WriteFile(dir / "customers.svg", RenderSvg(CustomersChart(r.log)));
  WriteFile(dir / "stock.svg", RenderSvg(StockChart(r.log)));
}

std::string Minutes(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f min", seconds / 60.0);
  return text;
}

// The answers a designer asks of a run: when the first region, the cashier, the first
// worker, level 5 and the last purchase came.
void PrintMilestones(std::ostream& out, const std::string& label, const RunResult& r, int minutes) {
  // The match counts only at the start of the text, and the first hit in log order wins. The
  // pointer leads into r.log.purchases; null means there was no such purchase.
  auto first = [&](std::string_view prefix) -> const Purchase* {
    for (const Purchase& p : r.log.purchases)
      if (p.what.rfind(prefix, 0) == 0) return &p;
    return nullptr;
  };
  auto line = [&](const char* what, std::optional<double> at, const std::string& detail = {}) {
    out << label << what << ": " << (at ? Minutes(*at) : "not in " + std::to_string(minutes) + " min")
        << (detail.empty() ? "" : " (" + detail + ")") << '\n';
  };
  const Purchase* region = first("Region");
  // substr(7) drops the six letters of Region and the character after them, so the text must have
  // at least seven characters.
  line("first region", region ? std::optional(region->time) : std::nullopt, region ? region->what.substr(7) : "");
  const Purchase* cashier = first("PurchaseCashier");
  line("cashier", cashier ? std::optional(cashier->time) : std::nullopt);
  const Purchase* worker = first("PurchaseWorker");
  line("first worker", worker ? std::optional(worker->time) : std::nullopt);
  std::optional<double> level5;
  for (auto [time, level] : r.levels)
    if (level >= 5 && !level5) level5 = time;
  line("level 5", level5);
  bool everything = r.last.RegionsOpen() == static_cast<int>(r.last.regions.size()) &&
                    r.last.ShelvesOpen() == static_cast<int>(r.last.shelves.size());
  for (const auto& z : r.last.zones) everything = everything && z.Done();
  // The purchases test keeps back() off an empty list, and the last purchase's time stands for the
  // moment all was bought.
  line("everything bought", everything && !r.log.purchases.empty() ? std::optional(r.log.purchases.back().time) : std::nullopt,
       std::to_string(r.log.purchases.size()) + " purchases");
  if (!r.log.rows.empty()) {
    const MinuteRow& end = r.log.rows.back();
    out << label << "at the end: " << end.coins << " coins, level " << end.level << ", " << end.customersServed
        << " customers served, " << end.customersLost << " lost\n";
  }
}

game::EconomyTable Load(const std::filesystem::path& file) {
  try {
    return LoadEconomyTable(file);
  } catch (const std::runtime_error& e) {
    throw StartFailure{e.what(), 2};
  }
}

int Run(const SimulateOptions& o, std::ostream& out, std::ostream& err) {
  // The bar needs both: err must be the real cerr object, not some other stream, and its
  // descriptor a terminal.
  const bool terminal = &err == &std::cerr && isatty(STDERR_FILENO);
  if (o.compare) {
    // Both tables are checked before either is played.
    const game::EconomyTable a = Load(o.compare->first), b = Load(o.compare->second);
    const std::string nameA = o.compare->first.stem().string(), nameB = o.compare->second.stem().string();
    // Tables with the same stem, such as old/shop.json and new/shop.json, would share a folder and
    // the second would overwrite the first; they get shop-a and shop-b.
    const std::string dirA = nameA == nameB ? nameA + "-a" : nameA, dirB = nameA == nameB ? nameB + "-b" : nameB;
    Progress progressA(err, terminal, nameA, o.minutes), progressB(err, terminal, nameB, o.minutes);
    // Each table on a fresh save, so both start from the same place.
    RunResult ra = Play(o, a, nullptr, progressA);
    RunResult rb = Play(o, b, nullptr, progressB);
    // No result is written until both plays have finished. This also creates o.out itself, which
    // the compare files below need.
    WriteOutputs(o.out / dirA, ra);
    WriteOutputs(o.out / dirB, rb);
    const NamedLog la{nameA, &ra.log}, lb{nameB, &rb.log};
    WriteFile(o.out / "compare-coins.svg", RenderSvg(CompareCoinsChart(la, lb)));
    WriteFile(o.out / "compare-earnings.svg", RenderSvg(CompareEarningsChart(la, lb)));
    WriteFile(o.out / "compare-customers.svg", RenderSvg(CompareCustomersChart(la, lb)));
    PrintMilestones(out, nameA + ": ", ra, o.minutes);
    PrintMilestones(out, nameB + ": ", rb, o.minutes);
    return 0;
  }
  std::optional<game::EconomyTable> table;
  if (o.economy) table = Load(*o.economy);
  std::shared_ptr<engine::KeyValueStore> save;
  if (o.save) {
    RunnerOptions runner;
    runner.save = o.save;
    save = OpenPlayerSave(runner, err);
  }
  std::optional<std::ofstream> trace;
  if (o.trace) {
    trace.emplace(*o.trace, std::ios::binary | std::ios::trunc);
    // The trace is opened before the play, so a bad path fails at once and not after the whole
    // run.
    if (!*trace) throw StartFailure{"cannot write the trace " + o.trace->string(), 2};
  }
  Progress progress(err, terminal, BotKindName(o.bot), o.minutes);
  RunResult r = Play(o, table, save, progress, trace ? &*trace : nullptr);
  // Run still holds the store after Play's simulator is gone, and closes it before writing the
  // outputs, so that a failure there cannot skip the closing. The returned status becomes the
  // command's own.
  int status = save ? CloseSave(*save, err, 0) : 0;
  WriteOutputs(o.out, r);
  PrintMilestones(out, "", r, o.minutes);
  return status;
}

}  // namespace

int RunSimulateCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  ParsedSimulateOptions parsed = ParseSimulateOptions(argc, argv, out, err);
  if (!parsed.options) return parsed.exitCode;
  try {
    return Run(*parsed.options, out, err);
  } catch (const StartFailure& f) {
    err << "aisle-runner simulate: " << f.message << '\n';
    return f.exitCode;
  } catch (const engine::ResourceNotFound& missing) {
    err << "aisle-runner simulate: " << missing.Describe() << '\n';
  } catch (const engine::DataError& malformed) {
    err << "aisle-runner simulate: " << malformed.what() << '\n';
  } catch (const std::runtime_error& e) {
    err << "aisle-runner simulate: " << e.what() << '\n';
  }
  return 1;
}

}  // namespace app::simulate
