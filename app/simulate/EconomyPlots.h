#pragma once

#include <string>
#include <vector>

#include "app/simulate/EconomyLog.h"
#include "app/simulate/SvgChart.h"

namespace app::simulate {

// The plots of a simulation's log, each with every purchase marked on its time axis.
Chart CoinsChart(const EconomyLog& log);
Chart CustomersChart(const EconomyLog& log);
Chart StockChart(const EconomyLog& log);

// Two logs, played the same way on two tables, in one chart each: the coins, the coins earned
// per minute and the customers served per minute; the second log's lines dashed.
struct NamedLog {
  std::string name;
  const EconomyLog* log;
};
Chart CompareCoinsChart(const NamedLog& a, const NamedLog& b);
Chart CompareEarningsChart(const NamedLog& a, const NamedLog& b);
Chart CompareCustomersChart(const NamedLog& a, const NamedLog& b);

}  // namespace app::simulate
