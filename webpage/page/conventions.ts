// The conventions in "Compare strains" and "Diagnostic tests": when the
// heterogeneity factor applies, how the limits are found and what the dose
// axis measures, each a box whose caption and choices the compiled analysis
// gives; the synergist mark of each dataset of a comparison; the view
// "Limits compared" of one dataset; and the discriminating dose by these
// conventions, of a data file or of a dataset of a table. The page only
// passes on what was chosen and shows the answer.

import { Analysis, FIELD } from "./analysis";
import { isWorkbook, MOST_TABLE_BYTES, TableUse } from "./tables";

// The answer of "conventions": the boxes' captions and choices.
export interface ConventionChoices {
  captions: string[];
  heterogeneity: string[];
  limits: string[];
  measures: string[];
  models: string[];
  fits: string[];
  levelsCaptions: string[];
  levelCaptions: string[];
}

// What a comparison's answer holds of the conventions.
export interface ComparedConventions {
  heterogeneity: number;
  limits: number;
  measure: number;
  levelsCaption: string;
  limitsOf: number;
  limitsCompared: string;
  datasets: Array<{ label: string; synergists: string[]; synergist: number }>;
}

// What the page gives this part.
export interface ConventionTools {
  analysis: () => Analysis;
  say: (where: HTMLElement, text: string, error?: boolean) => void;
  putFiles: (files: File[]) => Promise<string[]>;
  whenPicked: (input: HTMLInputElement, take: (files: File[]) => Promise<void>) => void;
  showCompare: (answer: unknown, extraMessage?: string) => void;
  // Reads a table through the column dialog for a use.
  readTable: (files: File[], use: TableUse) => Promise<void> | undefined;
}

const $ = <T extends HTMLElement = HTMLElement>(id: string) => document.getElementById(id) as T;
const box = (id: string) => $<HTMLSelectElement>(id);
const BOXES = ["heterogeneity", "limits", "measure"];

function fillChoices(select: HTMLSelectElement, choices: string[]) {
  if (select.options.length === choices.length) return;
  select.replaceChildren(...choices.map((choice, i) => new Option(choice, String(i))));
}

// The three boxes of a part, named PREFIX-heterogeneity, -limits and -measure.
function fillBoxes(prefix: string, choices: ConventionChoices) {
  const lists = [choices.heterogeneity, choices.limits, choices.measures];
  BOXES.forEach((name, i) => {
    document.querySelector(`label[for=${prefix}-${name}]`)!.textContent = choices.captions[i];
    fillChoices(box(`${prefix}-${name}`), lists[i]);
  });
}

// The box "Synergist" of the dataset at `index` in the table of datasets.
export function synergistBox(tools: ConventionTools, dataset: ComparedConventions["datasets"][number], index: number) {
  const select = document.createElement("select");
  select.setAttribute("aria-label", `Synergist: ${dataset.label}`);
  fillChoices(select, dataset.synergists);
  select.value = String(dataset.synergist);
  select.disabled = dataset.synergists.length < 2;
  select.addEventListener("change", () => tools.showCompare(tools.analysis().call("compare-synergist", `${index}${FIELD}${select.value}`)));
  return select;
}

// The boxes as the comparison now holds them (a refused choice goes back to
// what holds), the levels' caption in the words of the measure, and the
// limits compared of the dataset chosen for them.
export function showComparedConventions(answer: ComparedConventions) {
  box("compare-heterogeneity").value = String(answer.heterogeneity);
  box("compare-limits").value = String(answer.limits);
  box("compare-measure").value = String(answer.measure);
  document.querySelector("label[for=compare-levels]")!.textContent = answer.levelsCaption;
  const of = box("compare-limits-of");
  const names = ["The reference", ...answer.datasets.map((dataset) => dataset.label)];
  of.replaceChildren(...names.map((name, i) => new Option(name, String(i - 1))));
  of.value = String(answer.limitsOf);
  of.disabled = answer.datasets.length === 0;
  $("compare-limits-compared").textContent = answer.limitsCompared;
}

interface DoseAnswer {
  text: string;
  problem: string;
}

const DOSE_BOXES = ["level", "times", "model", "fit", ...BOXES];

// The fields of a dose's request: what it is of, then the part's boxes.
function doseFields(of: string) {
  return [of, doseBoxes()].join(FIELD);
}

function doseBoxes() {
  return DOSE_BOXES.map((name) => ($(`dose-${name}`) as HTMLInputElement | HTMLSelectElement).value).join(FIELD);
}

// The dose's text and, under the buttons, its line and what else there is
// to say (the datasets of a table left out); a problem leaves the text shown.
function showDose(tools: ConventionTools, answer: DoseAnswer | null, extra = "") {
  if (!answer) return;
  const message = $("dose-message");
  if (answer.problem) return tools.say(message, answer.problem, true);
  $("dose-text").textContent = answer.text;
  const dose = answer.text.split("\n").map((line) => line.trim()).filter((line) => line.startsWith("Discriminating "));
  tools.say(message, [dose.pop() ?? "", extra].filter(Boolean).join("\n"), Boolean(extra));
}

// The dose worked again from its last reference by the boxes as they are
// now; nothing before there is one. A dose the boxes refuse leaves no text
// that disagrees with them.
function doseAgain(tools: ConventionTools) {
  const answer = tools.analysis().call<{ reference: boolean; dose: DoseAnswer }>("diagnostic-dose-again", doseBoxes());
  if (!answer?.reference) return;
  if (answer.dose.problem) $("dose-text").textContent = "";
  showDose(tools, answer.dose);
}

// The discriminating dose of a data file (`file`) or of the main data's
// last Run (an empty name), by the part's boxes.
function askDose(tools: ConventionTools, file: string) {
  showDose(tools, tools.analysis().call<DoseAnswer>("diagnostic-dose", doseFields(file)));
}

// A table as the reference: one dataset of it, chosen from a list when it
// holds more (a table of none is answered with why).
function doseOfTable(tools: ConventionTools): TableUse {
  return {
    message: $("dose-message"),
    most: () => 1,
    heading: "Discriminating dose",
    prompt: (count) => `The table holds ${count} datasets. Choose the one to take the discriminating dose from.`,
    button: "Take the dataset chosen",
    taken: (read, chosen) =>
      showDose(tools, tools.analysis().call<DoseAnswer>("diagnostic-dose-table", doseFields(String(chosen?.[0] ?? 0))), read.message),
  };
}

function setUpDose(tools: ConventionTools, choices: ConventionChoices) {
  fillBoxes("dose", choices);
  fillChoices(box("dose-model"), choices.models);
  fillChoices(box("dose-fit"), choices.fits);
  const caption = () => ($("dose-level-caption").textContent = choices.levelCaptions[Number(box("dose-measure").value)]);
  caption();
  box("dose-measure").addEventListener("change", caption);
  tools.whenPicked($("dose-file") as HTMLInputElement, async (files) => {
    const file = files[0];
    if (!file) return;
    // A workbook is a table; a text is one when it is no data file and a table's header is in it.
    if (!(await isWorkbook(file, MOST_TABLE_BYTES))) {
      const [name] = await tools.putFiles([file]);
      if (!name) return;
      if (!tools.analysis().call<{ table: boolean }>("diagnostic-is-table", name)?.table) return askDose(tools, name);
    }
    await tools.readTable([file], doseOfTable(tools));
  });
  $("dose-main-run").addEventListener("click", () => askDose(tools, ""));
  // A level or a multiple once typed (on Enter or on leaving it), a box once chosen.
  for (const name of DOSE_BOXES) $(`dose-${name}`).addEventListener("change", () => doseAgain(tools));
}

export function setUpConventions(tools: ConventionTools) {
  const choices = tools.analysis().call<ConventionChoices>("conventions");
  if (!choices) return;
  fillBoxes("compare", choices);
  const call = (request: string, argument: string) => tools.showCompare(tools.analysis().call(request, argument));
  const conventions = () => call("compare-conventions", `${box("compare-heterogeneity").value}${FIELD}${box("compare-limits").value}`);
  box("compare-heterogeneity").addEventListener("change", conventions);
  box("compare-limits").addEventListener("change", conventions);
  box("compare-measure").addEventListener("change", () => call("compare-measure", box("compare-measure").value));
  box("compare-limits-of").addEventListener("change", () => call("compare-limits", box("compare-limits-of").value));
  setUpDose(tools, choices);
}
