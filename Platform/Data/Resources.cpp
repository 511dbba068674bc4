/*
 * Turns a resource name into the text of a file in the content folder's text folder.
 * SetContentFolder stores the path that later LoadText calls use; LoadText checks the name, finds
 * the file and reads it afresh on each call.
 */
#include "Platform/Data/Resources.h"

#include <string>

#include "Platform/Core/ContentFiles.h"
#include "Platform/Core/Log.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* TEXT_FOLDER = "text";
constexpr const char* TEXT_EXTENSIONS[] = {".csv", ".txt"};

fs::path g_content_folder;

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

// The resource's file, if it exists and lies in the folder itself (a link may point elsewhere).
fs::path FileOf(const fs::path& folder, std::string_view name) {
    std::error_code error;
    const fs::path root = fs::weakly_canonical(folder, error);
    // The order decides: when both files exist, the .csv one is taken.
    for (const char* extension : TEXT_EXTENSIONS) {
        const fs::path file = fs::weakly_canonical(folder / (std::string(name) + extension), error);
        // Both paths have their links resolved, so a link leading out of the folder has another
        // parent and is passed over.
        if (!error && fs::is_regular_file(file, error) && file.parent_path() == root)
            return file;
    }
    return {};
}
} // namespace

void Resources::SetContentFolder(fs::path content_folder) {
    g_content_folder = std::move(content_folder);
}

std::shared_ptr<const TextAsset> Resources::LoadText(std::string_view name) {
    if (!IsPlainFileName(name)) {
        Log::Error("Resources: '" + std::string(name) + "' is not a resource name");
        return nullptr;
    }
    const fs::path folder = g_content_folder / TEXT_FOLDER;
    const fs::path file = FileOf(folder, name);
    std::string text;
    if (file.empty() || !ContentFiles::ReadText(file, text)) {
        Log::Error("Resources: no text resource '" + std::string(name) + "' in " + folder.string());
        return nullptr;
    }
    return std::make_shared<TextAsset>(std::string(name), std::move(text));
}
