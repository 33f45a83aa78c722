#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "charts/chart_drawing.h"
#include "charts/chart_surface.h"
#include "charts/strain_chart.h"
#include "output/output_files.h"
#include "presentation/compare_strains.h"
#include "presentation/main_window_session.h"
#include "webpage/diagnostic_requests.h"
#include "webpage/table_requests.h"

// The web page's binding to the analysis: one session of the page, holding
// what the main window holds (its session, the chart surface, the comparison
// of strains), answering each of the page's requests with the
// texts and files the presentation and output layers give the windows, as
// one JSON text. Data files are read by their names in the module's current
// folder, where the page has put their bytes. Nothing is worked out here
// that a window does not also get from the layers below.
//
// Requests and their argument (fields separated by kFieldSeparator, grid
// rows by kRowSeparator):
//   read NAME                 a data file, as "File" reads it
//   example                   the rows of the built-in example
//   edit                      a hand edit of the data: Run analyses the typed rows
//   run ROWS                  Run on the grid's rows (or the file's)
//   chart WHICH               a chart of the last Run (see ChartNames)
//   levels TEXT               the lethal doses at the levels typed
//   convert ROW TEXT          a converter, rows 0..3 as ConverterRow
//   save TITLE NAME           the output files of the last Run, as Files()
//   summary NAME...           the table of probit-batch --summary, as Files()
//   compare-add NAME...       datasets of "Compare strains" from data files
//   compare-add-run           the dataset of the last Run
//   compare-remove INDEX      (-1: all)
//   compare-undo
//   compare-move INDEX BY
//   compare-reference INDEX
//   compare-label INDEX TEXT
//   compare-levels TEXT
//   compare-fit MODEL FIT     the indexes of CompareModelChoices, CompareFitChoices
//   compare-view VIEW         0: the lines, 1: the mortality
//   compare-conventions RULE LIMITS  the indexes of HeterogeneityChoices, LimitsChoices
//   compare-measure MEASURE   the index of MeasureChoices
//   compare-synergist INDEX CHOICE  the dataset's choice of SynergistChoicesOf
//   compare-limits INDEX      the dataset of the view "Limits compared" (-1: the reference)
//   compare-save NAME         the report and table, as Files()
//   compare-add-table INDICES the datasets table-read read, those of the
//                             indices (joined by commas) or all
//   compare-workbook NAME CSV the sheets of the workbook, for the page to
//                             write; with CSV "1" each sheet as CSV, as Files()
//   compare-export INDEX NAME a dataset as a data file, as Files()
//   compare                   the comparison as it stands
//   conventions               the boxes' captions and choices (ConventionChoicesJson)
//   diagnostic...             the part "Diagnostic tests" (webpage/diagnostic_requests.h)
//   table...                  the column dialog of a table (webpage/table_requests.h)
// Every answer is an object; one with "failure" says what went wrong in the
// binding itself (an unknown request), never a message about the data.

inline constexpr char kFieldSeparator = '\x1f';
inline constexpr char kRowSeparator = '\x1e';

class WebSession {
public:
    WebSession();

    std::string Call(std::string_view request, std::string_view argument);

    // The files of the last save, summary or comparison save, with their bytes.
    const std::vector<OutputFile>& Files() const { return files_; }

private:
    // The requests of "Compare strains" (compare, compare-add ...).
    std::string CompareCall(std::string_view request, std::string_view argument,
                            const std::vector<std::string>& fields);
    // Those of its conventions, synergists and limits compared; empty for another request.
    std::string CompareConventionCall(std::string_view request, const std::vector<std::string>& fields);
    static std::string NoSuchRequest(std::string_view request);
    std::string ReadFile(const std::string& name);
    std::string EditData();
    std::string Run(std::string_view rows);
    std::string Chart(std::string_view which);
    std::string Levels(std::string_view text);
    std::string Convert(int row, std::string_view text);
    std::string Save(const std::string& title, const std::string& fileName);
    std::string Summary(const std::vector<std::string>& names);
    std::string Comparison(std::string_view message = {}, bool warning = false);
    std::string CompareSave(const std::string& name);
    std::string CompareAddTable(const std::string& indices);
    std::string CompareWorkbook(const std::string& name, bool csv);
    std::string CompareExport(int index, const std::string& name);

    // The data, the last Run and its output's name; Shown().current: the page
    // shows the results of the last Run (none since, no edit, no file read).
    MainWindowSession session_;
    ChartSurface surface_;
    SharedCharts charts_;
    CompareStrainsLogic compare_;
    StrainChartView compareView_ = StrainChartView::Lines;
    // The dataset of the view "Limits compared", or -1 for the reference.
    int limitsIndex_ = -1;
    DiagnosticRequests diagnostic_;
    TableRequests table_;
    std::vector<OutputFile> files_;
};
