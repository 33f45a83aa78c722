// The part "Diagnostic tests" of the page: single-dose susceptibility tests
// read from a table (a CSV or TSV file read by the compiled analysis from its
// bytes, or an XLSX or ODS workbook's first sheet read here by SheetJS into
// the grid of cells the tables' reading gives it), judged by a scheme, shown as the window shows them
// (the results table, the standard figure as SVG) and saved as the same
// report and CSV table, byte for byte, all from the compiled analysis.

import { Analysis, FIELD, OutputBytes } from "./analysis";
import { svgFileText } from "./chart_svg";
import { isWorkbook, readWorkbook, sheetFields, tableName } from "./tables";

// The largest table of tests the program reads (input/small_text_file.h): a
// larger workbook goes to the analysis as bytes, which it refuses by name.
const MOST_TEST_BYTES = 4 * 1024 * 1024;

export interface DiagnosticChart {
  title: string;
  yTitle: string;
  points: { label: string; detail: string; mortality: number; lower: number; upper: number; category: number; fill: number; colour: number[] }[];
  thresholds: { percent: number; label: string }[];
  legend: string[];
  colours: number[][];
}

interface DiagnosticAnswer {
  message: string;
  warning: boolean;
  scheme: number;
  schemeText: string;
  header: string[];
  rows: { cells: string[]; category: number; refused: boolean }[];
  chart: DiagnosticChart;
  description: string;
  canSave: boolean;
}

// What the page gives this part: its analysis and its ways with files,
// messages and tables.
export interface PageTools {
  analysis: () => Analysis;
  say: (where: HTMLElement, text: string, error?: boolean) => void;
  download: (name: string, data: BlobPart, type?: string) => void;
  offerFiles: (list: HTMLElement, files: OutputBytes[], type?: string) => void;
  putFiles: (files: File[]) => Promise<string[]>;
  whenPicked: (input: HTMLInputElement, take: (files: File[]) => Promise<void>) => void;
  whenDropped: (area: HTMLElement, take: (files: File[]) => Promise<void>, zone: HTMLElement) => void;
  fillTable: (table: HTMLTableElement, rows: string[][], header?: string[]) => void;
}

const SVG = "http://www.w3.org/2000/svg";
const $ = <T extends HTMLElement = HTMLElement>(id: string) => document.getElementById(id) as T;

function element(name: string, attributes: Record<string, string | number>, parent?: Element, text?: string): SVGElement {
  const made = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) made.setAttribute(key, String(value));
  if (text !== undefined) made.textContent = text;
  parent?.appendChild(made);
  return made;
}

const rgb = (colour: number[]) => `rgb(${colour[0]},${colour[1]},${colour[2]})`;

// A marker filled as its category is: open, light, solid, or crossed (void).
function marker(parent: Element, x: number, y: number, fill: number, colour: number[]) {
  const stroke = rgb(colour);
  const fills = ["white", `rgba(${colour[0]},${colour[1]},${colour[2]},0.35)`, stroke, "white"];
  element("circle", { cx: x, cy: y, r: 6, fill: fills[fill], stroke, "stroke-width": 2 }, parent);
  if (fill === 3) {
    element("path", { d: `M${x - 4},${y - 4}L${x + 4},${y + 4}M${x - 4},${y + 4}L${x + 4},${y - 4}`, stroke, "stroke-width": 1.5 }, parent);
  }
}

// The figure as SVG: mortality with its interval per test, the thresholds
// dashed across, the tests' labels upright along the foot, the legend below.
export function drawDiagnosticChart(chart: DiagnosticChart, description: string): SVGElement {
  const count = chart.points.length;
  const step = 44;
  const left = 64;
  const top = 40;
  const plotHeight = 260;
  const width = Math.max(560, left + Math.max(1, count) * step + 70);
  // Room below the plot for the longest upright label.
  const labelRoom = Math.min(300, 16 + 5.8 * Math.max(20, ...chart.points.map((p) => p.label.length + p.detail.length + 1)));
  // The legend in as many lines as its words take across the figure.
  const legendPlaces: { x: number; line: number }[] = [];
  let across = left;
  let lines = 1;
  for (const word of chart.legend) {
    const room = 26 + word.length * 6.2;
    if (across + room > width - 8 && across > left) {
      across = left;
      lines++;
    }
    legendPlaces.push({ x: across, line: lines - 1 });
    across += room;
  }
  const height = top + plotHeight + labelRoom + 22 + 18 * lines;
  const svg = element("svg", { xmlns: SVG, width, height, viewBox: `0 0 ${width} ${height}`, role: "img", "aria-labelledby": "diagnostic-svg-title diagnostic-svg-desc", "font-family": "Arial, Helvetica, sans-serif" });
  element("title", { id: "diagnostic-svg-title" }, svg, chart.title);
  element("desc", { id: "diagnostic-svg-desc" }, svg, description);
  element("rect", { x: 0, y: 0, width, height, fill: "white" }, svg);
  element("text", { x: width / 2, y: 22, "text-anchor": "middle", "font-size": 14 }, svg, chart.title);
  const plotWidth = Math.max(1, count) * step;
  const yOf = (percent: number) => top + plotHeight * (1 - percent / 100);
  const xOf = (i: number) => left + step / 2 + i * step;
  for (let tick = 0; tick <= 100; tick += 10) {
    element("line", { x1: left, x2: left + plotWidth, y1: yOf(tick), y2: yOf(tick), stroke: "#e4e4e4" }, svg);
    element("text", { x: left - 6, y: yOf(tick) + 4, "text-anchor": "end", "font-size": 11 }, svg, String(tick));
  }
  element("rect", { x: left, y: top, width: plotWidth, height: plotHeight, fill: "none", stroke: "#555" }, svg);
  element("text", { x: 16, y: top + plotHeight / 2, transform: `rotate(-90 16 ${top + plotHeight / 2})`, "text-anchor": "middle", "font-size": 12 }, svg, chart.yTitle);
  for (const line of chart.thresholds) {
    element("line", { x1: left, x2: left + plotWidth, y1: yOf(line.percent), y2: yOf(line.percent), stroke: "#5a5a5a", "stroke-dasharray": "6 4" }, svg);
    element("text", { x: left + plotWidth + 4, y: yOf(line.percent) + 4, "font-size": 11 }, svg, line.label);
  }
  chart.points.forEach((point, i) => {
    const group = element("g", {}, svg);
    element("title", {}, group, `${point.label} ${point.detail}: ${point.mortality.toFixed(1)} % (${point.lower.toFixed(1)} to ${point.upper.toFixed(1)}), ${chart.legend[point.category]}`);
    element("line", { x1: xOf(i), x2: xOf(i), y1: yOf(point.lower), y2: yOf(point.upper), stroke: rgb(point.colour), "stroke-width": 2 }, group);
    marker(group, xOf(i), yOf(point.mortality), point.fill, point.colour);
    const y = top + plotHeight + 8;
    element("text", { x: xOf(i) + 4, y, transform: `rotate(-90 ${xOf(i) + 4} ${y})`, "text-anchor": "end", "font-size": 10 }, svg, `${point.label} ${point.detail}`);
  });
  chart.legend.forEach((word, category) => {
    const { x, line } = legendPlaces[category];
    const y = top + plotHeight + labelRoom + 22 + 18 * line;
    marker(svg, x + 6, y - 4, category, chart.colours[category]);
    element("text", { x: x + 16, y, "font-size": 11 }, svg, word);
  });
  return svg;
}

export function setUpDiagnostic(tools: PageTools) {
  let chart: DiagnosticChart | null = null;
  let description = "";
  const message = $("diagnostic-message");
  const show = (answer: DiagnosticAnswer | null) => {
    if (!answer) return;
    if (answer.message) tools.say(message, answer.message, answer.warning);
    ($("diagnostic-scheme") as HTMLSelectElement).value = String(Math.min(answer.scheme, 1));
    $("diagnostic-scheme-text").textContent = answer.schemeText;
    tools.fillTable($("diagnostic-table") as HTMLTableElement, answer.rows.map((row) => row.cells), answer.header);
    chart = answer.chart;
    description = answer.description;
    $("diagnostic-chart").replaceChildren(drawDiagnosticChart(chart, description));
    $("diagnostic-chart-words").textContent = description;
    for (const id of ["diagnostic-save", "diagnostic-svg", "diagnostic-print"]) ($(id) as HTMLButtonElement).disabled = !answer.canSave;
  };
  const call = (request: string, argument = "") => show(tools.analysis().call<DiagnosticAnswer>(request, argument));
  const addFiles = async (files: File[]) => {
    tools.say(message, "");
    for (const file of files) {
      if (!(await isWorkbook(file, MOST_TEST_BYTES))) {
        for (const name of await tools.putFiles([file])) call("diagnostic-add", name);
        continue;
      }
      const workbook = await readWorkbook(file, tableName(file, "tests"));
      if (typeof workbook === "string") {
        tools.say(message, workbook, true);
        continue;
      }
      const { name, format, book } = workbook;
      call("diagnostic-grid", sheetFields(name, format, book, book.SheetNames[0]).join(FIELD));
    }
  };
  tools.whenPicked($("diagnostic-file") as HTMLInputElement, addFiles);
  tools.whenDropped($("panel-diagnostic"), addFiles, $("diagnostic-drop"));
  tools.whenPicked($("diagnostic-scheme-file") as HTMLInputElement, async (files) => {
    const [name] = await tools.putFiles(files.slice(0, 1));
    if (name) call("diagnostic-scheme-file", name);
  });
  $("diagnostic-scheme").addEventListener("change", () => call("diagnostic-scheme", ($("diagnostic-scheme") as HTMLSelectElement).value));
  $("diagnostic-clear").addEventListener("click", () => {
    call("diagnostic-clear");
    tools.say(message, "Every test was removed.");
  });
  $("diagnostic-svg").addEventListener("click", () => {
    if (chart) tools.download("diagnostic-figure.svg", svgFileText(drawDiagnosticChart(chart, description)), "image/svg+xml");
  });
  $("diagnostic-save").addEventListener("click", () => {
    const answer = tools.analysis().call<{ ok: boolean; message?: string }>("diagnostic-save", ($("diagnostic-name") as HTMLInputElement).value.trim() + FIELD);
    if (!answer) return;
    if (!answer.ok) return tools.say(message, answer.message ?? "", true);
    tools.offerFiles($("diagnostic-files-list"), tools.analysis().files());
  });
  $("diagnostic-print").addEventListener("click", () => window.print());
  call("diagnostic");
}
