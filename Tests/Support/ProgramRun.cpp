/*
 * Runs one shell command to its end and reads the captured output back before the temporary folder
 * goes away on return.
 */
#include "Tests/Support/ProgramRun.h"

#include <sys/wait.h>

#include <cstdlib>

#include "Tests/Support/TempFolder.h"
#include "Tests/Support/TextFile.h"

int RunProgram(const std::string& environment, const std::string& args, std::string& output) {
    TempFolder folder;
    const std::string out = (folder / "output.txt").string();
    // 2>&1 follows the file redirect, so error output lands in output.txt too.
    const std::string command = environment + " " + UNIPEDE_BINARY + " " + args + " --data-dir \"" +
                                folder.Path().string() + "\" > \"" + out + "\" 2>&1";
    const int status = std::system(command.c_str());
    output = ReadFile(out);
    return WEXITSTATUS(status);
}
