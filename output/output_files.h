#pragma once

#include <string>
#include <vector>

#include "core/dataset.h"
#include "core/model_fit.h"
#include "output/save_operation.h"

// The output files of a completed Run as bytes, built without writing
// anything: SaveOutput writes them to disk, and the web page hands them to
// the browser as downloads, so that both give the same bytes.

struct OutputFile {
    std::string path;  // the stem and the file's ending ("-0_output.txt", ...)
    std::string contents;
};

struct OutputFileSet {
    std::vector<OutputFile> files;  // in the order the windows list them
    // The normal-curve files that cannot be drawn for this Run (a variance
    // of 0, or g of 1 or more), by path; each has its note.
    std::vector<std::string> leftOut;
    std::vector<std::string> notes;  // "'...' was not written: ..."
    std::string reportPath;          // the report's path; empty when not chosen
};

// The path the output files' names begin with: for typed-in data, or when
// a file name was chosen, that name without a ".txt" ending (exactly so;
// ".TXT" stays), so that test1.txt gives test1-0_output.txt; otherwise the
// stem of the data file the rows were read from (FileStemOf).
std::string OutputStemOf(const SaveRequest& request);

// The files of a completed Run, `dataset` and its fit `run`, under `stem`: the
// report, the figure-data file, the data file (typed-in data only:
// `typedData`) and the two normal-curve files, or those of them `choice`
// names. `title` heads the report and the curve files; `clock` dates them.
OutputFileSet BuildOutputFiles(const Dataset& dataset, const ModelFit& run, const std::string& stem,
                               bool typedData, const std::string& title, const SaveClock& clock,
                               const OutputFileChoice& choice = OutputFileChoice());
