/*
 * Builds charts from economy logs, either for one run or for two runs side by side. Rows become
 * points with the minute as x: SeriesOf plots a figure as it stands, while PerMinute plots the
 * growth of a running total. Single-run charts also carry the purchases as marks. Comparison
 * charts leave the marks out and dash the second run's line; both of their logs must be present,
 * as the pointers are followed without a check.
 */
#include "app/simulate/EconomyPlots.h"

namespace app::simulate {

namespace {

// Matched by index with PRODUCT_TYPES in StockChart, so a new product type needs a colour here as
// well.
constexpr const char* TYPE_COLOURS[] = {"#8d6e63", "#c62828", "#f9a825", "#1565c0", "#6a1b9a", "#00838f"};

std::vector<ChartMark> Marks(const EconomyLog& log) {
  std::vector<ChartMark> marks;
  // Seconds are divided by 60 to share the rows' minute axis: a Shelf Food bought for 40 at 150 s
  // is marked at 2.5 as "Shelf Food (40)".
  for (const Purchase& p : log.purchases) marks.push_back({p.time / 60.0, p.what + " (" + std::to_string(p.price) + ")"});
  return marks;
}

// `figure` picks the value from a row. It suits balances and amounts that already belong to one
// minute; running totals need PerMinute instead.
template <typename Figure>
ChartSeries SeriesOf(const EconomyLog& log, std::string name, std::string colour, Figure figure, bool withStart = true) {
  ChartSeries s{std::move(name), std::move(colour), {}, false};
  if (withStart) s.points.emplace_back(0, 0);
  for (const MinuteRow& r : log.rows) s.points.emplace_back(r.minute, figure(r));
  return s;
}

// Customers per minute, from the running totals.
template <typename Total>
ChartSeries PerMinute(const EconomyLog& log, std::string name, std::string colour, Total total) {
  ChartSeries s{std::move(name), std::move(colour), {}, false};
  // The first row is measured against zero: totals of 3, 7 and 7 give 3, 4 and 0. Each step is the
  // gap between neighbouring rows, so it is a rate per minute only while rows are one minute
  // apart.
  int before = 0;
  for (const MinuteRow& r : log.rows) {
    s.points.emplace_back(r.minute, total(r) - before);
    before = total(r);
  }
  return s;
}

// Works on its own copy of the series, so it can wrap the result of either builder.
ChartSeries Dashed(ChartSeries s) {
  s.dashed = true;
  return s;
}

}  // namespace

Chart CoinsChart(const EconomyLog& log) {
  Chart c;
  c.title = "Coins";
  c.yLabel = "coins";
  c.series.push_back(SeriesOf(log, "balance", "#2e7d32", [](const MinuteRow& r) { return r.coins; }, false));
  // coinsEarned is already an amount for one minute, so it is plotted without taking differences.
  c.series.push_back(SeriesOf(log, "earned a minute", "#1565c0", [](const MinuteRow& r) { return r.coinsEarned; }, false));
  c.marks = Marks(log);
  c.labelMarks = true;
  return c;
}

Chart CustomersChart(const EconomyLog& log) {
  Chart c;
  c.title = "Customers per minute";
  c.yLabel = "customers";
  c.series.push_back(PerMinute(log, "served", "#2e7d32", [](const MinuteRow& r) { return r.customersServed; }));
  c.series.push_back(PerMinute(log, "lost", "#c62828", [](const MinuteRow& r) { return r.customersLost; }));
  c.marks = Marks(log);
  return c;
}

Chart StockChart(const EconomyLog& log) {
  Chart c;
  c.title = "Stock per product type (crates and shelves)";
  c.yLabel = "products";
  for (size_t i = 0; i < PRODUCT_TYPES.size(); ++i)
    c.series.push_back(SeriesOf(log, PRODUCT_TYPES[i], TYPE_COLOURS[i], [i](const MinuteRow& r) { return r.stock[i]; }, false));
  c.marks = Marks(log);
  return c;
}

Chart CompareCoinsChart(const NamedLog& a, const NamedLog& b) {
  Chart c;
  c.title = "Coins: " + a.name + " and " + b.name;
  c.yLabel = "coins";
  auto coins = [](const MinuteRow& r) { return r.coins; };
  c.series.push_back(SeriesOf(*a.log, a.name, "#2e7d32", coins, false));
  c.series.push_back(Dashed(SeriesOf(*b.log, b.name, "#6a1b9a", coins, false)));
  return c;
}

Chart CompareEarningsChart(const NamedLog& a, const NamedLog& b) {
  Chart c;
  c.title = "Coins earned per minute: " + a.name + " and " + b.name;
  c.yLabel = "coins a minute";
  auto earned = [](const MinuteRow& r) { return r.coinsEarned; };
  c.series.push_back(SeriesOf(*a.log, a.name, "#1565c0", earned, false));
  c.series.push_back(Dashed(SeriesOf(*b.log, b.name, "#ef6c00", earned, false)));
  return c;
}

Chart CompareCustomersChart(const NamedLog& a, const NamedLog& b) {
  Chart c;
  c.title = "Customers served per minute: " + a.name + " and " + b.name;
  c.yLabel = "customers";
  auto served = [](const MinuteRow& r) { return r.customersServed; };
  // customersServed is a running total, hence PerMinute here where the coin comparisons use
  // SeriesOf. Each run keeps its own points, so the two logs may differ in length.
  c.series.push_back(PerMinute(*a.log, a.name, "#2e7d32", served));
  c.series.push_back(Dashed(PerMinute(*b.log, b.name, "#6a1b9a", served)));
  return c;
}

}  // namespace app::simulate
