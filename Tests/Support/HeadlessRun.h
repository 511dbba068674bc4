#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The real program run headless on a content scene with one of the content replays, its dump
// read back by frame.
struct HeadlessRun {
    bool ok = false; // exit code 0 and every chosen frame dumped
    std::string log; // what it wrote on stderr
    std::map<long, nlohmann::json> frames;

    // scene and replay are paths under Content/, like "scenes/Playground.json" and "replays/playground.txt".
    static HeadlessRun Play(const std::string& scene, const std::string& replay, int frames,
                            const std::vector<long>& dump_frames);
    // An object's entry in a dumped frame, by its path; null when it is not there.
    const nlohmann::json& Object(long frame, const std::string& path) const;
    // The fields of the object's first component of type; null when there is none.
    const nlohmann::json& Fields(long frame, const std::string& path, const std::string& type) const;
};
