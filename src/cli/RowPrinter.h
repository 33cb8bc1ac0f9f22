#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/Formats.h"
#include "cli/Options.h"
#include "cli/Output.h"

namespace rousebeam::cli {

// One row of each inquiry's output, by the names of its fields.
struct LookupRow {
    std::string name;  // the host as given
    std::string mac;
    std::string subnet;
};
struct ScanRow {
    std::string address;
    std::string mac;
    std::string reverse_name;
    std::string saved_name;
};
struct StatusRow {
    std::string name;
    std::string state;  // "up", "down" or "unknown"
    std::string address;
    std::string age;
    std::string reason;  // of up: what proved it; of down and unknown: why
};
// The rows of one command in the format of --format: tab-separated, as always without it, or csv or
// json under the field names; nothing with --quiet. Finish ends the document, also when no row was
// printed.
class RowPrinter {
public:
    RowPrinter(const Options& options, std::vector<std::string> fields, Output& output);
    void Print(const LookupRow& row);
    void Print(const ScanRow& row);
    void Print(const StatusRow& row);
    void Finish();

private:
    template <typename Row>
    void PrintFields(const Row& row, std::vector<std::string> fields);

    Output& output_;
    bool quiet_;
    std::optional<RecordWriter> writer_;  // none for tsv
};

}  // namespace rousebeam::cli
