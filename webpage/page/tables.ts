// Tables of a season's bioassays in "Compare strains" (and the reference of
// the discriminating dose in "Diagnostic tests"): a CSV or TSV table is
// read by the compiled analysis from its bytes; an XLSX or ODS workbook is
// read here by SheetJS into the same grid of cells (texts, numbers, numbers
// shown as percentages, formulas without a value, merged cells), which the
// compiled analysis reads as it reads the desktop's. The column dialog shows
// what the analysis answers; the workbook of results is written here by
// SheetJS from the sheets the analysis gives, numbers as numbers.

// The mini build of SheetJS reads XLSX and ODS and writes XLSX, which is all
// the page needs, at a third of the size of the full build.
import * as XLSX from "@e965/xlsx/dist/xlsx.mini.min";
import { Analysis, FIELD, OutputBytes } from "./analysis";

const CELL = "\x1d";
// The largest table the program reads (input/table_file.h): a larger file is
// given to the reader cut one byte past it, so that it refuses the file by name.
export const MOST_TABLE_BYTES = 50 * 1024 * 1024;
// The rows a sheet may give (a table's rows of data and the rows above them,
// input/table_grid.h): one more is enough for the reader to refuse it.
const MOST_SHEET_ROWS = 100000 + 50 + 1;
const MOST_COLUMNS = 1000;
const MEMORY_KEY = "probit-analysis.table-columns";

interface TableState {
  open: string;
  opened: boolean;
  where: string;
  sheets: string[];
  sheet: number;
  headings: string[];
  preview: string[][];
  roles: string[];
  columns: number[];
  choices: string[];
  replicateChoices: string[];
  replicates: number;
  problem: string;
  remembered: boolean;
}
export interface TableRead {
  labels: string[];
  message: string;
  memory: string;
}
interface SheetCell {
  n: number;
  f: string;
}
interface ResultSheet {
  name: string;
  header: string[];
  widths: number[];
  rows: Array<Array<string | SheetCell | null>>;
}
interface WorkbookAnswer {
  ok: boolean;
  message?: string;
  name: string;
  sheets: ResultSheet[];
}

export interface TableTools {
  analysis: () => Analysis;
  say: (where: HTMLElement, text: string, error?: boolean) => void;
  download: (name: string, data: BlobPart, type?: string) => void;
  offerFiles: (list: HTMLElement, files: OutputBytes[], type?: string) => void;
  whenPicked: (input: HTMLInputElement, take: (files: File[]) => Promise<void>) => void;
  // Shows the comparison the analysis answers, with a message of the page's own.
  showCompare: (answer: unknown, extraMessage?: string) => void;
  room: () => number;
}

const $ = <T extends HTMLElement = HTMLElement>(id: string) => document.getElementById(id) as T;

// A cell's text for the grid: nothing that would split the request's fields.
const clean = (text: string) => text.replace(/[\x1c-\x1f]/g, " ");

// A number as the analysis reads it: plain decimal or exponent form.
const numberText = (value: number) => (Number.isFinite(value) ? String(value) : "");

// Whether a number format shows a percentage: a "%" outside quotes and brackets.
function showsPercent(format: string | undefined): boolean {
  if (!format) return false;
  return /%/.test(format.replace(/"[^"]*"/g, "").replace(/\[[^\]]*\]/g, "").replace(/\\./g, ""));
}

// One sheet as the request's fields (webpage/table_requests.h).
export function sheetFields(name: string, format: string, book: XLSX.WorkBook, sheetName: string): string[] {
  const sheet = book.Sheets[sheetName];
  const fields = [clean(name), format, clean(sheetName), book.SheetNames.map(clean).join(CELL)];
  const merges = (sheet["!merges"] ?? []).map((m) => `${m.s.r + 1} ${m.e.r + 1} ${m.s.c} ${m.e.c}`);
  fields.push(merges.join(","));
  if (!sheet["!ref"]) return fields;
  const range = XLSX.utils.decode_range(sheet["!ref"]);
  const lastColumn = Math.min(range.e.c, MOST_COLUMNS);
  let rows = 0;
  for (let r = range.s.r; r <= range.e.r && rows < MOST_SHEET_ROWS; r++) {
    const cells: string[] = [];
    let any = false;
    for (let c = 0; c <= lastColumn; c++) {
      const cell = sheet[XLSX.utils.encode_cell({ r, c })] as XLSX.CellObject | undefined;
      let text = "";
      if (cell && cell.f !== undefined && (cell.v === undefined || cell.t === "z")) {
        text = "f";
      } else if (cell && cell.t === "n" && typeof cell.v === "number") {
        // A number is a percentage when its format shows one (XLSX) or its
        // text does (ODS, whose formats SheetJS leaves unread).
        const percent = cell.z !== undefined ? showsPercent(String(cell.z)) : /%\s*$/.test(cell.w ?? "");
        text = (percent ? "p" : "n") + numberText(cell.v);
      } else if (cell && cell.t === "b") {
        text = "t" + (cell.v ? "TRUE" : "FALSE");
      } else if (cell && cell.t === "d" && cell.v instanceof Date) {
        text = "t" + cell.v.toISOString().slice(0, 10);
      } else if (cell && (cell.t === "s" || cell.t === "e") && cell.w !== undefined) {
        text = "t" + clean(String(cell.t === "s" ? cell.v : cell.w));
      }
      if (text) any = true;
      cells.push(text);
    }
    if (!any) continue;
    rows++;
    fields.push([String(r + 1), ...cells].join(CELL));
  }
  return fields;
}

export interface Workbook {
  name: string;
  format: string;
  book: XLSX.WorkBook;
}

// A file's name as the analysis's folder and the requests' fields take it.
export const tableName = (file: File, otherwise: string) => file.name.replace(/[/\x1c-\x1f]/g, "_") || otherwise;

// Whether a file is a ZIP archive (an XLSX or ODS workbook, read here) no
// larger than `most`; any other file, or one too large, the analysis reads.
export async function isWorkbook(file: File, most: number): Promise<boolean> {
  const head = new Uint8Array(await file.slice(0, 2).arrayBuffer());
  return head[0] === 0x50 && head[1] === 0x4b && file.size <= most;
}

// A workbook read by SheetJS, or why it cannot be read.
export async function readWorkbook(file: File, name: string): Promise<Workbook | string> {
  try {
    const book = XLSX.read(new Uint8Array(await file.arrayBuffer()), { type: "array", cellNF: true, cellFormula: true, cellDates: true, sheetStubs: true });
    return { name, format: /\.ods$/i.test(name) || book.bookType === "ods" ? "ods" : "xlsx", book };
  } catch (error) {
    return `Workbook '${name}' cannot be read: ${error instanceof Error ? error.message : String(error)}.`;
  }
}

// A SheetJS workbook from the sheets of results: numbers with their formats.
function resultWorkbook(sheets: ResultSheet[]): Uint8Array {
  const book = XLSX.utils.book_new();
  for (const result of sheets) {
    const sheet: XLSX.WorkSheet = {};
    const put = (r: number, c: number, cell: XLSX.CellObject) => (sheet[XLSX.utils.encode_cell({ r, c })] = cell);
    result.header.forEach((text, c) => put(0, c, { t: "s", v: text }));
    result.rows.forEach((row, r) =>
      row.forEach((cell, c) => {
        if (typeof cell === "string") put(r + 1, c, { t: "s", v: cell });
        else if (cell) put(r + 1, c, { t: "n", v: cell.n, z: cell.f === "General" ? undefined : cell.f });
      }),
    );
    sheet["!ref"] = XLSX.utils.encode_range({ s: { r: 0, c: 0 }, e: { r: result.rows.length, c: Math.max(0, result.header.length - 1) } });
    sheet["!cols"] = result.widths.map((wch) => ({ wch }));
    XLSX.utils.book_append_sheet(book, sheet, result.name);
  }
  return XLSX.write(book, { type: "array", bookType: "xlsx", compression: true }) as Uint8Array;
}

// What a table is read for: where what refuses it is said, how many of its
// datasets are taken at most and the words of the list that chooses them
// when it holds more, and what is done with those taken (every one: null).
export interface TableUse {
  message: HTMLElement;
  most: () => number;
  heading: string;
  prompt: (count: number, most: number) => string;
  button: string;
  taken: (read: TableRead, chosen: number[] | null) => void;
}

// Reads a table picked for a use through the column dialog.
export interface TableReader {
  read: (files: File[], use: TableUse) => Promise<void>;
}

// The column dialog of a table, the list to choose its datasets from when
// they are more than its use takes, and "Save as workbook...".
class TableImport implements TableReader {
  private readonly dialog = $("table-dialog") as HTMLDialogElement;
  private readonly choose = $("table-choose") as HTMLDialogElement;
  private readonly message = $("compare-message");
  private workbook: Workbook | null = null;
  private readonly compare: TableUse;
  private use: TableUse;

  constructor(private readonly tools: TableTools) {
    this.compare = {
      message: this.message,
      most: () => this.tools.room(),
      heading: "Add a table",
      prompt: (count, most) => `The table holds ${count} datasets; the comparison takes ${most} more. Choose the datasets to add.`,
      button: "Add the datasets chosen",
      taken: (read, chosen) => this.tools.showCompare(this.call("compare-add-table", chosen ? chosen.join(",") : ""), read.message),
    };
    this.use = this.compare;
  }

  read(files: File[], use: TableUse) {
    return this.take(files, use);
  }

  private call<T>(request: string, argument = ""): T | null {
    return this.tools.analysis().call<T>(request, argument);
  }

  wire() {
    try {
      const memory = localStorage.getItem(MEMORY_KEY);
      if (memory) this.call("table-memory", memory);
    } catch {
      // No storage: nothing remembered.
    }
    this.tools.whenPicked($("compare-table-file") as HTMLInputElement, (files) => this.take(files, this.compare));
    $("table-sheet").addEventListener("change", () => {
      const index = Number(($("table-sheet") as HTMLSelectElement).value);
      this.show(this.workbook ? this.openSheet(index) : null);
    });
    $("table-replicates").addEventListener("change", () =>
      this.show(this.call<TableState>("table-replicates", ($("table-replicates") as HTMLSelectElement).value)),
    );
    $("table-read").addEventListener("click", () => this.readDatasets());
    $("table-cancel").addEventListener("click", () => this.dialog.close());
    $("table-choose-cancel").addEventListener("click", () => this.choose.close());
    $("compare-workbook").addEventListener("click", () => this.saveWorkbook());
  }

  // The dialog as the binding's state of the table says: where it is, its
  // sheets, the preview of its first rows, a box for each role, the
  // replicates and what is wrong, if anything.
  private show(state: TableState | null) {
    if (!state) return;
    $("table-where").textContent = state.where;
    $("table-sheet-field").hidden = state.sheets.length < 2;
    const sheet = $("table-sheet") as HTMLSelectElement;
    sheet.replaceChildren(...state.sheets.map((name, i) => new Option(name, String(i))));
    sheet.value = String(state.sheet);
    this.showPreview(state);
    this.showRoles(state);
    const replicates = $("table-replicates") as HTMLSelectElement;
    replicates.replaceChildren(...state.replicateChoices.map((choice, i) => new Option(choice, String(i))));
    replicates.value = String(state.replicates);
    const problem = state.open || state.problem;
    this.tools.say(
      $("table-problem"),
      problem || (state.remembered ? "The columns as they were taken the last time for this header." : "The columns as proposed from the header's names."),
      Boolean(problem),
    );
    ($("table-read") as HTMLButtonElement).disabled = Boolean(problem);
  }

  private showPreview(state: TableState) {
    const preview = $("table-preview") as HTMLTableElement;
    const head = preview.tHead!;
    head.replaceChildren();
    const headRow = head.insertRow();
    for (const heading of ["Row", ...state.headings]) {
      const th = document.createElement("th");
      th.scope = "col";
      th.textContent = heading;
      headRow.appendChild(th);
    }
    const body = preview.tBodies[0];
    body.replaceChildren();
    for (const row of state.preview) {
      const tr = body.insertRow();
      row.forEach((text) => (tr.insertCell().textContent = text));
    }
  }

  private showRoles(state: TableState) {
    const roles = $("table-roles");
    roles.replaceChildren();
    state.roles.forEach((role, i) => {
      const label = document.createElement("label");
      label.htmlFor = `table-role-${i}`;
      label.textContent = `${role}:`;
      const select = document.createElement("select");
      select.id = `table-role-${i}`;
      select.replaceChildren(...state.choices.map((choice, c) => new Option(choice, String(c - 1))));
      select.value = String(state.columns[i]);
      select.addEventListener("change", () => this.show(this.call<TableState>("table-column", `${i}${FIELD}${select.value}`)));
      roles.append(label, select);
    });
  }

  // Opens a sheet of the workbook read; the first that holds a table when none is named.
  private openSheet(index: number | null): TableState | null {
    if (!this.workbook) return null;
    const { name, format, book } = this.workbook;
    const order = index === null ? book.SheetNames.map((_, i) => i) : [index];
    let state: TableState | null = null;
    for (const i of order) {
      state = this.call<TableState>("table-grid", sheetFields(name, format, book, book.SheetNames[i]).join(FIELD));
      if (!state || !state.open) break;
    }
    return state;
  }

  private async take(files: File[], use: TableUse) {
    const file = files[0];
    if (!file) return;
    this.use = use;
    const analysis = this.tools.analysis();
    const name = tableName(file, "table");
    this.workbook = null;
    let state: TableState | null;
    if (!(await isWorkbook(file, MOST_TABLE_BYTES))) {
      // A text table, or any file too large to read: the analysis reads the bytes.
      const bytes = new Uint8Array(await file.slice(0, MOST_TABLE_BYTES + 1).arrayBuffer());
      if (!analysis.putFile(name, bytes)) return;
      state = this.call<TableState>("table-open", name);
    } else {
      const read = await readWorkbook(file, name);
      if (typeof read === "string") {
        this.tools.say(use.message, read, true);
        return;
      }
      this.workbook = read;
      state = this.openSheet(null);
    }
    if (!state) return;
    if (state.open) {
      this.tools.say(use.message, state.open, true);
      return;
    }
    this.show(state);
    this.dialog.showModal();
  }

  private readDatasets() {
    const read = this.call<TableRead>("table-read");
    this.dialog.close();
    if (!read) return;
    try {
      localStorage.setItem(MEMORY_KEY, read.memory);
    } catch {
      // A page whose storage is refused forgets the columns at its close.
    }
    if (read.labels.length <= this.use.most()) {
      this.use.taken(read, null);
      return;
    }
    this.chooseDatasets(read, this.use);
  }

  // The list to choose from: a box for each dataset, at most as many chosen
  // as the use takes; a choice of exactly one when it takes one.
  private chooseDatasets(read: TableRead, use: TableUse) {
    const list = $("table-choose-list");
    list.replaceChildren(Object.assign(document.createElement("legend"), { textContent: "Datasets" }));
    const most = use.most();
    const boxes = read.labels.map((label, i) => {
      const box = document.createElement("input");
      box.type = most === 1 ? "radio" : "checkbox";
      box.name = "table-choose";
      box.id = `table-choose-${i}`;
      box.value = String(i);
      const text = document.createElement("label");
      text.htmlFor = box.id;
      text.append(box, ` ${label}`);
      list.appendChild(text);
      return box;
    });
    $("table-choose-heading").textContent = use.heading;
    $("table-choose-prompt").textContent = use.prompt(read.labels.length, most);
    const add = $("table-choose-add") as HTMLButtonElement;
    add.textContent = use.button;
    const count = () => {
      const chosen = boxes.filter((b) => b.checked).length;
      $("table-choose-count").textContent = `${chosen} of at most ${most} chosen`;
      add.disabled = chosen === 0 || chosen > most;
    };
    boxes.forEach((b) => b.addEventListener("change", count));
    count();
    add.onclick = () => {
      const chosen = boxes.filter((b) => b.checked).map((b) => Number(b.value));
      this.choose.close();
      use.taken(read, chosen);
    };
    this.choose.showModal();
  }

  private saveWorkbook() {
    const name = ($("compare-workbook-name") as HTMLInputElement).value.trim() || "comparison.xlsx";
    const csv = ($("compare-workbook-csv") as HTMLInputElement).checked;
    const answer = this.call<WorkbookAnswer>("compare-workbook", `${name}${FIELD}${csv ? "1" : "0"}`);
    if (!answer) return;
    if (!answer.ok) return this.tools.say(this.message, answer.message ?? "", true);
    const bytes = resultWorkbook(answer.sheets);
    const files: OutputBytes[] = [{ name: answer.name, bytes: bytes as Uint8Array<ArrayBuffer> }, ...this.tools.analysis().files()];
    this.tools.offerFiles($("compare-files-list"), files, "application/octet-stream");
    this.tools.say(this.message, `Saved the workbook ${answer.name}${csv ? " and its sheets as CSV files" : ""}.`);
  }
}

export function setUpTables(tools: TableTools): TableReader {
  const tables = new TableImport(tools);
  tables.wire();
  return tables;
}

// Exports a dataset of the comparison as a data file of the program's format.
export function exportDataset(tools: TableTools, index: number, label: string) {
  const name = `${label.replace(/[/\\\x00-\x1f]/g, "-")}.txt`;
  const answer = tools.analysis().call<{ ok: boolean; message?: string }>("compare-export", `${index}${FIELD}${name}`);
  if (!answer) return;
  if (!answer.ok) return tools.say($("compare-message"), answer.message ?? "", true);
  tools.offerFiles($("compare-files-list"), tools.analysis().files());
}
