/*
 * Turns a chart description into one SVG string, built by appending elements from back to front,
 * since SVG paints later elements over earlier ones. The renderer first finds the data maxima,
 * picks a step for each axis and rounds the maxima up to whole steps. Two lambdas built on those
 * rounded maxima then place the grid, marks and lines, so everything shares one scale. Small
 * helpers format coordinates, tick labels and escaped text.
 */
#include "app/simulate/SvgChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace app::simulate {

namespace {

// Margins around the plot, in SVG units. RIGHT is the widest because the legend is drawn there,
// starting 12 units past the frame.
constexpr double LEFT = 70, RIGHT = 170, TOP = 40, BOTTOM = 50;

std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// Works one character at a time over the input, so the ampersands it writes are never escaped
// again. Single quotes pass through unchanged.
std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Near-whole values avoid %g, which would turn 1000000 into 1e+06. Fractions use %g so that
// accumulated error, as in 0.6000000000000001, prints as 0.6.
std::string TickText(double v) {
  char text[32];
  if (std::fabs(v - std::round(v)) < 1e-9) std::snprintf(text, sizeof text, "%.0f", v);
  else std::snprintf(text, sizeof text, "%g", v);
  return text;
}

}  // namespace

double NiceStep(double range, int count) {
  // Written as a negation so that NaN is caught too. The positive result keeps loops that advance
  // by the step moving.
  if (!(range > 0) || count < 1) return 1;
  const double raw = range / count;
  // The power of ten at or below raw. For range 42 and count 10, raw is 4.2 and power 1, so 1 and
  // 2 are too small and the step is 5.
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * power) return m * power;
  // Reached if rounding in log10 or pow leaves raw just above ten times power.
  return 10 * power;
}

std::string RenderSvg(const Chart& chart) {
  // Starting at 1 keeps the divisors in px and py above zero for an empty or all-zero chart. Only
  // maxima are tracked, as both axes start at 0.
  double xMax = 1, yMax = 1;
  for (const auto& s : chart.series)
    for (auto [x, y] : s.points) xMax = std::max(xMax, x), yMax = std::max(yMax, y);
  for (const auto& m : chart.marks) xMax = std::max(xMax, m.x);
  const double xStep = NiceStep(xMax, 10), yStep = NiceStep(yMax, 6);
  // A maximum of 42 with step 5 becomes 45. The small subtraction stops rounding error from adding
  // an empty step when the maximum is already a multiple.
  xMax = std::ceil(xMax / xStep - 1e-9) * xStep;
  yMax = std::ceil(yMax / yStep - 1e-9) * yStep;
  const double w = chart.width - LEFT - RIGHT, h = chart.height - TOP - BOTTOM;
  auto px = [&](double x) { return LEFT + x / xMax * w; };
  // Flipped because SVG y grows downwards: 0 lands on the bottom edge of the frame and yMax on the
  // top.
  auto py = [&](double y) { return TOP + h - y / yMax * h; };

  std::string out;
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(chart.width) + "\" height=\"" +
         std::to_string(chart.height) + "\" viewBox=\"0 0 " + std::to_string(chart.width) + " " +
         std::to_string(chart.height) + "\" font-family=\"sans-serif\" font-size=\"12\">\n";
  out += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  out += "<text x=\"" + Num(LEFT) + "\" y=\"24\" font-size=\"16\" font-weight=\"bold\">" + Escape(chart.title) + "</text>\n";
  // The grid and the ticks.
  for (double x = 0; x <= xMax + 1e-9; x += xStep) {
    // The slack in the loop condition keeps the last grid line when repeated addition overshoots
    // xMax slightly.
    out += "<line x1=\"" + Num(px(x)) + "\" y1=\"" + Num(TOP) + "\" x2=\"" + Num(px(x)) + "\" y2=\"" + Num(TOP + h) +
           "\" stroke=\"#eee\"/>\n";
    out += "<text x=\"" + Num(px(x)) + "\" y=\"" + Num(TOP + h + 16) + "\" text-anchor=\"middle\">" + TickText(x) + "</text>\n";
  }
  for (double y = 0; y <= yMax + 1e-9; y += yStep) {
    out += "<line x1=\"" + Num(LEFT) + "\" y1=\"" + Num(py(y)) + "\" x2=\"" + Num(LEFT + w) + "\" y2=\"" + Num(py(y)) +
           "\" stroke=\"#eee\"/>\n";
    out += "<text x=\"" + Num(LEFT - 6) + "\" y=\"" + Num(py(y) + 4) + "\" text-anchor=\"end\">" + TickText(y) + "</text>\n";
  }
  out += "<rect x=\"" + Num(LEFT) + "\" y=\"" + Num(TOP) + "\" width=\"" + Num(w) + "\" height=\"" + Num(h) +
         "\" fill=\"none\" stroke=\"#888\"/>\n";
  out += "<text x=\"" + Num(LEFT + w / 2) + "\" y=\"" + Num(chart.height - 12.0) + "\" text-anchor=\"middle\">" +
         Escape(chart.xLabel) + "</text>\n";
  out += "<text transform=\"translate(16 " + Num(TOP + h / 2) + ") rotate(-90)\" text-anchor=\"middle\">" +
         Escape(chart.yLabel) + "</text>\n";
  // Purchases, under the lines.
  for (size_t i = 0; i < chart.marks.size(); ++i) {
    const ChartMark& m = chart.marks[i];
    out += "<line x1=\"" + Num(px(m.x)) + "\" y1=\"" + Num(TOP) + "\" x2=\"" + Num(px(m.x)) + "\" y2=\"" + Num(TOP + h) +
           "\" stroke=\"#c9a227\" stroke-opacity=\"0.6\"><title>" + Escape(m.label) + "</title></line>\n";
    // At the default height h is 330, so labels sit 38.25 apart from y 52, and the ninth returns
    // to 52.
    if (chart.labelMarks) {
      // Staggered down the plot so neighbouring labels do not sit on each other.
      const double y = TOP + 12 + static_cast<double>(i % 8) * (h - 24) / 8;
      out += "<text x=\"" + Num(px(m.x) + 2) + "\" y=\"" + Num(y) + "\" font-size=\"9\" fill=\"#8a6d00\">" +
             Escape(m.label) + "</text>\n";
    }
  }
  for (size_t i = 0; i < chart.series.size(); ++i) {
    const ChartSeries& s = chart.series[i];
    std::string points;
    for (auto [x, y] : s.points) points += Num(px(x)) + "," + Num(py(y)) + " ";
    // Drops the trailing space. The check matters because pop_back on an empty string is
    // undefined, and a series may have no points.
    if (!points.empty()) points.pop_back();
    out += "<polyline fill=\"none\" stroke=\"" + s.color + "\" stroke-width=\"2\"" +
           (s.dashed ? " stroke-dasharray=\"6 4\"" : "") + " points=\"" + points + "\"/>\n";
    const double ly = TOP + 10 + 18 * static_cast<double>(i);
    out += "<line x1=\"" + Num(LEFT + w + 12) + "\" y1=\"" + Num(ly) + "\" x2=\"" + Num(LEFT + w + 36) + "\" y2=\"" + Num(ly) +
           "\" stroke=\"" + s.color + "\" stroke-width=\"2\"" + (s.dashed ? " stroke-dasharray=\"6 4\"" : "") + "/>\n";
    out += "<text x=\"" + Num(LEFT + w + 42) + "\" y=\"" + Num(ly + 4) + "\">" + Escape(s.name) + "</text>\n";
  }
  if (!chart.marks.empty()) {
    // Takes the legend row just after the last series.
    const double ly = TOP + 10 + 18 * static_cast<double>(chart.series.size());
    out += "<line x1=\"" + Num(LEFT + w + 24) + "\" y1=\"" + Num(ly - 7) + "\" x2=\"" + Num(LEFT + w + 24) + "\" y2=\"" +
           Num(ly + 7) + "\" stroke=\"#c9a227\"/>\n";
    out += "<text x=\"" + Num(LEFT + w + 42) + "\" y=\"" + Num(ly + 4) + "\">a purchase</text>\n";
  }
  out += "</svg>\n";
  return out;
}

}  // namespace app::simulate
