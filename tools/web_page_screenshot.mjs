// The picture of the web edition in the README: the page after a Run of the
// built-in example, drawn by Debian's Chromium, headless.
//   node tools/web_page_screenshot.mjs docs/web-page.png
import { execFileSync } from "node:child_process";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const root = join(dirname(fileURLToPath(import.meta.url)), "..");
const { chromium } = await import(pathToFileURL(join(root, "webpage/node_modules/playwright-core/index.mjs")).href);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"]).toString().trim(),
  args: ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-gpu"],
});
const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
await page.goto(pathToFileURL(join(root, "build/web/probit-analysis.html")).href);
await page.waitForSelector("body[data-ready=true]");
await page.click("#example");
await page.click("#run");
await page.click('[data-chart="fl-logdose"]');
await page.mouse.move(0, 0);
await page.screenshot({ path: process.argv[2] ?? "docs/web-page.png", fullPage: true, clip: { x: 0, y: 0, width: 1280, height: 1420 } });
await browser.close();
