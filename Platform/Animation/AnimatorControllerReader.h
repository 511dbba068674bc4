#pragma once
#include <memory>
#include <string>
#include <vector>

class AnimatorController;

// Reads one animator controller file (the format of Content/animations/README.md).
class AnimatorControllerReader {
public:
    // Parses text; name becomes the controller's asset name and file names it in messages.
    // Returns nullptr, with every problem appended to errors as "<file>: <where>: <reason>",
    // when anything is wrong. Operation names and audio clips are checked against the
    // component registry and the asset library as they are now.
    [[nodiscard]] static std::shared_ptr<AnimatorController> Read(const std::string& text,
                                                                  const std::string& name,
                                                                  const std::string& file,
                                                                  std::vector<std::string>& errors);
};
