#pragma once
#include <string>

// Puts the controllers of a folder (Content/animations) into the asset library.
class AnimatorControllerLibrary {
public:
    // Reads every *.json file of directory as one controller named after the file. A broken
    // file logs each of its errors ("Animation: <file>: <reason>") and is left out, so scenes
    // that name it are refused. A file is read once per run; later calls put the same
    // controllers back. Returns the number of controllers available from the folder.
    static int LoadDirectory(const std::string& directory);
    // The same, but each file is read when a scene first names its controller (a start-up
    // reads only what its scene uses); its errors are logged then.
    static void ServeDirectory(const std::string& directory);
};
