// The compiled analysis, as the page talks to it: requests and answers as
// JSON, files as bytes. Nothing is computed here. When the compiled code
// fails (a trap, memory that runs out) the module is started anew and given
// again every request that changed its state, so that the page goes on with
// its last good state.

export interface EmscriptenModule {
  FS: {
    mkdir(path: string): void;
    chdir(path: string): void;
    writeFile(path: string, data: Uint8Array): void;
    unlink(path: string): void;
  };
  HEAPU8: Uint8Array;
  ccall(name: string, returns: string | null, types: string[], args: unknown[]): unknown;
  UTF8ToString(pointer: number): string;
  _probit_call?: unknown;
}

declare const ProbitModule: (options?: Record<string, unknown>) => Promise<EmscriptenModule>;

export const FIELD = "\x1f";
export const ROW = "\x1e";

// The most a data file may hold (input/small_text_file.h): a file is given
// to the reader cut one byte past it, so that the reader refuses it as the
// desktop does, by name, without the page holding all of a huge file.
export const MOST_FILE_BYTES = 4 * 1024 * 1024;

export interface OutputBytes {
  name: string;
  bytes: Uint8Array<ArrayBuffer>;
}

// Requests that only ask: they are not given again after a restart. (A
// dose is given again: the dose worked again after it is worked from its
// reference.)
const QUESTIONS = new Set([
  "levels",
  "convert",
  "summary",
  "compare",
  "conventions",
  "compare-save",
  "compare-workbook",
  "compare-export",
  "diagnostic",
  "diagnostic-save",
  "diagnostic-dose-again",
  "diagnostic-is-table",
]);

interface Logged {
  request: string;
  argument: string;
  files: Array<[string, Uint8Array]>;
}

export class Analysis {
  module: EmscriptenModule | null = null;
  private log: Logged[] = [];
  private filesSinceCall: Array<[string, Uint8Array]> = [];
  private restarting: Promise<void> | null = null;
  // Says what went wrong, for the page's messages.
  onFailure: (text: string) => void = () => {};
  // Told when a restart has brought the analysis back.
  onRestarted: () => void = () => {};

  static async start(): Promise<Analysis> {
    const analysis = new Analysis();
    analysis.module = await Analysis.load();
    return analysis;
  }

  private static async load(): Promise<EmscriptenModule> {
    // The compiled analysis prints nothing a user needs; its printing is kept off the console.
    const module = await ProbitModule({ print: () => {}, printErr: () => {} });
    module.FS.mkdir("/files");
    module.FS.chdir("/files");
    return module;
  }

  // Puts a file's bytes where the analysis reads data files, by its name.
  putFile(name: string, bytes: Uint8Array): boolean {
    if (!this.module) return false;
    try {
      this.module.FS.writeFile(name, bytes);
    } catch (error) {
      this.fail(error);
      return false;
    }
    this.filesSinceCall.push([name, bytes]);
    return true;
  }

  // The answer to a request, or null when the analysis could not answer
  // (then onFailure has said why).
  call<T>(request: string, argument = ""): T | null {
    if (!this.module) {
      this.onFailure("The analysis is starting again after a failure; try once more in a moment.");
      return null;
    }
    let answer: T & { failure?: string };
    try {
      const text = this.module.ccall("probit_call", "string", ["string", "string"], [request, argument]) as string;
      answer = JSON.parse(text);
    } catch (error) {
      this.fail(error);
      return null;
    }
    if (answer.failure) {
      this.filesSinceCall = [];
      this.onFailure(answer.failure);
      return null;
    }
    if (!QUESTIONS.has(request)) this.log.push({ request, argument, files: this.filesSinceCall });
    this.filesSinceCall = [];
    return answer;
  }

  // The files the last save, summary or comparison save made, byte for byte.
  files(): OutputBytes[] {
    const module = this.module;
    if (!module) return [];
    try {
      const count = module.ccall("probit_file_count", "number", [], []) as number;
      const files: OutputBytes[] = [];
      for (let i = 0; i < count; i++) {
        const name = module.ccall("probit_file_name", "string", ["number"], [i]) as string;
        const pointer = module.ccall("probit_file_data", "number", ["number"], [i]) as number;
        const size = module.ccall("probit_file_size", "number", ["number"], [i]) as number;
        files.push({ name, bytes: module.HEAPU8.slice(pointer, pointer + size) as Uint8Array<ArrayBuffer> });
      }
      return files;
    } catch (error) {
      this.fail(error);
      return [];
    }
  }

  private fail(error: unknown): void {
    this.module = null;
    this.filesSinceCall = [];
    const what = error instanceof Error ? error.message : String(error);
    this.onFailure(
      `The analysis failed inside (${what}). It starts again with the data and results you had; nothing else changed.`,
    );
    if (!this.restarting) this.restarting = this.restart().finally(() => (this.restarting = null));
  }

  // A new module, given again what the old one was given.
  private async restart(): Promise<void> {
    const log = this.log;
    this.log = [];
    let module: EmscriptenModule;
    try {
      module = await Analysis.load();
    } catch (error) {
      this.onFailure(`The analysis could not be started again: ${String(error)}. Reload the page.`);
      return;
    }
    this.module = module;
    for (const entry of log) {
      for (const [name, bytes] of entry.files) this.putFile(name, bytes);
      if (this.call(entry.request, entry.argument) === null || !this.module) {
        this.onFailure("The analysis could not take up all of its earlier state again; it starts afresh.");
        this.module = await Analysis.load();
        this.log = [];
        break;
      }
    }
    this.onRestarted();
  }

  // Whether a restart is under way (for the page's tests).
  get restartPending(): boolean {
    return this.restarting !== null;
  }

  async restarted(): Promise<void> {
    if (this.restarting) await this.restarting;
  }
}
