// The web edition's page: it reads its controls, asks the compiled analysis
// (analysis.ts) and shows what that answers. It computes nothing itself.
import { Analysis, FIELD, MOST_FILE_BYTES, OutputBytes, ROW } from "./analysis";
import { csvRecords } from "./csv_records";
import { ComparedConventions, setUpConventions, showComparedConventions, synergistBox } from "./conventions";
import { setUpDiagnostic } from "./diagnostic";
import { exportDataset, setUpTables, TableReader, TableTools, TableUse } from "./tables";
import { chartWidthFor, drawStrainChart, drawSurfaceChart, StrainChart, SurfaceChart, surfaceChartTable, svgFileText, svgToPng } from "./chart_svg";

const MOST_DOSES = 20;
const START_DOSES = 5;

interface GridAnswer {
  ok: boolean;
  errorTitle: string;
  error: string;
  message: string;
  prompt: string;
  title: string;
  rows: string[][];
}
interface RunAnswer {
  step: string;
  message: string;
  errorBox?: { row: number; column: number };
  fileRows?: string[][];
  results?: Record<string, string> & { limitsAvailable: boolean };
  table?: { summary: string; rows: string[][] };
  expected?: string[][];
  chart?: SurfaceChart;
}
interface ChartAnswer {
  drawn: boolean;
  chart?: SurfaceChart;
}
interface LevelsAnswer {
  problem: string;
  rows: string[][];
}
interface ConvertAnswer {
  ok: boolean;
  errorTitle: string;
  error: string;
  result: string;
  logDose: string;
}
interface SaveAnswer {
  ok: boolean;
  title: string;
  message: string;
  files: string[];
}
interface SummaryAnswer {
  problems: string[];
  files: string[];
}
interface Cell {
  text: string;
  full: string;
  note: string;
  unreliable: boolean;
}
interface CompareAnswer extends ComparedConventions {
  message: string;
  warning: boolean;
  datasets: Array<ComparedConventions["datasets"][number] & { file: string; reference: boolean; removeQuestion: string }>;
  levels: string;
  model: number;
  fit: number;
  models: string[];
  fits: string[];
  header: string[];
  names: string[];
  rows: Cell[][];
  anyUnreliable: boolean;
  tests: string;
  canAddRun: boolean;
  canAddFiles: boolean;
  canAddTable: boolean;
  room: number;
  exportProblems: string[];
  canUndo: boolean;
  addRunTip: string;
  addFilesTip: string;
  view: number;
  chart: StrainChart;
  chartText: string;
}

const $ = <T extends HTMLElement = HTMLElement>(id: string) => document.getElementById(id) as T;

let analysis: Analysis;

// ---- Messages --------------------------------------------------------------

function say(where: HTMLElement, text: string, error = false) {
  where.textContent = text;
  where.classList.toggle("error", error);
}

// ---- Downloads -------------------------------------------------------------

function download(name: string, data: BlobPart, type = "text/plain") {
  const url = URL.createObjectURL(new Blob([data], { type }));
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  link.hidden = true;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

// Lists the files with a link each (to download one again) and downloads them all.
function offerFiles(list: HTMLElement, files: OutputBytes[], type = "text/plain") {
  list.replaceChildren();
  for (const file of files) {
    const item = document.createElement("li");
    const button = document.createElement("button");
    button.type = "button";
    button.className = "link";
    button.textContent = `Download ${file.name} again`;
    button.addEventListener("click", () => download(file.name, file.bytes, type));
    item.append(`${file.name} (${file.bytes.length} bytes) `, button);
    list.appendChild(item);
    download(file.name, file.bytes, type);
  }
}

// ---- Files -----------------------------------------------------------------

// The file's bytes as the reader gets them: all of them up to its limit,
// one byte more when the file is larger, so that the reader refuses it.
async function bytesOf(file: File): Promise<Uint8Array<ArrayBuffer>> {
  return new Uint8Array(await file.slice(0, MOST_FILE_BYTES + 1).arrayBuffer());
}

// Gives each file to the analysis under its own name; the names given.
async function putFiles(files: File[]): Promise<string[]> {
  const names: string[] = [];
  for (const file of files) {
    const bytes = await bytesOf(file);
    // A name the analysis's folder cannot hold (a slash) is refused by the reader as not there.
    const name = file.name.replace(/[/\x1e\x1f]/g, "_") || "unnamed";
    if (analysis.putFile(name, bytes)) names.push(name);
  }
  return names;
}

// Each batch of files read is counted on the page, so that whoever waits
// for a reading (the page's tests) can tell when it is done.
let filesTaken = 0;
async function taking(take: (files: File[]) => Promise<void>, files: File[]) {
  try {
    await take(files);
  } finally {
    document.body.dataset.filesTaken = String(++filesTaken);
    markScrollable();
  }
}

// A region that scrolls sideways (a wide table on a small screen) is
// reached by the keyboard, to be scrolled with the arrow keys.
function markScrollable() {
  document.querySelectorAll<HTMLElement>(".scroll").forEach((region) => {
    const scrolls = region.scrollWidth > region.clientWidth + 1;
    if (scrolls) {
      region.tabIndex = 0;
      region.setAttribute("role", "region");
      const table = region.querySelector("table");
      const name = table?.caption?.textContent || (table?.getAttribute("aria-labelledby") && $(table.getAttribute("aria-labelledby")!)?.textContent) || "Table";
      region.setAttribute("aria-label", `${name} (scrolls sideways)`);
    } else {
      region.removeAttribute("tabindex");
      region.removeAttribute("role");
      region.removeAttribute("aria-label");
    }
  });
}

// Files dropped on `area`, whose drop zone `zone` shows that it takes them.
function whenDropped(area: HTMLElement, take: (files: File[]) => Promise<void>, zone: HTMLElement) {
  area.addEventListener("dragover", (event) => {
    event.preventDefault();
    zone.classList.add("over");
  });
  area.addEventListener("dragleave", (event) => {
    if (!area.contains(event.relatedTarget as Node | null)) zone.classList.remove("over");
  });
  area.addEventListener("drop", (event) => {
    event.preventDefault();
    zone.classList.remove("over");
    const files = Array.from(event.dataTransfer?.files ?? []);
    if (files.length) taking(take, files);
  });
}

function whenPicked(input: HTMLInputElement, take: (files: File[]) => Promise<void>) {
  input.addEventListener("change", () => {
    const files = Array.from(input.files ?? []);
    input.value = "";
    if (files.length) taking(take, files);
  });
}

// ---- The grid --------------------------------------------------------------

const COLUMNS = ["Dose", "n", "R (dead)"];
const grid = () => $("grid").querySelector("tbody") as HTMLTableSectionElement;
let dataFromFile = false;
let resultsCurrent = false;

function rowName(i: number) {
  return i === 0 ? "Control" : `Dose ${i}`;
}

function addRow(values: string[] = ["", "", ""]) {
  const body = grid();
  const i = body.rows.length;
  if (i > MOST_DOSES) return;
  const row = body.insertRow();
  const th = document.createElement("th");
  th.scope = "row";
  th.textContent = i === 0 ? "Control" : String(i);
  row.appendChild(th);
  COLUMNS.forEach((column, c) => {
    const input = document.createElement("input");
    input.inputMode = "decimal";
    input.autocomplete = "off";
    input.spellcheck = false;
    input.value = values[c] ?? "";
    input.setAttribute("aria-label", `${column}, ${rowName(i).toLowerCase()}`);
    input.dataset.row = String(i);
    input.dataset.column = String(c);
    row.insertCell().appendChild(input);
  });
  updateRowButtons();
}

function setGrid(rows: string[][]) {
  grid().replaceChildren();
  const count = Math.max(rows.length, START_DOSES + 1);
  for (let i = 0; i < count && i <= MOST_DOSES; i++) addRow(rows[i]);
}

function updateRowButtons() {
  const count = grid().rows.length;
  ($("add-row") as HTMLButtonElement).disabled = count > MOST_DOSES;
  ($("remove-row") as HTMLButtonElement).disabled = count <= 1;
}

function cell(row: number, column: number): HTMLInputElement | null {
  return grid().querySelector(`input[data-row="${row}"][data-column="${column}"]`);
}

// The rows for a Run: every row, less the empty ones at the end.
function gridRows(): string[][] {
  const rows = Array.from(grid().rows).map((row) =>
    Array.from(row.querySelectorAll("input")).map((input) => input.value.replace(/[\x1e\x1f]/g, " ").trim()),
  );
  while (rows.length > 1 && rows[rows.length - 1].every((value) => value === "")) rows.pop();
  return rows;
}

function clearInvalid() {
  grid().querySelectorAll("input[aria-invalid]").forEach((input) => {
    input.removeAttribute("aria-invalid");
    input.removeAttribute("aria-describedby");
  });
}

// Any change of the data: the results shown no longer belong to them, and
// the rows of a data file give way to the typed ones.
function dataEdited() {
  clearInvalid();
  // The first edit after a Run or a file read is news to the analysis; the
  // keystrokes after it are not.
  if (!resultsCurrent && !dataFromFile) return;
  if (resultsCurrent) markResultsStale();
  const answer = analysis.call<{ message: string }>("edit");
  if (dataFromFile) {
    dataFromFile = false;
    $("data-source").textContent = "Typed data.";
    $("save-typed").hidden = false;
    if (answer?.message) say($("message"), answer.message);
  }
}

function markResultsStale() {
  resultsCurrent = false;
  $("results-stale").hidden = false;
  ($("save") as HTMLButtonElement).disabled = true;
  refreshCompareButtons();
}

async function readDataFile(files: File[]) {
  const [file] = files;
  const [name] = await putFiles([file]);
  if (!name) return;
  const answer = analysis.call<GridAnswer>("read", name);
  if (!answer) return;
  if (!answer.ok) {
    say($("message"), `${answer.errorTitle}: ${answer.error}`, true);
    $("data-file").focus();
    return;
  }
  clearInvalid();
  setGrid(answer.rows);
  dataFromFile = true;
  if (resultsCurrent) markResultsStale();
  $("data-source").textContent = answer.prompt;
  $("save-typed").hidden = true;
  say($("message"), answer.message);
  refreshCompareButtons();
}

// ---- Run and its results -----------------------------------------------------

function fillTable(table: HTMLTableElement, rows: string[][], header?: string[]) {
  const head = table.tHead ?? table.createTHead();
  if (header) {
    head.replaceChildren();
    const row = head.insertRow();
    for (const text of header) {
      const th = document.createElement("th");
      th.scope = "col";
      th.textContent = text;
      row.appendChild(th);
    }
  }
  const body = table.tBodies[0] ?? table.createTBody();
  body.replaceChildren();
  for (const values of rows) {
    const row = body.insertRow();
    values.forEach((value, i) => {
      if (i === 0) {
        const th = document.createElement("th");
        th.scope = "row";
        th.textContent = value;
        row.appendChild(th);
      } else {
        row.insertCell().textContent = value;
      }
    });
  }
}

let mainChart: SurfaceChart | null = null;

function showMainChart(chart: SurfaceChart) {
  mainChart = chart;
  const room = $("main-chart").clientWidth;
  const svg = drawSurfaceChart(chart, "main-chart-svg", room ? chartWidthFor(room) : undefined);
  $("main-chart").replaceChildren(svg);
  const numbers = $("main-chart-numbers").querySelector(".scroll") as HTMLElement;
  numbers.replaceChildren(surfaceChartTable(chart));
  say($("chart-message"), `Showing: ${chart.title}`);
}

function run() {
  clearInvalid();
  const rows = gridRows();
  const argument = rows.map((row) => row.join(FIELD)).join(ROW);
  const answer = analysis.call<RunAnswer>("run", dataFromFile ? "" : argument);
  if (!answer) return;
  if (answer.step !== "completed") {
    say($("message"), answer.message, true);
    if (resultsCurrent) markResultsStale();
    if (answer.errorBox) {
      const box = cell(answer.errorBox.row, answer.errorBox.column);
      if (box) {
        box.setAttribute("aria-invalid", "true");
        // A screen reader reads the message with the box the focus goes to.
        box.setAttribute("aria-describedby", "message");
        box.focus();
        box.select();
      }
    }
    return;
  }
  const r = answer.results!;
  const put = (id: string, value: string) => ($(id).textContent = value);
  put("r-a", r.a);
  put("r-b", r.b);
  put("r-chi", r.chiSquare);
  put("r-df", r.df);
  put("r-h", r.heterogeneity);
  put("r-g", r.g);
  put("r-ld10", r.ld10);
  put("r-ld50", r.ld50);
  put("r-ld90", r.ld90);
  $("r-gwarning").hidden = !r.gWarning;
  $("r-gwarning").textContent = r.gWarning;
  $("results").hidden = false;
  $("results-none").hidden = true;
  $("results-stale").hidden = true;
  resultsCurrent = true;
  ($("save") as HTMLButtonElement).disabled = false;
  $("table-summary").textContent = answer.table!.summary;
  $("table-none").hidden = r.limitsAvailable;
  (($("results-table") as HTMLTableElement).parentElement as HTMLElement).hidden = !r.limitsAvailable;
  fillTable($("results-table") as HTMLTableElement, answer.table!.rows);
  const expected = answer.expected!;
  fillTable($("expected-table") as HTMLTableElement, expected.slice(1), expected[0]);
  $("table-card").hidden = false;
  $("charts-card").hidden = false;
  showMainChart(answer.chart!);
  showLevels();
  markScrollable();
  say($("message"), `Run completed: a = ${r.a}, b = ${r.b}, LD50 = ${r.ld50}.${r.gWarning ? " " + r.gWarning : ""}`);
  refreshCompareButtons();
}

function showLevels() {
  const answer = analysis.call<LevelsAnswer>("levels", ($("levels") as HTMLInputElement).value);
  if (!answer) return;
  $("levels-problem").textContent = answer.problem;
  ($("levels") as HTMLInputElement).setAttribute("aria-invalid", answer.problem ? "true" : "false");
  if (!answer.problem) fillTable($("levels-table") as HTMLTableElement, answer.rows);
}

function chart(which: string) {
  const answer = analysis.call<ChartAnswer>("chart", which);
  if (!answer) return;
  if (answer.drawn && answer.chart) {
    showMainChart(answer.chart);
  } else {
    say($("chart-message"), "This chart needs the fiducial limits, which do not exist while g is 1 or more.");
  }
}

function convert(form: HTMLFormElement) {
  const row = Number(form.dataset.row);
  const input = form.querySelector("input") as HTMLInputElement;
  const answer = analysis.call<ConvertAnswer>("convert", `${row}${FIELD}${input.value}`);
  if (!answer) return;
  const result = form.querySelector(".result") as HTMLElement;
  const log = form.querySelector(".log") as HTMLElement | null;
  if (!answer.ok) {
    $("convert-problem").textContent = `${answer.errorTitle}: ${answer.error}`;
    input.setAttribute("aria-invalid", "true");
    input.focus();
    return;
  }
  input.removeAttribute("aria-invalid");
  $("convert-problem").textContent = "";
  result.textContent = answer.result;
  if (log) log.textContent = answer.logDose;
}

function save() {
  const answer = analysis.call<SaveAnswer>(
    "save",
    `${($("save-title") as HTMLInputElement).value}${FIELD}${($("save-name") as HTMLInputElement).value.trim()}`,
  );
  if (!answer) return;
  if (!answer.ok) {
    say($("save-message"), `${answer.title}: ${answer.message}`, true);
    return;
  }
  say($("save-message"), `${answer.title}: ${answer.message}`);
  offerFiles($("save-files"), analysis.files());
}

// ---- Many files ----------------------------------------------------------------

let summaryFile: OutputBytes | null = null;

async function summarise(files: File[]) {
  const names = await putFiles(files);
  const answer = analysis.call<SummaryAnswer>("summary", names.join(FIELD));
  if (!answer) return;
  const [file] = analysis.files();
  summaryFile = file ?? null;
  const problems = $("batch-problems");
  problems.replaceChildren(...answer.problems.map((problem) => Object.assign(document.createElement("li"), { textContent: problem })));
  if (file) {
    const [header, ...records] = csvRecords(new TextDecoder().decode(file.bytes));
    fillTable($("batch-table") as HTMLTableElement, records, header);
  }
  ($("batch-save") as HTMLButtonElement).disabled = !file;
  say(
    $("batch-message"),
    `${names.length} file${names.length === 1 ? "" : "s"} summarised` +
      (answer.problems.length ? `; ${answer.problems.length} not analysed, named below.` : "."),
  );
}

// ---- Compare strains -------------------------------------------------------------

let compareChart: StrainChart | null = null;
const tableTools: TableTools = {
  analysis: () => analysis,
  say,
  download,
  offerFiles,
  whenPicked,
  showCompare: (answer, extraMessage) => showCompare(answer as CompareAnswer | null, extraMessage),
  room: () => lastCompare?.room ?? 20,
};
let lastCompare: CompareAnswer | null = null;
let tableReader: TableReader | null = null;
const conventionTools = { ...tableTools, putFiles, readTable: (files: File[], use: TableUse) => tableReader?.read(files, use) };

function showCompare(answer: CompareAnswer | null, extraMessage = "") {
  if (!answer) return;
  lastCompare = answer;
  const text = [extraMessage, answer.message].filter(Boolean).join("\n");
  say($("compare-message"), text, answer.warning || Boolean(extraMessage));
  showCompareDatasets(answer);
  showComparedConventions(answer);
  ($("compare-levels") as HTMLInputElement).value = answer.levels;
  for (const [id, choices, chosen] of [["compare-model", answer.models, answer.model], ["compare-fit", answer.fits, answer.fit]] as const) {
    const select = $(id) as HTMLSelectElement;
    if (select.options.length !== choices.length) {
      select.replaceChildren(...choices.map((choice, i) => new Option(choice, String(i))));
    }
    select.value = String(chosen);
  }
  const table = $("compare-table") as HTMLTableElement;
  fillTable(
    table,
    answer.rows.map((cells, i) => [answer.names[i], ...cells.map((c) => c.text)]),
    answer.rows.length ? ["Dataset", ...answer.header] : [],
  );
  // Each cell's every digit and its note, for whoever points at it.
  Array.from(table.tBodies[0].rows).forEach((row, i) =>
    answer.rows[i].forEach((c, j) => {
      const td = row.cells[j + 1];
      if (c.full && c.full !== c.text) td.title = c.full;
      if (c.note) td.title = (td.title ? td.title + "\n" : "") + c.note;
      td.classList.toggle("unreliable", c.unreliable);
    }),
  );
  $("compare-note").textContent = answer.anyUnreliable ? "⚠ marks limits that are unreliable; point at a cell for why." : "";
  $("compare-tests").textContent = answer.tests;
  compareChart = answer.chart;
  drawCompareChart();
  markScrollable();
  $("compare-chart-words").textContent = answer.chartText;
  $("compare-view-lines").setAttribute("aria-pressed", String(answer.view === 0));
  $("compare-view-mortality").setAttribute("aria-pressed", String(answer.view === 1));
  ($("compare-undo") as HTMLButtonElement).disabled = !answer.canUndo;
  ($("compare-remove-all") as HTMLButtonElement).disabled = answer.datasets.length === 0;
  ($("compare-save") as HTMLButtonElement).disabled = answer.datasets.length === 0;
  ($("compare-workbook") as HTMLButtonElement).disabled = answer.datasets.length === 0;
  ($("compare-table-file") as HTMLInputElement).disabled = !answer.canAddTable;
  const addRun = $("compare-add-run") as HTMLButtonElement;
  addRun.disabled = !answer.canAddRun;
  addRun.title = answer.addRunTip;
}

// Each dataset's row: the reference, its name, file, synergist, order and removal.
function showCompareDatasets(answer: CompareAnswer) {
  const body = ($("compare-datasets") as HTMLTableElement).tBodies[0];
  body.replaceChildren();
  answer.datasets.forEach((dataset, i) => {
    const row = body.insertRow();
    const radio = document.createElement("input");
    radio.type = "radio";
    radio.name = "reference";
    radio.checked = dataset.reference;
    radio.setAttribute("aria-label", `Reference: ${dataset.label}`);
    radio.addEventListener("change", () => showCompare(analysis.call<CompareAnswer>("compare-reference", String(i))));
    row.insertCell().appendChild(radio);
    const label = document.createElement("input");
    label.value = dataset.label;
    label.setAttribute("aria-label", `Name of dataset ${i + 1}`);
    label.addEventListener("change", () => showCompare(analysis.call<CompareAnswer>("compare-label", `${i}${FIELD}${label.value}`)));
    row.insertCell().appendChild(label);
    row.insertCell().textContent = dataset.file || "typed data";
    const synergist = row.insertCell();
    synergist.className = "synergist";
    synergist.appendChild(synergistBox(conventionTools, dataset, i));
    const actions = row.insertCell();
    const button = (text: string, name: string, disabled: boolean, act: () => void) => {
      const b = document.createElement("button");
      b.type = "button";
      b.textContent = text;
      b.setAttribute("aria-label", `${name} ${dataset.label}`);
      b.disabled = disabled;
      b.addEventListener("click", act);
      actions.appendChild(b);
    };
    button("Move up", "Move up", i === 0, () => showCompare(analysis.call<CompareAnswer>("compare-move", `${i}${FIELD}-1`)));
    button("Move down", "Move down", i === answer.datasets.length - 1, () =>
      showCompare(analysis.call<CompareAnswer>("compare-move", `${i}${FIELD}1`)),
    );
    button("Remove", "Remove", false, () => {
      if (dataset.removeQuestion && !window.confirm(dataset.removeQuestion)) return;
      showCompare(analysis.call<CompareAnswer>("compare-remove", String(i)));
    });
    button("Export as data file", "Export as data file", Boolean(answer.exportProblems[i]), () => exportDataset(tableTools, i, dataset.label));
    if (answer.exportProblems[i]) (actions.lastChild as HTMLElement).title = answer.exportProblems[i];
  });
}

function drawCompareChart() {
  if (!compareChart) return;
  const room = $("compare-chart").clientWidth;
  $("compare-chart").replaceChildren(drawStrainChart(compareChart, "compare-chart-svg", room ? chartWidthFor(room) : undefined));
}

function refreshCompareButtons() {
  if (lastCompare) showCompare(analysis.call<CompareAnswer>("compare"));
}

async function addCompareFiles(files: File[]) {
  const names = await putFiles(files);
  showCompare(analysis.call<CompareAnswer>("compare-add", names.join(FIELD)));
}

// ---- Tabs ------------------------------------------------------------------------

function setUpTabs() {
  const tabs = Array.from(document.querySelectorAll<HTMLButtonElement>("[role=tab]"));
  const select = (tab: HTMLButtonElement, focus: boolean) => {
    for (const other of tabs) {
      const chosen = other === tab;
      other.setAttribute("aria-selected", String(chosen));
      other.tabIndex = chosen ? 0 : -1;
      $(other.getAttribute("aria-controls")!).hidden = !chosen;
    }
    if (focus) tab.focus();
    // A chart drawn while its part was hidden had no room to measure.
    if (tab.id === "tab-compare" && compareChart) drawCompareChart();
    markScrollable();
  };
  tabs.forEach((tab, i) => {
    tab.addEventListener("click", () => select(tab, false));
    tab.addEventListener("keydown", (event) => {
      const step = { ArrowRight: 1, ArrowLeft: -1, Home: -i, End: tabs.length - 1 - i }[event.key];
      if (step === undefined) return;
      event.preventDefault();
      select(tabs[(i + step + tabs.length) % tabs.length], true);
    });
  });
}

// ---- Start -----------------------------------------------------------------------

// The grid of data, its buttons, the example and the data file picked or dropped.
function wireData() {
  setGrid([]);
  grid().addEventListener("input", dataEdited);
  grid().addEventListener("keydown", (event) => {
    if (event.key === "Enter") {
      event.preventDefault();
      run();
    }
  });
  $("add-row").addEventListener("click", () => {
    addRow();
    dataEdited();
    cell(grid().rows.length - 1, 0)?.focus();
  });
  $("remove-row").addEventListener("click", () => {
    const body = grid();
    if (body.rows.length > 1) body.deleteRow(body.rows.length - 1);
    updateRowButtons();
    dataEdited();
  });
  $("clear").addEventListener("click", () => {
    setGrid([]);
    dataEdited();
    cell(0, 0)?.focus();
  });
  $("example").addEventListener("click", () => {
    const answer = analysis.call<{ rows: string[][] }>("example");
    if (!answer) return;
    setGrid(answer.rows);
    dataEdited();
    $("data-source").textContent = "The built-in example, typed in: Run analyses it.";
    say($("message"), "The built-in example is in the grid.");
  });
  whenPicked($("data-file") as HTMLInputElement, readDataFile);
  // A file dropped anywhere on a part of the page goes to that part; the
  // browser never opens it in place of the page.
  whenDropped($("panel-analysis"), readDataFile, $("data-drop"));
  for (const event of ["dragover", "drop"]) document.addEventListener(event, (e) => e.preventDefault());
}

// Run, the levels, the charts and their downloads, the converters, Save output and printing.
function wireResults() {
  $("run").addEventListener("click", run);
  $("levels-form").addEventListener("submit", (event) => {
    event.preventDefault();
    showLevels();
  });
  document.querySelectorAll<HTMLButtonElement>("[data-chart]").forEach((button) =>
    button.addEventListener("click", () => chart(button.dataset.chart!)),
  );
  $("chart-svg").addEventListener("click", () => {
    if (mainChart) download("chart.svg", svgFileText(drawSurfaceChart(mainChart, "chart")), "image/svg+xml");
  });
  $("chart-png").addEventListener("click", () => {
    if (mainChart) svgToPng(drawSurfaceChart(mainChart, "chart")).then((png) => download("chart.png", png, "image/png"), (error) => say($("chart-message"), String(error), true));
  });
  document.querySelectorAll<HTMLFormElement>("form.converter").forEach((form) =>
    form.addEventListener("submit", (event) => {
      event.preventDefault();
      convert(form);
    }),
  );
  $("save").addEventListener("click", save);
  $("print").addEventListener("click", () => window.print());
  window.addEventListener("beforeprint", () => document.querySelectorAll("details").forEach((d) => (d.open = true)));
}

// Many files at once.
function wireBatch() {
  whenPicked($("batch-files") as HTMLInputElement, summarise);
  whenDropped($("panel-batch"), summarise, $("batch-drop"));
  $("batch-save").addEventListener("click", () => summaryFile && download(summaryFile.name, summaryFile.bytes, "text/csv"));
}

// The comparison of strains: its files, its options, its chart and its saves.
function wireCompare() {
  whenPicked($("compare-files") as HTMLInputElement, addCompareFiles);
  whenDropped($("panel-compare"), addCompareFiles, $("compare-drop"));
  $("compare-add-run").addEventListener("click", () => showCompare(analysis.call<CompareAnswer>("compare-add-run")));
  $("compare-remove-all").addEventListener("click", () => showCompare(analysis.call<CompareAnswer>("compare-remove", "-1")));
  $("compare-undo").addEventListener("click", () => showCompare(analysis.call<CompareAnswer>("compare-undo")));
  $("compare-options").addEventListener("submit", (event) => {
    event.preventDefault();
    const levels = analysis.call<CompareAnswer>("compare-levels", ($("compare-levels") as HTMLInputElement).value);
    if (levels?.warning) return showCompare(levels);
    showCompare(
      analysis.call<CompareAnswer>("compare-fit", `${($("compare-model") as HTMLSelectElement).value}${FIELD}${($("compare-fit") as HTMLSelectElement).value}`),
    );
  });
  $("compare-view-lines").addEventListener("click", () => showCompare(analysis.call<CompareAnswer>("compare-view", "0")));
  $("compare-view-mortality").addEventListener("click", () => showCompare(analysis.call<CompareAnswer>("compare-view", "1")));
  $("compare-svg").addEventListener("click", () => {
    if (compareChart) download("strains.svg", svgFileText(drawStrainChart(compareChart, "strains")), "image/svg+xml");
  });
  $("compare-png").addEventListener("click", () => {
    if (compareChart) svgToPng(drawStrainChart(compareChart, "strains")).then((png) => download("strains.png", png, "image/png"), (error) => say($("compare-message"), String(error), true));
  });
  $("compare-save").addEventListener("click", () => {
    const answer = analysis.call<{ ok: boolean; message?: string }>("compare-save", ($("compare-name") as HTMLInputElement).value.trim());
    if (!answer) return;
    if (!answer.ok) return say($("compare-message"), answer.message ?? "", true);
    offerFiles($("compare-files-list"), analysis.files());
  });
  $("compare-print").addEventListener("click", () => window.print());
}

// Charts are drawn for the width they have: drawn again when it changes much.
function redrawOnResize() {
  let lastWidth = window.innerWidth;
  window.addEventListener("resize", () => {
    if (Math.abs(window.innerWidth - lastWidth) < 40) return;
    lastWidth = window.innerWidth;
    if (mainChart && !$("charts-card").hidden) showMainChart(mainChart);
    if (compareChart && !$("panel-compare").hidden) drawCompareChart();
    markScrollable();
  });
}

// Every control of the page gets what it does.
function wire() {
  setUpTabs();
  wireData();
  wireResults();
  wireBatch();
  wireCompare();
  setUpDiagnostic({ analysis: () => analysis, say, download, offerFiles, putFiles, whenPicked, whenDropped, fillTable });
  tableReader = setUpTables(tableTools);
  setUpConventions(conventionTools);
  redrawOnResize();
}

async function start() {
  const starting = $("starting");
  try {
    analysis = await Analysis.start();
  } catch (error) {
    starting.textContent = `The analysis could not be started in this browser: ${String(error)}`;
    return;
  }
  analysis.onFailure = (text) => {
    const panel = document.querySelector("[role=tabpanel]:not([hidden]) .message") as HTMLElement | null;
    say(panel ?? $("message"), text, true);
  };
  analysis.onRestarted = () => {
    const panel = document.querySelector("[role=tabpanel]:not([hidden]) .message") as HTMLElement | null;
    say(panel ?? $("message"), "The analysis has started again and holds your data and results as before.");
  };
  wire();
  showCompare(analysis.call<CompareAnswer>("compare"));
  starting.remove();
  document.body.dataset.readyAt = String(performance.now());
  document.body.dataset.ready = "true";
  // For the page's tests, and for whoever wants to ask the analysis directly.
  (window as unknown as { probitAnalysis: Analysis }).probitAnalysis = analysis;
}

start();
