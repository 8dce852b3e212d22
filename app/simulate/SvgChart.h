#pragma once

#include <string>
#include <utility>
#include <vector>

namespace app::simulate {

// A line chart written as SVG text, by hand: a frame, axes with round ticks, one polyline per
// series, a legend, and thin vertical marks (purchases) along the time axis.
struct ChartSeries {
  std::string name;
  std::string color;  // any SVG colour
  std::vector<std::pair<double, double>> points;  // (x, y), x growing
  bool dashed = false;
};

struct ChartMark {
  double x = 0;
  std::string label;  // shown on hover (a <title>), and beside the mark when `labelMarks`
};

struct Chart {
  std::string title;
  std::string xLabel = "game minutes";
  std::string yLabel;
  std::vector<ChartSeries> series;
  std::vector<ChartMark> marks;
  bool labelMarks = false;
  int width = 960, height = 420;
};

// The same chart always gives the same bytes.
std::string RenderSvg(const Chart& chart);

// A round step for an axis from 0 to `range` with about `count` ticks: 1, 2 or 5 times a power of ten.
double NiceStep(double range, int count);

}  // namespace app::simulate
