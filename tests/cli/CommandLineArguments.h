/*
 * Owns the argument strings and a null-terminated char* array pointing into them, to pass as argc
 * and argv.
 */
#pragma once

#include <string>
#include <vector>

namespace rousebeam::cli_testing {

// argc and argv for the command's in-process entry points, "rousebeam-wake" first.
class CommandLineArguments {
public:
    explicit CommandLineArguments(std::vector<std::string> arguments)
        : arguments_(std::move(arguments)) {
        arguments_.insert(arguments_.begin(), "rousebeam-wake");
        for (std::string& argument : arguments_) {
            // Pointers are taken only after the insert, which could move the strings; copying is
            // deleted because a copy's pointers would still aim at these strings.
            pointers_.push_back(argument.data());
        }
        pointers_.push_back(nullptr);
    }
    CommandLineArguments(const CommandLineArguments&) = delete;
    CommandLineArguments& operator=(const CommandLineArguments&) = delete;

    int Count() const { return static_cast<int>(arguments_.size()); }
    char** Vector() { return pointers_.data(); }

private:
    std::vector<std::string> arguments_;
    std::vector<char*> pointers_;
};

}  // namespace rousebeam::cli_testing
