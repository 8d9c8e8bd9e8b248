/*
 * Turns argv into CommonArguments. ParseArguments walks the arguments in order, handing each one
 * before "--" to TakeOption and each one after it to TakeFolder, which accepts only a single
 * folder. TakeOption checks --help and --version first, then offers the argument to the program's
 * own options, and only then rejects a dash-led argument as unknown. Every rule broken is thrown
 * as a UsageError at the first argument that breaks it.
 */
#include "cli/Arguments.h"

#include <utility>

namespace {

// Takes the arguments that are neither "--" nor an option: one folder.
void TakeFolder(std::string_view argument, CommonArguments& arguments) {
    if (arguments.folder) {
        throw UsageError{"more than one folder given"};
    }
    arguments.folder = std::string(argument);
}

// Takes an argument that comes before "--".
void TakeOption(std::string_view argument, int& at, const OwnOptions& own,
                CommonArguments& arguments) {
    if (argument == "--help") {
        RefuseRepeat(arguments.help, argument);
        arguments.help = true;
    } else if (argument == "--version") {
        RefuseRepeat(arguments.version, argument);
        arguments.version = true;
    } else if (own && own(argument, at)) {
        return;
    } else if (argument.size() > 1 && argument[0] == '-') {
        throw UsageError{"unknown option '" + std::string(argument) + "'"};
    } else {
        TakeFolder(argument, arguments);
    }
}

}  // namespace

CommonArguments ParseArguments(int argc, char** argv, const OwnOptions& own) {
    CommonArguments arguments;
    bool optionsEnded = false;
    for (int at = 1; at < argc; ++at) {
        const std::string_view argument = argv[at];
        if (optionsEnded) {
            TakeFolder(argument, arguments);
        } else if (argument == "--") {
            optionsEnded = true;
        } else {
            TakeOption(argument, at, own, arguments);
        }
    }
    // This runs after the loop, so a loop error such as an unknown option is reported first. A
    // second --help has already thrown "given twice" in RefuseRepeat.
    for (const auto& [given, option] :
         {std::pair{arguments.help, "--help"}, std::pair{arguments.version, "--version"}}) {
        // Any argument besides the option counts: "prog --help" has argc 2 and passes, while "prog
        // --help x" and "prog --help --" have argc 3 and throw.
        if (given && argc > 2) {
            throw UsageError{std::string(option) + " takes no other argument"};
        }
    }
    return arguments;
}

void RefuseRepeat(bool given, std::string_view option) {
    if (given) {
        throw UsageError{std::string(option) + " given twice"};
    }
}
