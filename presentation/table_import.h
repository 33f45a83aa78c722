#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/strain_set.h"
#include "input/table_columns.h"
#include "input/table_datasets.h"
#include "input/table_file.h"

// What the column dialog shows and does, without Qt: a table read from its
// file (a workbook's sheet chosen), the preview of its header and first rows,
// the column of each role (proposed from the header's names, or as
// remembered for the same set of names), why the mapping cannot read
// datasets, whether replicates are kept or pooled, and at the end the
// datasets as strains of a comparison. The Qt dialog and the web page's
// binding both hold one.

inline constexpr int kPreviewRows = 8;
// The choice of a role box for no column.
inline constexpr const char* kNoColumn = "(none)";

// The words of the box "Replicates", in the order of ReplicateRule.
const std::vector<std::string>& ReplicateChoices();

// The mappings remembered for sets of header names (HeaderSetKey), each as
// its text (MappingText); lines of "key<TAB>text" when kept in a file.
using MappingMemory = std::map<std::string, std::string>;
std::string MappingMemoryText(const MappingMemory& memory);
MappingMemory ParseMappingMemory(const std::string& text);

struct TableImport {
    std::vector<Strain> strains;  // the datasets read whole, as strains labelled by their names
    std::string message;          // the datasets left out with every refused cell; empty when none
    int rowsRead = 0;
};

class TableImportLogic {
public:
    explicit TableImportLogic(MappingMemory memory = {}) : memory_(std::move(memory)) {}

    // Reads the file (its first sheet that holds a header); an empty text
    // when read, else why not (then nothing changes).
    std::string Open(const std::string& path);
    // The same for a grid read elsewhere (the web page's workbooks).
    std::string OpenGrid(CellGrid grid, const std::string& path, TableFormat format);
    // Reads another sheet of the workbook; why not, or an empty text.
    std::string ChooseSheet(int index);

    const std::string& Path() const { return path_; }
    const std::vector<std::string>& Sheets() const { return grid_.sheets; }
    int SheetIndex() const;
    // "season.xlsx, sheet 'Field', header in row 4"; "season.csv (CSV, Latin-1),
    // header in row 1".
    std::string Where() const;

    // Each column by its letters and name: "A (Site)".
    std::vector<std::string> ColumnHeadings() const;
    // The header row and the first rows below it, every cell as its text.
    std::vector<std::vector<std::string>> Preview() const;

    // The choices of a role's box: kNoColumn, then each column's heading.
    std::vector<std::string> ColumnChoices() const { return WithNone(ColumnHeadings()); }
    // The column of a role (-1 for none), and a change of it; a column given
    // another role leaves that role.
    int ColumnOf(TableRole role) const { return mapping_.At(role); }
    void SetColumn(TableRole role, int column);
    // Whether the mapping is the one remembered for these header names.
    bool Remembered() const { return remembered_; }
    // Why the datasets cannot be read; empty when they can.
    std::string Problem() const { return MappingProblem(mapping_, header_.names); }

    ReplicateRule Replicates() const { return replicates_; }
    void SetReplicates(ReplicateRule rule) { replicates_ = rule; }

    // Reads the datasets by the mapping and remembers it for these names.
    TableImport Read();
    const MappingMemory& Memory() const { return memory_; }

private:
    static std::vector<std::string> WithNone(std::vector<std::string> headings);
    void FindHeader();

    MappingMemory memory_;
    std::string path_;
    TableFormat format_ = TableFormat::Csv;
    TextEncoding encoding_ = TextEncoding::Utf8;
    CellGrid grid_;
    TableHeader header_;
    ColumnMapping mapping_;
    bool remembered_ = false;
    ReplicateRule replicates_ = ReplicateRule::Separate;
};
