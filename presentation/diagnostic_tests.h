#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dataset.h"
#include "core/diagnostic_test.h"
#include "core/model_fit.h"
#include "input/diagnostic_file_reader.h"
#include "input/diagnostic_grid.h"
#include "input/diagnostic_scheme_reader.h"
#include "output/diagnostic_report.h"
#include "output/input_files.h"
#include "presentation/table_import.h"

// What the window "Diagnostic tests" (and the web page's part of the same
// name) shows and does, without Qt: the grid of tests, the scheme, the
// results table and the figure's analysis, the report and the CSV table,
// the save of those with the figure's images, and the discriminating dose
// of a susceptible strain's line. The window only passes on what the user
// did and shows what this gives.

// The schemes of the box "Scheme", in its order; a scheme file read last.
enum class SchemeChoice { Who, Cdc, File };
const std::vector<std::string>& SchemeChoiceNames();

// What an action had to say: nothing, notes, or a refusal (`warning`).
struct DiagnosticMessage {
    std::string text;
    bool warning = false;

    bool Empty() const { return text.empty(); }
};

// The files "Save..." writes from the name the user chose: the report
// (".txt"), the table (".csv") and the figure (".png" and ".svg") side by
// side; a chosen name's own ending among these is replaced.
struct DiagnosticSavePaths {
    std::string report;
    std::string table;
    std::string png;
    std::string svg;
};
DiagnosticSavePaths DiagnosticSavePathsOf(std::string_view chosen);

// The discriminating dose the window shows: the lines of its box, or why
// there is none.
struct DiscriminatingDoseTexts {
    std::string text;  // the fit and the dose, lines ending with '\n'
    std::string problem;

    bool Ok() const { return problem.empty(); }
};

class DiagnosticTestsLogic {
public:
    DiagnosticTestsLogic();

    // The grid: rows of texts, as typed. A grid always has at least one row.
    const std::vector<DiagnosticGridRow>& Grid() const { return grid_; }
    void SetCell(int row, int column, std::string_view text);
    // Adds an empty row at the end; gives its index.
    int AddRow();
    // Removes a row (the last one left is emptied instead).
    void RemoveRow(int row);
    void Clear();

    // Reads a table of batches (CSV, TSV, or a workbook's first sheet): its
    // tests go into the grid after the rows that hold anything (an empty last
    // row is filled first). A file refused whole changes nothing; a test with
    // a fault is left out, and the message names each one with every fault of it.
    DiagnosticMessage AddFile(const std::string& path);
    // The same for a table's cells read elsewhere (the web page's workbooks).
    DiagnosticMessage AddGrid(const CellGrid& grid);

    // The scheme: a built-in one, or a scheme file (refused with why, the
    // scheme staying as it was).
    void ChooseScheme(SchemeChoice choice);
    DiagnosticMessage LoadScheme(const std::string& path);
    SchemeChoice Scheme() const { return schemeChoice_; }
    const SchemeRead& SchemeInUse() const { return scheme_; }
    // The scheme's name, its rules in sentences, and its file's text.
    std::string SchemeSummary() const;

    // The analysis of the grid's rows that are read; the rows of the
    // results table, one for each grid row that holds anything (a refused
    // one with why), and which grid row each stands for.
    const DiagnosticAnalysis& Analysis() const { return analysis_; }
    const std::vector<DiagnosticResultRow>& Results() const { return results_; }
    const std::vector<int>& ResultGridRows() const { return resultGridRows_; }
    const std::vector<RefusedTest>& Refused() const { return refused_; }
    // The words of the categories, for the figure's legend.
    std::array<std::string, 4> CategoryWords() const;
    bool CanSave() const { return !results_.empty(); }

    std::string ReportText() const;
    std::string TableCsv() const;
    // The report as it is printed, as HTML: the report's text and the
    // figure drawn from the image named `figureImage`.
    std::string PrintHtml(std::string_view figureImage) const;
    // Writes the report, the table and the figure's two images whole or
    // none of them; an empty text when written, else why not, naming the
    // file. None is written over a test file or scheme file read.
    std::string Save(const DiagnosticSavePaths& paths, std::string png, std::string svg) const;
    InputFiles DataFiles() const;

    // The discriminating dose: k x LDp of the line of a susceptible
    // strain's data file, or of the main window's last Run (its dataset),
    // by the choice and its conventions, which the text states, in the
    // words of the measure. `level` and `times` as typed: a level from 0.01
    // to 99.99 with at most two decimals, a multiple above 0 and at most 1000.
    DiscriminatingDoseTexts DoseFromFile(const std::string& path, const FitChoice& choice,
                                         std::string_view level, std::string_view times,
                                         DoseMeasure measure = DoseMeasure::Dose);
    DiscriminatingDoseTexts DoseFromDataset(const Dataset& dataset, const FitChoice& choice,
                                            std::string_view level, std::string_view times,
                                            DoseMeasure measure = DoseMeasure::Dose) const;

    // Whether a reference file is a table of a season (CSV, TSV, XLSX or
    // ODS) rather than a data file of the program's format: the data file
    // reader refuses it and a table's header is found in it. A data file with
    // a fault has no such header, and is refused by its own fault.
    static bool IsReferenceTable(const std::string& path);
    // Why the datasets read from the table at `path` give none to take the
    // dose from (the datasets refused with each of their cells, or the
    // table's own refusal); empty when there is at least one.
    static std::string TableDoseProblem(const TableImport& import, const std::string& path);
    // The dose of one dataset of a table, as DoseFromDataset; the text names
    // the dataset by its label and the table it was read from.
    DiscriminatingDoseTexts DoseFromTable(const Strain& dataset, const std::string& path,
                                          const FitChoice& choice, std::string_view level,
                                          std::string_view times,
                                          DoseMeasure measure = DoseMeasure::Dose);
    // The dose of the main window's last Run, as DoseFromDataset; the text says so.
    DiscriminatingDoseTexts DoseFromMainRun(const Dataset& dataset, const FitChoice& choice,
                                            std::string_view level, std::string_view times,
                                            DoseMeasure measure = DoseMeasure::Dose);
    // Each of those that gives a dose keeps its reference: the dataset as it
    // was then, and how the text names it. The dose is worked again from it
    // by the boxes as they are now, so that the text follows the boxes; an
    // empty text and no problem when no dose was worked yet.
    bool HasDoseReference() const { return doseReference_.has_value(); }
    DiscriminatingDoseTexts DoseAgain(const FitChoice& choice, std::string_view level,
                                      std::string_view times,
                                      DoseMeasure measure = DoseMeasure::Dose) const;

    // The folder the file dialogs start in, as "Compare strains" keeps it.
    void UseFolderOf(std::string_view path);
    const std::string& Folder() const { return folder_; }
    std::string SuggestedPath(std::string_view name) const;

private:
    struct DoseReference {
        Dataset dataset;
        std::string heading;  // the lines that name it, each ending with '\n'
    };
    // The dose of a reference; kept as the one to work again from when it gives one.
    DiscriminatingDoseTexts DoseFrom(DoseReference reference, const FitChoice& choice,
                                     std::string_view level, std::string_view times,
                                     DoseMeasure measure);
    DiscriminatingDoseTexts DoseOf(const DoseReference& reference, const FitChoice& choice,
                                   std::string_view level, std::string_view times,
                                   DoseMeasure measure) const;
    void Refresh();
    // Puts the tests read from `path` into the grid; the message of AddFile.
    DiagnosticMessage AddRead(const DiagnosticFileRead& read, const std::string& path);

    std::vector<DiagnosticGridRow> grid_;
    SchemeChoice schemeChoice_ = SchemeChoice::Who;
    SchemeRead scheme_;
    std::string schemePath_;
    std::vector<std::string> filesRead_;
    DiagnosticAnalysis analysis_;
    std::vector<DiagnosticResultRow> results_;
    std::vector<int> resultGridRows_;
    std::vector<RefusedTest> refused_;
    std::string folder_;
    std::optional<DoseReference> doseReference_;
};
