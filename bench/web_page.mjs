// The web edition's speed in this machine's headless Chromium, each figure
// beside a floor measured in the same run:
//   - opening the page until it can be used, against an empty page of the
//     same size (the same bytes, its scripts made inert text);
//   - a Run of a 20-dose file in the page, the compiled analysis alone and
//     with the page showing every result and chart, against the native
//     binding (session_driver) doing the same request;
//   - a comparison of 20 strains of 20 doses (reading, Runs, table, tests,
//     chart), in the page and natively;
//   - the memory the page holds after all of it, against the empty page's.
// Usage: node bench/web_page.mjs PAGE SESSION-DRIVER [ROUNDS]
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const root = join(dirname(fileURLToPath(import.meta.url)), "..");
const [pagePath, driver, roundsText] = process.argv.slice(2);
const rounds = Number(roundsText ?? 15);
const { chromium } = await import(pathToFileURL(join(root, "webpage/node_modules/playwright-core/index.mjs")).href);
const work = mkdtempSync(join(tmpdir(), "probit-web-bench-"));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(value < 10 ? 2 : 1)} ms`;

// The floor page: the same bytes, nothing run.
const html = readFileSync(pagePath, "utf8");
const floorPath = join(work, "floor.html");
writeFileSync(floorPath, html.replaceAll("<script>", '<script type="text/plain">'));

// Twenty strains of 20 doses: the 20-dose example, its doses scaled and its
// deaths shifted a little for each, so that no two are the same data.
const twenty = readFileSync(join(root, "examples/twenty-doses.txt"), "latin1").split(/\r?\n/);
const strains = [];
for (let k = 0; k < 20; k++) {
  const lines = twenty.map((line, i) => {
    if (i === 0) return `"Strain ${k + 1}"`;
    const fields = line.split(",");
    if (i < 3 || fields.length !== 3) return line;
    const [dose, n, r] = fields.map(Number);
    const dead = Math.min(n, Math.max(0, r + ((k + i) % 3) - 1));
    return `${dose * (1 + k / 10)},${n},${i === 3 ? r : dead}`;
  });
  const name = `strain-${k + 1}.txt`;
  writeFileSync(join(work, name), lines.join("\n"));
  strains.push(name);
}

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"]).toString().trim(),
  args: ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-gpu"],
});

// Chromium's own count of the page's JavaScript heap, after a collection.
async function metricsOf(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("HeapProfiler.collectGarbage");
  await cdp.send("Performance.enable");
  const { metrics } = await cdp.send("Performance.getMetrics");
  return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
}

async function open(url, ready) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(ready);
  return page;
}

const load = { page: [], floor: [] };
const run = { analysis: [], page: [] };
const compare = { analysis: [], page: [] };
let memory = {};
for (let round = 0; round < rounds; round++) {
  // Opening: the page until it can be used; the floor until its document is loaded.
  const floor = await open(pathToFileURL(floorPath).href, () => document.readyState === "complete");
  load.floor.push(await floor.evaluate(() => performance.getEntriesByType("navigation")[0].loadEventEnd));
  const floorMetrics = await metricsOf(floor);
  await floor.context().close();

  const page = await open(pathToFileURL(pagePath).href, () => document.body.dataset.ready === "true");
  load.page.push(Number(await page.locator("body").getAttribute("data-ready-at")));

  const files = Object.fromEntries([...strains, "twenty-doses.txt"].map((name) => [name, [...readFileSync(join(name.startsWith("strain") ? work : join(root, "examples"), name))]]));
  const times = await page.evaluate((files) => {
    const analysis = window.probitAnalysis;
    for (const [name, bytes] of Object.entries(files)) analysis.putFile(name, new Uint8Array(bytes));
    analysis.call("read", "twenty-doses.txt");
    analysis.call("run", "");
    // The compiled analysis alone: the request and its answer parsed.
    const t0 = performance.now();
    for (let i = 0; i < 50; i++) analysis.call("run", "");
    const alone = (performance.now() - t0) / 50;
    // The page's Run: the request, every result, table and chart shown.
    const t1 = performance.now();
    for (let i = 0; i < 20; i++) document.getElementById("run").click();
    const shown = (performance.now() - t1) / 20;
    const names = Object.keys(files).filter((name) => name.startsWith("strain")).join("\x1f");
    const t2 = performance.now();
    analysis.call("compare-add", names);
    const compareAlone = performance.now() - t2;
    analysis.call("compare-remove", "-1");
    return { alone, shown, compareAlone, names };
  }, files);
  run.analysis.push(times.alone);
  run.page.push(times.shown);
  compare.analysis.push(times.compareAlone);
  // The comparison as a user makes it: the files picked, then the table, the tests and the chart shown.
  await page.click("#tab-compare");
  const before = Number((await page.locator("body").getAttribute("data-files-taken")) ?? 0);
  const t = Date.now();
  await page.setInputFiles("#compare-files", strains.map((name) => join(work, name)));
  await page.waitForFunction((count) => Number(document.body.dataset.filesTaken ?? 0) > count, before);
  compare.page.push(Date.now() - t);
  const metrics = await metricsOf(page);
  const wasm = await page.evaluate(() => window.probitAnalysis.module.HEAPU8.length);
  memory = {
    pageHeap: metrics.JSHeapTotalSize ?? 0,
    wasm,
    floorHeap: floorMetrics.JSHeapTotalSize ?? 0,
  };
  await page.context().close();
}
await browser.close();

// The native binding doing the same requests: 1001 Runs against 1, and the
// comparison against reading the files alone. Its files are named from the
// root folder.
const nativeFolder = join(work, "native");
mkdirSync(nativeFolder);
function driverTime(script) {
  const start = process.hrtime.bigint();
  execFileSync(driver, ["/", work], { cwd: nativeFolder, input: script, stdio: ["pipe", "ignore", "ignore"] });
  return Number(process.hrtime.bigint() - start) / 1e6;
}
const put = `put twenty-doses.txt ${join(root, "examples/twenty-doses.txt").slice(1)}\nread twenty-doses.txt\nrun\n`;
const puts = strains.map((name) => `put ${name} ${join(work, name).slice(1)}`).join("\n") + "\n";
const nativeRun = [];
const nativeCompare = [];
for (let round = 0; round < Math.min(rounds, 7); round++) {
  nativeRun.push((driverTime(put + "run\n".repeat(1000)) - driverTime(put)) / 1000);
  nativeCompare.push(driverTime(`${puts}compare-add ${strains.join("|")}\n`) - driverTime(puts));
}
rmSync(work, { recursive: true, force: true });

const mb = (bytes) => `${(bytes / 1048576).toFixed(1)} MB`;
console.log(`page: ${(html.length / 1e6).toFixed(2)} MB; medians of ${rounds} rounds`);
console.log(`open until usable        ${ms(median(load.page))}   floor (the same bytes, nothing run) ${ms(median(load.floor))}   ratio ${(median(load.page) / median(load.floor)).toFixed(2)}`);
console.log(`Run of 20 doses          analysis ${ms(median(run.analysis))}, shown in the page ${ms(median(run.page))}   native ${ms(median(nativeRun))}   ratio ${(median(run.analysis) / median(nativeRun)).toFixed(1)} / ${(median(run.page) / median(nativeRun)).toFixed(1)}`);
console.log(`20 strains of 20 doses   analysis ${ms(median(compare.analysis))}, picked and shown ${ms(median(compare.page))}   native ${ms(median(nativeCompare))}   ratio ${(median(compare.analysis) / median(nativeCompare)).toFixed(1)}`);
console.log(`memory                   JavaScript heap ${mb(memory.pageHeap)} + WebAssembly ${mb(memory.wasm)}   floor's heap ${mb(memory.floorHeap)}`);
