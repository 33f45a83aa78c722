// The charts drawn as SVG from what the chart model puts on the plot
// (webpage/chart_json.h): this maps values to the picture and lengths to pixels,
// as the windows' renderer maps them to Qt Charts; it works out no point
// and no range. Each chart comes with its numbers as a table, its text
// alternative, and can be downloaded as SVG or PNG.

type Colour = [number, number, number];
type Point = [number | null, number | null];

interface Tick {
  value: number;
  label: string;
}
interface Axis {
  min: number;
  max: number;
  ticks: Tick[];
  title: string;
  titleFont: string;
  titleFontSize: number;
  grid: { colour: Colour; style: string } | null;
}
interface Line {
  series: number;
  points: Point[];
  colour: Colour;
  width: number;
  style: string;
}
interface Markers {
  series: number;
  points: Point[];
  shape: string;
  size: number;
  fill: Colour;
  outline: Colour;
  outlineWidth: number;
  outlineStyle: string;
}
export interface SurfaceChart {
  title: string;
  titleFont: string;
  titleFontSize: number;
  x: Axis;
  y: Axis;
  lines: Line[];
  statistics: Line[];
  markers: Markers[];
}

interface StrainRange {
  min: number;
  max: number;
  log: boolean;
  ticks: Tick[];
}
interface StrainSeries {
  label: string;
  legend: string;
  reference: boolean;
  colour: Colour;
  marker: string;
  points: Point[];
  line: Point[];
}
export interface StrainChart {
  title: string;
  xTitle: string;
  yTitle: string;
  x: StrainRange;
  y: StrainRange;
  series: StrainSeries[];
  order: number[];
}

const SVG = "http://www.w3.org/2000/svg";
// Charts are drawn 640 pixels wide, or narrower to fit a small screen
// with their texts at a size that can be read there.
export const CHART_WIDTH = 640;
export function chartWidthFor(room: number): number {
  return Math.round(Math.max(300, Math.min(CHART_WIDTH, room)));
}

// The windows' fonts, with the faces that stand in for them where they are missing.
function fontFamily(name: string): string {
  if (/times/i.test(name)) return "'Times New Roman', 'Liberation Serif', Times, serif";
  return "Arial, 'Liberation Sans', Helvetica, sans-serif";
}

// The chart's length unit is the twip: markers at 15 to a pixel, pens from
// one pixel for the thinnest and one more for every further 8 twips, as the
// windows draw them.
const markerPixels = (length: number) => length / 15;
const penPixels = (length: number) => Math.max(1, 0.5 + length / 8);

function rgb(colour: Colour, factor = 1): string {
  const [r, g, b] = colour.map((c) => Math.round(Math.min(255, Math.max(0, c)) / factor));
  return `rgb(${r},${g},${b})`;
}

function dash(style: string, width: number): string | null {
  if (style === "dashed") return `${4 * width} ${2 * width}`;
  if (style === "dashdot") return `${4 * width} ${2 * width} ${width} ${2 * width}`;
  return null;
}

function element(name: string, attributes: Record<string, string | number | null>, parent?: Element): SVGElement {
  const node = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) {
    if (value !== null) node.setAttribute(key, String(value));
  }
  if (parent) parent.appendChild(node);
  return node;
}

function text(parent: Element, x: number, y: number, content: string, attributes: Record<string, string | number | null>) {
  const node = element("text", { x, y, ...attributes }, parent);
  node.textContent = content;
  return node;
}

// A title cut into lines of about `perLine` characters at blanks.
function wrap(title: string, perLine: number): string[] {
  const lines: string[] = [];
  let line = "";
  for (const word of title.split(" ")) {
    if (line && (line + " " + word).length > perLine) {
      lines.push(line);
      line = word;
    } else {
      line = line ? line + " " + word : word;
    }
  }
  if (line) lines.push(line);
  return lines;
}

const finite = (p: Point): p is [number, number] => p[0] !== null && p[1] !== null;

interface Frame {
  left: number;
  top: number;
  width: number;
  height: number;
  sx: (v: number) => number;
  sy: (v: number) => number;
}

function drawAxes(svg: SVGElement, frame: Frame, x: Axis | StrainRange, y: Axis | StrainRange, titles: [string, string], titleSizes: [number, number], titleFonts: [string, string], grid: [Axis["grid"], Axis["grid"]]) {
  const { left, top, width, height } = frame;
  const axes = element("g", { class: "axes", "font-family": fontFamily("Arial"), "font-size": 12 }, svg);
  for (const tick of x.ticks) {
    const px = frame.sx(tick.value);
    if (grid[0]) element("line", { x1: px, x2: px, y1: top, y2: top + height, stroke: rgb(grid[0].colour), "stroke-width": 1, "stroke-dasharray": dash(grid[0].style, 1) }, axes);
    element("line", { x1: px, x2: px, y1: top + height, y2: top + height + 5, stroke: "black" }, axes);
    text(axes, px, top + height + 18, tick.label, { "text-anchor": "middle" });
  }
  for (const tick of y.ticks) {
    const py = frame.sy(tick.value);
    if (grid[1]) element("line", { x1: left, x2: left + width, y1: py, y2: py, stroke: rgb(grid[1].colour), "stroke-width": 1, "stroke-dasharray": dash(grid[1].style, 1) }, axes);
    element("line", { x1: left - 5, x2: left, y1: py, y2: py, stroke: "black" }, axes);
    text(axes, left - 8, py + 4, tick.label, { "text-anchor": "end" });
  }
  element("rect", { x: left, y: top, width, height, fill: "none", stroke: "black", "stroke-width": 1 }, axes);
  const pt = (size: number) => (size > 0 ? size : 10) * (4 / 3);
  text(axes, left + width / 2, top + height + 42, titles[0], { "text-anchor": "middle", "font-size": pt(titleSizes[0]), "font-family": fontFamily(titleFonts[0]) });
  const yTitle = text(axes, 0, 0, titles[1], { "text-anchor": "middle", "font-size": pt(titleSizes[1]), "font-family": fontFamily(titleFonts[1]) });
  yTitle.setAttribute("transform", `translate(18 ${top + height / 2}) rotate(-90)`);
}

function path(points: Array<[number, number]>, frame: Frame): string {
  return points.map(([x, y], i) => `${i ? "L" : "M"}${frame.sx(x).toFixed(2)} ${frame.sy(y).toFixed(2)}`).join(" ");
}

function marker(parent: Element, shape: string, cx: number, cy: number, size: number, attributes: Record<string, string | number | null>) {
  const r = size / 2;
  if (shape === "circle") return element("circle", { cx, cy, r, ...attributes }, parent);
  if (shape === "square") return element("rect", { x: cx - r, y: cy - r, width: size, height: size, ...attributes }, parent);
  let corners: Array<[number, number]> = [];
  if (shape === "triangle") corners = [[0, -r], [r, r * 0.8], [-r, r * 0.8]];
  else if (shape === "diamond") corners = [[0, -r], [r, 0], [0, r], [-r, 0]];
  else {
    const count = shape === "star" ? 10 : 5;
    for (let i = 0; i < count; i++) {
      const angle = -Math.PI / 2 + (i * 2 * Math.PI) / count;
      const radius = shape === "star" && i % 2 ? r * 0.45 : r;
      corners.push([radius * Math.cos(angle), radius * Math.sin(angle)]);
    }
  }
  const points = corners.map(([x, y]) => `${(cx + x).toFixed(2)},${(cy + y).toFixed(2)}`).join(" ");
  return element("polygon", { points, ...attributes }, parent);
}

function newSvg(chartWidth: number, height: number, label: string, id: string): SVGElement {
  const svg = element("svg", { xmlns: SVG, viewBox: `0 0 ${chartWidth} ${height}`, width: chartWidth, height, role: "img", "aria-labelledby": `${id}-title` });
  const title = element("title", { id: `${id}-title` }, svg);
  title.textContent = label;
  element("rect", { x: 0, y: 0, width: chartWidth, height, fill: "white" }, svg);
  return svg;
}

// A chart of the main window's surface.
export function drawSurfaceChart(chart: SurfaceChart, id: string, chartWidth = CHART_WIDTH): SVGElement {
  const titleLines = wrap(chart.title, Math.floor(chartWidth / 9));
  const titleSize = (chart.titleFontSize || 10) * (4 / 3);
  const top = 16 + titleLines.length * titleSize * 1.2;
  const height = top + 300 + 56;
  const svg = newSvg(chartWidth, height, chart.title, id);
  titleLines.forEach((line, i) =>
    text(svg, chartWidth / 2, 12 + titleSize * (i + 1) * 1.1, line, { "text-anchor": "middle", "font-size": titleSize, "font-family": fontFamily(chart.titleFont) }),
  );
  const left = chartWidth < 480 ? 56 : 72;
  const width = chartWidth - left - 20;
  const plotHeight = 300;
  const spanX = chart.x.max - chart.x.min || 1;
  const spanY = chart.y.max - chart.y.min || 1;
  const frame: Frame = {
    left, top, width, height: plotHeight,
    sx: (v) => left + ((v - chart.x.min) / spanX) * width,
    sy: (v) => top + plotHeight - ((v - chart.y.min) / spanY) * plotHeight,
  };
  drawAxes(svg, frame, chart.x, chart.y, [chart.x.title, chart.y.title], [chart.x.titleFontSize, chart.y.titleFontSize], [chart.x.titleFont, chart.y.titleFont], [chart.x.grid, chart.y.grid]);
  const clip = element("clipPath", { id: `${id}-plot` }, svg);
  element("rect", { x: left, y: top, width, height: plotHeight }, clip);
  const plot = element("g", { "clip-path": `url(#${id}-plot)` }, svg);
  // Lines first, then the statistic lines, then the markers over them, as the windows draw them.
  for (const line of [...chart.lines, ...chart.statistics]) {
    const points = line.points.filter(finite);
    if (points.length < 2 || line.style === "none") continue;
    const w = penPixels(line.width);
    element("path", { d: path(points, frame), fill: "none", stroke: rgb(line.colour), "stroke-width": w, "stroke-dasharray": dash(line.style, w), "stroke-linecap": "butt" }, plot);
  }
  // Markers stand whole on the plot's edges (a dose of 0 on the frame).
  for (const set of chart.markers) {
    const outline = set.outlineStyle === "none" ? "none" : rgb(set.outline);
    const g = element("g", { fill: rgb(set.fill), stroke: outline, "stroke-width": penPixels(set.outlineWidth) }, svg);
    for (const p of set.points.filter(finite)) marker(g, set.shape, frame.sx(p[0]), frame.sy(p[1]), markerPixels(set.size), {});
  }
  return svg;
}

// The numbers a chart of the surface shows, as a table: each series' points.
export function surfaceChartTable(chart: SurfaceChart): HTMLTableElement {
  const table = document.createElement("table");
  const caption = table.createCaption();
  caption.textContent = `Numbers in the chart "${chart.title}"`;
  const head = table.createTHead().insertRow();
  for (const heading of ["Series", chart.x.title || "x", chart.y.title || "y"]) {
    const th = document.createElement("th");
    th.scope = "col";
    th.textContent = heading;
    head.appendChild(th);
  }
  const body = table.createTBody();
  const seen = new Set<number>();
  const names: Record<number, string> = { 1: "Series 1", 3: "Series 2", 5: "Series 3", 7: "Series 4" };
  for (const set of [...chart.markers, ...chart.lines]) {
    if (seen.has(set.series)) continue;
    seen.add(set.series);
    for (const p of set.points.filter(finite)) {
      const row = body.insertRow();
      row.insertCell().textContent = names[set.series] ?? `Series ${set.series}`;
      row.insertCell().textContent = String(p[0]);
      row.insertCell().textContent = String(p[1]);
    }
  }
  for (const line of chart.statistics) {
    const points = line.points.filter(finite);
    if (points.length < 2) continue;
    const row = body.insertRow();
    row.insertCell().textContent = `Least-squares line of ${names[line.series] ?? "the series"}`;
    row.insertCell().textContent = `${points[0][0]} to ${points[1][0]}`;
    row.insertCell().textContent = `${points[0][1]} to ${points[1][1]}`;
  }
  return table;
}

// The chart of a comparison of strains, with its legend below the plot.
export function drawStrainChart(chart: StrainChart, id: string, chartWidth = CHART_WIDTH): SVGElement {
  const perRow = chartWidth < 480 ? 1 : 2;
  const top = 36;
  const plotHeight = 300;
  // The legend below the plot, its entries in rows of one or two, each
  // label wrapped to the room it has (about 6.5 pixels a character).
  const columnWidth = chartWidth / perRow;
  const perLine = Math.max(12, Math.floor((columnWidth - 24 - 36 - 8) / 6.5));
  const labels = chart.series.map((s) => wrap(s.legend, perLine));
  const rowHeights: number[] = [];
  labels.forEach((lines, i) => {
    const row = Math.floor(i / perRow);
    rowHeights[row] = Math.max(rowHeights[row] ?? 0, lines.length * 15 + 6);
  });
  const legendHeight = rowHeights.reduce((sum, h) => sum + h, 0);
  const height = top + plotHeight + 56 + (chart.series.length ? 12 + legendHeight : 0);
  const svg = newSvg(chartWidth, height, chart.title, id);
  text(svg, chartWidth / 2, 24, chart.title, { "text-anchor": "middle", "font-size": 14, "font-family": fontFamily("Arial") });
  if (!chart.series.length) return svg;
  const left = chartWidth < 480 ? 56 : 72;
  const width = chartWidth - left - 20;
  const scaleX = chart.x.log ? (v: number) => Math.log10(v) : (v: number) => v;
  const x0 = scaleX(chart.x.min);
  const spanX = scaleX(chart.x.max) - x0 || 1;
  const spanY = chart.y.max - chart.y.min || 1;
  const frame: Frame = {
    left, top, width, height: plotHeight,
    sx: (v) => left + ((scaleX(v) - x0) / spanX) * width,
    sy: (v) => top + plotHeight - ((v - chart.y.min) / spanY) * plotHeight,
  };
  const grid = { colour: [200, 200, 200] as Colour, style: "solid" };
  drawAxes(svg, frame, chart.x, chart.y, [chart.xTitle, chart.yTitle], [9, 9], ["Arial", "Arial"], [grid, grid]);
  const clip = element("clipPath", { id: `${id}-plot` }, svg);
  element("rect", { x: left, y: top, width, height: plotHeight }, clip);
  const plot = element("g", { "clip-path": `url(#${id}-plot)` }, svg);
  const usable = (p: Point): p is [number, number] => finite(p) && (!chart.x.log || (p[0] as number) > 0);
  // Every line, then every marker over them, the reference's drawn last.
  for (const i of chart.order) {
    const s = chart.series[i];
    const points = s.line.filter(usable);
    if (points.length < 2) continue;
    const w = s.reference ? 4 : 2;
    element("path", { d: path(points, frame), fill: "none", stroke: rgb(s.colour), "stroke-width": w, "stroke-dasharray": s.reference ? null : `${4 * w} ${2 * w}` }, plot);
  }
  for (const i of chart.order) {
    const s = chart.series[i];
    const g = element("g", { fill: rgb(s.colour), stroke: rgb(s.colour, 1.5), "stroke-width": 1 }, svg);
    for (const p of s.points.filter(usable)) marker(g, s.marker, frame.sx(p[0]), frame.sy(p[1]), s.marker === "star" ? 13 : 10, {});
  }
  const legend = element("g", { "font-family": fontFamily("Arial"), "font-size": 12 }, svg);
  let rowTop = top + plotHeight + 60;
  chart.series.forEach((s, i) => {
    const row = Math.floor(i / perRow);
    if (i > 0 && i % perRow === 0) rowTop += rowHeights[row - 1];
    const lx = 24 + (i % perRow) * columnWidth;
    const ly = rowTop + 8;
    if (s.line.length) {
      const w = s.reference ? 4 : 2;
      element("line", { x1: lx, x2: lx + 28, y1: ly, y2: ly, stroke: rgb(s.colour), "stroke-width": w, "stroke-dasharray": s.reference ? null : `${2 * w} ${w}` }, legend);
    }
    marker(legend, s.marker, lx + 14, ly, 10, { fill: rgb(s.colour), stroke: rgb(s.colour, 1.5) });
    labels[i].forEach((line, k) => text(legend, lx + 36, ly + 4 + k * 15, line, {}));
  });
  return svg;
}

// The SVG as a file of its own.
export function svgFileText(svg: SVGElement): string {
  return '<?xml version="1.0" encoding="UTF-8"?>\n' + new XMLSerializer().serializeToString(svg);
}

// The SVG drawn into a PNG at twice its size, for documents that take no SVG.
export function svgToPng(svg: SVGElement): Promise<Blob> {
  const width = Number(svg.getAttribute("width"));
  const height = Number(svg.getAttribute("height"));
  const source = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(svgFileText(svg));
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => {
      const canvas = document.createElement("canvas");
      canvas.width = width * 2;
      canvas.height = height * 2;
      const context = canvas.getContext("2d");
      if (!context) return reject(new Error("no canvas"));
      context.fillStyle = "white";
      context.fillRect(0, 0, canvas.width, canvas.height);
      context.drawImage(image, 0, 0, canvas.width, canvas.height);
      canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error("no PNG"))), "image/png");
    };
    image.onerror = () => reject(new Error("the chart could not be drawn as a picture"));
    image.src = source;
  });
}
