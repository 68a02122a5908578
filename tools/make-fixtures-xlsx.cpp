// Writes the .xlsx twins of the import test workbooks with libxlsxwriter, from
// the cells.txt that make-fixtures.py writes:
//   make-fixtures-xlsx <folder>     reads <folder>/cells.txt, writes <folder>/<book>.xlsx
// Each line: book TAB sheet TAB row TAB column TAB kind TAB value (row 0: the sheet
// itself). Workbooks holding an error value are left out: libxlsxwriter cannot
// store one.
#include <xlsxwriter.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One line of cells.txt without its book name. Rows and columns count from 1, and row 0 marks the
// line that creates the sheet; writeBook subtracts 1 for the library's zero-based positions, so
// row 3, column 2 becomes (2, 1).
struct Cell {
    std::string sheet;
    int row = 0;
    int col = 0;
    std::string kind;
    std::string value;
};

std::vector<std::string> split(const std::string &line) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, '\t')) {
        parts.push_back(part);
    }
    // getline yields nothing after a final tab, so "b, s, 1, 1, s" plus an empty value would give
    // five parts and main would drop the cell; this adds the sixth.
    if (!line.empty() && line.back() == '\t') {
        parts.emplace_back();
    }
    return parts;
}

// Cells are handled in file order, so a sheet's row 0 line must come before its cells: the lookup
// in sheets gives a null pointer for a name not yet added.
bool writeBook(const std::string &path, const std::vector<Cell> &cells) {
    lxw_workbook *book = workbook_new(path.c_str());
    if (!book) {
        return false;
    }
    // A date is stored as a plain day number; without this format 2024-01-01 would show as 45292.
    lxw_format *dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat, "yyyy-mm-dd");
    std::map<std::string, lxw_worksheet *> sheets;
    for (const Cell &c : cells) {
        if (c.row == 0) {
            sheets[c.sheet] = workbook_add_worksheet(book, c.sheet.c_str());
            continue;
        }
        lxw_worksheet *ws = sheets[c.sheet];
        const lxw_row_t r = static_cast<lxw_row_t>(c.row - 1);
        const lxw_col_t col = static_cast<lxw_col_t>(c.col - 1);
        if (c.kind == "s") {
            worksheet_write_string(ws, r, col, c.value.c_str(), nullptr);
        } else if (c.kind == "n") {
            worksheet_write_number(ws, r, col, std::stod(c.value), nullptr);
        } else if (c.kind == "b") {
            worksheet_write_boolean(ws, r, col, c.value == "1", nullptr);
        } else if (c.kind == "d") {
            lxw_datetime when = {};
            std::sscanf(c.value.c_str(), "%d-%d-%d", &when.year, &when.month, &when.day);
            worksheet_write_datetime(ws, r, col, &when, dateFormat);
        }
    }
    // libxlsxwriter writes the file and frees the workbook on close, so disk errors surface here.
    return workbook_close(book) == LXW_NO_ERROR;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-fixtures-xlsx <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::ifstream in(folder + "/cells.txt");
    if (!in) {
        std::fprintf(stderr, "cannot read %s/cells.txt\n", folder.c_str());
        return 1;
    }
    std::map<std::string, std::vector<Cell>> books;
    // The map sorts by name; this keeps the books in order of first appearance.
    std::vector<std::string> order;
    std::map<std::string, bool> hasError;
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<std::string> p = split(line);
        if (p.size() < 6) {
            continue;
        }
        if (!books.count(p[0])) {
            order.push_back(p[0]);
        }
        books[p[0]].push_back({p[1], std::stoi(p[2]), std::stoi(p[3]), p[4], p[5]});
        // Stays true once set. Books are written only after the whole input is read, because an
        // error cell may come last.
        hasError[p[0]] = hasError[p[0]] || p[4] == "e";
    }
    for (const std::string &book : order) {
        if (hasError[book]) {
            continue;
        }
        if (!writeBook(folder + "/" + book + ".xlsx", books[book])) {
            std::fprintf(stderr, "cannot write %s.xlsx\n", book.c_str());
            return 1;
        }
    }
    return 0;
}
