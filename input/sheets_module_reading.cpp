// The reading of XLSX and ODS workbooks by liborcus, in the workbooks' module
// (sheets_module.h), which the program loads on first use.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/sax_ns_parser.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <orcus/xml_namespace.hpp>
#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>

#include "input/sheets_module.h"
#include "input/table_grid.h"

namespace iface = orcus::spreadsheet::iface;
using orcus::spreadsheet::col_t;
using orcus::spreadsheet::row_t;

namespace {

// Ends the reading when the sheet is larger than a table may be: a cell
// beyond the columns, or too many rows.
struct TooLarge {
    WorkbookProblem problem;
    row_t row = 0;
    col_t column = 0;
};

constexpr row_t kMostSheetRows = 1048576;  // the rows a sheet of either format can have
constexpr std::size_t kNoFormat = static_cast<std::size_t>(-1);

// A number format's code holds one of `marks` (lower-case letters match
// either case) outside quoted text, escapes and brackets: "0.0%" shows a
// percentage and "yyyy-mm-dd" a date, but "0.0\"%\"" and "0.0\"d\"" neither.
bool FormatShows(std::string_view code, std::string_view marks) {
    bool quoted = false;
    int brackets = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
        if (quoted) {
            quoted = c != '"';
        } else if (c == '"') {
            quoted = true;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']' && brackets > 0) {
            --brackets;
        } else if (brackets == 0 && marks.find(c) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

bool ShowsPercent(std::string_view code) {
    return FormatShows(code, "%");
}

// A day or a year: "yyyy-mm-dd", "d/m/yy h:mm".
bool ShowsDate(std::string_view code) {
    return FormatShows(code, "dy");
}

// The date of a serial day number of the 1900 date system, as spreadsheets
// count it: day 1 is 1900-01-01, and day 60 the 29 February 1900 that Lotus
// 1-2-3 counted and Excel keeps; "YYYY-MM-DD", or empty outside the years 1900 to 9999.
std::string DateOfSerial(double serial) {
    if (!(serial >= 1 && serial < 2958466)) return {};
    const auto day = static_cast<long>(std::floor(serial));
    if (day == 60) return "1900-02-29";
    // Days from 1970-01-01, then the civil date (H. Hinnant's days_from_civil inverse).
    const long z = day - (day < 60 ? 25568 : 25569) + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long d = doy - (153 * mp + 2) / 5 + 1;
    const long m = mp < 10 ? mp + 3 : mp - 9;
    const long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(y), static_cast<int>(m),
                  static_cast<int>(d));
    return text;
}

class SharedStrings final : public iface::import_shared_strings {
public:
    std::size_t append(std::string_view s) override {
        strings_.emplace_back(s);
        return strings_.size() - 1;
    }
    std::size_t add(std::string_view s) override {
        const auto found = index_.find(std::string(s));
        if (found != index_.end()) return found->second;
        const std::size_t at = append(s);
        index_.emplace(strings_.back(), at);
        return at;
    }
    void set_segment_font(std::size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t,
                                orcus::spreadsheet::color_elem_t,
                                orcus::spreadsheet::color_elem_t) override {}
    void append_segment(std::string_view s) override { segments_ += s; }
    std::size_t commit_segments() override {
        std::string text;
        text.swap(segments_);
        return append(text);
    }

    const std::string& At(std::size_t index) const {
        static const std::string none;
        return index < strings_.size() ? strings_[index] : none;
    }

private:
    std::vector<std::string> strings_;
    std::unordered_map<std::string, std::size_t> index_;
    std::string segments_;
};

// Only the number formats of the cell formats are kept: whether a number is
// shown as a percentage or as a date.
class NumberFormats final : public iface::import_styles {
    using Color = orcus::spreadsheet::color_elem_t;

public:
    bool PercentFormat(std::size_t xf) const { return xf < xfPercent_.size() && xfPercent_[xf]; }
    bool DateFormat(std::size_t xf) const { return xf < xfDate_.size() && xfDate_[xf]; }

    void set_number_format_count(std::size_t) override {}
    void set_number_format_identifier(std::size_t id) override { formatId_ = id; }
    void set_number_format_code(std::string_view s) override { formatCode_ = std::string(s); }
    std::size_t commit_number_format() override {
        const bool percent = ShowsPercent(formatCode_);
        if (formatId_ != kNoFormat) {
            percentById_[formatId_] = percent;
            dateById_[formatId_] = !percent && ShowsDate(formatCode_);
        }
        committedPercent_.push_back(percent);
        formatId_ = kNoFormat;
        formatCode_.clear();
        return committedPercent_.size() - 1;
    }
    void set_xf_number_format(std::size_t index) override { xfFormat_ = index; }
    std::size_t commit_cell_xf() override {
        bool percent = false;
        bool date = false;
        if (xfFormat_ != kNoFormat) {
            // The builtin formats 9 and 10 are "0%" and "0.00%", 14 to 17 and
            // 22 dates ("m/d/yyyy", "d-mmm-yy", ...); others by their code.
            const auto byId = percentById_.find(xfFormat_);
            percent = byId != percentById_.end() ? byId->second : xfFormat_ == 9 || xfFormat_ == 10;
            const auto dateById = dateById_.find(xfFormat_);
            date = dateById != dateById_.end() ? dateById->second
                                               : (xfFormat_ >= 14 && xfFormat_ <= 17) || xfFormat_ == 22;
        }
        xfPercent_.push_back(percent);
        xfDate_.push_back(date);
        xfFormat_ = kNoFormat;
        return xfPercent_.size() - 1;
    }
    std::size_t commit_cell_style_xf() override {
        xfFormat_ = kNoFormat;
        return styleXfs_++;
    }
    std::size_t commit_dxf() override {
        xfFormat_ = kNoFormat;
        return dxfs_++;
    }

    void set_font_count(std::size_t) override {}
    void set_font_bold(bool) override {}
    void set_font_italic(bool) override {}
    void set_font_name(std::string_view) override {}
    void set_font_size(double) override {}
    void set_font_underline(orcus::spreadsheet::underline_t) override {}
    void set_font_underline_width(orcus::spreadsheet::underline_width_t) override {}
    void set_font_underline_mode(orcus::spreadsheet::underline_mode_t) override {}
    void set_font_underline_type(orcus::spreadsheet::underline_type_t) override {}
    void set_font_underline_color(Color, Color, Color, Color) override {}
    void set_font_color(Color, Color, Color, Color) override {}
    void set_strikethrough_style(orcus::spreadsheet::strikethrough_style_t) override {}
    void set_strikethrough_type(orcus::spreadsheet::strikethrough_type_t) override {}
    void set_strikethrough_width(orcus::spreadsheet::strikethrough_width_t) override {}
    void set_strikethrough_text(orcus::spreadsheet::strikethrough_text_t) override {}
    std::size_t commit_font() override { return fonts_++; }
    void set_fill_count(std::size_t) override {}
    void set_fill_pattern_type(orcus::spreadsheet::fill_pattern_t) override {}
    void set_fill_fg_color(Color, Color, Color, Color) override {}
    void set_fill_bg_color(Color, Color, Color, Color) override {}
    std::size_t commit_fill() override { return fills_++; }
    void set_border_count(std::size_t) override {}
    void set_border_style(orcus::spreadsheet::border_direction_t,
                          orcus::spreadsheet::border_style_t) override {}
    void set_border_color(orcus::spreadsheet::border_direction_t, Color, Color, Color, Color) override {}
    void set_border_width(orcus::spreadsheet::border_direction_t, double,
                          orcus::length_unit_t) override {}
    std::size_t commit_border() override { return borders_++; }
    void set_cell_hidden(bool) override {}
    void set_cell_locked(bool) override {}
    void set_cell_print_content(bool) override {}
    void set_cell_formula_hidden(bool) override {}
    std::size_t commit_cell_protection() override { return protections_++; }
    void set_cell_xf_count(std::size_t) override {}
    void set_cell_style_xf_count(std::size_t) override {}
    void set_dxf_count(std::size_t) override {}
    void set_xf_font(std::size_t) override {}
    void set_xf_fill(std::size_t) override {}
    void set_xf_border(std::size_t) override {}
    void set_xf_protection(std::size_t) override {}
    void set_xf_style_xf(std::size_t) override {}
    void set_xf_apply_alignment(bool) override {}
    void set_xf_horizontal_alignment(orcus::spreadsheet::hor_alignment_t) override {}
    void set_xf_vertical_alignment(orcus::spreadsheet::ver_alignment_t) override {}
    void set_cell_style_count(std::size_t) override {}
    void set_cell_style_name(std::string_view) override {}
    void set_cell_style_xf(std::size_t) override {}
    void set_cell_style_builtin(std::size_t) override {}
    void set_cell_style_parent_name(std::string_view) override {}
    std::size_t commit_cell_style() override { return cellStyles_++; }

private:
    std::size_t formatId_ = kNoFormat;
    std::string formatCode_;
    std::map<std::size_t, bool> percentById_;
    std::map<std::size_t, bool> dateById_;
    std::vector<bool> committedPercent_;
    std::size_t xfFormat_ = kNoFormat;
    std::vector<bool> xfPercent_;
    std::vector<bool> xfDate_;
    std::size_t styleXfs_ = 0, dxfs_ = 0, fonts_ = 0, fills_ = 0, borders_ = 0, protections_ = 0,
                cellStyles_ = 0;
};

// The cells of one sheet, with its merged ranges and the cached values of its
// formulas. A sheet that is not the one read is taken and thrown away.
class Sheet final : public iface::import_sheet,
                    public iface::import_sheet_properties,
                    public iface::import_formula {
public:
    Sheet(const SharedStrings& strings, bool kept) : strings_(strings), kept_(kept) {}

    iface::import_sheet_properties* get_sheet_properties() override { return this; }
    iface::import_formula* get_formula() override { return this; }

    void set_auto(row_t row, col_t col, std::string_view s) override { SetText(row, col, s); }
    void set_string(row_t row, col_t col, orcus::spreadsheet::string_id_t index) override {
        SetText(row, col, strings_.At(index));
    }
    void set_value(row_t row, col_t col, double value) override {
        if (TableCell* cell = Cell(row, col)) {
            cell->kind = CellKind::Number;
            cell->number = value;
            cell->text.clear();
        }
    }
    void set_bool(row_t row, col_t col, bool value) override {
        SetText(row, col, value ? "TRUE" : "FALSE");
    }
    void set_date_time(row_t row, col_t col, int year, int month, int day, int, int, double) override {
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
        SetText(row, col, text);
    }
    void set_format(row_t row, col_t col, std::size_t xf) override {
        if (kept_ && xf != 0) formats_.push_back({row, col, row, col, xf});
    }
    void set_format(row_t rowStart, col_t colStart, row_t rowEnd, col_t colEnd,
                    std::size_t xf) override {
        if (kept_ && xf != 0) formats_.push_back({rowStart, colStart, rowEnd, colEnd, xf});
    }
    void fill_down_cells(row_t srcRow, col_t srcCol, row_t rangeSize) override {
        if (!kept_) return;
        const TableCell source = *Cell(srcRow, srcCol);
        for (row_t row = srcRow + 1; row <= srcRow + rangeSize; ++row) *Cell(row, srcCol) = source;
    }
    orcus::spreadsheet::range_size_t get_sheet_size() const override { return {kMostSheetRows, 16384}; }

    void set_column_width(col_t, double, orcus::length_unit_t) override {}
    void set_column_hidden(col_t, bool) override {}
    void set_row_height(row_t, double, orcus::length_unit_t) override {}
    void set_row_hidden(row_t, bool) override {}
    void set_merge_cell_range(const orcus::spreadsheet::range_t& range) override {
        if (!kept_) return;
        merged_.push_back(
            {range.first.row + 1, range.last.row + 1, range.first.column, range.last.column});
    }

    void set_position(row_t row, col_t col) override {
        formulaRow_ = row;
        formulaColumn_ = col;
        formulaResult_ = TableCell();
        formulaResult_.formulaWithoutValue = true;
    }
    void set_formula(orcus::spreadsheet::formula_grammar_t, std::string_view) override {}
    void set_shared_formula_index(std::size_t) override {}
    void set_result_string(std::string_view value) override {
        formulaResult_ = TableCell();
        formulaResult_.kind = value.empty() ? CellKind::Empty : CellKind::Text;
        formulaResult_.text = std::string(value);
    }
    void set_result_value(double value) override {
        formulaResult_ = TableCell();
        // A formula saved without its value comes as NaN.
        if (std::isnan(value)) {
            formulaResult_.formulaWithoutValue = true;
            return;
        }
        formulaResult_.kind = CellKind::Number;
        formulaResult_.number = value;
    }
    void set_result_bool(bool value) override { set_result_string(value ? "TRUE" : "FALSE"); }
    void set_result_empty() override {
        formulaResult_ = TableCell();
        formulaResult_.formulaWithoutValue = true;
    }
    void commit() override {
        if (TableCell* cell = Cell(formulaRow_, formulaColumn_)) *cell = formulaResult_;
    }

    // A number shown as a percentage, and merged cells, which the ODS import
    // of liborcus 0.17 does not pass on (OdsSupplement).
    void SetPercent(row_t row, col_t col, double fraction) {
        if (TableCell* cell = Cell(row, col)) {
            cell->kind = CellKind::Number;
            cell->number = fraction;
            cell->text.clear();
            cell->percent = true;
        }
    }
    void AddMerge(const MergedCells& merged) {
        if (kept_) merged_.push_back(merged);
    }

    // The grid of what was read, with the percent formats applied and the
    // numbers shown as dates given as their dates' texts, as ODS gives them.
    void TakeInto(CellGrid& grid, const NumberFormats& formats) {
        for (const FormatRange& range : formats_) {
            const bool percent = formats.PercentFormat(range.xf);
            const bool date = formats.DateFormat(range.xf);
            if (!percent && !date) continue;
            for (auto row = rows_.lower_bound(range.firstRow + 1);
                 row != rows_.end() && row->first <= range.lastRow + 1; ++row) {
                for (col_t col = range.firstColumn;
                     col <= range.lastColumn && col < static_cast<col_t>(row->second.size()); ++col) {
                    TableCell& cell = row->second[static_cast<std::size_t>(col)];
                    if (percent) cell.percent = true;
                    const std::string text = date && cell.kind == CellKind::Number
                                                 ? DateOfSerial(cell.number)
                                                 : std::string();
                    if (!text.empty()) {
                        cell.kind = CellKind::Text;
                        cell.text = text;
                        cell.number = 0;
                    }
                }
            }
        }
        for (auto& [row, cells] : rows_) {
            while (!cells.empty() && cells.back().kind == CellKind::Empty &&
                   !cells.back().formulaWithoutValue) {
                cells.pop_back();
            }
            if (!cells.empty()) grid.rows.push_back({row, std::move(cells)});
        }
        grid.merged = std::move(merged_);
    }

private:
    struct FormatRange {
        row_t firstRow, firstColumn, lastRow, lastColumn;
        std::size_t xf;
    };

    void SetText(row_t row, col_t col, std::string_view text) {
        if (TableCell* cell = Cell(row, col)) {
            cell->kind = text.empty() ? CellKind::Empty : CellKind::Text;
            cell->text = std::string(text);
        }
    }

    // The cell, made when new; none in a sheet not read. A sheet larger than
    // a table may be ends the reading.
    TableCell* Cell(row_t row, col_t col) {
        if (!kept_) return nullptr;
        if (col >= kMostTableColumns) {
            throw TooLarge{WorkbookProblem::TooManyColumns, row, col};
        }
        auto found = rows_.find(row + 1);
        if (found == rows_.end()) {
            if (static_cast<int>(rows_.size()) >= kMostTableRows + kMostHeadRows) {
                throw TooLarge{WorkbookProblem::TooManyRows};
            }
            found = rows_.emplace(row + 1, std::vector<TableCell>()).first;
        }
        std::vector<TableCell>& cells = found->second;
        if (static_cast<std::size_t>(col) >= cells.size())
            cells.resize(static_cast<std::size_t>(col) + 1);
        return &cells[static_cast<std::size_t>(col)];
    }

    const SharedStrings& strings_;
    bool kept_;
    std::map<int, std::vector<TableCell>> rows_;
    std::vector<MergedCells> merged_;
    std::vector<FormatRange> formats_;
    row_t formulaRow_ = 0;
    col_t formulaColumn_ = 0;
    TableCell formulaResult_;
};

// Cell addresses in the A1 form of the sheets' XML ("B7", "$B$7", "A1:F1").
class AddressResolver final : public iface::import_reference_resolver {
public:
    orcus::spreadsheet::src_address_t resolve_address(std::string_view address) override {
        orcus::spreadsheet::src_address_t resolved{0, 0, 0};
        std::size_t at = address.find('!');
        at = at == std::string_view::npos ? 0 : at + 1;
        if (at < address.size() && address[at] == '$') ++at;
        int column = 0;
        const std::size_t lettersFrom = at;
        for (; at < address.size() && address[at] >= 'A' && address[at] <= 'Z'; ++at) {
            column = column * 26 + (address[at] - 'A' + 1);
            if (column > 16384) break;
        }
        if (at < address.size() && address[at] == '$') ++at;
        int row = 0;
        const std::size_t digitsFrom = at;
        for (; at < address.size() && address[at] >= '0' && address[at] <= '9'; ++at) {
            row = row * 10 + (address[at] - '0');
            if (row > kMostSheetRows) break;
        }
        if (at == lettersFrom || at == digitsFrom || at != address.size() || column == 0 || row == 0 ||
            column > 16384 || row > kMostSheetRows) {
            throw std::invalid_argument("a cell address '" + std::string(address.substr(0, 20)) +
                                        "' that is not one");
        }
        resolved.row = row - 1;
        resolved.column = column - 1;
        return resolved;
    }
    orcus::spreadsheet::src_range_t resolve_range(std::string_view range) override {
        const std::size_t colon = range.find(':');
        const orcus::spreadsheet::src_address_t first = resolve_address(range.substr(0, colon));
        return {first,
                colon == std::string_view::npos ? first : resolve_address(range.substr(colon + 1))};
    }
};

class Workbook final : public iface::import_factory {
public:
    explicit Workbook(std::string wanted) : wanted_(std::move(wanted)) {}

    iface::import_shared_strings* get_shared_strings() override { return &strings_; }
    iface::import_styles* get_styles() override { return &formats_; }
    iface::import_reference_resolver* get_reference_resolver(
        orcus::spreadsheet::formula_ref_context_t) override {
        return &resolver_;
    }
    iface::import_sheet* append_sheet(orcus::spreadsheet::sheet_t, std::string_view name) override {
        names_.emplace_back(name);
        const bool kept = !chosen_ && (wanted_.empty() || wanted_ == name);
        sheets_.push_back(std::make_unique<Sheet>(strings_, kept));
        if (kept) chosen_ = sheets_.back().get();
        return sheets_.back().get();
    }
    iface::import_sheet* get_sheet(std::string_view name) override {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (names_[i] == name) return sheets_[i].get();
        }
        return nullptr;
    }
    iface::import_sheet* get_sheet(orcus::spreadsheet::sheet_t index) override {
        return index >= 0 && static_cast<std::size_t>(index) < sheets_.size()
                   ? sheets_[static_cast<std::size_t>(index)].get()
                   : nullptr;
    }
    void finalize() override {}

    const std::vector<std::string>& Names() const { return names_; }
    Sheet* Chosen() { return chosen_; }
    std::string ChosenName() const {
        for (std::size_t i = 0; i < sheets_.size(); ++i) {
            if (sheets_[i].get() == chosen_) return names_[i];
        }
        return {};
    }
    // The sheet read, with its name; false when there is no such sheet.
    bool TakeInto(CellGrid& grid) {
        if (!chosen_) return false;
        for (std::size_t i = 0; i < sheets_.size(); ++i) {
            if (sheets_[i].get() == chosen_) grid.sheet = names_[i];
        }
        chosen_->TakeInto(grid, formats_);
        return true;
    }

private:
    std::string wanted_;
    SharedStrings strings_;
    NumberFormats formats_;
    AddressResolver resolver_;
    std::vector<std::string> names_;
    std::vector<std::unique_ptr<Sheet>> sheets_;
    Sheet* chosen_ = nullptr;
};

// The ODS import of liborcus 0.17 leaves out the cells whose value is a
// percentage and does not pass on merged cells (table:number-columns-spanned,
// table:number-rows-spanned). Both are read here from the sheet's XML,
// content.xml, with liborcus's own ZIP and XML readers, and added to the
// cells it did give.
class OdsSupplement {
public:
    OdsSupplement(std::string sheet, Sheet& into) : sheet_(std::move(sheet)), into_(into) {}

    // liborcus gives an element's attributes before its start.
    void attribute(std::string_view, std::string_view) {}
    void attribute(const orcus::sax_ns_parser_attribute& attribute) {
        attributes_[Key(attribute)] = std::string(attribute.value);
    }
    void start_element(const orcus::sax_ns_parser_element& element) {
        if (Table(element.ns)) Start(element.name);
        attributes_.clear();
    }
    void end_element(const orcus::sax_ns_parser_element& element) {
        attributes_.clear();
        if (!Table(element.ns)) return;
        if (element.name == "table") {
            inSheet_ = false;
        } else if (element.name == "table-row" && inSheet_) {
            row_ += repeatRows_;
        }
    }
    void characters(std::string_view, bool) {}
    void doctype(const orcus::sax::doctype_declaration&) {}
    void start_declaration(std::string_view) {}
    void end_declaration(std::string_view) {}

private:
    void Start(std::string_view name) {
        if (name == "table") {
            inSheet_ = !found_ && Attribute("table:name") == sheet_;
            if (inSheet_) found_ = true;
            row_ = 0;
        } else if (inSheet_ && name == "table-row") {
            column_ = 0;
            repeatRows_ = Count("table:number-rows-repeated");
        } else if (inSheet_ && (name == "table-cell" || name == "covered-table-cell")) {
            const long repeat = Count("table:number-columns-repeated");
            const long across = Count("table:number-columns-spanned");
            const long down = Count("table:number-rows-spanned");
            if (name == "table-cell" && Attribute("office:value-type") == "percentage") {
                const double fraction = std::strtod(Attribute("office:value").c_str(), nullptr);
                for (long i = 0; i < repeat && column_ + i < kMostTableColumns; ++i) {
                    into_.SetPercent(static_cast<row_t>(row_), static_cast<col_t>(column_ + i),
                                     fraction);
                }
            }
            if (name == "table-cell" && (across > 1 || down > 1)) {
                into_.AddMerge({static_cast<int>(row_) + 1, static_cast<int>(row_ + down),
                                static_cast<int>(column_), static_cast<int>(column_ + across - 1)});
            }
            column_ += repeat;
        }
    }

    static bool Table(orcus::xmlns_id_t ns) {
        return ns && std::string_view(ns) == "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
    }
    static std::string Key(const orcus::sax_ns_parser_attribute& attribute) {
        const std::string_view ns = attribute.ns ? std::string_view(attribute.ns) : std::string_view();
        const char* prefix = ns == "urn:oasis:names:tc:opendocument:xmlns:table:1.0"    ? "table:"
                             : ns == "urn:oasis:names:tc:opendocument:xmlns:office:1.0" ? "office:"
                                                                                        : "?:";
        return prefix + std::string(attribute.name);
    }
    std::string Attribute(const std::string& key) const {
        const auto found = attributes_.find(key);
        return found == attributes_.end() ? std::string() : found->second;
    }
    long Count(const std::string& key) const {
        const std::string text = Attribute(key);
        const long count = text.empty() ? 1 : std::strtol(text.c_str(), nullptr, 10);
        return count < 1 ? 1 : std::min(count, 1L << 20);
    }

    std::string sheet_;
    Sheet& into_;
    std::map<std::string, std::string> attributes_;
    bool inSheet_ = false;
    bool found_ = false;
    long row_ = 0;
    long column_ = 0;
    long repeatRows_ = 1;
};

void SupplementOds(std::string_view bytes, const std::string& sheet, Sheet& into) {
    orcus::zip_archive_stream_blob stream(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                          bytes.size());
    orcus::zip_archive archive(&stream);
    archive.load();
    std::vector<unsigned char> content;
    if (!archive.read_file_entry("content.xml", content)) return;
    orcus::xmlns_repository repository;
    orcus::xmlns_context context = repository.create_context();
    OdsSupplement supplement(sheet, into);
    orcus::sax_ns_parser<OdsSupplement> parser(reinterpret_cast<const char*>(content.data()),
                                               content.size(), context, supplement);
    parser.parse();
}

// liborcus prints some of what it finds wrong in a file on standard output
// ("failed to get stat on content.xml"), where probit-batch prints its
// tables. While any workbook is read, standard output and standard error go
// through a buffer of this kind: what a thread that reads prints is kept for
// its own reading's message, and what every other thread prints passes on
// at once, so that nothing the program prints meanwhile is lost. Workbooks
// may be read on several threads at once; the streams' own buffers are put
// back when the last reading ends.
class KeptOutput final : public std::streambuf {
public:
    // Begins a reading on this thread.
    static void Begin();
    // Ends this thread's reading; what it printed.
    static std::string End();

private:
    // The buffer keeps no characters of its own: each write comes here.
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char one = traits_type::to_char_type(c);
        return xsputn(&one, 1) == 1 ? c : traits_type::eof();
    }
    int sync() override;

    std::streambuf* passOn_ = nullptr;
};

struct ReadingsOutput {
    std::mutex mutex;
    int readings = 0;
    std::map<std::thread::id, std::string> kept;
    KeptOutput out;
    KeptOutput err;
};

// Never destroyed: a stream may still point at its buffers while the program ends.
ReadingsOutput& TheReadingsOutput() {
    static ReadingsOutput* shared = new ReadingsOutput;
    return *shared;
}

void KeptOutput::Begin() {
    ReadingsOutput& shared = TheReadingsOutput();
    const std::lock_guard<std::mutex> lock(shared.mutex);
    if (shared.readings++ == 0) {
        shared.out.passOn_ = std::cout.rdbuf(&shared.out);
        shared.err.passOn_ = std::cerr.rdbuf(&shared.err);
    }
    shared.kept[std::this_thread::get_id()].clear();
}

std::string KeptOutput::End() {
    ReadingsOutput& shared = TheReadingsOutput();
    const std::lock_guard<std::mutex> lock(shared.mutex);
    const auto found = shared.kept.find(std::this_thread::get_id());
    std::string text = std::move(found->second);
    shared.kept.erase(found);
    if (--shared.readings == 0) {
        std::cout.rdbuf(shared.out.passOn_);
        std::cerr.rdbuf(shared.err.passOn_);
    }
    return text;
}

std::streamsize KeptOutput::xsputn(const char* text, std::streamsize count) {
    ReadingsOutput& shared = TheReadingsOutput();
    const std::lock_guard<std::mutex> lock(shared.mutex);
    const auto found = shared.kept.find(std::this_thread::get_id());
    if (found == shared.kept.end()) return passOn_->sputn(text, count);
    found->second.append(text, static_cast<std::size_t>(count));
    return count;
}

int KeptOutput::sync() {
    const std::lock_guard<std::mutex> lock(TheReadingsOutput().mutex);
    return passOn_->pubsync();
}

// A reading's share of what is printed while it runs.
class QuietStreams {
public:
    QuietStreams() { KeptOutput::Begin(); }
    ~QuietStreams() {
        if (!ended_) KeptOutput::End();
    }
    QuietStreams(const QuietStreams&) = delete;
    QuietStreams& operator=(const QuietStreams&) = delete;

    // Ends the reading's share; the first line liborcus printed, empty when none.
    std::string FirstLine() {
        ended_ = true;
        const std::string text = KeptOutput::End();
        return text.substr(0, text.find('\n'));
    }

private:
    bool ended_ = false;
};

void Read(std::string_view bytes, bool ods, const std::string& sheet, WorkbookReading& reading) {
    Workbook workbook(sheet);
    QuietStreams quiet;
    try {
        if (ods) {
            orcus::orcus_ods filter(&workbook);
            filter.read_stream(bytes);
            if (Sheet* chosen = workbook.Chosen()) SupplementOds(bytes, workbook.ChosenName(), *chosen);
        } else {
            orcus::orcus_xlsx filter(&workbook);
            filter.read_stream(bytes);
        }
    } catch (const TooLarge& tooLarge) {
        reading.problem = tooLarge.problem;
        reading.row = static_cast<int>(tooLarge.row) + 1;
        reading.column = static_cast<int>(tooLarge.column);
        return;
    } catch (const std::exception& error) {
        reading.problem = WorkbookProblem::NotAWorkbook;
        reading.why = error.what();
        return;
    }
    reading.grid.sheets = workbook.Names();
    if (reading.grid.sheets.empty()) {
        reading.why = quiet.FirstLine();
        reading.problem = reading.why.empty() ? WorkbookProblem::NoSheet : WorkbookProblem::NotAWorkbook;
        return;
    }
    if (!workbook.TakeInto(reading.grid)) reading.problem = WorkbookProblem::NoSuchSheet;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void probit_read_workbook(const char* bytes,
                                                                            std::size_t size, bool ods,
                                                                            const std::string* sheet,
                                                                            WorkbookReading* reading) {
    // Nothing is thrown across into the program: what liborcus or the memory
    // throws beyond what Read catches becomes a refusal of the file.
    try {
        Read(std::string_view(bytes, size), ods, *sheet, *reading);
    } catch (const std::exception& error) {
        *reading = WorkbookReading();
        reading->problem = WorkbookProblem::NotAWorkbook;
        reading->why = error.what();
    }
}
