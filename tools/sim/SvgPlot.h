#pragma once
// A small line chart as SVG text: axes with ticks, one polyline per series, a legend. Enough for
// the simulator's curves; a browser or the README shows it.
#include <string>
#include <utility>
#include <vector>

namespace sim {

struct PlotSeries {
  std::string name;
  std::string colour;  // an SVG colour, "#1f77b4"
  std::vector<std::pair<double, double>> points;
  bool dashed = false;
};

struct Plot {
  std::string title, xLabel, yLabel;
  std::vector<PlotSeries> series;
  // The y axis: fixed bounds when yMax > yMin, else from the data (from 0, or from the smallest
  // value on a log axis).
  double yMin = 0, yMax = 0;
  bool logY = false;
};

// The chart as a whole SVG document, pWidth × pHeight pixels.
std::string ToSvg(const Plot& pPlot, int pWidth = 720, int pHeight = 360);

// Text made safe inside SVG (XML) text and attributes.
std::string XmlEscaped(const std::string& pText);

}  // namespace sim
