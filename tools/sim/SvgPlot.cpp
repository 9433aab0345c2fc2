#include "tools/sim/SvgPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

namespace sim {

namespace {

constexpr double kLeft = 70, kRight = 150, kTop = 36, kBottom = 48;

std::string Num(double pValue) {
  char s[32];
  std::snprintf(s, sizeof s, "%.1f", pValue);
  return s;
}

// A tick's label: short for large numbers (12k, 3.4M).
std::string TickLabel(double pValue) {
  char s[32];
  const double a = std::fabs(pValue);
  if (a >= 1e9)
    std::snprintf(s, sizeof s, "%.3gG", pValue / 1e9);
  else if (a >= 1e6)
    std::snprintf(s, sizeof s, "%.3gM", pValue / 1e6);
  else if (a >= 1e4)
    std::snprintf(s, sizeof s, "%.3gk", pValue / 1e3);
  else if (pValue == std::round(pValue))
    std::snprintf(s, sizeof s, "%.0f", pValue);
  else
    std::snprintf(s, sizeof s, "%.3g", pValue);
  return s;
}

// About five round steps between pLow and pHigh.
std::vector<double> LinearTicks(double pLow, double pHigh) {
  const double span = pHigh - pLow;
  if (!(span > 0)) return {pLow};
  const double raw = span / 5;
  const double mag = std::pow(10.0, std::floor(std::log10(raw)));
  double step = mag;
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * mag) {
      step = m * mag;
      break;
    }
  std::vector<double> ticks;
  for (double t = std::ceil(pLow / step) * step; t <= pHigh + step * 1e-9; t += step)
    ticks.push_back(t);
  return ticks;
}

}  // namespace

std::string XmlEscaped(const std::string& pText) {
  std::string out;
  for (char c : pText) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string ToSvg(const Plot& pPlot, int pWidth, int pHeight) {
  double xMin = std::numeric_limits<double>::max(), xMax = std::numeric_limits<double>::lowest();
  double yLow = std::numeric_limits<double>::max(), yHigh = std::numeric_limits<double>::lowest();
  for (const PlotSeries& s : pPlot.series)
    for (const auto& [x, y] : s.points) {
      if (pPlot.logY && !(y > 0)) continue;
      xMin = std::min(xMin, x);
      xMax = std::max(xMax, x);
      yLow = std::min(yLow, y);
      yHigh = std::max(yHigh, y);
    }
  if (xMin > xMax) xMin = 0, xMax = 1, yLow = 0, yHigh = 1;
  if (xMax == xMin) xMax = xMin + 1;
  double yMin = pPlot.logY ? std::pow(10.0, std::floor(std::log10(yLow))) : std::min(0.0, yLow);
  double yMax = pPlot.logY ? std::pow(10.0, std::ceil(std::log10(yHigh))) : yHigh;
  if (pPlot.yMax > pPlot.yMin) yMin = pPlot.yMin, yMax = pPlot.yMax;
  if (!(yMax > yMin)) yMax = yMin + 1;
  const double plotW = pWidth - kLeft - kRight, plotH = pHeight - kTop - kBottom;
  auto px = [&](double x) { return kLeft + (x - xMin) / (xMax - xMin) * plotW; };
  auto py = [&](double y) {
    const double f =
        pPlot.logY ? (std::log10(y) - std::log10(yMin)) / (std::log10(yMax) - std::log10(yMin))
                   : (y - yMin) / (yMax - yMin);
    return kTop + (1 - f) * plotH;
  };

  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << pWidth << "\" height=\"" << pHeight
      << "\" viewBox=\"0 0 " << pWidth << " " << pHeight
      << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
  svg << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg << "<text x=\"" << pWidth / 2 << "\" y=\"22\" text-anchor=\"middle\" font-size=\"15\">"
      << XmlEscaped(pPlot.title) << "</text>\n";
  // Grid and ticks.
  std::vector<double> yTicks;
  if (pPlot.logY) {
    for (double t = yMin; t <= yMax * 1.0001; t *= 10) yTicks.push_back(t);
  } else {
    yTicks = LinearTicks(yMin, yMax);
  }
  for (double t : yTicks) {
    svg << "<line x1=\"" << Num(kLeft) << "\" x2=\"" << Num(kLeft + plotW) << "\" y1=\""
        << Num(py(t)) << "\" y2=\"" << Num(py(t)) << "\" stroke=\"#ddd\"/>\n";
    svg << "<text x=\"" << Num(kLeft - 6) << "\" y=\"" << Num(py(t) + 4)
        << "\" text-anchor=\"end\">" << TickLabel(t) << "</text>\n";
  }
  for (double t : LinearTicks(xMin, xMax)) {
    svg << "<line x1=\"" << Num(px(t)) << "\" x2=\"" << Num(px(t)) << "\" y1=\"" << Num(kTop)
        << "\" y2=\"" << Num(kTop + plotH) << "\" stroke=\"#eee\"/>\n";
    svg << "<text x=\"" << Num(px(t)) << "\" y=\"" << Num(kTop + plotH + 16)
        << "\" text-anchor=\"middle\">" << TickLabel(t) << "</text>\n";
  }
  svg << "<rect x=\"" << Num(kLeft) << "\" y=\"" << Num(kTop) << "\" width=\"" << Num(plotW)
      << "\" height=\"" << Num(plotH) << "\" fill=\"none\" stroke=\"#444\"/>\n";
  svg << "<text x=\"" << Num(kLeft + plotW / 2) << "\" y=\"" << pHeight - 10
      << "\" text-anchor=\"middle\">" << XmlEscaped(pPlot.xLabel) << "</text>\n";
  svg << "<text transform=\"translate(16 " << Num(kTop + plotH / 2)
      << ") rotate(-90)\" text-anchor=\"middle\">" << XmlEscaped(pPlot.yLabel) << "</text>\n";
  // The series and the legend.
  for (size_t i = 0; i < pPlot.series.size(); ++i) {
    const PlotSeries& s = pPlot.series[i];
    svg << "<polyline fill=\"none\" stroke=\"" << XmlEscaped(s.colour) << "\" stroke-width=\"1.8\""
        << (s.dashed ? " stroke-dasharray=\"6 3\"" : "") << " points=\"";
    for (const auto& [x, y] : s.points) {
      if (pPlot.logY && !(y > 0)) continue;
      svg << Num(px(x)) << "," << Num(py(std::clamp(y, yMin, yMax))) << " ";
    }
    svg << "\"/>\n";
    const double ly = kTop + 14 + 18 * static_cast<double>(i);
    svg << "<line x1=\"" << Num(kLeft + plotW + 12) << "\" x2=\"" << Num(kLeft + plotW + 36)
        << "\" y1=\"" << Num(ly) << "\" y2=\"" << Num(ly) << "\" stroke=\"" << XmlEscaped(s.colour)
        << "\" stroke-width=\"2\"" << (s.dashed ? " stroke-dasharray=\"6 3\"" : "") << "/>\n";
    svg << "<text x=\"" << Num(kLeft + plotW + 42) << "\" y=\"" << Num(ly + 4) << "\">"
        << XmlEscaped(s.name) << "</text>\n";
  }
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace sim
