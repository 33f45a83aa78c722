// The web edition in a real browser: Debian's Chromium, headless, driven by
// playwright-core (which never downloads a browser of its own), the page
// opened from file:// as a user opens it from the disk. Each test compares
// what the page shows and downloads with what the desktop's code gives for
// the same data: probit-batch, the binding built natively (session_driver)
// and the golden files.
//
// Environment: PROBIT_WEB_PAGE (the page), PROBIT_BATCH and
// PROBIT_SESSION_DRIVER (native programs), PROBIT_SOURCE_DIR; CHROMIUM
// names the browser when it is not chromium on the path.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, join } from "node:path";
import { pathToFileURL } from "node:url";
import { masked } from "./masked.mjs";

const root = process.env.PROBIT_SOURCE_DIR;
const pageUrl = pathToFileURL(process.env.PROBIT_WEB_PAGE).href;
const batch = process.env.PROBIT_BATCH;
const driver = process.env.PROBIT_SESSION_DRIVER;
const { chromium } = await import(pathToFileURL(join(root, "webpage/node_modules/playwright-core/index.mjs")).href);
const axeSource = readFileSync(join(root, "webpage/node_modules/axe-core/axe.min.js"), "utf8");
const examples = (...names) => names.map((name) => join(root, "examples", name));
const work = mkdtempSync(join(tmpdir(), "probit-web-test-"));

let browser;
before(async () => {
  const executablePath = process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
  // This machine's network is closed: Chromium's own background connections stay off.
  browser = await chromium.launch({
    executablePath,
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-gpu"],
  });
});
after(async () => {
  await browser?.close();
  rmSync(work, { recursive: true, force: true });
});

// A page of the edition, every request it makes recorded (and any to the
// network refused), with the console's errors kept.
async function openPage(options = {}) {
  const context = await browser.newContext({ acceptDownloads: true, viewport: { width: 1280, height: 720 }, ...options });
  const page = await context.newPage();
  page.requests = [];
  page.problems = [];
  page.on("request", (request) => page.requests.push(request.url()));
  await context.route("**/*", (route) => {
    const url = route.request().url();
    return url.startsWith("file:") || url.startsWith("data:") || url.startsWith("blob:") ? route.continue() : route.abort();
  });
  page.on("console", (message) => message.type() === "error" && page.problems.push(message.text()));
  page.on("pageerror", (error) => page.problems.push(error.message));
  await page.goto(pageUrl);
  await page.waitForSelector("body[data-ready=true]", { timeout: 10_000 });
  return page;
}

// The downloads that one action starts, by name, with their bytes.
async function downloadsOf(page, count, action) {
  const downloads = [];
  const done = new Promise((resolve) => {
    page.on("download", async function take(download) {
      downloads.push(download);
      if (downloads.length === count) {
        page.off("download", take);
        resolve();
      }
    });
  });
  await action();
  await done;
  const files = {};
  for (const download of downloads) files[download.suggestedFilename()] = readFileSync(await download.path());
  return files;
}

// probit-batch in a folder of its own on copies of the files, by their names.
function batchIn(folder, args, files) {
  const dir = join(work, folder);
  execFileSync("mkdir", ["-p", dir]);
  for (const file of files) copyFileSync(file, join(dir, basename(file)));
  let stdout = "";
  try {
    stdout = execFileSync(batch, [...args, ...files.map((file) => basename(file))], { cwd: dir, stdio: ["ignore", "pipe", "ignore"] });
  } catch (error) {
    stdout = error.stdout; // a refused file: status 1, its row kept
  }
  return { dir, stdout };
}

const text = (page, selector) => page.locator(selector).textContent();

// The records of a CSV file as objects by the header's names.
function csvObjects(bytes) {
  const [header, ...records] = bytes.toString().trimEnd().split("\r\n").map((line) =>
    line.match(/("([^"]|"")*"|[^,]*)(,|$)/g).slice(0, -1).map((f) => f.replace(/,$/, "").replace(/^"|"$/g, "").replace(/""/g, '"')));
  return records.map((record) => Object.fromEntries(header.map((name, i) => [name, record[i] ?? ""])));
}

// The binding built natively, given a script of requests: its answers (the
// requests' JSON, in order) and the files of each "files" line, by name.
function native(folder, lines) {
  const dir = join(work, folder);
  execFileSync("mkdir", ["-p", join(dir, "files")]);
  const out = execFileSync(driver, [root, join(dir, "files")], { cwd: dir, input: lines.join("\n") }).toString();
  const answers = out.split("\n").filter((line) => line && !line.startsWith("> ")).map((line) => JSON.parse(line));
  const file = (set, name) => readFileSync(join(dir, "files", `${set} ${name}`));
  return { answers, file };
}

// Files given to a picker, waiting until the page has read them.
async function pick(page, selector, files) {
  const before = Number((await page.locator("body").getAttribute("data-files-taken")) ?? 0);
  await page.setInputFiles(selector, files);
  await page.waitForFunction((count) => Number(document.body.dataset.filesTaken ?? 0) > count, before);
}

describe("the page from the disk", () => {
  test("opens from file:// and makes no request but for itself", async () => {
    const page = await openPage();
    await pick(page, "#data-file", examples("example.txt"));
    await page.click("#run");
    await page.click('[data-chart="mortality"]');
    await page.click("#tab-compare");
    await pick(page, "#compare-files", examples("example.txt", "resistant.txt"));
    const foreign = page.requests.filter((url) => url !== pageUrl && !url.startsWith("data:") && !url.startsWith("blob:"));
    assert.deepEqual(foreign, []);
    assert.deepEqual(page.problems, []);
    const policy = await page.locator('meta[http-equiv="Content-Security-Policy"]').getAttribute("content");
    assert.match(policy, /default-src 'none'/);
    assert.match(policy, /connect-src 'none'/);
    // The policy holds: a connection from the page is refused.
    const refused = await page.evaluate(() => fetch("http://127.0.0.1:9/").then(() => false, () => true));
    assert.ok(refused);
    await page.context().close();
  });

  test("is one file of at most 2 MB", () => {
    const size = readFileSync(process.env.PROBIT_WEB_PAGE).length;
    assert.ok(size <= 2e6, `${size} bytes`);
  });
});

describe("the analysis in the browser", () => {
  test("gives every golden file, from the cases read as files and typed", async () => {
    const page = await openPage();
    const cases = readdirSync(join(root, "tests/web/golden-cases")).sort();
    const goldenDir = join(root, "tests/data/golden");
    const goldens = readdirSync(goldenDir);
    const given = new Set();
    for (const name of cases) {
      const bytes = [...readFileSync(join(root, "tests/web/golden-cases", name))];
      const saves = await page.evaluate(
        ({ name, bytes }) => {
          const analysis = window.probitAnalysis;
          analysis.putFile(name, new Uint8Array(bytes));
          const read = analysis.call("read", name);
          analysis.call("run", "");
          analysis.call("save", "");
          const fromFile = analysis.files().map((f) => ({ name: f.name, bytes: [...f.bytes] }));
          analysis.call("edit", "");
          analysis.call("run", read.rows.map((row) => row.join("\x1f")).join("\x1e"));
          analysis.call("save", `${read.title}\x1f${name.replace(/\.txt$/, "")}`);
          return [...fromFile, ...analysis.files().map((f) => ({ name: f.name, bytes: [...f.bytes] }))];
        },
        { name, bytes },
      );
      for (const file of saves) {
        if (!goldens.includes(file.name)) continue;
        given.add(file.name);
        assert.equal(masked(file.name, file.bytes), masked(file.name, readFileSync(join(goldenDir, file.name))), file.name);
      }
    }
    assert.deepEqual([...given].sort(), goldens.sort());
    await page.context().close();
  });

  test("a file read and Run shows the desktop's results", async () => {
    const page = await openPage();
    const [file] = examples("twenty-doses.txt");
    await pick(page, "#data-file", file);
    assert.match(await text(page, "#message"), /Read twenty-doses\.txt/);
    assert.equal(await page.locator("#grid tbody tr").count(), 21);
    await page.click("#run");
    const { stdout } = batchIn("results", ["--no-files"], [file]);
    const summary = stdout.toString();
    const [, a, b] = summary.match(/y = (\S+) \+ (\S+) x/);
    assert.equal(await text(page, "#r-a"), a);
    assert.equal(await text(page, "#r-b"), b);
    assert.equal(await text(page, "#r-chi"), summary.match(/Chi-square = (\S+)/)[1]);
    assert.equal(await text(page, "#r-df"), summary.match(/with (\d+) df/)[1]);
    assert.equal(await text(page, "#r-g"), summary.match(/g = (\S+)/)[1]);
    assert.equal(await text(page, "#r-ld50"), summary.match(/LD50 = (\S+)/)[1]);
    assert.equal(await text(page, "#r-ld90"), summary.match(/LD90 = (\S+)/)[1]);
    const [, lower, upper] = summary.match(/LD50 = \S+ +\(95% fiducial limits (\S+) to (\S+)\)/);
    const ld50Row = page.locator("#levels-table tbody tr", { hasText: "LD50" });
    assert.deepEqual(await ld50Row.locator("td").allTextContents(), [summary.match(/LD50 = (\S+)/)[1], lower, upper]);
    // Any level, as probit-batch --ld gives it.
    await page.fill("#levels", "1, 25, 99.9");
    await page.press("#levels", "Enter");
    const levels = batchIn("levels", ["--no-files", "--ld", "1,25,99.9"], [file]).stdout.toString();
    for (const level of ["1", "25", "99.9"]) {
      const [, dose, low, high] = levels.match(new RegExp(`LD${level.replace(".", "\\.")} = (\\S+) +\\(95% fiducial limits (\\S+) to (\\S+)\\)`));
      assert.deepEqual(await page.locator("#levels-table tbody tr", { hasText: `LD${level}` }).locator("td").allTextContents(), [dose, low, high]);
    }
    // Every chart is drawn, with its numbers as a table.
    for (const chart of ["mortality", "probit", "probit5", "probit-mortality", "fl-logdose", "fl-probit", "next"]) {
      await page.click(`[data-chart="${chart}"]`);
      assert.ok((await page.locator("#main-chart svg path, #main-chart svg rect, #main-chart svg circle").count()) > 3, chart);
      assert.ok((await page.locator("#main-chart-numbers tbody tr").count()) > 0, chart);
    }
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });

  test('"Save output" downloads the desktop\'s files, for a data file and for typed data', async () => {
    const page = await openPage();
    const [file] = examples("example.txt");
    await pick(page, "#data-file", file);
    await page.click("#run");
    const saved = await downloadsOf(page, 4, () => page.click("#save"));
    const { dir } = batchIn("save", [], [file]);
    const names = readdirSync(dir).filter((name) => name !== "example.txt").sort();
    assert.deepEqual(Object.keys(saved).sort(), names);
    for (const name of names) assert.equal(masked(name, saved[name]), masked(name, readFileSync(join(dir, name))), name);
    assert.match(await text(page, "#save-message"), /File saved\. Congratulation!/);

    // Typed: the golden test's save of the example, by its description and name.
    await page.click("#clear");
    const golden = readFileSync(join(root, "tests/data/golden/example-data.txt"), "latin1").split("\r\n");
    // The data file begins with "Project: " and the description given.
    const title = JSON.parse(golden[0]).replace(/^Project: /, "");
    const rows = golden.slice(3).filter(Boolean).map((line) => line.split(","));
    for (let i = 0; i < rows.length; i++) {
      if (i > 5) await page.click("#add-row");
      for (let c = 0; c < 3; c++) await page.fill(`#grid input[data-row="${i}"][data-column="${c}"]`, rows[i][c]);
    }
    await page.click("#run");
    await page.fill("#save-title", title);
    await page.fill("#save-name", "example.txt");
    const typed = await downloadsOf(page, 5, () => page.click("#save"));
    for (const [name, bytes] of Object.entries(typed)) {
      assert.equal(masked(name, bytes), masked(name, readFileSync(join(root, "tests/data/golden", name))), name);
    }
    await page.context().close();
  });

  test("many files at once give probit-batch --summary's table, each refused file named", async () => {
    const page = await openPage();
    const files = [...examples("example.txt", "resistant.txt", "field.txt", "twenty-doses.txt"), join(root, "tests/data/more-dead.txt")];
    await page.click("#tab-batch");
    await pick(page, "#batch-files", files);
    assert.match(await text(page, "#batch-problems"), /Data file 'more-dead\.txt', line 7, row 2: more dead \(52\) than tested \(50\)\./);
    assert.equal(await page.locator("#batch-table tbody tr").count(), 5);
    const { summary } = { summary: batchIn("summary", ["--summary"], files).stdout };
    const downloaded = await downloadsOf(page, 1, () => page.click("#batch-save"));
    assert.deepEqual(downloaded["summary.csv"], Buffer.from(summary));
    await page.context().close();
  });

  test("compares three strains as the desktop window does", async () => {
    const page = await openPage();
    const files = examples("example.txt", "resistant.txt", "field.txt");
    await page.click("#tab-compare");
    await pick(page, "#compare-files", files);
    assert.equal(await page.locator("#compare-table tbody tr").count(), 3);
    assert.match(await text(page, "#compare-tests"), /Equality of all lines: LR = /);
    assert.ok((await page.locator("#compare-chart svg path").count()) >= 3);
    await page.fill("#compare-levels", "10, 50, 95");
    await page.selectOption("#compare-model", "1");
    await page.selectOption("#compare-fit", "1");
    await page.click("#compare-options button[type=submit]");
    await page.check('#compare-datasets input[type=radio] >> nth=1');
    await page.click("#compare-view-mortality");
    await page.fill("#compare-name", "strains");
    const saved = await downloadsOf(page, 2, () => page.click("#compare-save"));

    // The same requests to the binding built natively.
    const dir = join(work, "compare");
    execFileSync("mkdir", ["-p", join(dir, "files")]);
    const script = [
      ...files.map((file) => `put ${basename(file)} ${file.slice(root.length + 1)}`),
      `compare-add ${files.map((file) => basename(file)).join("|")}`,
      "compare-levels 10, 50, 95",
      "compare-fit 1|1",
      "compare-reference 1",
      "compare-save strains",
      "files",
    ].join("\n");
    execFileSync(driver, [root, join(dir, "files")], { cwd: dir, input: script });
    for (const name of ["strains.txt", "strains.csv"]) {
      assert.deepEqual(saved[name], readFileSync(join(dir, "files", `1 ${name}`)), name);
    }
    // Remove and undo, by the keyboard's buttons.
    await page.click('#compare-datasets button:text("Remove") >> nth=2');
    assert.equal(await page.locator("#compare-table tbody tr").count(), 2);
    await page.click("#compare-undo");
    assert.equal(await page.locator("#compare-table tbody tr").count(), 3);
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
  test("the conventions and a synergist's mark reach the table, the limits compared and the saves", async () => {
    const page = await openPage();
    const files = examples("example.txt", "resistant.txt", "resistant-pbo.txt");
    await page.click("#tab-compare");
    await pick(page, "#compare-files", files);
    const labels = (await page.locator("#compare-datasets tbody input:not([type=radio])").evaluateAll((inputs) => inputs.map((input) => input.value)));
    // Profile likelihood with the classic fit is refused, in the live region, and the box goes back.
    await page.selectOption("#compare-limits", "2");
    assert.match(await text(page, "#compare-message"), /no profile-likelihood limits/);
    assert.equal(await page.inputValue("#compare-limits"), "0");
    await page.selectOption("#compare-fit", "1");
    await page.click("#compare-options button[type=submit]");
    await page.selectOption("#compare-heterogeneity", { label: "always" });
    await page.selectOption("#compare-limits", { label: "profile likelihood" });
    await page.selectOption("#compare-measure", { label: "concentration (LC)" });
    assert.equal(await text(page, "label[for=compare-levels]"), "LC levels (%):");
    await page.selectOption(`#compare-datasets select[aria-label="Synergist: ${labels[2]}"]`, { label: `with synergist of '${labels[1]}'` });
    await page.selectOption("#compare-limits-of", { label: labels[2] });
    await page.fill("#compare-name", "conventions");
    const saved = await downloadsOf(page, 2, () => page.click("#compare-save"));

    // The same requests to the binding built natively.
    const { answers, file } = native("conventions", [
      ...files.map((path) => `put ${basename(path)} ${path.slice(root.length + 1)}`),
      `compare-add ${files.map((path) => basename(path)).join("|")}`,
      "compare-conventions 0|2",
      "compare-levels 50, 90",
      "compare-fit 0|1",
      "compare-conventions 1|0",
      "compare-conventions 1|2",
      "compare-measure 1",
      "compare-synergist 2|2",
      "compare-limits 2",
      "compare-save conventions",
      "files",
    ]);
    const state = answers.at(-2);
    const table = page.locator("#compare-table");
    assert.deepEqual(await table.locator("thead th").allTextContents(), ["Dataset", ...state.header]);
    const shown = await table.locator("tbody tr").evaluateAll((rows) => rows.map((row) => Array.from(row.cells, (cell) => cell.textContent)));
    assert.deepEqual(shown, state.rows.map((cells, i) => [state.names[i], ...cells.map((cell) => cell.text)]));
    assert.ok(state.header.includes("SR50") && state.header.includes("LC50 95% limits"));
    assert.match(state.names[2], / \(with synergist\)$/);
    assert.equal(await text(page, "#compare-limits-compared"), state.limitsCompared);
    assert.ok(state.limitsCompared.startsWith(`Limits of '${labels[2]}' by each method`));
    assert.match(await page.locator("#compare-chart svg").textContent(), /log10\(concentration\)/);
    for (const name of ["conventions.txt", "conventions.csv"]) assert.deepEqual(saved[name], file(1, name), name);

    // The saves state the conventions; the synergism ratio is probit-batch's
    // for the same pair named by file, and the ratio of the two LC50s.
    const report = saved["conventions.txt"].toString();
    for (const line of ["Apply the heterogeneity factor: always", "Limits: 95 % by profile likelihood", "Measure: concentration (LC)", "the synergist makes the insecticide 3.2 times as toxic"]) {
      assert.ok(report.includes(line), line);
    }
    const csv = csvObjects(saved["conventions.csv"]);
    assert.deepEqual([...new Set(csv.map((row) => `${row.heterogeneity} ${row.limits} ${row.measure}`))], ["always profile concentration"]);
    const at50 = (label) => csv.find((row) => row.dataset === label && row.level === "50");
    const withPbo = at50(labels[2]);
    assert.equal(withPbo.without_synergist, labels[1]);
    const sr50 = Number(withPbo.sr);
    assert.ok(Math.abs(sr50 - Number(at50(labels[1]).ld) / Number(withPbo.ld)) < 1e-12 * sr50);
    const { stdout } = batchIn("conventions-batch", ["--compare", "example.txt", "--synergist", "resistant.txt=resistant-pbo.txt", "--heterogeneity", "always", "--fit", "ml", "--limits", "profile", "--measure", "concentration", "--summary"], files);
    const batchRow = csvObjects(stdout).find((row) => row.file === "resistant-pbo.txt");
    assert.deepEqual([withPbo.sr, withPbo.sr_lower, withPbo.sr_upper], [batchRow.sr50, batchRow.sr50_lower, batchRow.sr50_upper]);
    await page.evaluate(axeSource);
    const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ["violations"] }));
    assert.deepEqual(result.violations.filter((v) => v.impact === "serious" || v.impact === "critical").map((v) => v.id), []);
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
});

describe("tables of a season", () => {
  const tables = (...names) => names.map((name) => join(root, "tests/data/tables", name));
  // A table read through the column dialog as proposed, and its datasets added.
  async function addTable(page, file, change = async () => {}) {
    await pick(page, "#compare-table-file", [file]);
    await page.waitForSelector("#table-dialog[open]");
    await change();
    await page.click("#table-read");
  }

  test("a workbook read in the page gives the datasets the desktop reads from the same table as CSV", async () => {
    const page = await openPage();
    await page.click("#tab-compare");
    const script = (name) =>
      [`put ${name} tests/data/tables/season.csv`, `table-open ${name}`, "table-read", "compare-add-table", "compare"].join("\n");
    const dir = join(work, "tables");
    execFileSync("mkdir", ["-p", join(dir, "files")]);
    const native = execFileSync(driver, [root, join(dir, "files")], { cwd: dir, input: script("season.csv") }).toString();
    const nativeTests = JSON.parse(native.trim().split("\n").pop()).tests;
    for (const [file, where] of [
      ["season.xlsx", "season.xlsx, sheet 'Season', header in row 1"],
      ["season.ods", "season.ods, sheet 'Season', header in row 1"],
      ["merged-header.xlsx", "merged-header.xlsx, sheet 'Season', header in row 2 and 3"],
      ["percent.ods", "percent.ods, sheet 'Season', header in row 1"],
      ["season.csv", "season.csv (CSV, UTF-8), header in row 1"],
    ]) {
      await addTable(page, tables(file)[0], async () => assert.equal(await text(page, "#table-where"), where));
      assert.equal(await page.locator("#compare-table tbody tr").count(), 2, file);
      assert.equal(await text(page, "#compare-tests"), nativeTests, file);
      await page.click("#compare-remove-all");
    }
    // A formula saved without its value is named, as the desktop names it.
    await addTable(page, tables("formula-no-value.xlsx")[0]);
    assert.match(await text(page, "#compare-message"), /row 10, column F \(Dead\): a formula whose value the file does not hold/);
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });

  test("the column dialog maps the columns by the keyboard and says why they cannot be read", async () => {
    const page = await openPage();
    await page.click("#tab-compare");
    await pick(page, "#compare-table-file", tables("season.csv"));
    await page.waitForSelector("#table-dialog[open]");
    assert.equal(await page.locator("#table-preview tbody tr").count(), 8);
    assert.equal(await page.locator("#table-sheet-field").isHidden(), true);
    await page.selectOption("#table-role-5", "-1"); // Number dead: (none)
    assert.equal(await text(page, "#table-problem"), "No column is the number dead (or the percent mortality).");
    assert.equal(await page.locator("#table-read").isDisabled(), true);
    await page.focus("#table-role-5");
    await page.keyboard.press("End"); // the last column, F (Dead)
    assert.equal(await page.locator("#table-read").isDisabled(), false);
    await page.selectOption("#table-replicates", "1");
    await page.evaluate(axeSource);
    const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ["violations"] }));
    assert.deepEqual(result.violations.filter((v) => v.impact === "serious" || v.impact === "critical").map((v) => v.id), []);
    await page.click("#table-read");
    // The batches pooled: Lab's two of 0.25 are one row.
    assert.equal(await page.locator("#compare-table tbody tr >> nth=0 >> td >> nth=0").textContent(), "4");
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });

  test("more datasets than fit are chosen from a list; bad rows are named", async () => {
    const page = await openPage();
    await page.click("#tab-compare");
    let csv = "Strain,Dose,N,Dead\n";
    for (let i = 1; i <= 25; i++) csv += `S${i},0,20,0\nS${i},1,20,${3 + (i % 5)}\nS${i},2,20,${9 + (i % 4)}\nS${i},4,20,${15 + (i % 3)}\n`;
    const many = join(work, "many.csv");
    writeFileSync(many, csv);
    await addTable(page, many);
    await page.waitForSelector("#table-choose[open]");
    assert.match(await text(page, "#table-choose-prompt"), /^The table holds 25 datasets; the comparison takes 20 more/);
    for (const i of [0, 4, 24]) await page.check(`#table-choose-${i}`);
    assert.equal(await text(page, "#table-choose-count"), "3 of at most 20 chosen");
    await page.click("#table-choose-add");
    assert.equal(await page.locator("#compare-table tbody tr").count(), 3);
    await addTable(page, tables("bad-cells.csv")[0]);
    assert.match(await text(page, "#compare-message"), /row 10, column C \(Conc \(mg\/L\)\): '1x' is not a number/);
    await page.context().close();
  });

  test('"Save as workbook..." gives the desktop\'s sheets, and a dataset exports as the desktop\'s data file', async () => {
    const page = await openPage();
    await page.click("#tab-compare");
    await addTable(page, examples("season.csv")[0]);
    await page.check("#compare-workbook-csv");
    const saved = await downloadsOf(page, 6, () => page.click("#compare-workbook"));
    const exported = await downloadsOf(page, 1, () => page.click('#compare-datasets button:text("Export as data file") >> nth=1'));
    const dir = join(work, "workbook");
    execFileSync("mkdir", ["-p", join(dir, "files")]);
    const script = ["put season.csv examples/season.csv", "table-open season.csv", "table-read", "compare-add-table",
      "compare-workbook comparison.xlsx|1", "files", "compare-export 1|Busia - Deltamethrin.txt", "files"].join("\n");
    execFileSync(driver, [root, join(dir, "files")], { cwd: dir, input: script });
    const sheets = ["lines", "lethal-doses", "ratios", "tests", "data"];
    for (const sheet of sheets) {
      const name = `comparison-${sheet}.csv`;
      assert.deepEqual(saved[name], readFileSync(join(dir, "files", `1 ${name}`)), name);
    }
    assert.deepEqual(exported["Busia - Deltamethrin.txt"], readFileSync(join(dir, "files", "2 Busia - Deltamethrin.txt")));
    // The workbook holds each sheet's cells as its CSV file: numbers as numbers.
    const XLSX = (await import(pathToFileURL(join(root, "webpage/node_modules/@e965/xlsx/xlsx.mjs")).href));
    const book = XLSX.read(saved["comparison.xlsx"], { type: "buffer" });
    assert.deepEqual(book.SheetNames, ["Lines", "Lethal doses", "Ratios", "Tests", "Data"]);
    book.SheetNames.forEach((sheetName, i) => {
      const rows = XLSX.utils.sheet_to_json(book.Sheets[sheetName], { header: 1, raw: true, defval: "" });
      const csvRows = saved[`comparison-${sheets[i]}.csv`].toString().trimEnd().split("\r\n");
      assert.equal(rows.length, csvRows.length, sheetName);
      rows.forEach((row, r) => {
        const fields = csvRows[r].match(/("([^"]|"")*"|[^,]*)(,|$)/g).slice(0, -1).map((f) => f.replace(/,$/, "").replace(/^"|"$/g, "").replace(/""/g, '"'));
        row.forEach((cell, c) => {
          if (typeof cell === "number") assert.equal(Number(cell.toPrecision(15)), Number(fields[c]), `${sheetName} ${r} ${c}`);
          else assert.equal(String(cell), fields[c] ?? "", `${sheetName} ${r} ${c}`);
        });
      });
    });
    assert.ok(typeof XLSX.utils.sheet_to_json(book.Sheets["Lines"], { header: 1 })[1][8] === "number");
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
});

describe("single-dose tests", () => {
  test("are judged, drawn and saved as the desktop and probit-batch do, each fault named", async () => {
    const page = await openPage();
    const tests = examples("diagnostic-tests.csv");
    await page.click("#tab-diagnostic");
    await pick(page, "#diagnostic-file", tests);
    assert.equal(await page.locator("#diagnostic-table tbody tr").count(), 9);
    const busia = await page.locator("#diagnostic-table tbody tr").nth(2).locator("th, td").allTextContents();
    assert.deepEqual(busia.slice(0, 11), ["Busia", "deltamethrin", "0.05 %", "100", "70", "6.0 (3/50)", "Yes, Abbott (from 5 % up to 20 %)", "68.1 (56.9 to 76.8)", "Confirmed resistance", "Moderate intensity", "PBO 4 %: partly restored"]);
    // The figure: a marker for each test and the synergist's arm, the thresholds, the text alternative.
    assert.equal(await page.locator("#diagnostic-chart svg circle").count(), 10 + 4);
    assert.match(await page.locator("#diagnostic-chart svg desc").textContent(), /Busia, deltamethrin 0\.05 %: 68\.1 % \(56\.9 to 76\.8\), Confirmed resistance\./);
    const saved = await downloadsOf(page, 2, () => page.click("#diagnostic-save"));
    assert.deepEqual(saved["diagnostic-tests.csv"], Buffer.from(batchIn("diagnostic", ["--summary", "--diagnostic"], tests).stdout));
    assert.deepEqual(saved["diagnostic-tests.txt"], readFileSync(join(root, "tests/data/diagnostic/example-report.txt")));
    const svg = await downloadsOf(page, 1, () => page.click("#diagnostic-svg"));
    assert.match(svg["diagnostic-figure.svg"].toString(), /^<\?xml[^]*<svg[^]*Mortality at the diagnostic dose/);
    // The CDC's scheme: the same tests by its rules.
    await page.selectOption("#diagnostic-scheme", "1");
    assert.match(await text(page, "#diagnostic-scheme-text"), /^Scheme: CDC bottle bioassay/);
    const cdc = await downloadsOf(page, 2, () => page.click("#diagnostic-save"));
    assert.deepEqual(cdc["diagnostic-tests.csv"], Buffer.from(batchIn("diagnostic-cdc", ["--summary", "--scheme", "cdc", "--diagnostic"], tests).stdout));
    // A test with a fault is named by row and column; the others stay.
    const bad = join(work, "bad-tests.csv");
    writeFileSync(bad, "population,insecticide,dose,kind,exposed,dead\nA,DDT,4 %,treated,25,26\nA,DDT,4 %,control,25,0\n");
    await pick(page, "#diagnostic-file", [bad]);
    assert.match(await text(page, "#diagnostic-message"), /Row 2, column dead: more dead \(26\) than exposed \(25\)\./);
    assert.equal(await page.locator("#diagnostic-table tbody tr").count(), 9);
    // A file over the reader's limit is refused by its name.
    const large = join(work, "large-tests.csv");
    writeFileSync(large, Buffer.alloc(4 * 1024 * 1024 + 10, "a"));
    await pick(page, "#diagnostic-file", [large]);
    assert.match(await text(page, "#diagnostic-message"), /large-tests\.csv': it is larger than 4 MB/);
    // The same tests from a workbook read in the page, a bad cell named by sheet, row and column.
    for (const name of ["diagnostic-tests.xlsx", "diagnostic-tests.ods"]) {
      await page.click("#diagnostic-clear");
      await pick(page, "#diagnostic-file", [join(root, "tests/data/tables", name)]);
      assert.equal(await page.locator("#diagnostic-table tbody tr").count(), 9, name);
      const again = await downloadsOf(page, 2, () => page.click("#diagnostic-save"));
      assert.deepEqual(again["diagnostic-tests.csv"], cdc["diagnostic-tests.csv"], name);
    }
    await pick(page, "#diagnostic-file", [join(root, "tests/data/tables/diagnostic-bad-cells.xlsx")]);
    assert.match(await text(page, "#diagnostic-message"), /Sheet 'Season', row 4, column F \(dead\): more dead \(26\) than exposed \(25\)\.\s+Sheet 'Season', row 5, column F \(dead\): a formula whose value the file does not hold/);
    await page.evaluate(axeSource);
    const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ["violations"] }));
    assert.deepEqual(result.violations.filter((v) => v.impact === "serious" || v.impact === "critical").map((v) => v.id), []);
    assert.deepEqual(page.problems, []);
    await page.context().close();
    for (const viewport of [{ width: 360, height: 740 }, { width: 1280, height: 720 }]) {
      const narrow = await openPage({ viewport });
      await narrow.click("#tab-diagnostic");
      await pick(narrow, "#diagnostic-file", tests);
      const overflow = await narrow.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
      assert.ok(overflow <= 0, `${viewport.width} px: ${overflow} px too wide`);
      await narrow.context().close();
    }
  });
  test("the discriminating dose follows the boxes of the conventions and the measure, on a phone's screen", async () => {
    const page = await openPage({ viewport: { width: 360, height: 740 } });
    await page.click("#example");
    await page.click("#run");
    await page.click("#tab-diagnostic");
    // The main data's Run by the first choices: 2 x LD99 worked from its line,
    // at the probit of 99 % to four decimals, as the classic fit takes it.
    await page.click("#dose-main-run");
    const dose = await text(page, "#dose-text");
    assert.match(dose, /^Reference: the main window's last Run\n/);
    const [, a, b] = dose.match(/y = (\S+) \+ (\S+) x/);
    const expected = 2 * 10 ** ((7.3263 - Number(a)) / Number(b));
    const [, shown] = (await text(page, "#dose-message")).match(/^Discriminating dose = 2 x LD99 = (\S+) /);
    assert.ok(Math.abs(Number(shown) - expected) < 1e-9 * expected, `${shown} against ${expected}`);
    // A data file by the other conventions, in the words of the measure, as probit-batch gives it.
    await page.selectOption("#dose-fit", { label: "maximum likelihood" });
    await page.selectOption("#dose-heterogeneity", { label: "always" });
    await page.selectOption("#dose-limits", { label: "profile likelihood" });
    await page.selectOption("#dose-measure", { label: "time (LT)" });
    assert.equal(await text(page, "label[for=dose-level]"), "LT level (%):");
    const fumigant = examples("fumigant.txt");
    await pick(page, "#dose-file", fumigant);
    const batchLines = batchIn("dose", ["--fit", "ml", "--heterogeneity", "always", "--limits", "profile", "--measure", "time", "--diagnostic-dose"], fumigant).stdout.toString().split("\n");
    assert.equal(await text(page, "#dose-message"), batchLines.find((line) => line.trim().startsWith("Discriminating time")).trim());
    for (const line of ["Apply the heterogeneity factor: always", "Limits: 95 % by profile likelihood", "Measure: time (LT)"]) {
      assert.ok((await text(page, "#dose-text")).includes(line), line);
    }
    // Two levels are refused in the measure's words as soon as the box is
    // left: no text is left that the boxes no longer give.
    await page.fill("#dose-level", "90, 99");
    await page.click("#dose-main-run");
    assert.equal(await text(page, "#dose-message"), "Give one level of LT, such as 99.");
    assert.ok(await page.locator("#dose-message.error").count());
    assert.equal(await text(page, "#dose-text"), "");
    // A level of one, on Enter, gives the dose again from the same file, by the boxes as they are.
    await page.fill("#dose-level", "95");
    await page.press("#dose-level", "Enter");
    assert.match(await text(page, "#dose-text"), /^Reference: fumigant\.txt/);
    const at95 = batchIn("dose95", ["--fit", "ml", "--heterogeneity", "always", "--limits", "profile", "--measure", "time", "--ld", "95", "--diagnostic-dose"], fumigant).stdout.toString().split("\n");
    assert.equal(await text(page, "#dose-message"), at95.find((line) => line.trim().startsWith("Discriminating time")).trim());
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
    assert.ok(overflow <= 0, `${overflow} px too wide`);
    await page.evaluate(axeSource);
    const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ["violations"] }));
    assert.deepEqual(result.violations.filter((v) => v.impact === "serious" || v.impact === "critical").map((v) => v.id), []);
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
  test("the discriminating dose of a workbook's dataset, chosen from a list, is probit-batch's of the same table", async () => {
    const page = await openPage();
    await page.click("#tab-diagnostic");
    await pick(page, "#dose-file", examples("fumigant.txt"));
    const before = await text(page, "#dose-text");
    // Through the column dialog as proposed, then a list of exactly one to choose; Cancel keeps the dose shown.
    const readWorkbook = async () => {
      await pick(page, "#dose-file", examples("season.xlsx"));
      await page.waitForSelector("#table-dialog[open]");
      await page.click("#table-read");
      await page.waitForSelector("#table-choose[open]");
    };
    await readWorkbook();
    assert.equal(await text(page, "#table-choose-heading"), "Discriminating dose");
    assert.equal(await text(page, "#table-choose-prompt"), "The table holds 4 datasets. Choose the one to take the discriminating dose from.");
    assert.equal(await page.locator("#table-choose-add").isDisabled(), true);
    await page.click("#table-choose-cancel");
    assert.equal(await text(page, "#dose-text"), before);
    await readWorkbook();
    await page.check("#table-choose-1");
    await page.check("#table-choose-3");
    assert.equal(await text(page, "#table-choose-count"), "1 of at most 1 chosen");
    await page.evaluate(axeSource);
    const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ["violations"] }));
    assert.deepEqual(result.violations.filter((v) => v.impact === "serious" || v.impact === "critical").map((v) => v.id), []);
    await page.click("#table-choose-add");
    const label = "Tororo / Deltamethrin";
    const batchLines = batchIn("table-dose", ["--diagnostic-dose", label, "--table"], examples("season.csv")).stdout.toString().split("\n");
    const batchDose = batchLines.find((line) => line.trim().startsWith("Discriminating dose")).trim();
    assert.equal(await text(page, "#dose-message"), batchDose);
    assert.match(await text(page, "#dose-text"), new RegExp(`^Reference: '${label}' of the table season\\.xlsx\n`));
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
});

describe("bad input", () => {
  test("a file that is not text, and one over the reader's limit, are refused by name", async () => {
    const page = await openPage();
    const png = join(work, "picture.png");
    writeFileSync(png, Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 0x49, 0x48, 0x44, 0x52]));
    await pick(page, "#data-file", png);
    // As the desktop's reader says it: a head of three fields, then a dose that is no number.
    assert.equal(await text(page, "#message"), "Data file not read: Data file 'picture.png', line 4: dose 'IHDR' of row 0 is not a number.");
    const large = join(work, "large.txt");
    writeFileSync(large, Buffer.alloc(5 * 1024 * 1024, "1,"));
    await pick(page, "#data-file", large);
    assert.match(await text(page, "#message"), /^Data file not read: .*'large\.txt'.*4 MB/);
    // Nothing was lost: the page still reads and Runs a good file.
    await pick(page, "#data-file", examples("example.txt"));
    await page.click("#run");
    assert.equal(await text(page, "#r-ld50"), "4.84549279679758");
    await page.context().close();
  });

  test("a bad cell is named as the desktop names it, with the focus on it", async () => {
    const page = await openPage();
    await page.click("#example");
    await page.fill('#grid input[data-row="2"][data-column="2"]', "12abc");
    await page.click("#run");
    assert.equal(await text(page, "#message"), "Row 2: r '12abc' is not a number.");
    const focused = await page.evaluate(() => [document.activeElement.dataset.row, document.activeElement.dataset.column, document.activeElement.getAttribute("aria-invalid")]);
    assert.deepEqual(focused, ["2", "2", "true"]);
    await page.fill('#grid input[data-row="2"][data-column="2"]', "52");
    await page.press('#grid input[data-row="2"][data-column="2"]', "Enter");
    assert.equal(await text(page, "#message"), "Row 2: more dead (52) than tested (48).");
    await page.context().close();
  });

  test("a failure inside the compiled code is reported and the page goes on with its last state", async () => {
    const page = await openPage();
    await pick(page, "#data-file", examples("example.txt"));
    await page.click("#run");
    await page.evaluate(() => {
      window.messages = [];
      new MutationObserver(() => window.messages.push(document.getElementById("message").textContent)).observe(
        document.getElementById("message"),
        { childList: true, characterData: true, subtree: true },
      );
      window.probitAnalysis.module._probit_call = () => {
        throw new WebAssembly.RuntimeError("unreachable");
      };
    });
    await page.click('[data-chart="mortality"]');
    await page.evaluate(() => window.probitAnalysis.restarted());
    assert.match((await page.evaluate(() => window.messages)).join("\n"), /The analysis failed inside \(unreachable\)/);
    assert.match(await text(page, "#message"), /started again/);
    // The file's rows are still those Run analyses, and the results still the same.
    await page.click("#run");
    assert.equal(await text(page, "#r-ld50"), "4.84549279679758");
    const saved = await downloadsOf(page, 4, () => page.click("#save"));
    assert.ok(saved["example-0_output.txt"].length > 1000);
    await page.context().close();
  });
});

describe("every user", () => {
  test("the keyboard alone reads the example, Runs it and saves, with a visible focus and no trap", async () => {
    const page = await openPage();
    const seen = [];
    // Tab through the whole page: every stop has a visible focus, and Tab
    // leaves the page at its end (no trap).
    for (let i = 0; i < 120; i++) {
      await page.keyboard.press("Tab");
      const stop = await page.evaluate(() => {
        const e = document.activeElement;
        if (!e || e === document.body) return null;
        // A file picker is seen as its label, which carries the focus ring.
        const shown = e.classList.contains("visually-hidden") ? document.querySelector(`label[for="${e.id}"]`) : e;
        const style = getComputedStyle(shown);
        return { id: e.id || e.getAttribute("aria-label") || e.textContent.trim().slice(0, 30), outline: style.outlineStyle !== "none" && parseFloat(style.outlineWidth) >= 2 };
      });
      if (!stop) break;
      seen.push(stop);
    }
    assert.ok(seen.length > 20 && seen.length < 120, `${seen.length} stops`);
    assert.deepEqual(seen.filter((stop) => !stop.outline), []);
    for (const id of ["tab-analysis", "example", "run", "print"]) assert.ok(seen.some((stop) => stop.id === id), id);

    // The built-in example, Run, from the keyboard.
    await page.focus("#example");
    await page.keyboard.press("Enter");
    await page.focus("#run");
    await page.keyboard.press("Space");
    assert.equal(await text(page, "#r-ld50"), "4.84549279679758");
    assert.match(await text(page, "#message"), /Run completed/);
    assert.equal(await page.locator("#message").getAttribute("role"), "status");
    // The parts of the page by the arrow keys of its tabs.
    await page.focus("#tab-analysis");
    await page.keyboard.press("ArrowRight");
    assert.equal(await page.evaluate(() => document.activeElement.id), "tab-batch");
    assert.ok(await page.locator("#panel-batch").isVisible());
    await page.keyboard.press("ArrowRight");
    assert.ok(await page.locator("#panel-compare").isVisible());
    await page.context().close();
  });

  test("axe-core finds no serious or critical violation", async () => {
    const page = await openPage();
    await page.evaluate(axeSource);
    const check = async (where) => {
      const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ["violations"] }));
      const bad = result.violations.filter((v) => v.impact === "serious" || v.impact === "critical");
      assert.deepEqual(bad.map((v) => `${where}: ${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`), []);
    };
    await check("start");
    await page.click("#example");
    await page.click("#run");
    await page.click('[data-chart="fl-probit"]');
    await check("after Run");
    await page.click("#tab-batch");
    await pick(page, "#batch-files", examples("example.txt", "resistant.txt"));
    await check("many files");
    await page.click("#tab-compare");
    await pick(page, "#compare-files", examples("example.txt", "resistant.txt", "field.txt"));
    await check("compare strains");
    await page.context().close();
  });

  test("a file dropped on the page is read, and the results print without buttons", async () => {
    const page = await openPage();
    const bytes = [...readFileSync(examples("example.txt")[0])];
    const before = Number((await page.locator("body").getAttribute("data-files-taken")) ?? 0);
    await page.evaluate((bytes) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(bytes)], "example.txt", { type: "text/plain" }));
      document.getElementById("results-card").dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, bytes);
    await page.waitForFunction((count) => Number(document.body.dataset.filesTaken ?? 0) > count, before);
    assert.match(await text(page, "#message"), /^Read example\.txt/);
    await page.click("#run");
    await page.emulateMedia({ media: "print" });
    assert.equal(await page.locator("button:visible, input[type=file]:visible, .tabs:visible").count(), 0);
    assert.ok(await page.locator("#results").isVisible());
    assert.ok(await page.locator("#main-chart svg").isVisible());
    await page.context().close();
  });

  test("fits a phone's 360 pixels and a 1280-pixel screen at 200 % zoom", async () => {
    for (const viewport of [{ width: 360, height: 740 }, { width: 640, height: 360 }]) {
      const page = await openPage({ viewport });
      await page.click("#example");
      await page.click("#run");
      for (const tab of ["#tab-analysis", "#tab-batch", "#tab-compare"]) {
        await page.click(tab);
        if (tab === "#tab-compare") await pick(page, "#compare-files", examples("example.txt", "resistant.txt"));
        if (tab === "#tab-compare") {
          await pick(page, "#compare-table-file", examples("season.csv"));
          const dialog = await page.evaluate(() => {
            const d = document.getElementById("table-dialog");
            return d.open && d.scrollWidth <= d.clientWidth + 1 && d.getBoundingClientRect().right <= window.innerWidth;
          });
          assert.ok(dialog, `${viewport.width} px: the column dialog is wider than the screen`);
          await page.click("#table-cancel");
        }
        const overflow = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
        assert.ok(overflow <= 0, `${viewport.width} px, ${tab}: ${overflow} px too wide`);
      }
      await page.context().close();
    }
  });
});
