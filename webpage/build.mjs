// Builds the web edition's one file: the page's TypeScript bundled by
// esbuild, its style sheet and the compiled analysis (one JavaScript file
// with the WebAssembly inside) put inline into page/index.html, under a
// Content-Security-Policy that lets the page run only its own two scripts
// and its own style, and connect nowhere.
//
// Usage: node webpage/build.mjs COMPILED-ANALYSIS.JS OUTPUT-FOLDER
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, renameSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "esbuild";

const here = dirname(fileURLToPath(import.meta.url));
const [modulePath, outputFolder] = process.argv.slice(2);
if (!modulePath || !outputFolder) {
  console.error("usage: node webpage/build.mjs COMPILED-ANALYSIS.JS OUTPUT-FOLDER");
  process.exit(2);
}

const bundle = await build({
  entryPoints: [join(here, "page", "main.ts")],
  bundle: true,
  minify: true,
  format: "iife",
  target: ["es2020", "chrome100", "firefox100", "safari16"],
  write: false,
  // SheetJS's notice of its copyright stays with its code (its Apache licence).
  legalComments: "eof",
});
// SheetJS writes HTML tables and so holds "</script" and "</style" in its
// strings and patterns: written "<\/" there they are the same text, and
// cannot end the inline script.
const page = bundle.outputFiles[0].text.replace(/<\/(script|style)/gi, "<\\/$1");
const module = readFileSync(modulePath, "utf8");
const style = readFileSync(join(here, "page", "style.css"), "utf8");

// An inline script ends at the first "</script": none may stand inside one.
for (const [name, text] of [["the compiled analysis", module], ["the page's script", page], ["the style sheet", style]]) {
  if (/<\/(script|style)/i.test(text)) {
    console.error(`${name} holds a closing tag and cannot be put inline`);
    process.exit(1);
  }
}

const hash = (text) => `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;
// default-src 'none' forbids everything not named: no connection of any
// kind (connect-src), no font, frame or worker; WebAssembly may be compiled
// ('wasm-unsafe-eval'), but no script made from a string; pictures only from
// the page itself (the PNG of a chart is drawn from a data: URL).
const csp = [
  "default-src 'none'",
  `script-src ${hash(module)} ${hash(page)} 'wasm-unsafe-eval'`,
  `style-src ${hash(style)}`,
  "img-src data: blob:",
  "connect-src 'none'",
  "form-action 'none'",
  "base-uri 'none'",
].join("; ");

const template = readFileSync(join(here, "page", "index.html"), "utf8");
const html = template
  .replace("@CSP@", () => csp)
  .replace("@STYLE@", () => style)
  .replace("@MODULE@", () => module)
  .replace("@PAGE@", () => page);

mkdirSync(outputFolder, { recursive: true });
const target = join(outputFolder, "probit-analysis.html");
// Written whole or not at all: a temporary file renamed over the page.
const temporary = join(outputFolder, ".probit-analysis.html.tmp");
writeFileSync(temporary, html);
renameSync(temporary, target);
const size = Buffer.byteLength(html);
console.log(`${target}: ${(size / 1e6).toFixed(2)} MB (compiled analysis ${(module.length / 1e6).toFixed(2)} MB, page ${(page.length / 1e3).toFixed(0)} kB)`);
if (size > 2e6) {
  console.error("the page is larger than 2 MB");
  process.exit(1);
}
