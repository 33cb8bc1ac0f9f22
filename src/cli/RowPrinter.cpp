/*
 * Prints the rows of --lookup, --scan and --status. Without --format, or with tsv, each row type
 * gets its own tab-separated line from a PrintRow overload. Any other format goes through a
 * RecordWriter that gets every field as a raw string. --quiet silences both paths, and Finish
 * closes the writer's document.
 */
#include "cli/RowPrinter.h"

#include "machines/ListEncoding.h"

namespace rousebeam::cli {
namespace {

void PrintRow(Output& output, const LookupRow& row) {
    output.Print(VisibleText(row.name) + '\t' + row.mac + '\t' + row.subnet);
}

void PrintRow(Output& output, const ScanRow& row) {
    output.Print(row.address + '\t' + row.mac + '\t' + VisibleText(row.reverse_name) + '\t' +
                 VisibleText(row.saved_name));
}

// Address and age are written only for up rows, and the reason only when it is non-empty, so a
// down row without a reason has just two fields: "pc1\tdown".
void PrintRow(Output& output, const StatusRow& row) {
    std::string line = VisibleText(row.name) + '\t' + row.state;
    if (row.state == "up") {
        line += '\t' + row.address + '\t' + row.age;
    }
    if (!row.reason.empty()) {
        line += '\t' + VisibleText(row.reason);
    }
    output.Print(line);
}

}  // namespace

RowPrinter::RowPrinter(const Options& options, std::vector<std::string> fields, Output& output)
    : output_(output), quiet_(options.quiet) {
    // No writer is built under --quiet, so Finish then writes nothing either.
    if (!quiet_ && options.format.value_or(Format::kTsv) != Format::kTsv) {
        writer_.emplace(*options.format, std::move(fields), output);
    }
}

template <typename Row>
void RowPrinter::PrintFields(const Row& row, std::vector<std::string> fields) {
    if (quiet_) {
        return;
    }
    // The writer gets the fields unescaped, while the tab lines pass names and reasons through
    // VisibleText.
    if (writer_) {
        writer_->Write(fields);
    } else {
        PrintRow(output_, row);
    }
}

void RowPrinter::Print(const LookupRow& row) {
    PrintFields(row, {row.name, row.mac, row.subnet});
}

void RowPrinter::Print(const ScanRow& row) {
    PrintFields(row, {row.address, row.mac, row.reverse_name, row.saved_name});
}

void RowPrinter::Print(const StatusRow& row) {
    PrintFields(row, {row.name, row.state, row.address, row.age, row.reason});
}

void RowPrinter::Finish() {
    if (writer_) {
        writer_->Finish();
    }
}

}  // namespace rousebeam::cli
