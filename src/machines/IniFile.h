#pragma once

// The store of the machine list: how a read and a save pass through the layer.
//
// A read (ListSections, ReadSections, FindSections, ForEachSection) asks ListLocation's
// MachineListFiles which file to read (the user's own, or the starting list while that is
// missing), and ListFile hands the file's bytes on in pieces of whole lines through one 64 KiB
// buffer (a UTF-16 list whole, converted by ListEncoding). Each piece goes to one of the
// SectionReaders, all fed by the one SectionScanner; what the reader keeps (names, values) is
// the answer. Nothing of the list stays in memory between calls. The functions every read runs
// are marked [[gnu::hot]], which puts them together in the program: a read in a fresh process
// then first touches a page or two of their code rather than one in each file's part, and those
// page faults were most of what reading a short list cost.
//
// A save (SaveMachines) waits for ListLock's lock beside the list, reads the whole list under
// it, and hands its text to PlanMachineEdits, the one planner, which answers with Splices of
// the old bytes (new texts spelt per IniSyntax, in code page 1252 where the list is kept so);
// ListFile writes the old bytes and the splices to a temporary, syncs it, renames it over the
// list and syncs the folder. The whole save is done or nothing is.

#include <sys/types.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Exception.h"
#include "machines/ListEncoding.h"
#include "machines/ListFile.h"
#include "machines/ListLocation.h"
#include "machines/MachineEdits.h"
#include "machines/SectionReaders.h"

namespace rousebeam {

// "Unable to write to <full path>"; the file is then exactly as it was. Which step of the save
// failed, and its errno, give the reason after it (ListSaveFailureText).
class EIniFileException : public Exception {
public:
    EIniFileException(std::string message, ListFileFailure failure)
        : Exception(std::move(message)), failure_(std::move(failure)) {}

    const char* ClassName() const noexcept override { return "EIniFileException"; }
    ListFileStep FailedStep() const noexcept { return failure_.step; }
    int Errno() const noexcept { return failure_.error; }
    // Another user's folder on the way that the save could not use, and its owner; empty
    // otherwise (see ListFileFailure).
    const std::string& Folder() const noexcept { return failure_.folder; }
    uid_t FolderOwner() const noexcept { return failure_.folderOwner; }

private:
    ListFileFailure failure_;
};

// "<full path>: <reason>" for a list that is there but cannot be read; only a store that
// throws for such a list (UnreadableList::kThrows) raises it.
class EListReadException : public Exception {
public:
    EListReadException(std::string message, int error)
        : Exception(std::move(message)), error_(error) {}

    const char* ClassName() const noexcept override { return "EListReadException"; }
    int Errno() const noexcept { return error_; }

private:
    int error_;
};

// Why a list cannot be read, after "PATH: " (EListReadException), or saved, after "Unable to
// write to PATH: " (for EIniFileException's errno): a short text for the errno values the store
// gives, the system's text for any other.
std::string ListReadFailureText(int error);
std::string ListSaveFailureText(int error);
// The same for a failed save as a whole: also another user's folder in the way, and a lock
// held by a process that is not a save.
std::string ListSaveFailureText(const EIniFileException& error);

// What the reads of a store make of a list that is there but cannot be read (unreadable, not a
// regular file, too large, a UTF-16 list of an odd number of bytes): a list without sections,
// as the window shows it, or EListReadException, for a reader that must not take a failure for
// an empty list. A missing list reads as one without sections either way.
enum class UnreadableList { kReadsAsEmpty, kThrows };

// What a save of many machines met (PlanMachineEdits): for each edit whether its name was there
// before it, and how many machines the edits name, each once.
struct SavedMachines {
    std::vector<bool> found;
    std::size_t machines = 0;
};

// The machine list file. Holds only its paths: every call reads or writes the file anew, and
// constructing never touches it. A save that fails throws EIniFileException; a name or value
// with a line break throws EIniFormatException before anything is written. A save that waits
// for another saver gives up when giveUp says so (a window that is asked to quit, say).
class IniFile {
public:
    explicit IniFile(MachineListFiles files, GiveUpWaiting giveUp = {},
                     UnreadableList unreadable = UnreadableList::kReadsAsEmpty);

    // Every section name in file order, each once (the first spelling counts).
    std::vector<std::string> ListSections() const;
    // Whether the name's first section exists and holds at least one entry.
    bool HasSection(std::string_view section) const;
    // Every section as ListSections lists it, with its keys' values.
    std::vector<SectionValues> ReadSections(std::initializer_list<std::string_view> keys) const;
    // Every section as ReadSections gives it, handed to take one by one in file order and
    // valid only during the call. Memory holds 4 to 8 bytes a section for the repeat check
    // rather than the sections. A list where a name may repeat an earlier one is read twice
    // more, for its repeats; a save meanwhile may show a name that the newer list repeats twice.
    void ForEachSection(std::initializer_list<std::string_view> keys,
                        const std::function<void(const SectionValues&)>& take) const;
    // The first section of each name, with its name as the list spells it and its keys'
    // values; one for each name in the order given, nullopt for a name without a section. The
    // read stops once each is found.
    std::vector<std::optional<SectionValues>> FindSections(
        const std::vector<std::string>& names, std::initializer_list<std::string_view> keys) const;

    // The one save: machines written and removed, all or nothing, in one rewrite of the list.
    SavedMachines SaveMachines(const std::vector<MachineEdit>& edits);

    // The file that reads read now, which messages about what was read name.
    std::string ReadPath() const;

private:
    std::optional<std::string> FileToRead() const;
    // Hands the list's text on in pieces as the engine takes them; false when there is no list
    // or one that reads as none, and the pieces taken are then to be dropped.
    bool ReadText(const ListPieceReader& read) const;

    MachineListFiles files_;
    GiveUpWaiting giveUp_;
    UnreadableList unreadable_;
};

}  // namespace rousebeam
