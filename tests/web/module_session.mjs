// The compiled analysis of the web page (probit-web.js) under Node.
//
//   node module_session.mjs MODULE.JS SOURCE-ROOT OUTPUT < script
// drives it by a script of requests, as session_driver drives the binding
// natively: answers to standard output, each set of files to OUTPUT.
//
//   node module_session.mjs MODULE.JS SOURCE-ROOT --golden
// reads each case of tests/web/golden-cases, Runs it and saves its output,
// and compares every file with the golden file of that name in
// tests/data/golden, byte for byte, the lines with the clock of the save
// masked as the golden tests mask them.
import { readFileSync, writeFileSync, readdirSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { masked } from "./masked.mjs";

const [modulePath, root, output] = process.argv.slice(2);
const ProbitModule = createRequire(import.meta.url)(modulePath);
const module = await ProbitModule({ print: () => {}, printErr: () => {} });
module.FS.mkdir("/files");
module.FS.chdir("/files");
const call = (request, argument) => module.ccall("probit_call", "string", ["string", "string"], [request, argument]);
const files = () => {
  const count = module.ccall("probit_file_count", "number", [], []);
  return Array.from({ length: count }, (_, i) => {
    const pointer = module.ccall("probit_file_data", "number", ["number"], [i]);
    const size = module.ccall("probit_file_size", "number", ["number"], [i]);
    return { name: module.ccall("probit_file_name", "string", ["number"], [i]), bytes: module.HEAPU8.slice(pointer, pointer + size) };
  });
};

// Each golden case read as a data file and saved, then its rows typed into
// the grid and saved under its name with its description, as the golden
// tests saved them: the second save also writes the data file.
if (output === "--golden") {
  const goldenDir = join(root, "tests/data/golden");
  const goldens = readdirSync(goldenDir).sort();
  const matched = new Set();
  let failures = 0;
  const check = (name, answers) => {
    const problem = answers.find((answer) => answer.ok === false || (answer.step && answer.step !== "completed"));
    if (problem) {
      console.log(`FAILED: ${name}: ${problem.error || problem.message}`);
      failures++;
      return;
    }
    for (const file of files()) {
      if (!goldens.includes(file.name)) continue; // a file the golden tests do not keep
      matched.add(file.name);
      if (masked(file.name, file.bytes) !== masked(file.name, readFileSync(join(goldenDir, file.name)))) {
        console.log(`FAILED: ${file.name} of ${name} differs from its golden file`);
        failures++;
      }
    }
  };
  let saves = 0;
  for (const name of readdirSync(join(root, "tests/web/golden-cases")).sort()) {
    module.FS.writeFile(name, readFileSync(join(root, "tests/web/golden-cases", name)));
    const read = JSON.parse(call("read", name));
    check(`${name} read`, [read, JSON.parse(call("run", "")), JSON.parse(call("save", ""))]);
    call("edit", "");
    const rows = (read.rows ?? []).map((row) => row.join("\x1f")).join("\x1e");
    const stem = name.replace(/\.txt$/, "");
    check(`${name} typed`, [JSON.parse(call("run", rows)), JSON.parse(call("save", `${read.title}\x1f${stem}`))]);
    saves += 2;
  }
  for (const name of goldens) {
    if (!matched.has(name)) {
      console.log(`FAILED: no save gave the golden file ${name}`);
      failures++;
    }
  }
  console.log(`${saves} saves, ${matched.size} of ${goldens.length} golden files given: ${failures} differences`);
  process.exit(failures ? 1 : 0);
}

let sets = 0;
const out = [];
for (const line of readFileSync(0, "utf8").split("\n")) {
  if (!line || line.startsWith("#")) continue;
  const space = line.indexOf(" ");
  const request = space < 0 ? line : line.slice(0, space);
  const argument = space < 0 ? "" : line.slice(space + 1);
  if (request === "put") {
    const [name, path] = argument.split(" ");
    module.FS.writeFile(name, readFileSync(join(root, path)));
    continue;
  }
  if (request === "files") {
    sets++;
    for (const file of files()) writeFileSync(join(output, `${sets} ${file.name}`), file.bytes);
    continue;
  }
  out.push(`> ${line}\n${call(request, argument.replaceAll("|", "\x1f").replaceAll(";", "\x1e"))}\n`);
}
process.stdout.write(out.join(""));
